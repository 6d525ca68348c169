#pragma once

namespace engine2d::platform {
class EAGLView;
}

namespace app {

// Holds the GL view for the platform glue that presents its screens over the game. The window
// is always landscape, so no rotation questions arise.
class RootViewController {
public:
    // The first controller made becomes the shared one, for the whole run.
    explicit RootViewController(engine2d::platform::EAGLView* view);
    RootViewController(const RootViewController&) = delete;
    RootViewController& operator=(const RootViewController&) = delete;

    // The controller made at launch, or null before it.
    static RootViewController* sharedRootViewController();

    engine2d::platform::EAGLView* view() const { return view_; }

private:
    engine2d::platform::EAGLView* view_;  // not owned; lives for the whole run
};

}  // namespace app
