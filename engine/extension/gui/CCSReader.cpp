// The UI file reader. Sections: value helpers and the class table; the singleton; the file;
// the widget tree; the version rule; the option groups every class shares; file names and file
// references; the class readers, one per widget class.

#include "engine/extension/gui/CCSReader.h"

#include "engine/base/CCLog.h"
#include "engine/base/FileSource.h"
#include "engine/core/CCDirector.h"
#include "engine/extension/CCJsonDictionaryHelper.h"
#include "engine/extension/gui/UIActionManager.h"
#include "engine/extension/gui/UIButton.h"
#include "engine/extension/gui/UICheckBox.h"
#include "engine/extension/gui/UIDragPanel.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILabel.h"
#include "engine/extension/gui/UILabelAtlas.h"
#include "engine/extension/gui/UILabelBMFont.h"
#include "engine/extension/gui/UILoadingBar.h"
#include "engine/extension/gui/UIPageView.h"
#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/extension/gui/UISlider.h"
#include "engine/extension/gui/UITextArea.h"
#include "engine/extension/gui/UITextButton.h"
#include "engine/extension/gui/UITextField.h"
#include "engine/extension/gui/UITextureLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace engine2d::extension {

namespace {

constexpr const char* kLogTag = "ui";
constexpr int kFirstCurrentFormatVersion = 250;  // 0.2.5.0

// Created by the first sharedReader call and released and cleared by purgeSharedReader. A later
// sharedReader call then makes a fresh reader.
CCSReader* g_sharedReader = nullptr;

// Every lookup below goes through the shared dictionary helper. Each call fetches it anew, so
// nothing here keeps a copy of it.
const CCJsonDictionaryHelper& json() { return *CCJsonDictionaryHelper::sharedHelper(); }

// Colour channels and opacities keep their low byte, as the editor writes 0-255.
std::uint8_t byte(int value) { return static_cast<std::uint8_t>(value); }

// A size read from a file: negative, infinite or not-a-number lengths are 0.
float length(float value) { return std::isfinite(value) && value > 0 ? value : 0.0f; }

// Falls back only when the key is absent. A present key is read as it stands, even when it is
// zero.
int intOr(const CCJsonDictionary* options, const char* key, int fallback) {
    return json().hasKey(options, key) ? json().getIntValue(options, key) : fallback;
}

float floatOr(const CCJsonDictionary* options, const char* key, float fallback) {
    return json().hasKey(options, key) ? json().getFloatValue(options, key) : fallback;
}

// Used to gate sizes, so that a file giving only one of the two keys leaves the widget's own size
// untouched.
bool hasBoth(const CCJsonDictionary* options, const char* first, const char* second) {
    return json().hasKey(options, first) && json().hasKey(options, second);
}

// Each side passes through length(). Example: a width of -3 and a height of NaN give a 0 x 0 size.
CCSize size(const CCJsonDictionary* options, const char* widthKey, const char* heightKey) {
    return CCSize(length(json().getFloatValue(options, widthKey)), length(json().getFloatValue(options, heightKey)));
}

// Each channel falls back on its own and keeps only its low byte. Example: colorR 300 gives 44,
// and a missing colorG with fallback 255 gives 255.
CCColor3B color(const CCJsonDictionary* options, const char* red, const char* green, const char* blue, int fallback) {
    return CCColor3B{byte(intOr(options, red, fallback)), byte(intOr(options, green, fallback)),
                     byte(intOr(options, blue, fallback))};
}

// prefix + "X", "Y", "Width", "Height".
CCRect rect(const CCJsonDictionary* options, const std::string& prefix) {
    // All four values are read without a presence check and without the clamping that size()
    // applies.
    return CCRect(json().getFloatValue(options, (prefix + "X").c_str()),
                  json().getFloatValue(options, (prefix + "Y").c_str()),
                  json().getFloatValue(options, (prefix + "Width").c_str()),
                  json().getFloatValue(options, (prefix + "Height").c_str()));
}

// The widget classes a record may name, in the order names are compared.
using BuildWidget = UIWidget* (*)(CCSReader& reader, const CCJsonDictionary* options);

// Creates the widget and runs the class reader on it. When create fails, null is returned and no
// options are read.
template <class Widget, void (CCSReader::*apply)(Widget*, const CCJsonDictionary*)>
UIWidget* build(CCSReader& reader, const CCJsonDictionary* options) {
    Widget* widget = Widget::create();
    if (widget) (reader.*apply)(widget, options);
    return widget;
}

// Only the panel reader and the colour options are applied. The panel reader already ends with the
// colour options, so they run twice here.
UIWidget* buildPageView(CCSReader& reader, const CCJsonDictionary* options) {
    UIPageView* view = UIPageView::create();
    if (!view) return nullptr;
    reader.applyPanelOptions(view, options);
    reader.applyColorOptions(view, options);
    return view;
}

// A record's "classname" must equal the name exactly, with case counted, to select the entry.
struct WidgetClass {
    const char* name;
    BuildWidget build;  // null: the record yields no widget
};

// "ListView" has no builder, so a record of that class yields no widget and no subtree. Any name
// not in this table does the same.
const WidgetClass kWidgetClasses[] = {
    {"Button", build<UIButton, &CCSReader::applyButtonOptions>},
    {"CheckBox", build<UICheckBox, &CCSReader::applyCheckBoxOptions>},
    {"Label", build<UILabel, &CCSReader::applyLabelOptions>},
    {"LabelAtlas", build<UILabelAtlas, &CCSReader::applyLabelAtlasOptions>},
    {"LoadingBar", build<UILoadingBar, &CCSReader::applyLoadingBarOptions>},
    {"ScrollView", build<UIScrollView, &CCSReader::applyScrollViewOptions>},
    {"TextArea", build<UITextArea, &CCSReader::applyTextAreaOptions>},
    {"TextButton", build<UITextButton, &CCSReader::applyTextButtonOptions>},
    {"TextField", build<UITextField, &CCSReader::applyTextFieldOptions>},
    {"ImageView", build<UIImageView, &CCSReader::applyImageViewOptions>},
    {"Panel", build<UIPanel, &CCSReader::applyPanelOptions>},
    {"Slider", build<UISlider, &CCSReader::applySliderOptions>},
    {"ListView", nullptr},
    {"PageView", buildPageView},
    {"LabelBMFont", build<UILabelBMFont, &CCSReader::applyLabelBMFontOptions>},
    {"DragPanel", build<UIDragPanel, &CCSReader::applyDragPanelOptions>},
};

// A linear scan where the first exact match wins. A missing class name gives null, the same as an
// unknown one.
BuildWidget findWidgetClass(const char* className) {
    if (!className) return nullptr;
    for (const WidgetClass& widgetClass : kWidgetClasses) {
        if (std::strcmp(widgetClass.name, className) == 0) return widgetClass.build;
    }
    return nullptr;
}

// The leading decimal digits of a version part; capped so that the sum cannot overflow.
int versionPart(const std::string& part) {
    // Reading stops at the first non-digit, so "5a" gives 5 and "" gives 0. Clamping at every step
    // keeps value * 10 + 9 within an int.
    constexpr int kCap = 1000000;
    int value = 0;
    for (const char c : part) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = std::min(value * 10 + (c - '0'), kCap);
    }
    return value;
}

}  // namespace

