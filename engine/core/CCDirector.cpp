/*
 * Runs the engine's frame loop. The shared director is made on first use and takes its settings
 * from the configuration. It owns the scene stack, both schedulers, the action manager and the
 * input dispatchers. Each drawScene works out the delta time, ticks the schedulers and switches to
 * a pending scene. It then visits the running scene and the notification node, flushes queued
 * sprites, draws the statistics and swaps the buffers. setOpenGLView has to come before drawing,
 * since it builds the statistics labels and sets the GL defaults, the projection among them.
 */
#include "engine/core/CCDirector.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/base/CCRetained.h"
#include "engine/base/FileSource.h"
#include "engine/core/CCAccelerometer.h"
#include "engine/core/CCActionManager.h"
#include "engine/core/CCDisplayLinkDirector.h"
#include "engine/core/CCEGLViewProtocol.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCProtocols.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCLabelAtlas.h"
#include "engine/graphics/CCLabelBMFont.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/graphics/ccGLStateCache.h"

#include <GLES2/gl2.h>

#include <array>
#include <cassert>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace engine2d {

namespace {

CCDirector* g_sharedDirector = nullptr;

constexpr double kDefaultFramesPerSecond = 60.0;
constexpr double kPausedAnimationInterval = 0.25;  // seconds: 4 frames a second while paused

// Seconds from `from` to `to`, in float.
float secondsBetween(const cc_timeval& from, const cc_timeval& to) {
    // Seconds and microseconds are subtracted apart, and a negative microsecond part is fine: from
    // 3 s 900000 us to 4 s 100000 us gives 1 + (-0.8) = 0.2.
    return static_cast<float>(to.tv_sec - from.tv_sec) +
           static_cast<float>(to.tv_usec - from.tv_usec) / 1000000.0f;
}

constexpr const char* kStatsTextureKey = "cc_fps_images";
constexpr float kStatsRefreshInterval = 0.5f;  // seconds between label updates

// The statistics glyphs: cells of 12 x 32 pixels in a 256 x 32 image, one per character code
// from "." on (".", "/", "0" to "9"). Each glyph is a 5 x 7 bitmap, bit 4 the left column,
// drawn white at 2 x 3 pixels a bit, leaving the top row and the bottom five rows of the cell
// clear. Codes outside the grid (a space) sample the clamped bottom row and so draw nothing.
constexpr int kStatsImageWidth = 256;
constexpr int kStatsImageHeight = 32;
constexpr int kStatsGlyphWidth = 12;
constexpr int kStatsGlyphHeight = 32;
constexpr char kStatsFirstChar = '.';
// Twelve glyphs of seven row bytes each; the glyph index is the character code minus
// kStatsFirstChar.
constexpr std::array<std::array<std::uint8_t, 7>, 12> kStatsGlyphs = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C},  // .
    {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10},  // /
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
}};

// The glyph image as straight-alpha RGBA pixels; null when it cannot be made.
CCImage* createStatsGlyphImage() {
    // Each set bit becomes a 2 x 3 block, shifted 1 pixel right and 6 down inside its cell, so the
    // five columns cover x 1 to 10 of the 12-pixel cell and the seven rows cover y 6 to 26.
    constexpr int kBitWidth = 2;
    constexpr int kBitHeight = 3;
    constexpr int kLeft = 1;
    constexpr int kTop = 6;
    std::vector<std::uint8_t> pixels(std::size_t{kStatsImageWidth} * kStatsImageHeight * 4, 0);
    for (std::size_t glyph = 0; glyph < kStatsGlyphs.size(); ++glyph) {
        for (int row = 0; row < 7; ++row) {
            for (int bit = 0; bit < 5; ++bit) {
                // Bit 0x10 is the left column, so shifting the mask right walks the columns from
                // left to right.
                if (!(kStatsGlyphs[glyph][row] & (0x10 >> bit))) continue;
                for (int dy = 0; dy < kBitHeight; ++dy) {
                    for (int dx = 0; dx < kBitWidth; ++dx) {
                        // For glyph 2, bit 3, dx 1: x = 24 + 1 + 6 + 1 = 32.
                        const int x = static_cast<int>(glyph) * kStatsGlyphWidth + kLeft + bit * kBitWidth + dx;
                        const int y = kTop + row * kBitHeight + dy;
                        // Four bytes a pixel, in rows of 256 pixels.
                        std::uint8_t* pixel = &pixels[(std::size_t(y) * kStatsImageWidth + x) * 4];
                        // White at full alpha; every other pixel stays all zero, which is
                        // transparent.
                        pixel[0] = pixel[1] = pixel[2] = pixel[3] = 255;
                    }
                }
            }
        }
    }
    auto* image = new CCImage();
    // On failure the image is released here and null comes back, so a caller only ever gets an
    // image that it must release.
    if (!image->initWithRawData(pixels.data(), kStatsImageWidth, kStatsImageHeight)) {
        image->release();
        return nullptr;
    }
    return image;
}

