#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCDirector.h"

namespace engine2d {

class CCGrabber;
class CCNode;
class CCTexture2D;

// A grid effect attached to a node: while active, the node's visit draws into the grid's
// texture (beforeDraw), and afterDraw puts the texture on screen through blit. Concrete grids
// say how the texture is drawn.
class CCGridBase : public CCObject {
public:
    CCGridBase();
    ~CCGridBase() override;

    // The texture receives the drawing; it should be the window's size in pixels. False when it
    // cannot be made a frame buffer target.
    bool initWithTexture(CCTexture2D* texture);

    // Draws the grid's texture, which is bound.
    virtual void blit() = 0;

    bool isActive() const { return m_bActive; }
    void setActive(bool active) { m_bActive = active; }
    CCTexture2D* getTexture() const { return m_pTexture; }
    CCGrabber* getGrabber() const { return m_pGrabber; }

    // Saves the director's projection, projects 2-D onto the window in pixels and starts
    // grabbing.
    void beforeDraw();
    // Stops grabbing, restores the director's projection, applies the target's camera when it
    // is dirty, binds the texture and blits.
    void afterDraw(CCNode* target);
    // Viewport and orthographic projection over the window in pixels; model-view identity.
    void set2DProjection();

protected:
    bool m_bActive = false;
    CCRetained<CCTexture2D> m_pTexture;
    CCRetained<CCGrabber> m_pGrabber;
    ccDirectorProjection m_directorProjection = kCCDirectorProjection2D;  // saved by beforeDraw
};

}  // namespace engine2d