// The singleton.

CCSReader::CCSReader() = default;

CCSReader::~CCSReader() = default;

// Lazily created on first use and kept until purgeSharedReader. Each call after that returns the
// same object.
CCSReader* CCSReader::sharedReader() {
    if (!g_sharedReader) g_sharedReader = new CCSReader();
    return g_sharedReader;
}

// Drops the reader through its reference count. A second call with nothing shared does nothing.
void CCSReader::purgeSharedReader() {
    if (!g_sharedReader) return;
    g_sharedReader->release();
    g_sharedReader = nullptr;
}

// The file.

UIWidget* CCSReader::widgetFromFile(const char* fileName) {
    // Reset first, so that a read failing below leaves the current-format keys selected for any
    // later option calls.
    m_bOlderFormat = false;
    // A null name is treated as empty. That skips the path lookup and logs the warning with an
    // empty name.
    const char* name = fileName ? fileName : "";
    FileSource* files = FileSource::shared();
    const std::string fullPath = name[0] != '\0' ? files->fullPathForFilename(name) : std::string();
    unsigned long byteCount = 0;
    // Owns the buffer that getFileData returns and frees it on every return path, including after
    // a parse failure.
    const std::unique_ptr<unsigned char[]> data(
        fullPath.empty() ? nullptr : files->getFileData(fullPath.c_str(), "r", &byteCount));
    // An empty file is treated the same as an unreadable one: a warning is logged and null is
    // returned.
    if (!data || byteCount == 0) {
        ccLog(LogLevel::Warning, kLogTag, "read json file[%s] error!", name);
        return nullptr;
    }
    CCJsonDictionary file;
    if (!file.parse(reinterpret_cast<const char*>(data.get()), byteCount)) {
        ccLog(LogLevel::Warning, kLogTag, "cannot parse UI file '%s': %s", name, file.getParseError().c_str());
        return nullptr;
    }

    const char* version = json().getStringValue(&file, "version");
    m_bOlderFormat = !version || versionToInteger(version) < kFirstCurrentFormatVersion;
    const std::size_t slash = fullPath.rfind('/');
    // Keeps the directory with its trailing slash, e.g. "/res/ui/menu.json" gives "/res/ui/". With
    // no slash it is empty. Every file-kind picture and sprite sheet below is prefixed with it, so
    // it must be set before the tree is read.
    m_strFilePath = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);

    UIHelper* helper = UIHelper::sharedHelper();
    // The sheets are registered before the widget tree is built, so that sprite-frame pictures
    // read later can name their frames. Missing or empty entries are skipped.
    const int sheetCount = json().getArrayItemCount(&file, "textures");
    for (int i = 0; i < sheetCount; ++i) {
        const char* sheet = json().getStringValueFromArray(&file, "textures", i);
        if (sheet && sheet[0] != '\0') helper->addSpriteFrame((m_strFilePath + sheet).c_str());
    }

    // Negative, infinite or NaN sides become 0. In that case the helper gets the window size
    // instead, but designSize itself keeps its zeros, and those are what the root receives below.
    const CCSize designSize(length(json().getFloatValue(&file, "designWidth")),
                            length(json().getFloatValue(&file, "designHeight")));
    if (designSize.width > 0 && designSize.height > 0) {
        helper->setFileDesignWidth(designSize.width);
        helper->setFileDesignHeight(designSize.height);
    } else {
        ccLog(LogLevel::Warning, kLogTag, "Read design size error!");
        const CCSize window = CCDirector::sharedDirector()->getWinSize();
        helper->setFileDesignWidth(window.width);
        helper->setFileDesignHeight(window.height);
    }

    // The sub-dictionary handle stays alive until the function returns, through the whole
    // recursive build.
    const auto tree = json().getSubDictionary(&file, "widgetTree");
    UIWidget* root = widgetFromDictionary(tree.get());
    if (root) {
        // Only a container can take a size; another widget measures itself.
        auto* container = dynamic_cast<UIContainerWidget*>(root);
        // A root container is given the design size only when its content size is still zero after
        // its own options were applied.
        if (container && root->getContentSize().equals(CCSizeZero)) container->setSize(designSize);
        root->setFileDesignSize(designSize);
    }

    const auto animation = json().getSubDictionary(&file, "animation");
    // The actions are read even when no root was built. They are keyed by the name as passed, not
    // by the full path.
    UIActionManager::sharedManager()->readActions(name, animation.get(), root);
    return root;
}

