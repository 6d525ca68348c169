#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"
#include "engine/base/CCTime.h"
#include "engine/base/TypeInfo.h"

#include <cstdint>
#include <memory>

namespace engine2d {

class CCAccelerometer;
class CCActionManager;
class CCArray;
class CCDirectorDelegate;
class CCEGLViewProtocol;
class CCKeypadDispatcher;
class CCLabelAtlas;
class CCNode;
class CCScene;
class CCScheduler;
class CCTouchDispatcher;

enum ccDirectorProjection {
    kCCDirectorProjection2D = 0,
    kCCDirectorProjection3D = 1,
    kCCDirectorProjectionCustom = 2,  // computed by the director's delegate
    kCCDirectorProjectionDefault = kCCDirectorProjection3D,
};

// The engine's central singleton: owns the scheduler, the action manager and the input
// dispatchers, keeps the scene stack and the running scene, and runs one frame each time the
// display link fires. The concrete class is CCDisplayLinkDirector.
class CCDirector : public CCObject, public TypeInfo {
public:
    // Created (as a CCDisplayLinkDirector) and initialised on first use; lives for the process.
    static CCDirector* sharedDirector();

    ~CCDirector() override;

    virtual bool init();
    // Hash of the mangled class name, computed once.
    std::uint32_t getClassTypeInfo() override;
    virtual void setAnimationInterval(double seconds) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    virtual void mainLoop() = 0;
    // A frame of the main loop with nothing drawn or presented: for a view nobody looks at.
    virtual void mainLoopWithoutDrawing() = 0;
    virtual CCScheduler* getScheduler();
    virtual void setScheduler(CCScheduler* scheduler);
    // The timers of the platform's own views over the game (its modal screens), which pausing
    // the game does not stop: ticked every frame, paused or not, after the game's scheduler.
    CCScheduler* getSystemScheduler() const { return m_pSystemScheduler; }
    virtual CCActionManager* getActionManager();
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCTouchDispatcher* getTouchDispatcher();
    virtual void setTouchDispatcher(CCTouchDispatcher* touchDispatcher);
    virtual CCKeypadDispatcher* getKeypadDispatcher();
    virtual void setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher);
    virtual CCAccelerometer* getAccelerometer();
    virtual void setAccelerometer(CCAccelerometer* accelerometer);  // deletes the previous one
    virtual float getDeltaTime();                                   // seconds between the last two frames

    // The first scene; the animation starts. The scene enters at the next frame.
    void runWithScene(CCScene* scene);
    // Takes the place of the running scene at the next frame; the old scene is exited and
    // cleaned up then. A scene must be running (or started by runWithScene).
    void replaceScene(CCScene* scene);
    // Slows the loop to 4 frames per second; drawing goes on, timers and actions stop.
    void pause();
    // Restores the interval in force before pause; the frame clock restarts.
    void resume();
    bool isPaused() const { return m_bPaused; }

    // One frame: tick, clear, switch scenes, draw, present.
    void drawScene();
    // The frame without its drawing: tick and switch scenes.
    void updateScene();
    // Drops what caches can rebuild; on a memory warning.
    void purgeCachedData();

    CCScene* getRunningScene() const { return m_pRunningScene; }
    double getAnimationInterval() const { return m_dAnimationInterval; }  // seconds
    std::uint32_t getTotalFrames() const { return m_uTotalFrames; }
    float getSecondsPerFrame() const { return m_fSecondsPerFrame; }  // time to build the last frame
    bool isDisplayStats() const { return m_bDisplayStats; }
    void setDisplayStats(bool displayStats) { m_bDisplayStats = displayStats; }
    bool isSendCleanupToScene() const { return m_bSendCleanupToScene; }

    // Drawn on top of every scene.
    CCNode* getNotificationNode() const { return m_pNotificationNode; }
    void setNotificationNode(CCNode* node);
    CCDirectorDelegate* getDelegate() const { return m_pProjectionDelegate; }
    void setDelegate(CCDirectorDelegate* delegate) { m_pProjectionDelegate = delegate; }

