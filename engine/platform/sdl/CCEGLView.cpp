/*
 * Maps the engine's GL view protocol onto the shared platform view. Each call looks up the
 * platform view again. The constructor, swapBuffers, setIMEKeyboardState and the layout request
 * skip the platform view's part when no platform view exists.
 */
#include "engine/platform/sdl/CCEGLView.h"

#include "engine/platform/sdl/CCDirectorCaller.h"
#include "engine/platform/sdl/EAGLView.h"

namespace engine2d {

using platform::CCDirectorCaller;
using platform::EAGLView;

CCEGLView* CCEGLView::sharedOpenGLView() {
    // Never destroyed: the game's shutdown runs during static destruction and may still use it.
    static CCEGLView* view = new CCEGLView();
    return view;
}

CCEGLView::CCEGLView() {
    if (EAGLView* platformView = EAGLView::sharedEGLView()) {
        const auto width = static_cast<float>(platformView->getWidth());
        const auto height = static_cast<float>(platformView->getHeight());
        // The frame size and the design resolution both start as the platform view's size.
        m_obScreenSize.setSize(width, height);
        m_obDesignResolutionSize.setSize(width, height);
    }
}

void CCEGLView::end() {
    // The caller is dropped before the view is hidden, so no further frame is driven through the
    // old link.
    CCDirectorCaller::destroy();
    if (EAGLView* platformView = EAGLView::sharedEGLView()) platformView->removeFromSuperview();
}

bool CCEGLView::isOpenGLReady() { return EAGLView::sharedEGLView() != nullptr; }

void CCEGLView::swapBuffers() {
    if (EAGLView* platformView = EAGLView::sharedEGLView()) platformView->swapBuffers();
}

void CCEGLView::setIMEKeyboardState(bool open) {
    EAGLView* platformView = EAGLView::sharedEGLView();
    if (platformView == nullptr) return;
    if (open) {
        // Opening the keyboard is a request for input focus on the platform view; closing it gives
        // that focus up.
        platformView->becomeFirstResponder();
    } else {
        platformView->resignFirstResponder();
    }
}

bool CCEGLView::setContentScaleFactor(float scaleFactor) {
    // The scales are stored even when no platform view exists to lay out again.
    m_fScaleX = scaleFactor;
    m_fScaleY = scaleFactor;
    if (EAGLView* platformView = EAGLView::sharedEGLView()) platformView->setNeedsLayout();
    return true;
}

}  // namespace engine2d