// The widget tree.

UIWidget* CCSReader::widgetFromDictionary(const CCJsonDictionary* record) {
    // Builds depth-first. The widget and its options come first, then each child in array order,
    // each added to its parent.
    if (!record) return nullptr;
    const BuildWidget buildWidget = findWidgetClass(json().getStringValue(record, "classname"));
    if (!buildWidget) return nullptr;  // its children would have no parent: not built
    UIWidget* widget = nullptr;
    {
        // The options dictionary is scoped to this block, so it is released before the children,
        // and their own options, are read.
        const auto options = json().getSubDictionary(record, "options");
        widget = buildWidget(*this, options.get());
    }
    // When the builder returns null, the record's children are not read either.
    if (!widget) return nullptr;
    const int childCount = json().getArrayItemCount(record, "children");
    for (int i = 0; i < childCount; ++i) {
        const auto childRecord = json().getSubDictionaryFromArray(record, "children", i);
        UIWidget* child = widgetFromDictionary(childRecord.get());
        // A child that the parent refuses to add is detached and cleaned up instead of being left
        // in place.
        if (child && !widget->addChild(child)) child->removeFromParentAndCleanup(true);
    }
    return widget;
}

// The version rule.

int CCSReader::versionToInteger(const char* version) {
    // A string shorter than seven characters gives 0, so the file is read as older.
    if (!version || std::strlen(version) < 7) return 0;
    std::string rest = version;
    int parts[4] = {};
    // Up to four dot-separated parts are read. Missing parts stay 0, and anything after the fourth
    // part is ignored.
    for (int& part : parts) {
        const std::size_t dot = rest.find('.');
        part = versionPart(rest.substr(0, dot));
        rest = dot == std::string::npos ? std::string() : rest.substr(dot + 1);
    }
    return parts[0] * 1000 + parts[1] * 100 + parts[2] * 10 + parts[3];
}

