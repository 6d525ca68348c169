#include "engine/extension/gui/UIAction.h"

#include "engine/base/CCArray.h"
#include "engine/extension/CCJsonDictionaryHelper.h"
#include "engine/extension/gui/UIActionNode.h"

namespace engine2d::extension {

// Owned outright, not through a pool, so that the tracks end with the action.
UIAction::UIAction() { m_pActionNodeList.adopt(new CCArray()); }

UIAction::~UIAction() {
    m_pActionNodeList->removeAllObjects();  // the tracks end here even when someone else holds the list
}

void UIAction::initWithDictionary(const CCJsonDictionary* dictionary, UIWidget* root) {
    const CCJsonDictionaryHelper* json = CCJsonDictionaryHelper::sharedHelper();
    const char* name = json->getStringValue(dictionary, "name");
    m_name = name ? name : "";
    m_bLoop = json->getBoolValue(dictionary, "loop");
    m_fUnitTime = json->getFloatValue(dictionary, "unittime");
    const int nodeCount = json->getArrayItemCount(dictionary, "actionnodelist");
    for (int i = 0; i < nodeCount; ++i) {
        const auto record = json->getSubDictionaryFromArray(dictionary, "actionnodelist", i);
        if (!record) continue;  // not a record
        auto* node = new UIActionNode();
        node->initWithDictionary(record.get(), root);
        m_pActionNodeList->addObject(node);
        node->release();
    }
}

}  // namespace engine2d::extension
