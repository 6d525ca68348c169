#include "engine/core/CCDirector.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCAccelerometer.h"
#include "engine/core/CCActionManager.h"
#include "engine/core/CCDisplayLinkDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCProtocols.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/graphics/ccGLStateCache.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/CCFileUtils.h"

#include <GLES2/gl2.h>

#include <cassert>
#include <climits>
#include <string_view>

namespace engine2d {

namespace {

CCDirector* g_sharedDirector = nullptr;

constexpr double kDefaultFramesPerSecond = 60.0;
constexpr double kPausedAnimationInterval = 0.25;  // seconds: 4 frames a second while paused

// Seconds from `from` to `to`, in float.
float secondsBetween(const cc_timeval& from, const cc_timeval& to) {
    return static_cast<float>(to.tv_sec - from.tv_sec) +
           static_cast<float>(to.tv_usec - from.tv_usec) / 1000000.0f;
}

void visitHeld(CCNode* node) {
    node->retain();  // the visit may release the director's reference (a scene replaced in draw)
    node->visit();
    node->release();
}

}  // namespace

CCDirector* CCDirector::sharedDirector() {
    if (!g_sharedDirector) {
        // Stored before init, so that objects made during init may already ask for it.
        g_sharedDirector = new CCDisplayLinkDirector();
        g_sharedDirector->init();
    }
    return g_sharedDirector;
}

bool CCDirector::init() {
    CCConfiguration* configuration = CCConfiguration::sharedConfiguration();
    m_dAnimationInterval = m_dOldAnimationInterval =
        1.0 / configuration->getNumber("engine2d.fps", kDefaultFramesPerSecond);
    m_bDisplayStats = configuration->getBool("engine2d.display_fps", true);
    const std::string_view projection = configuration->getCString("engine2d.gl.projection", "3d");
    if (projection == "3d") {
        m_eProjection = kCCDirectorProjection3D;
    } else if (projection == "2d") {
        m_eProjection = kCCDirectorProjection2D;
    } else if (projection == "custom") {
        m_eProjection = kCCDirectorProjectionCustom;
    }

    m_pobScenesStack = new CCArray();
    m_pobScenesStack->initWithCapacity(10);

    m_pScheduler = new CCScheduler();
    m_pActionManager = new CCActionManager();
    // Actions step before every other update of the frame.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, INT_MIN, false);

    m_pTouchDispatcher = new CCTouchDispatcher();
    m_pTouchDispatcher->init();
    m_pKeypadDispatcher = new CCKeypadDispatcher();
    m_pAccelerometer = new CCAccelerometer();

    // The autorelease pool of the whole run, drained after every frame.
    CCPoolManager::sharedPoolManager()->push();
    return true;
}

CCDirector::~CCDirector() {
    if (m_pRunningScene) m_pRunningScene->release();
    if (m_pNotificationNode) m_pNotificationNode->release();
    m_pobScenesStack->release();
    m_pScheduler->release();
    m_pActionManager->release();
    m_pTouchDispatcher->release();
    m_pKeypadDispatcher->release();
    delete m_pAccelerometer;
    CCPoolManager::sharedPoolManager()->pop();
    CCPoolManager::purgePoolManager();
    g_sharedDirector = nullptr;
}

std::uint32_t CCDirector::getClassTypeInfo() {
    static const std::uint32_t id = ccTypeNameHash("N8engine2d10CCDirectorE");
    return id;
}

CCScheduler* CCDirector::getScheduler() { return m_pScheduler; }

void CCDirector::setScheduler(CCScheduler* scheduler) {
    if (scheduler == m_pScheduler) return;
    scheduler->retain();
    m_pScheduler->release();
    m_pScheduler = scheduler;
}

CCActionManager* CCDirector::getActionManager() { return m_pActionManager; }

void CCDirector::setActionManager(CCActionManager* actionManager) {
    if (actionManager == m_pActionManager) return;
    actionManager->retain();
    m_pActionManager->release();
    m_pActionManager = actionManager;
}

CCTouchDispatcher* CCDirector::getTouchDispatcher() { return m_pTouchDispatcher; }

void CCDirector::setTouchDispatcher(CCTouchDispatcher* touchDispatcher) {
    if (touchDispatcher == m_pTouchDispatcher) return;
    touchDispatcher->retain();
    m_pTouchDispatcher->release();
    m_pTouchDispatcher = touchDispatcher;
}

CCKeypadDispatcher* CCDirector::getKeypadDispatcher() { return m_pKeypadDispatcher; }

void CCDirector::setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher) {
    keypadDispatcher->retain();
    m_pKeypadDispatcher->release();
    m_pKeypadDispatcher = keypadDispatcher;
}