// A statistics label, owned by the caller; null without a texture.
CCLabelAtlas* createStatsLabelWith(const char* text, CCTexture2D* texture, float scale) {
    auto* label = new CCLabelAtlas();
    // Tile sizes are taken as image pixels, matching the 12 x 32 glyph cells.
    label->setIgnoreContentScaleFactor(true);
    // kStatsFirstChar maps '.' to the first cell, and each later character code to the cell after
    // it.
    if (!label->initWithString(text, texture, kStatsGlyphWidth, kStatsGlyphHeight, kStatsFirstChar)) {
        label->release();
        return nullptr;
    }
    label->setScale(scale);
    return label;
}

void visitHeld(CCNode* node) {
    // The visit may release the director's reference (a scene replaced in draw).
    const CCScopedHold hold(node);
    node->visit();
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
    // A fps setting of 60 gives 1/60 s; the running interval and the saved pause interval start
    // out equal.
    m_dAnimationInterval = m_dOldAnimationInterval =
        1.0 / configuration->getNumber("engine2d.fps", kDefaultFramesPerSecond);
    m_bDisplayStats = configuration->getBool("engine2d.display_fps", true);
    const std::string_view projection = configuration->getCString("engine2d.gl.projection", "3d");
    // An unknown projection name keeps the current m_eProjection, and an unknown pixel format
    // below keeps the texture default.
    if (projection == "3d") {
        m_eProjection = kCCDirectorProjection3D;
    } else if (projection == "2d") {
        m_eProjection = kCCDirectorProjection2D;
    } else if (projection == "custom") {
        m_eProjection = kCCDirectorProjectionCustom;
    }
    const std::string_view pixelFormat =
        configuration->getCString("engine2d.texture.pixel_format_for_png", "rgba8888");
    if (pixelFormat == "rgba8888") {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
    } else if (pixelFormat == "rgba4444") {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    } else if (pixelFormat == "rgba5551") {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGB5A1);
    }
    CCTexture2D::setPVRImagesHavePremultipliedAlpha(
        configuration->getBool("engine2d.texture.pvrv2_has_alpha_premultiplied", false));

    m_pobScenesStack.adopt(new CCArray());
    // Ten is only the first allocation; the stack can grow past it.
    m_pobScenesStack->initWithCapacity(10);

    // adopt takes over the creation reference, so no extra retain is added.
    m_pScheduler.adopt(new CCScheduler());
    m_pSystemScheduler.adopt(new CCScheduler());
    m_pActionManager.adopt(new CCActionManager());
    // Actions step before every other update of the frame.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, INT_MIN, false);

    m_pTouchDispatcher.adopt(new CCTouchDispatcher());
    m_pTouchDispatcher->init();
    m_pKeypadDispatcher.adopt(new CCKeypadDispatcher());
    m_pAccelerometer = std::make_unique<CCAccelerometer>();

    // The autorelease pool of the whole run, drained after every frame.
    CCPoolManager::sharedPoolManager()->push();
    return true;
}

CCDirector::CCDirector() = default;

CCDirector::~CCDirector() {
    // In this order, all before the run's pool goes: the scenes still reach the subsystems.
    m_pFPSLabel.reset();
    m_pSPFLabel.reset();
    m_pDrawsLabel.reset();
    m_pRunningScene.reset();
    m_pNotificationNode.reset();
    m_pobScenesStack.reset();
    m_pScheduler.reset();
    m_pSystemScheduler.reset();
    m_pActionManager.reset();
    m_pTouchDispatcher.reset();
    m_pKeypadDispatcher.reset();
    m_pAccelerometer.reset();
    // Pops the run's pool pushed in init and purges the pool manager. The shared pointer is
    // cleared last, so a later sharedDirector call makes a new director.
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
    // Only swaps the retained pointer; the action manager's update, scheduled in init, stays on
    // the scheduler it was registered with.
    m_pScheduler.reset(scheduler);
}