    CCEGLViewProtocol* getOpenGLView() const { return m_pobOpenGLView; }
    // Installs the GL view: its design size becomes the window size, the GL defaults and the
    // projection are applied, and touches start to flow to the touch dispatcher.
    void setOpenGLView(CCEGLViewProtocol* view);

    ccDirectorProjection getProjection() const { return m_eProjection; }
    void setProjection(ccDirectorProjection projection);
    // Blending for premultiplied alpha, no depth test, the projection, black clear colour.
    void setGLDefaultValues();

    // Points. The GL view writes it when its design resolution changes, then calls
    // createStatsLabel and setGLDefaultValues.
    const CCSize& getWinSize() const { return m_obWinSizeInPoints; }
    void setWinSizeInPoints(const CCSize& size) { m_obWinSizeInPoints = size; }
    CCSize getWinSizeInPixels() const;
    float getContentScaleFactor() const { return m_fContentScaleFactor; }
    CCPoint getVisibleOrigin() const;
    // View coordinates (origin top left, y down) to GL coordinates (origin bottom left).
    CCPoint convertToGL(const CCPoint& viewPoint) const;

    // (Re)builds the statistics labels over the built-in glyph texture "cc_fps_images".
    void createStatsLabel();
    // The statistics labels; null until createStatsLabel has made them.
    CCLabelAtlas* getFPSLabel() const { return m_pFPSLabel; }
    CCLabelAtlas* getSPFLabel() const { return m_pSPFLabel; }
    CCLabelAtlas* getDrawsLabel() const { return m_pDrawsLabel; }
    float getFrameRate() const { return m_fFrameRate; }  // frames per second, last refresh

protected:
    CCDirector();

    void setNextScene();
    void showStats();
    void calculateDeltaTime();
    void calculateMPF();

    CCRetained<CCScheduler> m_pScheduler;
    CCRetained<CCScheduler> m_pSystemScheduler;
    CCRetained<CCActionManager> m_pActionManager;
    CCRetained<CCTouchDispatcher> m_pTouchDispatcher;
    CCRetained<CCKeypadDispatcher> m_pKeypadDispatcher;
    std::unique_ptr<CCAccelerometer> m_pAccelerometer;
    float m_fDeltaTime = 0.0f;
    CCEGLViewProtocol* m_pobOpenGLView = nullptr;  // owned by the platform layer
    double m_dAnimationInterval = 0.0;     // seconds
    double m_dOldAnimationInterval = 0.0;  // what pause saved
    bool m_bDisplayStats = false;
    float m_fAccumDt = 0.0f;  // seconds since the statistics were last refreshed
    float m_fFrameRate = 0.0f;
    CCRetained<CCLabelAtlas> m_pFPSLabel;
    CCRetained<CCLabelAtlas> m_pSPFLabel;
    CCRetained<CCLabelAtlas> m_pDrawsLabel;
    bool m_bPaused = false;
    std::uint32_t m_uTotalFrames = 0;
    std::uint32_t m_uFrames = 0;  // since the statistics were last refreshed
    float m_fSecondsPerFrame = 0.0f;
    CCRetained<CCScene> m_pRunningScene;
    CCScene* m_pNextScene = nullptr;  // held by the scene stack
    bool m_bSendCleanupToScene = false;
    CCRetained<CCArray> m_pobScenesStack;
    cc_timeval m_sLastUpdate{};
    ccDirectorProjection m_eProjection = kCCDirectorProjectionDefault;
    CCSize m_obWinSizeInPoints;
    float m_fContentScaleFactor = 1.0f;
    CCRetained<CCNode> m_pNotificationNode;
    CCDirectorDelegate* m_pProjectionDelegate = nullptr;
};

}  // namespace engine2d
