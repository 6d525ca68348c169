#pragma once

#include "engine/core/CCAccelerometerDelegate.h"
#include "engine/core/CCKeypadDelegate.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCTouchDelegate.h"

#include <climits>

namespace engine2d {

class CCTouchScriptHandlerEntry;

// How a touch-enabled layer registers with the touch dispatcher.
enum ccTouchesMode {
    kCCTouchesAllAtOnce = 0,  // standard handler at priority 0: touch sets
    kCCTouchesOneByOne = 1,   // targeted, swallowing handler at the layer's priority: single touches
};

// A window-sized node that takes part in input. Its registrations with the touch dispatcher,
// the accelerometer and the keypad dispatcher exist only while it is running; the enabled flags
// survive leaving, so a layer that enters again registers again.
class CCLayer : public CCNode, public CCTouchDelegate, public CCAccelerometerDelegate, public CCKeypadDelegate {
public:
    CCLayer();
    ~CCLayer() override;

    static CCLayer* create();
    // The content size becomes the window size; touch is switched off.
    bool init() override;

    void onEnter() override;
    void onEnterFinished() override;
    void onExit() override;

    // Claims every touch offered to it.
    bool touchBegan(CCTouch* touch, CCEvent* event) override;
    void touchMoved(CCTouch* touch, CCEvent* event) override;
    void touchEnded(CCTouch* touch, CCEvent* event) override;
    void touchCancelled(CCTouch* touch, CCEvent* event) override;
    void touchesBegan(CCSet* touches, CCEvent* event) override;
    void touchesMoved(CCSet* touches, CCEvent* event) override;
    void touchesEnded(CCSet* touches, CCEvent* event) override;
    void touchesCancelled(CCSet* touches, CCEvent* event) override;
    void didAccelerate(CCAcceleration* acceleration) override;

    // Registers with the director's touch dispatcher according to the touch mode.
    virtual void registerWithTouchDispatcher();
    // Nothing calls these: no script engine exists.
    virtual void registerScriptTouchHandler(int handler, bool isMultiTouches = false, int priority = INT_MIN,
                                            bool swallowsTouches = false);
    virtual void unregisterScriptTouchHandler();

    virtual bool isTouchEnabled();
    // Registers or unregisters at once only while running.
    virtual void setTouchEnabled(bool enabled);
    // mode: ccTouchesMode. Re-registers an enabled layer.
    virtual void setTouchMode(int mode);
    virtual int getTouchMode();
    // Lower is served first; used in one-by-one mode only. Re-registers an enabled layer.
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority();

    virtual bool isAccelerometerEnabled();
    virtual void setAccelerometerEnabled(bool enabled);
    // Seconds between samples; only while the accelerometer is enabled and the layer runs.
    virtual void setAccelerometerInterval(double interval);

    virtual bool isKeypadEnabled();
    virtual void setKeypadEnabled(bool enabled);
    void keyBackClicked() override;
    void keyMenuClicked() override;

protected:
    bool m_bTouchEnabled = false;
    bool m_bAccelerometerEnabled = false;
    bool m_bKeypadEnabled = false;

private:
    CCRetained<CCTouchScriptHandlerEntry> m_pScriptTouchHandlerEntry;  // stays null
    int m_nTouchPriority = 0;
    int m_eTouchMode = kCCTouchesAllAtOnce;
};

}  // namespace engine2d