CCActionManager* CCDirector::getActionManager() { return m_pActionManager; }

void CCDirector::setActionManager(CCActionManager* actionManager) {
    m_pActionManager.reset(actionManager);
}

CCTouchDispatcher* CCDirector::getTouchDispatcher() { return m_pTouchDispatcher; }

void CCDirector::setTouchDispatcher(CCTouchDispatcher* touchDispatcher) {
    m_pTouchDispatcher.reset(touchDispatcher);
}

CCKeypadDispatcher* CCDirector::getKeypadDispatcher() { return m_pKeypadDispatcher; }

void CCDirector::setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher) {
    m_pKeypadDispatcher.reset(keypadDispatcher);
}

CCAccelerometer* CCDirector::getAccelerometer() { return m_pAccelerometer.get(); }

void CCDirector::setAccelerometer(CCAccelerometer* accelerometer) {
    // Takes ownership; the check keeps reset from deleting the accelerometer already held.
    if (accelerometer != m_pAccelerometer.get()) m_pAccelerometer.reset(accelerometer);
}

float CCDirector::getDeltaTime() { return m_fDeltaTime; }

void CCDirector::runWithScene(CCScene* scene) {
    // The first switch has no outgoing scene to clean up.
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject(scene);
    // The scene starts at the next updateScene, not here.
    m_pNextScene = scene;
    startAnimation();
}

void CCDirector::replaceScene(CCScene* scene) {
    const unsigned int count = m_pobScenesStack->count();
    assert(count > 0 && "replaceScene: no scene to replace; start the first one with runWithScene");
    // The outgoing scene gets cleanup when the switch happens.
    m_bSendCleanupToScene = true;
    // The stack's reference is the only one a pending scene has: replacing it again before the
    // next frame destroys it without it ever entering.
    m_pobScenesStack->replaceObjectAtIndex(count - 1, scene);
    m_pNextScene = scene;
}

void CCDirector::pause() {
    if (m_bPaused) return;
    // Saves the running interval so that resume can put it back.
    m_dOldAnimationInterval = m_dAnimationInterval;
    setAnimationInterval(kPausedAnimationInterval);
    m_bPaused = true;
}

void CCDirector::resume() {
    if (!m_bPaused) return;
    setAnimationInterval(m_dOldAnimationInterval);
    // Restarts the clock, so the paused time is not counted as one huge delta on the next frame.
    CCTime::getTimeOfDay(&m_sLastUpdate, nullptr);
    m_bPaused = false;
    m_fDeltaTime = 0.0f;
}

void CCDirector::updateScene() {
    calculateDeltaTime();
    // While paused only the system scheduler ticks, so actions and scheduled updates stop while
    // system timers go on.
    if (!m_bPaused) m_pScheduler->update(m_fDeltaTime);
    m_pSystemScheduler->update(m_fDeltaTime);
    // After the tick: a switch requested by this frame's timers and actions shows at once.
    if (m_pNextScene) setNextScene();
}

void CCDirector::drawScene() {
    updateScene();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The push and pop leave the matrix as it was, so no frame's transforms carry into the next.
    ccGLPushMatrix();
    if (m_pRunningScene) visitHeld(m_pRunningScene);
    if (m_pNotificationNode) visitHeld(m_pNotificationNode);
    // The frame's last sprites draw now, so the statistics count their draw call.
    CCQuadBatcher::shared().flush();
    if (m_bDisplayStats) showStats();
    ccGLPopMatrix();

    ++m_uTotalFrames;
    if (m_pobOpenGLView) m_pobOpenGLView->swapBuffers();
    // Measured after the swap, so the value includes the buffer swap.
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
    // Time from this frame's start, set by calculateDeltaTime, to now: the work time of one frame,
    // not the gap between frames.
    m_fSecondsPerFrame = secondsBetween(m_sLastUpdate, now);
}

