// Particle property lists: keys, emitter modes, refused and odd lists, texture files and
// embedded (base64 + gzip) texture data, blend functions that follow the texture.

#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/graphics/CCParticleSystemQuad.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "tests/engine/graphics/SheetTestFiles.h"
#include "tests/support/Compression.h"
#include "tests/support/ImageEncoders.h"

#include <png.h>
#include "tests/support/LogCapture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using namespace sheettest;
using testsupport::base64Encode;
using testsupport::gzipBytes;

namespace {

// Concatenates one real() entry per pair, in the order given.
std::string reals(const std::vector<std::pair<std::string, double>>& values) {
    std::string body;
    for (const auto& [name, value] : values) body += real(name, value);
    return body;
}

// An opaque (not premultiplied) RGB PNG.
Bytes opaquePng(int width, int height) {
    // Three bytes per pixel, all 200, with no alpha channel; width times height is widened to
    // size_t before the multiplication.
    return testsupport::encodePng(width, height, PNG_COLOR_TYPE_RGB, 8,
                                Bytes(static_cast<std::size_t>(width) * height * 3, 200));
}

// A gravity emitter with every key the loader reads.
const std::string kGravityList =
    integer("maxParticles", 50) +
    reals({{"angle", 90},
           {"angleVariance", 10},
           {"duration", -1},
           {"startColorRed", 1},
           {"startColorGreen", 0.5},
           {"startColorBlue", 0.25},
           {"startColorAlpha", 1},
           {"startColorVarianceRed", 0.1},
           {"startColorVarianceGreen", 0.2},
           {"startColorVarianceBlue", 0.3},
           {"startColorVarianceAlpha", 0.4},
           {"finishColorRed", 0},
           {"finishColorGreen", 0.125},
           {"finishColorBlue", 1},
           {"finishColorAlpha", 0},
           {"finishColorVarianceRed", 0.05},
           {"finishColorVarianceGreen", 0.06},
           {"finishColorVarianceBlue", 0.07},
           {"finishColorVarianceAlpha", 0.08},
           {"startParticleSize", 32},
           {"startParticleSizeVariance", 4},
           {"finishParticleSize", -1},
           {"finishParticleSizeVariance", 2},
           {"sourcePositionx", 160},
           {"sourcePositiony", 240},
           {"sourcePositionVariancex", 7},
           {"sourcePositionVariancey", 9},
           {"rotationStart", 15},
           {"rotationStartVariance", 5},
           {"rotationEnd", 180},
           {"rotationEndVariance", 6},
           {"gravityx", 3},
           {"gravityy", -98},
           {"speed", 120},
           {"speedVariance", 20},
           {"radialAcceleration", -11},
           {"radialAccelVariance", 12},
           {"tangentialAcceleration", 13},
           {"tangentialAccelVariance", 14},
           {"particleLifespan", 2},
           {"particleLifespanVariance", 0.5}}) +
    integer("blendFuncSource", GL_SRC_ALPHA) + integer("blendFuncDestination", GL_ONE) + integer("emitterType", 0) +
    sheettest::boolean("rotationIsDir", true);

// A radius emitter that also carries speed and gravityx at 999, so the test can show these gravity
// keys are ignored in this mode. It has no minRadiusVariance, so the end radius variance stays 0.
// The emission rate is 20 particles over a life of 4, which is 5.
const std::string kRadiusList = integer("maxParticles", 20) + integer("emitterType", 1) +
                                reals({{"maxRadius", 100},
                                       {"maxRadiusVariance", 10},
                                       {"minRadius", 5},
                                       {"rotatePerSecond", 45},
                                       {"rotatePerSecondVariance", 15},
                                       {"speed", 999},
                                       {"gravityx", 999},
                                       {"particleLifespan", 4}});

// Remembers every system it creates so TearDown can clean each one up, after which the base
// fixture removes the resources.
class ParticleSystemLoadTest : public ResourceTest {
protected:
    void TearDown() override {
        // Each system's per-frame update holds it until it is cleaned up.
        for (CCParticleSystemQuad* system : systems_) system->cleanup();
        ResourceTest::TearDown();
    }

    // Only systems that were created are recorded; a refused list gives null and needs no cleanup.
    CCParticleSystemQuad* create(const char* name) {
        CCParticleSystemQuad* system = CCParticleSystemQuad::create(name);
        if (system) systems_.push_back(system);
        return system;
    }

