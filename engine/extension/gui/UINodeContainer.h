#pragma once

#include "engine/extension/gui/UIWidget.h"

namespace engine2d::extension {

// Lets any engine node live in a widget tree: the node becomes a child of the widget's renderer
// and is held until the widget ends or hosts another node.
class UINodeContainer : public UIWidget {
public:
    UINodeContainer();
    ~UINodeContainer() override;

    static UINodeContainer* create();  // not autoreleased

    // Null or the node already hosted changes nothing. A node hosted before leaves the renderer
    // and is let go.
    void addNode(CCNode* node);
    CCNode* getNode() const { return m_pCCNode; }

    // Also lets the hosted node go.
    void releaseResources() override;

private:
    void dropNode();

    CCRetained<CCNode> m_pCCNode;
};

}  // namespace engine2d::extension