CCAccelerometer* CCDirector::getAccelerometer() { return m_pAccelerometer; }

void CCDirector::setAccelerometer(CCAccelerometer* accelerometer) {
    if (accelerometer == m_pAccelerometer) return;
    delete m_pAccelerometer;
    m_pAccelerometer = accelerometer;
}

float CCDirector::getDeltaTime() { return m_fDeltaTime; }

void CCDirector::runWithScene(CCScene* scene) {
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject(scene);
    m_pNextScene = scene;
    startAnimation();
}

void CCDirector::replaceScene(CCScene* scene) {
    const unsigned int count = m_pobScenesStack->count();
    assert(count > 0 && "replaceScene: no scene to replace; start the first one with runWithScene");
    m_bSendCleanupToScene = true;
    // The stack's reference is the only one a pending scene has: replacing it again before the
    // next frame destroys it without it ever entering.
    m_pobScenesStack->replaceObjectAtIndex(count - 1, scene);
    m_pNextScene = scene;
}

void CCDirector::pause() {
    if (m_bPaused) return;
    m_dOldAnimationInterval = m_dAnimationInterval;
    setAnimationInterval(kPausedAnimationInterval);
    m_bPaused = true;
}

void CCDirector::resume() {
    if (!m_bPaused) return;
    setAnimationInterval(m_dOldAnimationInterval);
    CCTime::getTimeOfDay(&m_sLastUpdate, nullptr);
    m_bPaused = false;
    m_fDeltaTime = 0.0f;
}

void CCDirector::drawScene() {
    calculateDeltaTime();
    if (!m_bPaused) m_pScheduler->update(m_fDeltaTime);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // After the tick: a switch requested by this frame's timers and actions shows at once.
    if (m_pNextScene) setNextScene();

    ccGLPushMatrix();
    if (m_pRunningScene) visitHeld(m_pRunningScene);
    if (m_pNotificationNode) visitHeld(m_pNotificationNode);
    if (m_bDisplayStats) showStats();
    ccGLPopMatrix();

    ++m_uTotalFrames;
    if (m_pobOpenGLView) m_pobOpenGLView->swapBuffers();
    if (m_bDisplayStats) calculateMPF();
}

void CCDirector::calculateDeltaTime() {
    cc_timeval now{};
    CCTime::getTimeOfDay(&now, nullptr);
    m_fDeltaTime = secondsBetween(m_sLastUpdate, now);
    if (m_fDeltaTime < 0.0f) m_fDeltaTime = 0.0f;  // a clock stepping backwards
    m_sLastUpdate = now;
}

void CCDirector::calculateMPF() {
    cc_timeval now{};
    CCTime::getTimeOfDay(&now, nullptr);
    m_fSecondsPerFrame = secondsBetween(m_sLastUpdate, now);
}

void CCDirector::setNextScene() {
    if (m_pRunningScene) {
        m_pRunningScene->onExitStarting();
        m_pRunningScene->onExit();
        if (m_bSendCleanupToScene) m_pRunningScene->cleanup();
        m_pRunningScene->release();
    }
    // Read after the exit callbacks, which may have asked for yet another scene.
    m_pRunningScene = m_pNextScene;
    m_pNextScene = nullptr;
    m_pRunningScene->retain();
    m_pRunningScene->onEnter();
    m_pRunningScene->onEnterFinished();
}

void CCDirector::showStats() {
    ++m_uFrames;
    m_fAccumDt += m_fDeltaTime;
    ccResetGLDraws();
}

void CCDirector::createStatsLabel() {
    // The labels are atlas labels over a glyph texture. Until the graphics layer has both, none
    // is made and showStats only keeps its counters.
}

void CCDirector::purgeCachedData() { CCFileUtils::sharedFileUtils()->purgeCachedEntries(); }

