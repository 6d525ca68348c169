#include "engine/extension/gui/UIActionManager.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/extension/CCJsonDictionaryHelper.h"
#include "engine/extension/gui/UIAction.h"

#include <string_view>

namespace engine2d::extension {

namespace {

UIActionManager* g_sharedManager = nullptr;

std::string_view lastPathComponent(const char* fileName) {
    const std::string_view name = fileName ? fileName : "";
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

// The store and its lists are owned outright, not through a pool, so that animations end (and
// their tracks unbind) as soon as they are replaced or purged.
UIActionManager::UIActionManager() { m_pActionDic.adopt(new CCDictionary()); }

UIActionManager::~UIActionManager() {
    m_pActionDic->removeAllObjects();  // the animations end here even when someone else holds the store
}

UIActionManager* UIActionManager::sharedManager() {
    if (!g_sharedManager) g_sharedManager = new UIActionManager();
    return g_sharedManager;
}

void UIActionManager::purgeSharedManager() {
    if (!g_sharedManager) return;
    g_sharedManager->release();
    g_sharedManager = nullptr;
}

void UIActionManager::readActions(const char* fileName, const CCJsonDictionary* animation, UIWidget* root) {
    const CCJsonDictionaryHelper* json = CCJsonDictionaryHelper::sharedHelper();
    auto* actions = new CCArray();
    const int actionCount = json->getArrayItemCount(animation, "actionlist");
    for (int i = 0; i < actionCount; ++i) {
        const auto record = json->getSubDictionaryFromArray(animation, "actionlist", i);
        if (!record) continue;  // not a record
        auto* action = new UIAction();
        action->initWithDictionary(record.get(), root);
        actions->addObject(action);
        action->release();
    }
    m_pActionDic->setObject(actions, lastPathComponent(fileName));
    actions->release();
}

CCArray* UIActionManager::getActions(const char* fileName) const {
    return static_cast<CCArray*>(m_pActionDic->objectForKey(lastPathComponent(fileName)));
}

}  // namespace engine2d::extension
