/*
 * Gives a lazily created shared helper for loading widget trees from JSON files through the shared
 * reader. It also loads sprite-sheet plists, each path only once. It searches a widget tree
 * depth-first by tag, name or action tag, or only one parent's direct children by relative name.
 * Purging also purges the reader, and the next call to sharedHelper builds a new helper.
 */
#include "engine/extension/gui/UIHelper.h"

#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/extension/gui/CCSReader.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/graphics/CCSpriteFrameCache.h"

#include <algorithm>
#include <cstring>

namespace engine2d::extension {

namespace {

UIHelper* g_sharedHelper = nullptr;

// Pre-order search: the root is tested first, then each child subtree in child order, and the
// first match is returned. A null root or a leaf without a children array yields null.
template <class Match>
UIWidget* findDepthFirst(UIWidget* root, const Match& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    CCArray* children = root->getChildren();
    if (!children) return nullptr;
    for (CCObject* child : *children) {
        if (UIWidget* found = findDepthFirst(static_cast<UIWidget*>(child), match)) return found;
    }
    return nullptr;
}

}  // namespace

UIHelper* UIHelper::sharedHelper() {
    if (!g_sharedHelper) g_sharedHelper = new UIHelper();
    return g_sharedHelper;
}

void UIHelper::purgeSharedHelper() {
    CCSReader::purgeSharedReader();
    delete g_sharedHelper;
    g_sharedHelper = nullptr;
}

// The design size defaults to the window size at the moment the helper is created.
UIHelper::UIHelper() {
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    m_fFileDesignWidth = size.width;
    m_fFileDesignHeight = size.height;
}

UIWidget* UIHelper::createWidgetFromJsonFile(const char* fileName) {
    return CCSReader::sharedReader()->widgetFromFile(fileName);
}

// Null and empty paths are ignored. A path is recorded before its frames load, and a recorded path
// is skipped later.
void UIHelper::addSpriteFrame(const char* plistPath) {
    if (!plistPath || plistPath[0] == '\0') return;
    if (std::find(m_loadedSheets.begin(), m_loadedSheets.end(), plistPath) != m_loadedSheets.end()) return;
    m_loadedSheets.emplace_back(plistPath);
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesFromPlist(plistPath);
}

UIWidget* UIHelper::findWidgetByTag(UIWidget* root, int tag) {
    return findDepthFirst(root, [tag](UIWidget* widget) { return widget->getWidgetTag() == tag; });
}

// A null name finds nothing.
UIWidget* UIHelper::findWidgetByName(UIWidget* root, const char* name) {
    if (!name) return nullptr;
    return findDepthFirst(root, [name](UIWidget* widget) { return std::strcmp(widget->getName(), name) == 0; });
}

UIWidget* UIHelper::findWidgetByActionTag(UIWidget* root, int actionTag) {
    return findDepthFirst(root, [actionTag](UIWidget* widget) { return widget->getActionTag() == actionTag; });
}

// Only direct children are searched, and they are compared by relative name rather than by name.
UIWidget* UIHelper::findChildByName(UIWidget* parent, const char* name) {
    if (!parent || !name || !parent->getChildren()) return nullptr;
    for (CCObject* object : *parent->getChildren()) {
        auto* child = static_cast<UIWidget*>(object);
        if (std::strcmp(child->getRelativeName(), name) == 0) return child;
    }
    return nullptr;
}

}  // namespace engine2d::extension