// The option groups every class shares.

void CCSReader::applyWidgetOptions(UIWidget* widget, const CCJsonDictionary* options) {
    if (!widget) return;
    // Tag, action tag, touch and z-order are read with no presence check. Scale, rotation and
    // visibility are set only when present, so the widget's own defaults are kept otherwise.
    widget->setWidgetTag(json().getIntValue(options, "tag"));
    widget->setActionTag(json().getIntValue(options, "actiontag"));
    widget->setTouchEnabled(json().getBoolValue(options, "touchAble"));
    const char* name = json().getStringValue(options, "name");
    // A record without a name gets "default".
    widget->setName(name ? name : "default");
    widget->setPosition(CCPoint(json().getFloatValue(options, "x"), json().getFloatValue(options, "y")));
    if (json().hasKey(options, "scaleX")) widget->setScaleX(json().getFloatValue(options, "scaleX"));
    if (json().hasKey(options, "scaleY")) widget->setScaleY(json().getFloatValue(options, "scaleY"));
    if (json().hasKey(options, "rotation")) widget->setRotation(json().getFloatValue(options, "rotation"));
    if (json().hasKey(options, "visible")) widget->setVisible(json().getBoolValue(options, "visible"));
    widget->setWidgetZOrder(json().getIntValue(options, "ZOrder"));
}

// Every class reader ends here, so the colour, anchor and flips set here override anything the
// reader set earlier. A missing channel is 255, and a missing anchor coordinate is 0.5, the
// centre.
void CCSReader::applyColorOptions(UIWidget* widget, const CCJsonDictionary* options) {
    if (!widget) return;
    if (json().hasKey(options, "opacity")) widget->setOpacity(byte(json().getIntValue(options, "opacity")));
    widget->setColor(color(options, "colorR", "colorG", "colorB", 255));
    widget->setAnchorPoint(CCPoint(floatOr(options, "anchorPointX", 0.5f), floatOr(options, "anchorPointY", 0.5f)));
    widget->setFlipX(json().getBoolValue(options, "flipX"));
    widget->setFlipY(json().getBoolValue(options, "flipY"));
}

// Runs the shared options first, then clipping, then the colours. The panel reader built on this
// calls the colour options again at its end.
void CCSReader::applyContainerOptions(UIContainerWidget* container, const CCJsonDictionary* options) {
    if (!container) return;
    applyWidgetOptions(container, options);
    container->setClippingEnabled(json().getBoolValue(options, "clipAble"));
    applyColorOptions(container, options);
}

// File names and file references.

CCSReader::Picture CCSReader::fileName(const CCJsonDictionary* options, const char* key) const {
    // The older form. load is always true, and the kind follows "useMergedTexture". The directory
    // is prefixed to the name even for sprite-frame names. A missing or empty name leaves the path
    // empty.
    Picture result;
    result.load = true;
    result.kind = json().getBoolValue(options, "useMergedTexture") ? kUITextureKindSpriteFrame : kUITextureKindFile;
    const char* name = json().getStringValue(options, key);
    if (name && name[0] != '\0') result.path = m_strFilePath + name;
    return result;
}

// The current form. The record's "resourceType" selects the kind. File paths are prefixed with the
// directory, while sprite-frame paths are used as given, as frame names. Any other type leaves
// load false.
CCSReader::Picture CCSReader::fileReference(const CCJsonDictionary* options, const char* key) const {
    const auto record = json().getSubDictionary(options, key);
    const char* path = json().getStringValue(record.get(), "path");
    Picture result;
    switch (json().getIntValue(record.get(), "resourceType")) {
        case kUITextureKindFile:
            result.load = true;
            result.kind = kUITextureKindFile;
            if (path && path[0] != '\0') result.path = m_strFilePath + path;
            break;
        case kUITextureKindSpriteFrame:
            result.load = true;
            result.kind = kUITextureKindSpriteFrame;
            if (path) result.path = path;
            break;
        default:
            break;  // loads nothing
    }
    return result;
}

// Reads the older key or the current key depending on the format chosen when the file was opened.
CCSReader::Picture CCSReader::picture(const CCJsonDictionary* options, const char* olderKey,
                                      const char* currentKey) const {
    return m_bOlderFormat ? fileName(options, olderKey) : fileReference(options, currentKey);
}

// The class readers. Each begins with the shared options (or the reader it builds on) and
// ends with the colour options.