    // One property list made from the body, plus the given files.
    CCParticleSystemQuad* createFrom(const std::string& body, std::vector<ZipEntry> files = {}) {
        // The list is always named p.plist and added last, after the given files, and writeArchive
        // replaces the whole archive.
        files.push_back({"p.plist", plist(body)});
        writeArchive(files);
        return create("p.plist");
    }

    // Looks the texture up under its full path, the key this test uses to find textures the cache
    // has loaded; the result is null when the texture is not there.
    CCTexture2D* cached(const char* name) {
        const std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(name);
        return CCTextureCache::sharedTextureCache()->getTextureForKey(path.c_str());
    }

private:
    // Plain pointers with no retain of their own; each system stays alive through the update
    // scheduled for it until cleanup.
    std::vector<CCParticleSystemQuad*> systems_;
};

}  // namespace

TEST_F(ParticleSystemLoadTest, GravityListSetsEveryField) {
    CCParticleSystemQuad* system = createFrom(kGravityList);
    ASSERT_NE(system, nullptr);

    // The system stores the full path of its list, not the name it was asked to load.
    EXPECT_EQ(system->getPlistFile(), CCFileUtils::sharedFileUtils()->fullPathForFilename("p.plist"));
    EXPECT_EQ(system->getTotalParticles(), 50u);
    EXPECT_EQ(system->getEmitterMode(), kCCParticleModeGravity);
    EXPECT_FLOAT_EQ(system->getAngle(), 90);
    EXPECT_FLOAT_EQ(system->getAngleVar(), 10);
    // A duration of -1 is read as the infinite-duration constant.
    EXPECT_FLOAT_EQ(system->getDuration(), kCCParticleDurationInfinity);
    // A source of SRC_ALPHA with a destination of ONE is what makes the blend additive.
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_FLOAT_EQ(system->getStartColor().g, 0.5f);
    EXPECT_FLOAT_EQ(system->getStartColorVar().a, 0.4f);
    EXPECT_FLOAT_EQ(system->getEndColor().g, 0.125f);
    EXPECT_FLOAT_EQ(system->getEndColorVar().b, 0.07f);
    EXPECT_FLOAT_EQ(system->getStartSize(), 32);
    EXPECT_FLOAT_EQ(system->getStartSizeVar(), 4);
    // A finish size of -1 matches the start-size-equal-to-end-size constant.
    EXPECT_FLOAT_EQ(system->getEndSize(), kCCParticleStartSizeEqualToEndSize);
    EXPECT_FLOAT_EQ(system->getEndSizeVar(), 2);
    // The source position keys place the node; the source position field stays at 0.
    EXPECT_FLOAT_EQ(system->getPosition().x, 160);
    EXPECT_FLOAT_EQ(system->getPosition().y, 240);
    EXPECT_FLOAT_EQ(system->getSourcePosition().x, 0);
    EXPECT_FLOAT_EQ(system->getPosVar().x, 7);
    EXPECT_FLOAT_EQ(system->getPosVar().y, 9);
    EXPECT_FLOAT_EQ(system->getStartSpin(), 15);
    EXPECT_FLOAT_EQ(system->getStartSpinVar(), 5);
    EXPECT_FLOAT_EQ(system->getEndSpin(), 180);
    EXPECT_FLOAT_EQ(system->getEndSpinVar(), 6);
    EXPECT_FLOAT_EQ(system->getGravity().x, 3);
    EXPECT_FLOAT_EQ(system->getGravity().y, -98);
    EXPECT_FLOAT_EQ(system->getSpeed(), 120);
    EXPECT_FLOAT_EQ(system->getSpeedVar(), 20);
    EXPECT_FLOAT_EQ(system->getRadialAccel(), -11);
    EXPECT_FLOAT_EQ(system->getRadialAccelVar(), 12);
    EXPECT_FLOAT_EQ(system->getTangentialAccel(), 13);
    EXPECT_FLOAT_EQ(system->getTangentialAccelVar(), 14);
    EXPECT_TRUE(system->getRotationIsDir());
    EXPECT_FLOAT_EQ(system->getLife(), 2);
    EXPECT_FLOAT_EQ(system->getLifeVar(), 0.5f);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 25);  // 50 particles over a life of 2 s
    EXPECT_TRUE(system->isActive());
    // The position type, auto-remove and opacity flags have no keys in the list and keep their
    // defaults.
    EXPECT_EQ(system->getPositionType(), kCCPositionTypeFree);
    EXPECT_FALSE(system->isAutoRemoveOnFinish());
    EXPECT_FALSE(system->isOpacityModifyRGB());
    // The list names no texture file and holds no image data, so the system has no texture.
    EXPECT_EQ(system->getTexture(), nullptr);
}

