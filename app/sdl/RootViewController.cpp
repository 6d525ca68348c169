/*
 * Keeps the GL view for the platform glue and records the first controller made as the shared one.
 */
#include "app/sdl/RootViewController.h"

namespace app {
namespace {

RootViewController* g_sharedRootViewController = nullptr;

}  // namespace

RootViewController::RootViewController(engine2d::platform::EAGLView* view) : view_(view) {
    if (g_sharedRootViewController == nullptr) g_sharedRootViewController = this;
}

RootViewController* RootViewController::sharedRootViewController() {
    return g_sharedRootViewController;
}

}  // namespace app
