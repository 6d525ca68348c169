#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/EGLTouchDelegate.h"

namespace engine2d {

class CCEvent;
class CCSet;

enum CCResolutionPolicy {
    kResolutionExactFit = 0,     // each axis scaled on its own: the design area fills the surface
    kResolutionNoBorder = 1,     // one scale, the larger: the design area overflows the surface
    kResolutionShowAll = 2,      // one scale, the smaller: two borders stay empty
    kResolutionFixedHeight = 3,  // the design width follows the surface's aspect
    kResolutionFixedWidth = 4,   // the design height follows the surface's aspect
    kResolutionUnknown = 5,
};

// The engine's side of the GL view: surface size in pixels, design resolution in points with
// its policy, the design-to-pixel scales and viewport, GL viewport and scissor boxes in points,
// and the mapping of platform touch ids to CCTouch objects. At most five touches are down at
// once; their state is shared by the whole program.
class CCEGLViewProtocol {
public:
    CCEGLViewProtocol();
    CCEGLViewProtocol(const CCEGLViewProtocol&) = delete;
    CCEGLViewProtocol& operator=(const CCEGLViewProtocol&) = delete;
    virtual ~CCEGLViewProtocol();

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool open) = 0;  // shows or hides the keyboard

    virtual const CCSize& getFrameSize() const;  // pixels
    virtual void setFrameSize(float width, float height);  // also becomes the design size
    virtual CCSize getVisibleSize() const;     // points
    virtual CCPoint getVisibleOrigin() const;  // points, in the design area
    // A zero width or height is ignored. Also resizes the director's window to the design size.
    virtual void setDesignResolutionSize(float width, float height, CCResolutionPolicy policy);
    virtual const CCSize& getDesignResolutionSize() const;  // points
    virtual void setTouchDelegate(EGLTouchDelegate* delegate);  // not owned
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    virtual CCRect getScissorRect();  // the current scissor box, in points
    virtual void setViewName(const char* name);  // null or empty: ignored; cut to 49 bytes

    // ids: the platform's touch ids; xs, ys: surface pixels, y growing downwards.
    virtual void handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]);
    virtual void handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]);
    virtual void handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]);
    virtual void handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]);

    virtual bool setContentScaleFactor(float scaleFactor) = 0;

    const CCRect& getViewPortRect() const { return m_obViewPortRect; }  // pixels
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    CCResolutionPolicy getResolutionPolicy() const { return m_eResolutionPolicy; }
    const char* getViewName() const { return m_szViewName; }

protected:
    static constexpr int kViewNameSize = 50;

    // Takes the listed touches out of play and adds them to the set; stops at a slot found empty.
    void getSetOfTouchesEndOrCancel(CCSet& set, int num, const int ids[], const float xs[],
                                    const float ys[]);

    EGLTouchDelegate* m_pDelegate = nullptr;
    CCSize m_obScreenSize;      // frame size, pixels
    CCSize m_obDesignResolutionSize;  // points
    CCRect m_obViewPortRect;    // pixels
    char m_szViewName[kViewNameSize] = {};
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    CCResolutionPolicy m_eResolutionPolicy = kResolutionUnknown;
};

}  // namespace engine2d