void CCDirector::setNextScene() {
    if (m_pRunningScene) {
        m_pRunningScene->onExitStarting();
        m_pRunningScene->onExit();
        // replaceScene sets the flag and runWithScene clears it, so only a replaced scene is
        // cleaned up.
        if (m_bSendCleanupToScene) m_pRunningScene->cleanup();
    }
    // Read after the exit callbacks, which may have asked for yet another scene.
    m_pRunningScene.reset(m_pNextScene);
    m_pNextScene = nullptr;
    // Only called with a scene pending, so the new running scene is not null here.
    m_pRunningScene->onEnter();
    m_pRunningScene->onEnterFinished();
}

void CCDirector::showStats() {
    // Frames and time add up every frame, but the labels refresh only once more than half a second
    // has gathered: 31 frames in 0.51 s shows 60.8.
    ++m_uFrames;
    m_fAccumDt += m_fDeltaTime;
    // Without all three labels nothing is drawn, but the draw counter still resets below.
    if (m_pFPSLabel && m_pSPFLabel && m_pDrawsLabel) {
        if (m_fAccumDt > kStatsRefreshInterval) {
            // Room for any draw count; an absurd frame time is cut, not overrun.
            char text[16];
            std::snprintf(text, sizeof text, "%.3f", m_fSecondsPerFrame);
            m_pSPFLabel->setString(text);
            m_fFrameRate = static_cast<float>(m_uFrames) / m_fAccumDt;
            m_uFrames = 0;
            m_fAccumDt = 0.0f;
            std::snprintf(text, sizeof text, "%.1f", m_fFrameRate);
            m_pFPSLabel->setString(text);
            // %4lu pads the count to four characters.
            std::snprintf(text, sizeof text, "%4lu", static_cast<unsigned long>(ccGetGLDraws()));
            m_pDrawsLabel->setString(text);
        }
        // Visited after the scene and the notification node, so the labels draw on top of them.
        m_pDrawsLabel->visit();
        m_pFPSLabel->visit();
        m_pSPFLabel->visit();
    }
    // Reset every frame, so the count shown covers a single frame.
    ccResetGLDraws();
}

void CCDirector::createStatsLabel() {
    // When the labels are rebuilt, the old labels and the cached texture go first, so the texture
    // is made again under the same key.
    if (m_pFPSLabel && m_pSPFLabel) {
        m_pFPSLabel.reset();
        m_pSPFLabel.reset();
        m_pDrawsLabel.reset();
        CCTextureCache::sharedTextureCache()->removeTextureForKey(kStatsTextureKey);
        FileSource::shared()->purgeCachedEntries();
    }

    // The glyphs are one colour, so a 16-bit texture loses nothing. The caller's format comes
    // back however this ends.
    struct PixelFormatScope {
        CCTexturePixelFormat saved = CCTexture2D::getDefaultAlphaPixelFormat();
        ~PixelFormatScope() { CCTexture2D::setDefaultAlphaPixelFormat(saved); }
    } pixelFormatScope;
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);

    CCImage* image = createStatsGlyphImage();
    if (!image) return;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImageWithKey(image, kStatsTextureKey);
    // The cache keeps the texture, so the image can be let go.
    image->release();

    const float designHeight =
        m_pobOpenGLView ? m_pobOpenGLView->getDesignResolutionSize().height : m_obWinSizeInPoints.height;
    // Scale relative to a design 320 points high: a design height of 640 gives 2.
    const float factor = designHeight / 320.0f;
    m_pFPSLabel.adopt(createStatsLabelWith("00.0", texture, factor));
    m_pSPFLabel.adopt(createStatsLabelWith("0.000", texture, factor));
    m_pDrawsLabel.adopt(createStatsLabelWith("000", texture, factor));
    // All or none: if any label fails, the others are dropped as well.
    if (!m_pFPSLabel || !m_pSPFLabel || !m_pDrawsLabel) {
        m_pFPSLabel.reset();
        m_pSPFLabel.reset();
        m_pDrawsLabel.reset();
        return;
    }

    const CCPoint origin = getVisibleOrigin();
    // Stacked upwards from the visible origin: the frame rate at the origin, the seconds per frame
    // 17 above it, the draw count 34 above it, all times the factor.
    m_pDrawsLabel->setPosition(origin + CCPoint(0.0f, 34.0f * factor));
    m_pSPFLabel->setPosition(origin + CCPoint(0.0f, 17.0f * factor));
    m_pFPSLabel->setPosition(origin);
}

