#pragma once

#include <string>
#include <vector>

namespace engine2d::extension {

class UIWidget;

// Searches over widget trees by name, tag and action tag, widget trees built from UI files,
// the sprite sheets loaded for them, and the design size of the UI file being read. Main
// thread only.
class UIHelper {
public:
    // Created on first use: design size = the window size, no sheets.
    static UIHelper* sharedHelper();
    // Ends the singleton and the UI file reader's; the next access makes a new one.
    static void purgeSharedHelper();

    // The root of the UI file's widget tree (the caller owns it until it adds it to a parent),
    // or null when the file cannot be read.
    UIWidget* createWidgetFromJsonFile(const char* fileName);

    // Loads the sprite sheet into the frame cache once per path (exact text); null or empty
    // paths do nothing.
    void addSpriteFrame(const char* plistPath);

    // Depth first, pre-order from the root (itself included); the first match, or null. The
    // searches need no singleton.
    static UIWidget* findWidgetByTag(UIWidget* root, int tag);
    static UIWidget* findWidgetByName(UIWidget* root, const char* name);
    static UIWidget* findWidgetByActionTag(UIWidget* root, int actionTag);
    // The first direct child whose relative name (layout parameter) is the text; or null.
    static UIWidget* findChildByName(UIWidget* parent, const char* name);

    void setFileDesignWidth(float width) { m_fFileDesignWidth = width; }
    float getFileDesignWidth() const { return m_fFileDesignWidth; }
    void setFileDesignHeight(float height) { m_fFileDesignHeight = height; }
    float getFileDesignHeight() const { return m_fFileDesignHeight; }

private:
    UIHelper();

    float m_fFileDesignWidth = 0.0f;
    float m_fFileDesignHeight = 0.0f;
    std::vector<std::string> m_loadedSheets;  // in loading order
};

}  // namespace engine2d::extension
