#pragma once

#include "engine/base/CCObject.h"

#include <string>

namespace engine2d::extension {

class CCJsonDictionary;
class UIButton;
class UIContainerWidget;
class UICheckBox;
class UIDragPanel;
class UIImageView;
class UILabel;
class UILabelAtlas;
class UILabelBMFont;
class UILoadingBar;
class UIPanel;
class UIScrollView;
class UISlider;
class UITextArea;
class UITextButton;
class UITextField;
class UIWidget;

// Builds widget trees from UI files, the JSON export of the widget editor: loads the sprite
// sheets the file names, records its design size in UIHelper, builds the tree with one option
// reader per widget class, and hands the file's animations to UIActionManager.
//
// Two file formats: before editor version 0.2.5.0 (or without a version) images and fonts are
// plain names relative to the file's directory; from it on they are file references
// {"resourceType": 0 file | 1 sprite frame, "path": ...}. Damaged files load what they can:
// missing keys and values of the wrong type take their defaults, records of unknown classes
// and whatever hangs below them are skipped, and an unreadable or unparsable file gives null
// with one log line. Main thread only; not re-entrant.
class CCSReader : public CCObject {
public:
    CCSReader();
    ~CCSReader() override;

    static CCSReader* sharedReader();  // created on first use
    static void purgeSharedReader();

    // The root of the file's widget tree, owned by the caller (not autoreleased); null when
    // the file cannot be read or parsed, or names no widget at its root.
    UIWidget* widgetFromFile(const char* fileName);
    // The widget of a widget record with its subtree, owned by the caller; null for a null
    // record, "ListView", or a missing or unknown "classname".
    UIWidget* widgetFromDictionary(const CCJsonDictionary* record);
    // "a.b.c.d" -> a*1000 + b*100 + c*10 + d (leading digits of each part); 0 for null or
    // texts shorter than 7 characters.
    static int versionToInteger(const char* version);

    // The option groups every class reader shares: name, tag, place, scale, rotation,
    // visibility and z-order; colour, opacity, anchor and flips; clipping for containers
    // (which also applies the other two).
    void applyWidgetOptions(UIWidget* widget, const CCJsonDictionary* options);
    void applyColorOptions(UIWidget* widget, const CCJsonDictionary* options);
    void applyContainerOptions(UIContainerWidget* container, const CCJsonDictionary* options);

    // One option reader per widget class; each applies the shared groups too.
    void applyButtonOptions(UIButton* button, const CCJsonDictionary* options);
    void applyCheckBoxOptions(UICheckBox* checkBox, const CCJsonDictionary* options);
    void applyLabelOptions(UILabel* label, const CCJsonDictionary* options);
    void applyLabelAtlasOptions(UILabelAtlas* label, const CCJsonDictionary* options);
    void applyLoadingBarOptions(UILoadingBar* loadingBar, const CCJsonDictionary* options);
    void applyScrollViewOptions(UIScrollView* scrollView, const CCJsonDictionary* options);
    void applyTextAreaOptions(UITextArea* textArea, const CCJsonDictionary* options);
    void applyTextButtonOptions(UITextButton* textButton, const CCJsonDictionary* options);
    void applyTextFieldOptions(UITextField* textField, const CCJsonDictionary* options);
    void applyImageViewOptions(UIImageView* imageView, const CCJsonDictionary* options);
    void applyPanelOptions(UIPanel* panel, const CCJsonDictionary* options);
    void applySliderOptions(UISlider* slider, const CCJsonDictionary* options);
    void applyLabelBMFontOptions(UILabelBMFont* label, const CCJsonDictionary* options);
    void applyDragPanelOptions(UIDragPanel* dragPanel, const CCJsonDictionary* options);

    // The file being read (or last read): its format and the directory its names are
    // relative to ("" or ending in "/").
    bool isOlderFormat() const { return m_bOlderFormat; }
    const std::string& getFileDirectory() const { return m_strFilePath; }

private:
    // What a file name or file reference of the options asks a loader to load.
    struct Picture {
        bool load = false;  // false: make no load call
        std::string path;   // empty: pass null
        int kind = 0;       // UITextureKind
        const char* name() const { return path.empty() ? nullptr : path.c_str(); }
    };

    // Older format: the directory joined to the named string (no path for an absent or empty
    // one), with the kind "useMergedTexture" chooses.
    Picture fileName(const CCJsonDictionary* options, const char* key) const;
    // Current format: the file reference under the key.
    Picture fileReference(const CCJsonDictionary* options, const char* key) const;
    // The format's picture: the older key's file name or the current key's reference.
    Picture picture(const CCJsonDictionary* options, const char* olderKey, const char* currentKey) const;

    bool m_bOlderFormat = false;
    std::string m_strFilePath;  // the file's directory
};

}  // namespace engine2d::extension