void CCDirector::setNotificationNode(CCNode* node) {
    if (node) node->retain();
    if (m_pNotificationNode) m_pNotificationNode->release();
    m_pNotificationNode = node;
}

void CCDirector::setOpenGLView(CCEGLView* view) {
    if (view == m_pobOpenGLView) return;
    CCConfiguration* configuration = CCConfiguration::sharedConfiguration();
    configuration->gatherGPUInfo();
    configuration->dumpInfo();
    // The view is the platform layer's single instance, never deleted here.
    m_pobOpenGLView = view;
    m_obWinSizeInPoints = view->getDesignResolutionSize();
    createStatsLabel();
    setGLDefaultValues();
    view->setTouchDelegate(m_pTouchDispatcher);
    m_pTouchDispatcher->setDispatchEvents(true);
}

void CCDirector::setProjection(ccDirectorProjection projection) {
    const CCSize size = m_obWinSizeInPoints;
    if (m_pobOpenGLView) m_pobOpenGLView->setViewPortInPoints(0, 0, size.width, size.height);

    switch (projection) {
    case kCCDirectorProjection2D: {
        CCMat4 ortho{};
        ccMat4OrthographicProjection(&ortho, 0, size.width, 0, size.height, -1024, 1024);
        ccGLMatrixMode(CC_GL_PROJECTION);
        ccGLLoadIdentity();
        ccGLMultMatrix(&ortho);
        ccGLMatrixMode(CC_GL_MODELVIEW);
        ccGLLoadIdentity();
        break;
    }
    case kCCDirectorProjection3D: {
        const float zEye = size.height / 1.1566f;
        CCMat4 perspective;
        ccMat4Identity(&perspective);  // stays the identity when the window has no size yet
        ccMat4PerspectiveProjection(&perspective, 60, size.width / size.height, 0.1f, zEye * 2);
        ccGLMatrixMode(CC_GL_PROJECTION);
        ccGLLoadIdentity();
        ccGLMultMatrix(&perspective);

        CCVec3 eye{size.width / 2, size.height / 2, zEye};
        CCVec3 centre{size.width / 2, size.height / 2, 0.0f};
        CCVec3 up{0.0f, 1.0f, 0.0f};
        CCMat4 lookAt{};
        ccMat4LookAt(&lookAt, &eye, &centre, &up);
        ccGLMatrixMode(CC_GL_MODELVIEW);
        ccGLLoadIdentity();
        ccGLMultMatrix(&lookAt);
        break;
    }
    case kCCDirectorProjectionCustom:
        if (m_pProjectionDelegate) m_pProjectionDelegate->updateProjection();
        break;
    }
    m_eProjection = projection;
    ccGLMarkProjectionDirty();
}

void CCDirector::setGLDefaultValues() {
    ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    setProjection(m_eProjection);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

CCSize CCDirector::getWinSizeInPixels() const { return m_obWinSizeInPoints * m_fContentScaleFactor; }

CCPoint CCDirector::getVisibleOrigin() const {
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleOrigin() : CCPointZero;
}

CCPoint CCDirector::convertToGL(const CCPoint& viewPoint) const {
    CCMat4 projection{};
    CCMat4 modelView{};
    ccGLGetMatrix(CC_GL_PROJECTION, &projection);
    ccGLGetMatrix(CC_GL_MODELVIEW, &modelView);
    CCMat4 clip{};
    ccMat4Multiply(&clip, &projection, &modelView);
    CCMat4 inverse;
    ccMat4Identity(&inverse);
    ccMat4Inverse(&inverse, &clip);
    // Clip-space depth of the plane z = 0.
    const float zClip = clip.mat[14] / clip.mat[15];
    const CCSize& design = m_pobOpenGLView ? m_pobOpenGLView->getDesignResolutionSize() : m_obWinSizeInPoints;
    const CCVec3 clipPoint{2.0f * viewPoint.x / design.width - 1.0f,
                           1.0f - 2.0f * viewPoint.y / design.height, zClip};
    CCVec3 glPoint{};
    ccVec3Transform(&glPoint, &clipPoint, &inverse);
    return CCPoint(glPoint.x, glPoint.y);
}

}  // namespace engine2d