TEST_F(ParticleSystemLoadTest, RadiusListReadsOnlyTheRadiusKeys) {
    CCParticleSystemQuad* system = createFrom(kRadiusList);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), kCCParticleModeRadius);
    EXPECT_FLOAT_EQ(system->getStartRadius(), 100);
    EXPECT_FLOAT_EQ(system->getStartRadiusVar(), 10);
    EXPECT_FLOAT_EQ(system->getEndRadius(), 5);
    // The list has no end-radius variance key, so that variance reads as 0.
    EXPECT_FLOAT_EQ(system->getEndRadiusVar(), 0);
    EXPECT_FLOAT_EQ(system->getRotatePerSecond(), 45);
    EXPECT_FLOAT_EQ(system->getRotatePerSecondVar(), 15);
    // speed and gravityx hold 999 in the list; in radius mode neither is read, so both stay 0.
    EXPECT_FLOAT_EQ(system->getSpeed(), 0);
    EXPECT_FLOAT_EQ(system->getGravity().x, 0);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 5);
}

// In wrongTypes every key holds a value of the wrong type, such as a dictionary where an integer
// belongs, an array where a real belongs, or a string where data belongs.
TEST_F(ParticleSystemLoadTest, MissingKeysAndWrongTypesReadAsZero) {
    const std::string wrongTypes = dict("maxParticles", integer("x", 5)) + key("particleLifespan") +
                                   "<array><real>3</real></array>" + dict("textureFileName", text("a", "b.png")) +
                                   key("textureImageData") + "<data>AAAA</data>" + key("emitterType") +
                                   "<array/>";
    // An empty body and a body of wrong types must both give the same zeroed system, not a
    // refusal.
    for (const std::string& body : {std::string(), wrongTypes}) {
        CCParticleSystemQuad* system = createFrom(body);
        ASSERT_NE(system, nullptr) << body;
        EXPECT_EQ(system->getTotalParticles(), 0u);
        EXPECT_EQ(system->getEmitterMode(), kCCParticleModeGravity);
        EXPECT_FLOAT_EQ(system->getLife(), 0);
        EXPECT_FLOAT_EQ(system->getEmissionRate(), 0);  // no life: no rate, not infinity
        EXPECT_EQ(system->getTexture(), nullptr);
        // Without blend keys the blend source stays 0.
        EXPECT_EQ(system->getBlendFunc().src, 0u);
        // An update on a system with no particle capacity and no life must emit nothing.
        system->update(0.5f);
        EXPECT_EQ(system->getParticleCount(), 0u);
    }
}

TEST_F(ParticleSystemLoadTest, EmissionRateIsTheParticleCountOverTheLifeAndZeroWithoutLife) {
    struct Case {
        double life;
        float rate;
    };
    // 10 particles over a life of 2 gives 5; a life of 0 gives 0 instead of dividing by zero; a
    // life of -2 is not refused and gives -5.
    for (const Case& c : {Case{2, 5}, Case{0, 0}, Case{-2, -5}}) {
        CCParticleSystemQuad* system = createFrom(integer("maxParticles", 10) + real("particleLifespan", c.life) +
                                                  real("particleLifespanVariance", 1));
        ASSERT_NE(system, nullptr) << c.life;
        EXPECT_FLOAT_EQ(system->getEmissionRate(), c.rate) << c.life;  // the life variance plays no part
    }
}

