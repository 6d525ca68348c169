#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCNode.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteBatchNode.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace engine2d;

// One frame of N sprites cut from one 256 x 256 atlas texture (8 x 8 frames), drawn either as
// plain sprites under a node (one draw call each) or through a batch node (one call), on the
// 64 x 64 headless surface. A frame is clear, visit and draw, and glFinish so that the GPU work
// is inside the time. Args: sprite count, and whether every sprite moves each frame (the batch
// node then recomputes every quad and uploads the atlas again).

namespace {

constexpr int kTextureSide = 256;
constexpr int kFrameSide = 8;  // pixels of each sprite frame

CCTexture2D* atlasTexture() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kTextureSide) * kTextureSide * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const auto texel = static_cast<std::uint8_t>(i / 4);
        pixels[i] = texel;
        pixels[i + 1] = static_cast<std::uint8_t>(255 - texel);
        pixels[i + 2] = static_cast<std::uint8_t>(texel * 7);
        pixels[i + 3] = 255;
    }
    auto* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, kTextureSide, kTextureSide,
                          CCSize(kTextureSide, kTextureSide));
    texture->autorelease();
    return texture;
}

void setUpProjection() {
    const auto& context = testsupport::GLTestContext::shared();
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    context.resetToPixelProjection();
}

// Deterministic positions over the surface.
CCPoint positionOf(int index, int frame) {
    const auto hash = static_cast<std::uint32_t>(index) * 2654435761u + static_cast<std::uint32_t>(frame) * 40503u;
    return CCPoint(static_cast<float>(hash % 64), static_cast<float>((hash >> 8) % 64));
}

void drawSprites(benchmark::State& state, bool batched) {
    const int count = static_cast<int>(state.range(0));
    const bool moving = state.range(1) != 0;
    testsupport::GLTestContext::shared();
    CCPoolManager::sharedPoolManager()->push();
    setUpProjection();

    CCTexture2D* texture = atlasTexture();
    CCNode* root = batched ? static_cast<CCNode*>(CCSpriteBatchNode::createWithTexture(texture, count))
                           : CCNode::create();
    std::vector<CCSprite*> sprites;
    sprites.reserve(count);
    constexpr int framesPerRow = kTextureSide / kFrameSide;
    for (int i = 0; i < count; ++i) {
        const int frame = i % (framesPerRow * framesPerRow);
        const CCRect rect(static_cast<float>(frame % framesPerRow * kFrameSide),
                          static_cast<float>(frame / framesPerRow * kFrameSide), kFrameSide, kFrameSide);
        CCSprite* sprite = CCSprite::createWithTexture(texture, rect);
        sprite->setPosition(positionOf(i, 0));
        root->addChild(sprite);
        sprites.push_back(sprite);
    }
    root->visit();  // first sort and upload outside the timing
    glFinish();

    int frame = 0;
    unsigned int draws = 0;
    for (auto _ : state) {
        ++frame;
        if (moving) {
            for (int i = 0; i < count; ++i) sprites[i]->setPosition(positionOf(i, frame));
        }
        glClear(GL_COLOR_BUFFER_BIT);
        ccResetGLDraws();
        root->visit();
        draws = ccGetGLDraws();
        glFinish();
    }
    state.counters["draws_per_frame"] = draws;
    state.counters["sprites"] = count;
    CCPoolManager::sharedPoolManager()->pop();
}

void BM_PlainSprites(benchmark::State& state) { drawSprites(state, false); }
void BM_BatchedSprites(benchmark::State& state) { drawSprites(state, true); }

}  // namespace

BENCHMARK(BM_PlainSprites)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"n", "moving"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchedSprites)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"n", "moving"})
    ->Unit(benchmark::kMillisecond);