void CCDirector::purgeCachedData() {
    CCLabelBMFont::purgeCachedData();
    // Without a view there is no GL context to delete textures in.
    if (m_pobOpenGLView) CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    FileSource::shared()->purgeCachedEntries();
}

void CCDirector::setNotificationNode(CCNode* node) {
    m_pNotificationNode.reset(node);
}

void CCDirector::setOpenGLView(CCEGLViewProtocol* view) {
    // Setting the same view again does nothing.
    if (view == m_pobOpenGLView) return;
    CCConfiguration* configuration = CCConfiguration::sharedConfiguration();
    configuration->gatherGPUInfo();
    configuration->dumpInfo();
    // The view is the platform layer's single instance, never deleted here.
    m_pobOpenGLView = view;
    // The window size in points is the view's design resolution.
    m_obWinSizeInPoints = view->getDesignResolutionSize();
    // Must follow the size: the label scale and setGLDefaultValues' projection both read it.
    createStatsLabel();
    setGLDefaultValues();
    // From here on the view passes touches to the dispatcher.
    view->setTouchDelegate(m_pTouchDispatcher);
    m_pTouchDispatcher->setDispatchEvents(true);
}

void CCDirector::setProjection(ccDirectorProjection projection) {
    CCQuadBatcher::shared().flush();  // queued sprites belong to the old viewport
    const CCSize size = m_obWinSizeInPoints;
    // The viewport covers the whole window, in points.
    if (m_pobOpenGLView) m_pobOpenGLView->setViewPortInPoints(0, 0, size.width, size.height);

    switch (projection) {
    case kCCDirectorProjection2D: {
        CCMat4 ortho{};
        // Origin at the bottom left, y upwards, depth from -1024 to 1024.
        ccMat4OrthographicProjection(&ortho, 0, size.width, 0, size.height, -1024, 1024);
        ccGLMatrixMode(CC_GL_PROJECTION);
        ccGLLoadIdentity();
        ccGLMultMatrix(&ortho);
        ccGLMatrixMode(CC_GL_MODELVIEW);
        ccGLLoadIdentity();
        break;
    }
    case kCCDirectorProjection3D: {
        // The eye distance grows with the window height (320 gives about 276.7); the far plane at
        // twice that distance keeps z = 0 well inside.
        const float zEye = size.height / 1.1566f;
        CCMat4 perspective;
        ccMat4Identity(&perspective);  // stays the identity when the window has no size yet
        // A 60-degree field of view with the window's aspect ratio.
        ccMat4PerspectiveProjection(&perspective, 60, size.width / size.height, 0.1f, zEye * 2);
        ccGLMatrixMode(CC_GL_PROJECTION);
        ccGLLoadIdentity();
        ccGLMultMatrix(&perspective);

        // The eye looks straight down at the window centre.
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
        // A custom projection leaves the matrices to the delegate; without one they stay as they
        // were.
        if (m_pProjectionDelegate) m_pProjectionDelegate->updateProjection();
        break;
    }
    // Recorded even for a custom projection that has no delegate.
    m_eProjection = projection;
    ccGLMarkProjectionDirty();
}

void CCDirector::setGLDefaultValues() {
    // The default blend is for premultiplied alpha.
    ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    setProjection(m_eProjection);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

// 480 x 320 points at a factor of 2 gives 960 x 640 pixels.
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
    // View y grows downwards and GL y upwards: in a 480 x 320 design, view (0, 0) maps to clip
    // (-1, 1) and (240, 160) maps to (0, 0).
    const CCVec3 clipPoint{2.0f * viewPoint.x / design.width - 1.0f,
                           1.0f - 2.0f * viewPoint.y / design.height, zClip};
    CCVec3 glPoint{};
    // The inverse of projection times model-view takes the clip point back to GL coordinates.
    ccVec3Transform(&glPoint, &clipPoint, &inverse);
    return CCPoint(glPoint.x, glPoint.y);
}

}  // namespace engine2d
