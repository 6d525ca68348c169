/*
 * Tests the configuration singleton that holds engine keys and GPU values, the time-of-day wrapper
 * with a replaceable source, and the script-support entries. GPU values stay zero and the gl keys
 * stay absent until gatherGPUInfo runs. That call reads them through an installable query, either
 * from a real GL context or from a fake driver, and limits the max texture size by a process-wide
 * cap. The fixture purges the singleton around each test and sets the cap back to 2048, because
 * both outlive a single test.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCScriptSupport.h"
#include "engine/base/CCTime.h"
#include "engine/base/engine2dVersion.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>
#include <sys/time.h>

#include <algorithm>
#include <string>

using namespace engine2d;

namespace {

// Each test starts from a fresh configuration singleton.
class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCPoolManager::sharedPoolManager()->push();
        // Purging first throws away any configuration left by another test, so sharedConfiguration
        // builds a fresh one.
        CCConfiguration::purgeConfiguration();
        config = CCConfiguration::sharedConfiguration();
    }
    void TearDown() override {
        CCConfiguration::purgeConfiguration();
        // The cap is set through a static call, so it is restored here for the tests that follow.
        CCConfiguration::setMaxTextureSizeCap(2048);
        CCPoolManager::purgePoolManager();
    }

    static int glInteger(GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    // glGetString returns unsigned bytes, which the cast turns into text for a std::string; a GL
    // context must be current.
    static std::string glText(GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); }

    CCConfiguration* config = nullptr;
};

}  // namespace

TEST_F(ConfigurationTest, BeforeGatheringTheGpuValuesAreZeroAndGlKeysAnswerDefaults) {
    EXPECT_EQ(config->getMaxTextureSize(), 0);
    EXPECT_FALSE(config->supportsPVRTC());
    EXPECT_FALSE(config->supportsNPOT());
    // Keys under gl. are absent before gathering, so lookups answer the supplied default.
    EXPECT_STREQ(config->getCString("gl.vendor", "none"), "none");
    EXPECT_EQ(config->getNumber("gl.max_texture_size", 7.0), 7.0);
}

TEST_F(ConfigurationTest, EngineKeysHoldTheVersionAndBuildFlags) {
    EXPECT_STREQ(engine2dVersion(), "2.1.4h");
    EXPECT_STREQ(config->getCString("engine2d.version"), "2.1.4h");
    EXPECT_FALSE(config->getBool("engine2d.compiled_with_profiler", true));
    EXPECT_TRUE(config->getBool("engine2d.compiled_with_gl_state_cache", false));
}

TEST_F(ConfigurationTest, TypedLookupsConvertStringsAndFallBackToDefaults) {
    EXPECT_TRUE(config->getBool("engine2d.version", false));  // neither "", "0" nor "false"
    // The number lookup reads the leading numeric part of the stored string, so the version text
    // yields 2.1.
    EXPECT_DOUBLE_EQ(config->getNumber("engine2d.version"), 2.1);
    EXPECT_EQ(config->getNumber("engine2d.fps", 60.0), 60.0);  // never stored
    EXPECT_STREQ(config->getCString("engine2d.gl.projection", "3d"), "3d");
    // A stored boolean has no string or number form, so both typed lookups fall back to the
    // default.
    EXPECT_STREQ(config->getCString("engine2d.compiled_with_profiler", "default"), "default");
    EXPECT_EQ(config->getNumber("engine2d.compiled_with_profiler", 3.0), 3.0);
}

TEST_F(ConfigurationTest, GatheringReadsTheRealGlContext) {
    // Called for its effect of making a GL context available before any gl call below.
    testsupport::GLTestContext::shared();
    config->gatherGPUInfo();

    EXPECT_EQ(config->getCString("gl.vendor"), glText(GL_VENDOR));
    EXPECT_EQ(config->getCString("gl.renderer"), glText(GL_RENDERER));
    EXPECT_EQ(config->getCString("gl.version"), glText(GL_VERSION));

    // The expected size is the driver's maximum limited by the default cap of 2048.
    const int maxTextureSize = std::min(glInteger(GL_MAX_TEXTURE_SIZE), 2048);
    EXPECT_GT(maxTextureSize, 0);
    EXPECT_EQ(config->getMaxTextureSize(), maxTextureSize);
    EXPECT_EQ(config->getNumber("gl.max_texture_size"), maxTextureSize);
    EXPECT_EQ(config->getMaxTextureUnits(), glInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS));
    EXPECT_EQ(config->getNumber("gl.max_texture_units"), config->getMaxTextureUnits());
    // The -1 default would only show if the key were missing; equality with the field shows it was
    // stored too.
    EXPECT_EQ(config->getNumber("gl.max_samples_allowed", -1.0), config->getMaxSamplesAllowed());
    // Gathering must leave no GL error behind.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ConfigurationTest, CapabilityFlagsFollowTheExtensionsText) {
    testsupport::GLTestContext::shared();
    config->gatherGPUInfo();
    const std::string extensions = glText(GL_EXTENSIONS);
    // A plain substring search; the vertex-array entry below lists only the suffix, so a name with
    // any prefix matches.
    auto has = [&](const char* name) { return extensions.find(name) != std::string::npos; };

    EXPECT_TRUE(config->supportsNPOT());
    EXPECT_TRUE(config->getBool("gl.supports_NPOT"));
    const struct {
        const char* key;
        const char* extension;
        bool field;
    } cases[] = {
        {"gl.supports_PVRTC", "GL_IMG_texture_compression_pvrtc", config->supportsPVRTC()},
        {"gl.supports_BGRA8888", "GL_IMG_texture_format_BGRA888", config->supportsBGRA8888()},
        {"gl.supports_discard_framebuffer", "GL_EXT_discard_framebuffer", config->supportsDiscardFramebuffer()},
        {"gl.supports_vertex_array_object", "vertex_array_object", config->supportsShareableVAO()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.field, has(c.extension)) << c.key;
        // The default passed is the opposite of the field, so a missing key fails the check
        // instead of passing by accident.
        EXPECT_EQ(config->getBool(c.key, !c.field), c.field) << c.key;
    }
    // Mesa: no PVRTC, but vertex-array objects through OES.
    EXPECT_FALSE(config->supportsPVRTC());
    EXPECT_TRUE(config->supportsShareableVAO());
}

TEST_F(ConfigurationTest, MaxTextureSizeIsCappedBySetting) {
    testsupport::GLTestContext::shared();
    const int glMax = glInteger(GL_MAX_TEXTURE_SIZE);

    // A cap below the driver's limit wins.
    CCConfiguration::setMaxTextureSizeCap(64);
    config->gatherGPUInfo();
    EXPECT_EQ(config->getMaxTextureSize(), 64);
    EXPECT_EQ(config->getNumber("gl.max_texture_size"), 64.0);

    // A cap above the driver's limit leaves the driver's value in place.
    CCConfiguration::setMaxTextureSizeCap(glMax * 2);
    config->gatherGPUInfo();
    EXPECT_EQ(config->getMaxTextureSize(), glMax);
    EXPECT_EQ(config->getNumber("gl.max_texture_size"), glMax);
}

TEST(Time, NullRecordReturnsZeroAndWritesNothing) {
    // A null record makes the call return 0 without writing anything.
    EXPECT_EQ(CCTime::getTimeOfDay(nullptr, nullptr), 0);
}

TEST(Time, ReadsThePlatformTimeOfDay) {
    timeval before{};
    gettimeofday(&before, nullptr);
    // The fields start at -1, so a call that wrote nothing would fail the range checks.
    cc_timeval now{-1, -1};
    EXPECT_EQ(CCTime::getTimeOfDay(&now, nullptr), 0);
    // The seconds field is 32-bit, so the platform value is cast before comparing.
    EXPECT_GE(now.tv_sec, static_cast<std::int32_t>(before.tv_sec));
    EXPECT_GE(now.tv_usec, 0);
    EXPECT_LT(now.tv_usec, 1000000);
}

TEST(Time, ReplacedSourceGivesExactTimesUntilRestored) {
    // The installed source fills the record itself, so the reading is exactly the given pair.
    CCTime::setSource([](cc_timeval& now) { now = {12, 345}; });
    cc_timeval now{};
    CCTime::getTimeOfDay(&now, nullptr);
    EXPECT_EQ(now.tv_sec, 12);
    EXPECT_EQ(now.tv_usec, 345);

    // Passing null restores the platform clock, whose seconds are far beyond 12.
    CCTime::setSource(nullptr);
    CCTime::getTimeOfDay(&now, nullptr);
    EXPECT_GT(now.tv_sec, 12);
}

TEST(ScriptSupport, NoScriptEngineExists) {
    EXPECT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
    // sharedManager answers the same instance on each call.
    EXPECT_EQ(CCScriptEngineManager::sharedManager(), CCScriptEngineManager::sharedManager());
}

TEST(ScriptSupport, TouchEntriesKeepTheirSettingsAndTakeTheNextEntryId) {
    // There is no fixture here, so the test pushes and purges its own pool to collect the
    // autoreleased entries.
    CCPoolManager::sharedPoolManager()->push();
    CCTouchScriptHandlerEntry* first = CCTouchScriptHandlerEntry::create(4, true, -2, false);
    CCTouchScriptHandlerEntry* second = CCTouchScriptHandlerEntry::create(5, false, 3, true);
    EXPECT_EQ(first->getHandler(), 4);
    EXPECT_TRUE(first->isMultiTouches());
    EXPECT_EQ(first->getPriority(), -2);
    EXPECT_FALSE(first->getSwallowsTouches());
    EXPECT_TRUE(second->getSwallowsTouches());
    // Entry ids are handed out in creation order, so consecutive creates differ by one.
    EXPECT_EQ(second->getEntryId(), first->getEntryId() + 1);
    // create autoreleases each entry exactly once.
    EXPECT_EQ(first->autoreleaseCount(), 1u);
    CCPoolManager::purgePoolManager();
}

namespace {

// A fake driver answer: its extensions name the OES vertex-array and discard-framebuffer
// extensions but no BGRA one, and its max texture size of 4096 is above the default cap.
CCConfiguration::GPUInfo smallDriver() {
    CCConfiguration::GPUInfo info;
    info.vendor = "Vendor";
    info.renderer = "Renderer";
    info.version = "OpenGL ES 2.0";
    info.extensions = "GL_OES_vertex_array_object GL_EXT_discard_framebuffer";
    info.maxTextureSize = 4096;
    info.maxTextureUnits = 8;
    info.maxSamples = 4;
    return info;
}

}  // namespace

TEST_F(ConfigurationTest, GatheringAsksTheInstalledQuery) {
    // setGPUQuery returns the previous query, which is put back right after gathering so the fake
    // driver does not carry over into later tests.
    const CCConfiguration::GPUQuery saved = CCConfiguration::setGPUQuery(&smallDriver);
    config->gatherGPUInfo();
    CCConfiguration::setGPUQuery(saved);

    EXPECT_STREQ(config->getCString("gl.vendor"), "Vendor");
    EXPECT_STREQ(config->getCString("gl.version"), "OpenGL ES 2.0");
    EXPECT_EQ(config->getMaxTextureSize(), 2048);  // the cap
    EXPECT_EQ(config->getMaxTextureUnits(), 8);
    EXPECT_EQ(config->getMaxSamplesAllowed(), 4);
    EXPECT_TRUE(config->supportsShareableVAO());
    EXPECT_TRUE(config->supportsDiscardFramebuffer());
    EXPECT_FALSE(config->supportsBGRA8888());
}

TEST_F(ConfigurationTest, WithoutAQueryTheGpuValuesStayEmpty) {
    // With no query installed, gathering leaves the GPU fields at zero and stores empty strings
    // for the gl text keys; the answer "" rather than "none" shows the key exists.
    const CCConfiguration::GPUQuery saved = CCConfiguration::setGPUQuery(nullptr);
    config->gatherGPUInfo();
    CCConfiguration::setGPUQuery(saved);

    EXPECT_EQ(config->getMaxTextureSize(), 0);
    EXPECT_STREQ(config->getCString("gl.vendor", "none"), "");
    EXPECT_FALSE(config->supportsShareableVAO());
}
