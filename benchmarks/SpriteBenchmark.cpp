#include "benchmarks/BenchStage.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCNode.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteBatchNode.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine2d;

// The sprite scene: a 960 x 640 frame, one 256 x 256 texture of 8 x 8 pictures of 32 x 32
// pixels with soft alpha, and N sprites of 32 x 32 that all move every frame, blended with
// (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) and sampled with linear filtering. A frame is: move
// every sprite, clear, draw, glFinish; so the wall time is the frame time and the CPU time is
// the main thread's. The rasteriser's own threads are counted in process_cpu_ms, the CPU time
// of the whole process per frame, which a busy machine disturbs less than the frame time.
//
// The ways to draw it: the engine's plain sprites under one node (automatically batched, and
// for comparison with batching off: one draw call each), the engine's sprite batch node, and,
// as the reference, SDL2's renderer with one SDL_RenderGeometry of all sprites per frame. The engine draws into a 960 x 640 framebuffer
// object of the test context; SDL2 into a hidden 960 x 640 window of its own GL context.

namespace {

constexpr int kTextureSide = 256;
constexpr int kSpriteSide = 32;
constexpr int kPicturesPerRow = kTextureSide / kSpriteSide;

// Straight alpha: a coloured disc per picture, opaque in the middle and fading out to the edge.
std::vector<std::uint8_t> texturePixels() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kTextureSide) * kTextureSide * 4);
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            const int picture = (y / kSpriteSide) * kPicturesPerRow + x / kSpriteSide;
            const float dx = static_cast<float>(x % kSpriteSide) - 15.5f;
            const float dy = static_cast<float>(y % kSpriteSide) - 15.5f;
            const float edge = std::sqrt(dx * dx + dy * dy) / 16.0f;
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * kTextureSide + x) * 4;
            p[0] = static_cast<std::uint8_t>(64 + picture * 3);
            p[1] = static_cast<std::uint8_t>(255 - picture * 3);
            p[2] = static_cast<std::uint8_t>(picture * 4);
            p[3] = static_cast<std::uint8_t>(edge >= 1.0f ? 0 : edge < 0.6f ? 255 : (1.0f - edge) / 0.4f * 255);
        }
    }
    return pixels;
}

// Centre of sprite i in frame `frame`: each drifts at its own speed and wraps around the frame.
void spriteCentre(int index, int frame, float& x, float& y) {
    const auto hash = static_cast<std::uint32_t>(index) * 2654435761u;
    const float speedX = static_cast<float>(hash % 7) - 3.0f;
    const float speedY = static_cast<float>((hash >> 8) % 5) - 2.0f;
    const float span = static_cast<float>(kSpriteSide);
    x = std::fmod(static_cast<float>(hash % benchstage::kScreenWidth) + speedX * static_cast<float>(frame) + 10 * (benchstage::kScreenWidth + span),
                  benchstage::kScreenWidth + span) - span / 2;
    y = std::fmod(static_cast<float>((hash >> 12) % benchstage::kScreenHeight) + speedY * static_cast<float>(frame) +
                      10 * (benchstage::kScreenHeight + span),
                  benchstage::kScreenHeight + span) - span / 2;
}

// The timed frames alone, kept out of line so that a profiler can collect exactly them:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*timedFrames*'
template <class DrawFrame>
[[gnu::noinline]] void timedFrames(benchmark::State& state, DrawFrame& drawFrame) {
    for (auto _ : state) drawFrame();
}

// Runs the frames of the benchmark's iterations and reports the process's CPU time per frame.
template <class DrawFrame>
void runFrames(benchmark::State& state, DrawFrame&& drawFrame) {
    drawFrame();  // buffers grow to the scene's size outside the timing
    const double start = benchstage::processSeconds();
    timedFrames(state, drawFrame);
    state.counters["process_cpu_ms"] =
        benchmark::Counter((benchstage::processSeconds() - start) * 1e3, benchmark::Counter::kAvgIterations);
}

void setCounters(benchmark::State& state, int count, unsigned int drawsPerFrame) {
    state.counters["sprites"] = count;
    state.counters["draws_per_frame"] = drawsPerFrame;
}

enum class EngineWay { PlainSprites, PlainSpritesOneCallEach, BatchNode };

void drawEngineScene(benchmark::State& state, EngineWay way) {
    const int count = static_cast<int>(state.range(0));
    const bool batchNode = way == EngineWay::BatchNode;
    benchstage::OffscreenFrame frame(benchstage::kScreenWidth, benchstage::kScreenHeight);
    if (!frame.complete()) {
        state.SkipWithError("no 960 x 640 framebuffer object");
        return;
    }
    CCPoolManager::sharedPoolManager()->push();

    const std::vector<std::uint8_t> pixels = texturePixels();
    auto* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, kTextureSide, kTextureSide,
                          CCSize(kTextureSide, kTextureSide));
    texture->autorelease();

    CCNode* root = batchNode ? static_cast<CCNode*>(CCSpriteBatchNode::createWithTexture(texture, count))
                             : CCNode::create();
    std::vector<CCSprite*> sprites;
    sprites.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int picture = i % (kPicturesPerRow * kPicturesPerRow);
        const CCRect rect(static_cast<float>(picture % kPicturesPerRow * kSpriteSide),
                          static_cast<float>(picture / kPicturesPerRow * kSpriteSide), kSpriteSide, kSpriteSide);
        CCSprite* sprite = CCSprite::createWithTexture(texture, rect);
        root->addChild(sprite);
        sprites.push_back(sprite);
    }

    int frameNumber = 0;
    unsigned int draws = 0;
    const auto drawFrame = [&] {
        ++frameNumber;
        for (int i = 0; i < count; ++i) {
            float x = 0;
            float y = 0;
            spriteCentre(i, frameNumber, x, y);
            sprites[i]->setPosition(CCPoint(x, y));
        }
        glClear(GL_COLOR_BUFFER_BIT);
        ccResetGLDraws();
        root->visit();
        CCQuadBatcher::shared().flush();  // the end of the frame
        draws = ccGetGLDraws();
        glFinish();
    };
    const bool batching = CCQuadBatcher::shared().isEnabled();
    CCQuadBatcher::shared().setEnabled(way != EngineWay::PlainSpritesOneCallEach);
    runFrames(state, drawFrame);
    CCQuadBatcher::shared().setEnabled(batching);
    setCounters(state, count, draws);
    CCPoolManager::sharedPoolManager()->pop();
}