void CCSReader::applyButtonOptions(UIButton* button, const CCJsonDictionary* options) {
    if (!button) return;
    applyWidgetOptions(button, options);
    const bool scale9 = json().getBoolValue(options, "scale9Enable");
    // Nine-slice mode is set before the textures load. The cap insets and size are set after, once
    // the textures exist.
    button->setScale9Enabled(scale9);
    // Older files load all three pictures together, with the normal picture's kind. Current files
    // load each picture separately, only when its type is known, and each with its own kind.
    if (m_bOlderFormat) {
        const Picture normal = fileName(options, "normal");
        button->loadTextures(normal.name(), fileName(options, "pressed").name(), fileName(options, "disabled").name(),
                             normal.kind);
    } else {
        const Picture normal = fileReference(options, "normalData");
        if (normal.load) button->loadNormalTexture(normal.name(), normal.kind);
        const Picture pressed = fileReference(options, "pressedData");
        if (pressed.load) button->loadPressedTexture(pressed.name(), pressed.kind);
        const Picture disabled = fileReference(options, "disabledData");
        if (disabled.load) button->loadDisabledTexture(disabled.name(), disabled.kind);
    }
    if (scale9) {
        button->setCapInsets(rect(options, "capInsets"));
        // The size is changed only when both keys are present. Otherwise the button keeps the size
        // it measured from its texture.
        if (hasBoth(options, "scale9Width", "scale9Height")) {
            button->setScale9Size(size(options, "scale9Width", "scale9Height"));
        }
    }
    applyColorOptions(button, options);
}

void CCSReader::applyCheckBoxOptions(UICheckBox* checkBox, const CCJsonDictionary* options) {
    if (!checkBox) return;
    applyWidgetOptions(checkBox, options);
    // In older files, all five pictures share the background box's kind.
    if (m_bOlderFormat) {
        const Picture box = fileName(options, "backGroundBox");
        checkBox->loadTextures(box.name(), fileName(options, "backGroundBoxSelected").name(),
                               fileName(options, "frontCross").name(),
                               fileName(options, "backGroundBoxDisabled").name(),
                               fileName(options, "frontCrossDisabled").name(), box.kind);
    } else {
        using Load = void (UICheckBox::*)(const char*, int);
        // Pairs each key with the loader it feeds, in load order. A picture whose type is unknown
        // is skipped and the others still load.
        const std::pair<const char*, Load> pictures[] = {
            {"backGroundBoxData", &UICheckBox::loadBackGroundTexture},
            {"backGroundBoxSelectedData", &UICheckBox::loadBackGroundSelectedTexture},
            {"frontCrossData", &UICheckBox::loadFrontCrossTexture},
            {"backGroundBoxDisabledData", &UICheckBox::loadBackGroundDisabledTexture},
            {"frontCrossDisabledData", &UICheckBox::loadFrontCrossDisabledTexture},
        };
        for (const auto& [key, load] : pictures) {
            const Picture box = fileReference(options, key);
            if (box.load) (checkBox->*load)(box.name(), box.kind);
        }
    }
    applyColorOptions(checkBox, options);
}