// Emitter types other than 0 and 1, counts outside 0 to 16384, broken XML and a root that is not a
// dictionary each make create return null.
TEST_F(ParticleSystemLoadTest, RefusedListsGiveNoSystem) {
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"emitter type 2", plist(integer("maxParticles", 5) + integer("emitterType", 2))},
        {"emitter type -1", plist(integer("emitterType", -1))},
        {"negative particle count", plist(integer("maxParticles", -1))},
        {"more particles than 16-bit indices reach", plist(integer("maxParticles", 16385))},
        {"broken XML", testsupport::toBytes("<plist><dict><key>maxParticles</key>")},
        {"an array, not a dictionary", testsupport::toBytes("<plist><array><string>x</string></array></plist>")},
    };
    for (const auto& [name, contents] : cases) {
        writeArchive({{"bad.plist", contents}});
        EXPECT_EQ(create("bad.plist"), nullptr) << name;
    }
    // A name that is not in the archive and a null name are refused the same way.
    EXPECT_EQ(create("missing.plist"), nullptr);
    EXPECT_EQ(create(nullptr), nullptr);
    CCDirector::sharedDirector()->getScheduler()->update(0.1f);  // nothing of them is left scheduled
}

// The count comes from the file: even the base system, which has no quads to bound it, refuses
// one larger than any renderer draws, with one line, rather than ask for gigabytes.
TEST_F(ParticleSystemLoadTest, AParticleCountBeyondTheRendererIsRefusedBeforeAllocating) {
    // The count is far above 16384, and initWithFile is called on the base class directly.
    writeArchive({{"huge.plist", plist(integer("maxParticles", 99999999) + integer("emitterType", 0))}});
    // Built with new and owned by the test until the release at the end, since init fails.
    auto* system = new CCParticleSystem();
    testsupport::LogCapture log;
    EXPECT_FALSE(system->initWithFile("huge.plist"));
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    // The total stays 0, which shows the count was refused before it was stored.
    EXPECT_EQ(system->getTotalParticles(), 0u);
    system->release();
}

// A refused create made during a scheduler tick must leave nothing scheduled or half-built for
// later ticks.
TEST_F(ParticleSystemLoadTest, ARefusedListInsideASchedulerTickLeavesNothingBehind) {
    writeArchive({{"bad.plist", plist(integer("maxParticles", 5) + integer("emitterType", 2))}});
    // Creates an emitter from its own per-frame update, as game code does from callbacks.
    class Creator : public CCObject {
    public:
        void update(float) override {
            // Runs inside the scheduler's update, while the scheduler is iterating its targets.
            created = CCParticleSystemQuad::create("bad.plist");
            ran = true;
        }
        CCParticleSystemQuad* created = nullptr;
        bool ran = false;
    };
    auto* creator = new Creator();
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    // Priority 0, not paused.
    scheduler->scheduleUpdateForTarget(creator, 0, false);
    scheduler->update(0.1f);
    EXPECT_TRUE(creator->ran);
    EXPECT_EQ(creator->created, nullptr);
    // Another tick after unscheduling runs the scheduler with the creator gone, before the creator
    // is released.
    scheduler->unscheduleUpdateForTarget(creator);
    scheduler->update(0.1f);
    creator->release();
}

// 16384 is the inclusive upper bound: this count loads, and 16385 is refused.
TEST_F(ParticleSystemLoadTest, TheLargestCountThatIndicesReachLoads) {
    CCParticleSystemQuad* system = createFrom(integer("maxParticles", 16384));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 16384u);
}

// Any directory in textureFileName is dropped, and the bare file name is looked up next to the
// list. For example, effects/a.plist with images/fire.png loads effects/fire.png, which is 8
// pixels wide, not images/fire.png, which is 2.
TEST_F(ParticleSystemLoadTest, TextureFileIsTakenFromTheListsDirectory) {
    struct Case {
        const char* list;
        const char* texture;
        int expectedWidth;  // tells the three fire.png files apart
        const char* loadedAs;
    };
    const Case cases[] = {
        {"effects/a.plist", "images/fire.png", 8, "effects/fire.png"},
        {"a.plist", "images/fire.png", 4, "fire.png"},
        {"effects/a.plist", "effects/fire.png", 8, "effects/fire.png"},
        {"effects/a.plist", "fire.png", 8, "effects/fire.png"},
    };
    for (const Case& c : cases) {
        // Each case writes all three fire.png files of different widths, so the width shows which
        // file was loaded.
        writeArchive({{c.list, plist(integer("maxParticles", 2) + text("textureFileName", c.texture))},
                      {"fire.png", solidPng(4, 4)},
                      {"effects/fire.png", solidPng(8, 8)},
                      {"images/fire.png", solidPng(2, 2)}});
        CCParticleSystemQuad* system = create(c.list);
        ASSERT_NE(system, nullptr) << c.list << " " << c.texture;
        ASSERT_NE(system->getTexture(), nullptr) << c.list << " " << c.texture;
        EXPECT_EQ(system->getTexture()->getPixelsWide(), static_cast<unsigned>(c.expectedWidth))
            << c.list << " " << c.texture;
        // The texture is cached under the path it was really loaded from.
        EXPECT_EQ(cached(c.loadedAs), system->getTexture()) << c.list << " " << c.texture;
        // Emptying the cache between cases means each case's cached() check sees a texture loaded
        // by that case.
        CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    }
}