// SDL2's renderer on its own window and GL context, made once for the whole run.
class SdlScene {
public:
    static SdlScene& shared() {
        static SdlScene scene;
        return scene;
    }

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Texture* texture() const { return texture_; }
    const std::string& error() const { return error_; }

    // Back to the test context. SDL's renderer keeps its own record of its context's GL state,
    // so its context is released first: the switch then leaves that state alone.
    void leave() const {
        SDL_GL_MakeCurrent(window_, nullptr);
        testsupport::GLTestContext::shared().makeCurrent();
    }

private:
    SdlScene() {
        testsupport::GLTestContext::shared();  // SDL's video, headless
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // the engine's filtering
        window_ = SDL_CreateWindow("sdl scene", 0, 0, benchstage::kScreenWidth, benchstage::kScreenHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || std::string(info.name) != "opengles2") {
            error_ = std::string("no opengles2 SDL renderer: ") + SDL_GetError();
        } else {
            const std::vector<std::uint8_t> pixels = texturePixels();
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kTextureSide,
                                         kTextureSide);
            SDL_UpdateTexture(texture_, nullptr, pixels.data(), kTextureSide * 4);
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        }
        leave();
    }
    // Left to the process's end, as the test context is.
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::string error_;
};

void BM_SpriteSceneSDLGeometry(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SdlScene& scene = SdlScene::shared();
    if (!scene.error().empty()) {
        state.SkipWithError(scene.error().c_str());
        return;
    }
    std::vector<SDL_Vertex> vertices(static_cast<std::size_t>(count) * 4);
    std::vector<int> indices(static_cast<std::size_t>(count) * 6);
    for (int i = 0; i < count; ++i) {
        const int first = i * 4;
        const int pattern[6] = {first, first + 1, first + 2, first + 3, first + 2, first + 1};
        std::copy(pattern, pattern + 6, indices.begin() + i * 6);
    }

    int frameNumber = 0;
    const auto drawFrame = [&] {
        ++frameNumber;
        for (int i = 0; i < count; ++i) {
            float x = 0;
            float y = 0;
            spriteCentre(i, frameNumber, x, y);
            const int picture = i % (kPicturesPerRow * kPicturesPerRow);
            const float u0 = static_cast<float>(picture % kPicturesPerRow * kSpriteSide) / kTextureSide;
            const float v0 = static_cast<float>(picture / kPicturesPerRow * kSpriteSide) / kTextureSide;
            const float u1 = u0 + static_cast<float>(kSpriteSide) / kTextureSide;
            const float v1 = v0 + static_cast<float>(kSpriteSide) / kTextureSide;
            const float half = kSpriteSide / 2.0f;
            // SDL's y grows downwards: top-left, bottom-left, top-right, bottom-right.
            SDL_Vertex* quad = &vertices[static_cast<std::size_t>(i) * 4];
            const SDL_Color white{255, 255, 255, 255};
            quad[0] = {{x - half, y - half}, white, {u0, v0}};
            quad[1] = {{x - half, y + half}, white, {u0, v1}};
            quad[2] = {{x + half, y - half}, white, {u1, v0}};
            quad[3] = {{x + half, y + half}, white, {u1, v1}};
        }
        SDL_SetRenderDrawColor(scene.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(scene.renderer());
        SDL_RenderGeometry(scene.renderer(), scene.texture(), vertices.data(), count * 4, indices.data(), count * 6);
        SDL_RenderFlush(scene.renderer());
        glFinish();  // on SDL's context, which its renderer made current
    };
    runFrames(state, drawFrame);
    // SDL's GL ES 2 renderer sends one geometry command as one glDrawArrays.
    setCounters(state, count, 1);
    scene.leave();
}

void BM_SpriteScenePlainSprites(benchmark::State& state) { drawEngineScene(state, EngineWay::PlainSprites); }
void BM_SpriteScenePlainSpritesOneCallEach(benchmark::State& state) {
    drawEngineScene(state, EngineWay::PlainSpritesOneCallEach);
}
void BM_SpriteSceneBatchNode(benchmark::State& state) { drawEngineScene(state, EngineWay::BatchNode); }

}  // namespace

// Frames take long on a software rasteriser; a few seconds each gives enough of them.
BENCHMARK(BM_SpriteScenePlainSprites)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("n")->UseRealTime()->MinTime(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteScenePlainSpritesOneCallEach)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("n")->UseRealTime()
    ->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteSceneBatchNode)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("n")->UseRealTime()->MinTime(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteSceneSDLGeometry)->Arg(1000)->Arg(10000)->Arg(50000)->ArgName("n")->UseRealTime()->MinTime(2)
    ->Unit(benchmark::kMillisecond);
