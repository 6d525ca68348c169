#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCLayer.h"

#include <memory>

namespace engine2d {
class CCArray;
}

namespace engine2d::extension {

class UIInputManager;
class UIRootWidget;
class UIWidget;

// Puts a widget tree on screen: owns a root widget whose renderer is its node child, takes
// touches one at a time (a targeted, swallowing handler at its touch priority while it runs)
// and hands them to its input manager, and steps the widgets that asked for per-frame updates.
// A touch is claimed only when a widget takes it. The layer does not schedule itself: whoever
// creates it calls scheduleUpdate. Created autoreleased, like other layers.
class UILayer : public CCLayer {
public:
    UILayer();
    ~UILayer() override;  // destroys the whole widget tree

    static UILayer* create();
    bool init() override;

    // UIWidget::update on every widget of the update list, in list order.
    void update(float dt) override;
    // The node's visibility, then the root widget's.
    void setVisible(bool visible) override;
    void onEnter() override;
    void onEnterFinished() override;
    void onExit() override;
    bool touchBegan(CCTouch* touch, CCEvent* event) override;
    void touchMoved(CCTouch* touch, CCEvent* event) override;
    void touchEnded(CCTouch* touch, CCEvent* event) override;
    void touchCancelled(CCTouch* touch, CCEvent* event) override;

    // Destroys every widget of the tree; the layer and its root stay.
    virtual void clear();
    // Takes the layer out of its parent node with cleanup.
    virtual void dispose();

    // Adds the widget to the root; the tree owns it from then on.
    void addWidget(UIWidget* widget);
    // Depth first from the root; null when none.
    UIWidget* getWidgetByName(const char* name);
    UIRootWidget* getRootWidget() const { return m_pRootWidget; }
    UIInputManager* getInputManager() const { return m_pInputManager.get(); }

    // Appends the widget to the update list unless null or present.
    void addUpdateEnableWidget(UIWidget* widget);
    void removeUpdateEnableWidget(UIWidget* widget);

private:
    CCRetained<UIRootWidget> m_pRootWidget;
    std::unique_ptr<UIInputManager> m_pInputManager;
    CCRetained<CCArray> m_pUpdateWidgets;  // retains the widgets
};

}  // namespace engine2d::extension