void CCSReader::applySliderOptions(UISlider* slider, const CCJsonDictionary* options) {
    if (!slider) return;
    applyWidgetOptions(slider, options);
    // Both formats test the older key "barFileName", even though current files then read
    // "barFileNameData".
    const bool hasBar = json().hasKey(options, "barFileName");
    if (m_bOlderFormat) {
        const bool scale9 = json().getBoolValue(options, "barTextureScale9Enable");
        slider->setScale9Enabled(scale9);
        if (hasBar) {
            const Picture bar = fileName(options, "barFileName");
            slider->loadBarTexture(bar.name(), bar.kind);
            if (scale9) {
                slider->setCapInsets(rect(options, "capInsets"));
                // In older files the nine-slice size needs both keys. Current files set it without
                // that check, so absent sides pass through size() as read.
                if (hasBoth(options, "scale9Width", "scale9Height")) {
                    slider->setScale9Size(size(options, "scale9Width", "scale9Height"));
                }
            }
        }
        const Picture ball = fileName(options, "ballNormal");
        slider->loadSlidBallTextures(ball.name(), fileName(options, "ballPressed").name(),
                                     fileName(options, "ballDisabled").name(), ball.kind);
        // Older files set the percent before the progress bar is loaded. Current files set it last
        // and then refresh the bar.
        slider->setPercent(json().getIntValue(options, "percent"));
        // In older files the progress bar is shown and loaded only when its flag is present and
        // true.
        if (json().hasKey(options, "progressBarVisible") && json().getBoolValue(options, "progressBarVisible")) {
            slider->setProgressBarVisible(true);
            const Picture progressBar = fileName(options, "progressBarFileName");
            slider->loadProgressBarTexture(progressBar.name(), progressBar.kind);
        }
    } else {
        const bool scale9 = json().getBoolValue(options, "scale9Enable");
        slider->setScale9Enabled(scale9);
        if (hasBar) {
            const Picture bar = fileReference(options, "barFileNameData");
            if (bar.load) slider->loadBarTexture(bar.name(), bar.kind);
            if (scale9) {
                slider->setCapInsets(rect(options, "capInsets"));
                slider->setScale9Size(size(options, "scale9Width", "scale9Height"));
            }
        }
        using Load = void (UISlider::*)(const char*, int);
        const std::pair<const char*, Load> balls[] = {
            {"ballNormalData", &UISlider::loadSlidBallNormalTexture},
            {"ballPressedData", &UISlider::loadSlidBallPressedTexture},
            {"ballDisableddData", &UISlider::loadSlidBallDisabledTexture},  // the editor's spelling
        };
        for (const auto& [key, load] : balls) {
            const Picture ball = fileReference(options, key);
            if (ball.load) (slider->*load)(ball.name(), ball.kind);
        }
        // In current files the progress bar's visibility and nine-slice mode are always set from
        // the file, read as false when absent.
        slider->setProgressBarVisible(json().getBoolValue(options, "progressBarVisible"));
        const bool progressScale9 = json().getBoolValue(options, "progressBarScale9Enable");
        slider->setProgressBarScale9Enabled(progressScale9);
        const Picture progressBar = fileReference(options, "progressBarData");
        if (progressBar.load) slider->loadProgressBarTexture(progressBar.name(), progressBar.kind);
        if (progressScale9) {
            slider->setProgressBarCapInsets(rect(options, "progressBarCapInsets"));
            slider->setProgressBarScale9Size(size(options, "progressBarScale9Width", "progressBarScale9Height"));
        }
        slider->setPercent(json().getIntValue(options, "percent"));
        slider->updateProgressBar();
    }
    applyColorOptions(slider, options);
}

void CCSReader::applyImageViewOptions(UIImageView* imageView, const CCJsonDictionary* options) {
    if (!imageView) return;
    applyWidgetOptions(imageView, options);
    bool scale9 = false;
    // In older files with merged textures, the raw "fileName" is used as a frame name, without the
    // directory prefix that fileName() would add.
    if (m_bOlderFormat) {
        scale9 = json().getBoolValue(options, "scale9Enable");
        imageView->setScale9Enabled(scale9);
        if (json().getBoolValue(options, "useMergedTexture")) {
            imageView->loadTexture(json().getStringValue(options, "fileName"), kUITextureKindSpriteFrame);
        } else {
            imageView->loadTexture(fileName(options, "fileName").name(), kUITextureKindFile);
        }
    } else {
        // The picture is loaded before nine-slice mode, which reloads it.
        const Picture image = fileReference(options, "fileNameData");
        // A picture is loaded only when both its type and its name are present.
        if (image.load && image.name()) imageView->loadTexture(image.name(), image.kind);
        scale9 = json().getBoolValue(options, "scale9Enable");
        imageView->setScale9Enabled(scale9);
    }
    // The nine-slice size is set before the cap insets, and only when both size keys are present.
    if (scale9) {
        if (hasBoth(options, "scale9Width", "scale9Height")) {
            imageView->setScale9Size(size(options, "scale9Width", "scale9Height"));
        }
        imageView->setCapInsets(rect(options, "capInsets"));
    }
    applyColorOptions(imageView, options);
}

void CCSReader::applyLoadingBarOptions(UILoadingBar* loadingBar, const CCJsonDictionary* options) {
    if (!loadingBar) return;
    applyWidgetOptions(loadingBar, options);
    const Picture bar = picture(options, "texture", "textureData");
    // Older files load the picture even without a name. Current files need a known type and a
    // name.
    if (bar.load && (m_bOlderFormat || bar.name())) loadingBar->loadTexture(bar.name(), bar.kind);
    // The direction and percent are read with no presence check, after the texture has loaded.
    loadingBar->setDirection(json().getIntValue(options, "direction"));
    loadingBar->setPercent(json().getIntValue(options, "percent"));
    applyColorOptions(loadingBar, options);
}