TEST_F(ParticleSystemLoadTest, EmbeddedImageDataMakesTheTexture) {
    // A 3 by 2 TIFF with four 8-bit samples per pixel and associated alpha, all set to 255.
    const Bytes tiff = testsupport::encodeTiff(3, 2, 4, 8, Bytes(3 * 2 * 4, 255), {testsupport::TiffAlpha::Associated});
    struct Case {
        const char* name;
        std::string textureFileName;
        Bytes image;
        unsigned width;
    };
    const Case cases[] = {
        {"PNG without a file name", "", solidPng(5, 3), 5},
        {"TIFF under a missing file's name", "missing.png", tiff, 3},
    };
    for (const Case& c : cases) {
        // The image data is gzip-compressed and then base64-encoded, the form textureImageData
        // holds.
        CCParticleSystemQuad* system =
            createFrom(integer("maxParticles", 2) + text("textureFileName", c.textureFileName) +
                       text("textureImageData", base64Encode(gzipBytes(c.image))));
        ASSERT_NE(system, nullptr) << c.name;
        ASSERT_NE(system->getTexture(), nullptr) << c.name;
        EXPECT_EQ(system->getTexture()->getPixelsWide(), c.width) << c.name;
        // With no file name, the texture from the data is not put into the cache.
        if (c.textureFileName.empty()) {
            // Not cached, and held by the system alone.
            EXPECT_EQ(system->getTexture()->retainCount(), 1u) << c.name;
        } else {
            // When the named file is missing, the texture made from the data is cached under that
            // name.
            EXPECT_EQ(cached(c.textureFileName.c_str()), system->getTexture()) << c.name;
        }
    }
}

// The file loads, so the image data is never decoded, and its invalid contents cause no failure.
TEST_F(ParticleSystemLoadTest, ALoadableTextureFileWinsOverImageData) {
    CCParticleSystemQuad* system =
        createFrom(text("textureFileName", "fire.png") + text("textureImageData", "not base64 at all %%%"),
                   {{"fire.png", solidPng(4, 4)}});
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4u);
}

// The image data is tried because t.png is not in the archive; each way that data can be bad must
// refuse the whole system.
TEST_F(ParticleSystemLoadTest, CorruptImageDataFailsCleanly) {
    const Bytes png = solidPng(8, 8);
    Bytes truncatedGzip = gzipBytes(png);
    // Keeps only the first half of the gzip stream.
    truncatedGzip.resize(truncatedGzip.size() / 2);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no base64 characters", "%%%%"},
        {"a lone character", "Q==="},
        {"not compressed", base64Encode(png)},
        {"truncated gzip", base64Encode(truncatedGzip)},
        {"gzip of no image", base64Encode(gzipBytes(testsupport::toBytes("just some text, not an image")))},
        {"gzip of a truncated PNG", base64Encode(gzipBytes(Bytes(png.begin(), png.begin() + 40)))},
        {"gzip of nothing", base64Encode(gzipBytes({}))},
    };
    for (const auto& [name, imageData] : cases) {
        const std::string body =
            integer("maxParticles", 2) + text("textureFileName", "t.png") + text("textureImageData", imageData);
        EXPECT_EQ(createFrom(body), nullptr) << name;
        // A failed decode leaves nothing cached under the file name.
        EXPECT_EQ(cached("t.png"), nullptr) << name;
    }
}

