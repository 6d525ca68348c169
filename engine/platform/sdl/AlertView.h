#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCTouchDelegate.h"

#include <string>
#include <vector>

namespace engine2d::platform {

class AlertViewDelegate;

// What stands in for the phone's alert: a modal notice the engine draws over every scene (the
// director's notification node), a title and a message on a panel with a row of buttons over
// the dimmed window. It takes every touch while it is up; a touch that begins and ends on one
// button closes it and tells the delegate which. Showing never waits: an alert shown while
// another is up comes after it. Main thread only; the engine must be able to draw.
class AlertView : public CCNode, public CCTouchDelegate {
public:
    // Autoreleased; null without a button.
    static AlertView* create(const std::string& title, const std::string& message,
                             const std::vector<std::string>& buttonTitles, AlertViewDelegate* delegate);
    // The alert on screen, or null.
    static AlertView* visibleAlert();
    // Takes every alert down, shown or waiting, without telling their delegates.
    static void removeAll();

    ~AlertView() override;

    void show();
    // Takes the alert down and tells the delegate the button; the next waiting alert comes up.
    void dismissWithClickedButtonIndex(int buttonIndex);

    const std::string& getTitle() const { return m_sTitle; }
    const std::string& getMessage() const { return m_sMessage; }
    int getNumberOfButtons() const { return static_cast<int>(m_buttonTitles.size()); }
    // Where the panel and each button lie, in points of the window; laid out when shown.
    const CCRect& getPanelRect() const { return m_panelRect; }
    CCRect getButtonRect(int buttonIndex) const;

    bool touchBegan(CCTouch* touch, CCEvent* event) override;
    void touchEnded(CCTouch* touch, CCEvent* event) override;
    void touchCancelled(CCTouch* touch, CCEvent* event) override;

private:
    AlertView() = default;
    bool initWithTitle(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttonTitles, AlertViewDelegate* delegate);
    void present();  // lays out, draws and takes the touches
    void takeDown();
    void layOut();
    int buttonAt(const CCPoint& location) const;  // -1 for none

    std::string m_sTitle;
    std::string m_sMessage;
    std::vector<std::string> m_buttonTitles;
    AlertViewDelegate* m_pDelegate = nullptr;  // not owned
    CCRect m_panelRect;                        // points
    std::vector<CCRect> m_buttonRects;         // points
    int m_nPressedButton = -1;                 // where the touch under way began
};

}  // namespace engine2d::platform