void CCSReader::applyPanelOptions(UIPanel* panel, const CCJsonDictionary* options) {
    if (!panel) return;
    applyContainerOptions(panel, options);
    // Each background channel falls back to 0 here, unlike the 255 used by the widget colour.
    const bool scale9 = json().getBoolValue(options, "backGroundScale9Enable");
    panel->setBackGroundImageScale9Enabled(scale9);
    const CCColor3B single = color(options, "bgColorR", "bgColorG", "bgColorB", 0);
    const CCColor3B start = color(options, "bgStartColorR", "bgStartColorG", "bgStartColorB", 0);
    const CCColor3B end = color(options, "bgEndColorR", "bgEndColorG", "bgEndColorB", 0);
    panel->setBackGroundColorVector(
        CCPoint(json().getFloatValue(options, "vectorX"), json().getFloatValue(options, "vectorY")));
    const std::uint8_t opacity = byte(json().getIntValue(options, "bgColorOpacity"));
    panel->setBackGroundColorType(json().getIntValue(options, "colorType"));
    // Both the gradient colours and the single colour are always set. The colour type read just
    // before is passed to the panel as well.
    panel->setBackGroundColor(start, end);
    panel->setBackGroundColor(single);
    panel->setBackGroundColorOpacity(opacity);
    // The size is always set. Invalid or absent sides become 0.
    panel->setSize(size(options, "width", "height"));
    const Picture image = picture(options, "backGroundImage", "backGroundImageData");
    if (image.load) panel->setBackGroundImage(image.name(), image.kind);
    // Cap insets are applied only with nine-slice mode on, after the background image has been
    // set.
    if (scale9) panel->setBackGroundImageCapInsets(rect(options, "capInsets"));
    applyColorOptions(panel, options);
}

void CCSReader::applyScrollViewOptions(UIScrollView* scrollView, const CCJsonDictionary* options) {
    if (!scrollView) return;
    applyPanelOptions(scrollView, options);
    // The inner size is always set, with invalid sides becoming 0, after the panel options.
    scrollView->setInnerContainerSize(size(options, "innerWidth", "innerHeight"));
    scrollView->setDirection(json().getIntValue(options, "direction"));
    applyColorOptions(scrollView, options);
}

void CCSReader::applyDragPanelOptions(UIDragPanel* dragPanel, const CCJsonDictionary* options) {
    if (!dragPanel) return;
    applyPanelOptions(dragPanel, options);
    // Unlike the scroll view, the inner size is changed only when both keys are present.
    if (hasBoth(options, "innerWidth", "innerHeight")) {
        dragPanel->setInnerContainerSize(size(options, "innerWidth", "innerHeight"));
    }
    dragPanel->setBounceEnabled(json().getBoolValue(options, "bounceEnable"));
    applyColorOptions(dragPanel, options);
}

void CCSReader::applyLabelOptions(UILabel* label, const CCJsonDictionary* options) {
    if (!label) return;
    applyWidgetOptions(label, options);
    label->setTouchScaleChangeAble(json().getBoolValue(options, "touchSacleEnable"));  // the editor's spelling
    label->setText(json().getStringValue(options, "text"));
    if (json().hasKey(options, "fontSize")) label->setFontSize(json().getIntValue(options, "fontSize"));
    if (json().hasKey(options, "fontName")) label->setFontName(json().getStringValue(options, "fontName"));
    // This is overridden by the same colour in the colour options that follow.
    label->setColor(color(options, "colorR", "colorG", "colorB", 255));
    applyColorOptions(label, options);
}

void CCSReader::applyLabelAtlasOptions(UILabelAtlas* label, const CCJsonDictionary* options) {
    if (!label) return;
    applyWidgetOptions(label, options);
    // All five keys must be present. Otherwise nothing is set and the label stays empty.
    const bool complete = hasBoth(options, "stringValue", "charMapFile") &&
                          hasBoth(options, "itemWidth", "itemHeight") && json().hasKey(options, "startCharMap");
    if (complete) {
        std::string charMap;
        bool load = false;
        if (m_bOlderFormat) {
            const char* name = json().getStringValue(options, "charMapFile");
            load = name && name[0] != '\0';
            if (load) charMap = m_strFilePath + name;
        } else {
            const auto record = json().getSubDictionary(options, "charMapFileData");
            // Only a file-kind char map loads. A sprite-frame record is skipped even though its
            // path was read.
            load = json().getIntValue(record.get(), "resourceType") == kUITextureKindFile;
            const char* path = json().getStringValue(record.get(), "path");
            charMap = m_strFilePath + (path ? path : "");
        }
        if (load) {
            label->setProperty(json().getStringValue(options, "stringValue"), charMap.c_str(),
                               json().getIntValue(options, "itemWidth"), json().getIntValue(options, "itemHeight"),
                               json().getStringValue(options, "startCharMap"), false);
        }
    }
    applyColorOptions(label, options);
}