// A non-additive pair in the list is adjusted to the texture: kept for premultiplied alpha,
// changed to SRC_ALPHA for straight alpha, and opacity modifies RGB only in the premultiplied
// case. Additive pairs are kept either way.
TEST_F(ParticleSystemLoadTest, BlendFunctionFollowsTheTexturesAlpha) {
    struct Case {
        const char* name;
        Bytes png;
        GLenum source, destination;  // in the list
        CCBlendFunc expected;
        bool opacityModifiesRGB;
    };
    const Case cases[] = {
        {"premultiplied", solidPng(2, 2), GL_ONE, GL_ONE_MINUS_SRC_ALPHA, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, true},
        {"straight", opaquePng(2, 2), GL_ONE, GL_ONE_MINUS_SRC_ALPHA, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, false},
        {"additive, premultiplied", solidPng(2, 2), GL_SRC_ALPHA, GL_ONE, {GL_SRC_ALPHA, GL_ONE}, false},
        {"additive, straight", opaquePng(2, 2), GL_SRC_ALPHA, GL_ONE, {GL_SRC_ALPHA, GL_ONE}, false},
    };
    // A different texture name for each case, so no case picks up another case's cached texture.
    int number = 0;
    for (const Case& c : cases) {
        const std::string textureName = "t" + std::to_string(number++) + ".png";
        CCParticleSystemQuad* system =
            createFrom(integer("blendFuncSource", static_cast<int>(c.source)) +
                           integer("blendFuncDestination", static_cast<int>(c.destination)) +
                           text("textureFileName", textureName),
                       {{textureName, c.png}});
        ASSERT_NE(system, nullptr) << c.name;
        EXPECT_EQ(system->getBlendFunc().src, c.expected.src) << c.name;
        EXPECT_EQ(system->getBlendFunc().dst, c.expected.dst) << c.name;
        EXPECT_EQ(system->isOpacityModifyRGB(), c.opacityModifiesRGB) << c.name;
    }
}

TEST_F(ParticleSystemLoadTest, BlendAdditiveSwitchesByTheTexture) {
    writeArchive({{"p.plist", plist(integer("maxParticles", 1))},
                  {"premultiplied.png", solidPng(2, 2)},
                  {"straight.png", opaquePng(2, 2)}});
    CCParticleSystemQuad* system = create("p.plist");
    ASSERT_NE(system, nullptr);

    system->setBlendAdditive(true);
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_EQ(system->getBlendFunc().src, static_cast<unsigned>(GL_SRC_ALPHA));
    EXPECT_EQ(system->getBlendFunc().dst, static_cast<unsigned>(GL_ONE));

    // Switching additive off with no texture gives the premultiplied pair ONE,
    // ONE_MINUS_SRC_ALPHA.
    system->setBlendAdditive(false);  // no texture
    EXPECT_EQ(system->getBlendFunc().src, static_cast<unsigned>(GL_ONE));
    EXPECT_EQ(system->getBlendFunc().dst, static_cast<unsigned>(GL_ONE_MINUS_SRC_ALPHA));

    // With a straight-alpha texture, switching additive off gives SRC_ALPHA as the source.
    system->setTexture(CCTextureCache::sharedTextureCache()->addImage("straight.png"));
    system->setBlendAdditive(false);
    EXPECT_FALSE(system->isBlendAdditive());
    EXPECT_EQ(system->getBlendFunc().src, static_cast<unsigned>(GL_SRC_ALPHA));
    EXPECT_EQ(system->getBlendFunc().dst, static_cast<unsigned>(GL_ONE_MINUS_SRC_ALPHA));

    system->setTexture(CCTextureCache::sharedTextureCache()->addImage("premultiplied.png"));
    system->setBlendAdditive(false);
    EXPECT_EQ(system->getBlendFunc().src, static_cast<unsigned>(GL_ONE));
    EXPECT_EQ(system->getBlendFunc().dst, static_cast<unsigned>(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_FALSE(system->isOpacityModifyRGB());  // the switch sets the blend function only

    // A changed blend function is adjusted to the texture again; the same one is left alone.
    system->setBlendFunc(CCBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    // The pair equals the current one, so nothing is adjusted and the flag stays false.
    EXPECT_FALSE(system->isOpacityModifyRGB());
    // Changing to additive and then back counts as a change, so the premultiplied texture sets
    // opacity to modify RGB.
    system->setBlendFunc(CCBlendFunc{GL_SRC_ALPHA, GL_ONE});
    system->setBlendFunc(CCBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    EXPECT_TRUE(system->isOpacityModifyRGB());
}
