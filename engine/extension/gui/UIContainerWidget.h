#pragma once

#include "engine/extension/gui/UIWidget.h"

namespace engine2d::extension {

class UIClippingLayer;

// How a container arranges its children (doLayout).
enum UILayoutType {
    kUILayoutNone = 0,  // children stay where they are put
    kUILayoutLinearVertical = 1,
    kUILayoutLinearHorizontal = 2,
    kUILayoutRelative = 3,
};

// A widget with an explicit size that can clip its children to its rectangle and arrange them
// by a layout pass. Its renderer is a UIClippingLayer; it is placed by its lower-left corner.
// Children added under a clipping container (at any depth) take touches only inside it.
class UIContainerWidget : public UIWidget {
public:
    UIContainerWidget();
    ~UIContainerWidget() override;

    static UIContainerWidget* create();  // not autoreleased

    // Also makes the child check the nearest clipping ancestor's rectangle on touches.
    bool addChild(UIWidget* child) override;
    bool isClippingEnabled() override;

    // type: UILayoutType; lays the children out again only when it changes.
    virtual void setLayoutType(int type);
    virtual int getLayoutType();
    // Places every child by the layout type and the child's layout parameters.
    virtual void doLayout();
    // Clips drawing and touches of the children to the container.
    virtual void setClippingEnabled(bool enabled);
    // The renderer's content size; always lays the children out again.
    virtual void setSize(const CCSize& size);
    virtual float getWidth();
    virtual float getHeight();
    // The two widgets' world rectangles overlap or touch.
    virtual bool checkChildVisibleInParent(UIWidget* parent, UIWidget* child);

    UIClippingLayer* getClippingLayer();

protected:
    bool init() override;
    void initNodes() override;
    // Within (0, 0) to the content size, in the node's space.
    bool pointAtSelfBody(CCNode* node, const CCPoint& point) override;

private:
    void layoutLinearHorizontal();
    void layoutLinearVertical();
    void layoutRelative();

    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    bool m_bClippingEnabled = false;
    int m_nLayoutType = kUILayoutNone;
};

}  // namespace engine2d::extension