void CCSReader::applyLabelBMFontOptions(UILabelBMFont* label, const CCJsonDictionary* options) {
    if (!label) return;
    applyWidgetOptions(label, options);
    // A font without a name has nothing to load: the label stays empty.
    if (m_bOlderFormat) {
        const Picture font = fileName(options, "fileName");
        if (font.name()) label->setFntFile(font.name());
    } else {
        const Picture font = fileReference(options, "fileNameData");
        // Current files load only file-kind fonts. A sprite-frame reference leaves the label
        // without a font.
        if (font.kind == kUITextureKindFile && font.name()) label->setFntFile(font.name());
    }
    label->setText(json().getStringValue(options, "text"));
    applyColorOptions(label, options);
}

void CCSReader::applyTextAreaOptions(UITextArea* textArea, const CCJsonDictionary* options) {
    if (!textArea) return;
    applyWidgetOptions(textArea, options);
    textArea->setText(json().getStringValue(options, "text"));
    if (json().hasKey(options, "fontSize")) textArea->setFontSize(json().getIntValue(options, "fontSize"));
    // Text colour channels fall back to 0 here, while the text button falls back to 255.
    const CCColor3B textColor = color(options, "colorR", "colorG", "colorB", 0);
    textArea->setTextColor(textColor.r, textColor.g, textColor.b);
    // The font name is set with no presence check, unlike the size and alignments.
    textArea->setFontName(json().getStringValue(options, "fontName"));
    if (hasBoth(options, "areaWidth", "areaHeight"))
        textArea->setTextAreaSize(size(options, "areaWidth", "areaHeight"));
    if (json().hasKey(options, "hAlignment")) {
        textArea->setTextHorizontalAlignment(static_cast<CCTextAlignment>(json().getIntValue(options, "hAlignment")));
    }
    if (json().hasKey(options, "vAlignment")) {
        textArea->setTextVerticalAlignment(static_cast<CCTextVAlignment>(json().getIntValue(options, "vAlignment")));
    }
    applyColorOptions(textArea, options);
}

void CCSReader::applyTextButtonOptions(UITextButton* textButton, const CCJsonDictionary* options) {
    if (!textButton) return;
    // The button reader already ends with the colour options, so they run again at the end of this
    // reader.
    applyButtonOptions(textButton, options);
    textButton->setText(json().getStringValue(options, "text"));
    const CCColor3B textColor = color(options, "textColorR", "textColorG", "textColorB", 255);
    textButton->setTextColor(textColor.r, textColor.g, textColor.b);
    if (json().hasKey(options, "fontSize")) textButton->setFontSize(json().getIntValue(options, "fontSize"));
    if (json().hasKey(options, "fontName")) textButton->setFontName(json().getStringValue(options, "fontName"));
    applyColorOptions(textButton, options);
}

void CCSReader::applyTextFieldOptions(UITextField* textField, const CCJsonDictionary* options) {
    if (!textField) return;
    applyWidgetOptions(textField, options);
    if (json().hasKey(options, "placeHolder")) textField->setPlaceHolder(json().getStringValue(options, "placeHolder"));
    textField->setText(json().getStringValue(options, "text"));
    if (json().hasKey(options, "fontSize")) textField->setFontSize(json().getIntValue(options, "fontSize"));
    if (json().hasKey(options, "fontName")) textField->setFontName(json().getStringValue(options, "fontName"));
    if (hasBoth(options, "touchSizeWidth", "touchSizeHeight")) {
        textField->setTouchSize(size(options, "touchSizeWidth", "touchSizeHeight"));
    }
    // The maximum length is read only when enabled, and the password style text only when password
    // mode is on.
    const bool maxLength = json().getBoolValue(options, "maxLengthEnable");
    textField->setMaxLengthEnabled(maxLength);
    if (maxLength) textField->setMaxLength(json().getIntValue(options, "maxLength"));
    const bool password = json().getBoolValue(options, "passwordEnable");
    textField->setPasswordEnabled(password);
    if (password) textField->setPasswordStyleText(json().getStringValue(options, "passwordStyleText"));
    applyColorOptions(textField, options);
}

}  // namespace engine2d::extension
