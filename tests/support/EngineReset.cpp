#include "tests/support/EngineReset.h"

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCTime.h"
#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCAnimationCache.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCLabelAtlas.h"
#include "engine/graphics/CCLabelBMFont.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/graphics/ccGLExtensions.h"
#include "engine/graphics/ccGLStateCache.h"
#include "engine/platform/sdl/AlertView.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace testsupport {

namespace {

using namespace engine2d;

// The director lives for the whole process; what a test leaves in it is reached through a
// subclass's access to the protected fields.
struct DirectorAccess : CCDirector {
    // What it holds of a GL context: the statistics labels and the view.
    static void dropGLObjects(CCDirector* director) {
        for (CCRetained<CCLabelAtlas> CCDirector::*label :
             {&DirectorAccess::m_pFPSLabel, &DirectorAccess::m_pSPFLabel, &DirectorAccess::m_pDrawsLabel}) {
            (director->*label).reset();
        }
        director->*(&DirectorAccess::m_pobOpenGLView) = nullptr;
    }

    // The running scene exited and cleaned up, and the scene stack emptied, as before the
    // first runWithScene.
    static void dropScenes(CCDirector* director) {
        CCRetained<CCScene>& running = director->*(&DirectorAccess::m_pRunningScene);
        if (running) {
            running->onExitStarting();
            running->onExit();
            running->cleanup();
            running.reset();
        }
        director->*(&DirectorAccess::m_pNextScene) = nullptr;
        (director->*(&DirectorAccess::m_pobScenesStack))->removeAllObjects();
    }

    static void reset(CCDirector* director) {
        dropGLObjects(director);
        director->setNotificationNode(nullptr);
        director->setDelegate(nullptr);
        director->setDisplayStats(true);
        director->*(&DirectorAccess::m_eProjection) = kCCDirectorProjectionDefault;
        director->*(&DirectorAccess::m_fContentScaleFactor) = 1.0f;
        director->*(&DirectorAccess::m_obWinSizeInPoints) = CCSizeZero;
        if (director->isPaused()) director->resume();
    }
};

// GL as a new context has it, and the cache knowing so.
void resetGLState() {
    ccGLBindVertexArrayOES(0);
    for (GLuint attribute = 0; attribute <= kVertexAttribTexCoords; ++attribute) {
        glDisableVertexAttribArray(attribute);
    }
    glUseProgram(0);
    for (GLuint unit = 0; unit < kMaxActiveTexture; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    ccGLInvalidateStateCache();
    ccGLBindVAO(0);
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Empties every cache that holds GL objects; they are deleted in the current context.
void purgeGLCaches() {
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCAnimationCache::purgeSharedAnimationCache();
    CCLabelBMFont::purgeCachedData();
    CCTextureCache::purgeSharedTextureCache();
}

struct ResetStep {
    void (*run)();
    int layer;
};

// Highest layer first: added in namespace-scope constants, whose order across files is open.
std::vector<ResetStep>& resetSteps() {
    static std::vector<ResetStep> steps;
    return steps;
}

class EngineResetListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const ResetStep& step : resetSteps()) step.run();
        resetEngineState();
    }
};

}  // namespace

void resetEngineState() {
    // What a test autoreleased outside a pool of its own would wait for a frame that never comes.
    CCPoolManager::sharedPoolManager()->finalize();
    ccSetLogSink({});
    ccSetLogLevel(LogLevel::Info);
    CCTime::setSource(nullptr);
    platform::AlertView::removeAll();
    purgeGLCaches();
    CCFileUtils::purgeFileUtils();
    platform::PlatformSettings::shared().reset();
    ccResetGLDraws();
    // The C generator the engine and the game draw from, as a process starts with it: what a
    // test draws never depends on what the tests before it drew.
    std::srand(1);
    // Without a context no test has drawn: there is no GL state and nothing for the director
    // to have kept of it.
    if (SDL_GL_GetCurrentContext() == nullptr) return;
    DirectorAccess::reset(CCDirector::sharedDirector());
    resetGLState();
}

void leaveGLContext() {
    if (SDL_GL_GetCurrentContext() == nullptr) return;
    platform::AlertView::removeAll();  // its labels' textures
    purgeGLCaches();
    DirectorAccess::dropGLObjects(CCDirector::sharedDirector());
    CCShaderCache::purgeSharedShaderCache();
    CCQuadBatcher::shared().releaseGLObjects();
    resetGLState();
    SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
}

void makeGLContextCurrent(SDL_Window* window, void* context) {
    if (SDL_GL_GetCurrentContext() == context) return;
    leaveGLContext();
    SDL_GL_MakeCurrent(window, context);
    resetGLState();
}

void dropDirectorScenes() { DirectorAccess::dropScenes(CCDirector::sharedDirector()); }

bool addResetStep(void (*step)(), int layer) {
    std::vector<ResetStep>& steps = resetSteps();
    const auto below = std::find_if(steps.begin(), steps.end(), [layer](const ResetStep& s) { return s.layer < layer; });
    steps.insert(below, {step, layer});
    return true;
}

void installEngineReset() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EngineResetListener());
}

}  // namespace testsupport
