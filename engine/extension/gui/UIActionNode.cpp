#include "engine/extension/gui/UIActionNode.h"

#include "engine/base/CCArray.h"
#include "engine/extension/CCJsonDictionaryHelper.h"
#include "engine/extension/gui/UIActionFrame.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/extension/gui/UIWidget.h"

namespace engine2d::extension {

// Owned outright, not through a pool, so that the frames end with the track.
UIActionNode::UIActionNode() { m_pFrameList.adopt(new CCArray()); }

UIActionNode::~UIActionNode() {
    unbindWidget();
    m_pFrameList->removeAllObjects();  // the frames end here even when someone else holds the list
}

void UIActionNode::unbindWidget() {
    if (!m_pWidget) return;
    m_pWidget->removeBindingAction(this);
    m_pWidget = nullptr;
}

void UIActionNode::initWithDictionary(const CCJsonDictionary* dictionary, UIWidget* root) {
    const CCJsonDictionaryHelper* json = CCJsonDictionaryHelper::sharedHelper();
    m_nActionTag = json->getIntValue(dictionary, "ActionTag");
    unbindWidget();
    m_pWidget = UIHelper::findWidgetByActionTag(root, m_nActionTag);
    if (m_pWidget) m_pWidget->setBindingAction(this);
    const int frameCount = json->getArrayItemCount(dictionary, "actionframelist");
    for (int i = 0; i < frameCount; ++i) {
        const auto record = json->getSubDictionaryFromArray(dictionary, "actionframelist", i);
        if (!record) continue;  // not a record
        auto* frame = new UIActionFrame();
        frame->initWithDictionary(record.get());
        m_pFrameList->addObject(frame);
        frame->release();
    }
}

}  // namespace engine2d::extension
