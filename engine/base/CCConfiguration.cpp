/*
 * Keeps engine and GPU facts in one lazily created configuration object, backed by a dictionary of
 * boxed values. init records build facts. gatherGPUInfo, a separate call, asks the installed GPU
 * query for GL capabilities, caps the texture size and tests the extension string. It stores each
 * result both in a member and under a dictionary key. The typed getters read those keys back and
 * convert between boxed kinds where they can.
 */
#include "engine/base/CCConfiguration.h"

#include "engine/base/CCBool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCPrettyPrinter.h"
#include "engine/base/CCString.h"
#include "engine/base/engine2dVersion.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>

namespace engine2d {

namespace {

CCConfiguration* g_sharedConfiguration = nullptr;
// Read only inside gatherGPUInfo, so a new cap affects the next gather, not values already stored.
int g_maxTextureSizeCap = 2048;

// Atomic so the query can be swapped from any thread; setGPUQuery hands back the previous query.
std::atomic<CCConfiguration::GPUQuery> g_gpuQuery{nullptr};

CCConfiguration::GPUInfo queryGPU() {
    if (const CCConfiguration::GPUQuery query = g_gpuQuery.load()) return query();
    ccLog(LogLevel::Error, "configuration",
          "cannot read the GL capabilities: no query is installed");
    return {};
}

bool hasExtension(const char* extensions, const char* name) {
    // A null extension list contains nothing; otherwise any occurrence of name anywhere in the
    // text counts as a match.
    return extensions && std::strstr(extensions, name) != nullptr;
}

}  // namespace

CCConfiguration* CCConfiguration::sharedConfiguration() {
    if (!g_sharedConfiguration) {
        g_sharedConfiguration = new CCConfiguration();
        // init runs only on this first creation, so the dictionary holds the build facts from the
        // start; GPU keys appear only after gatherGPUInfo.
        g_sharedConfiguration->init();
    }
    return g_sharedConfiguration;
}

void CCConfiguration::purgeConfiguration() {
    if (g_sharedConfiguration) g_sharedConfiguration->release();
    g_sharedConfiguration = nullptr;
}

void CCConfiguration::setMaxTextureSizeCap(int pixels) {
    assert(pixels > 0 && "CCConfiguration::setMaxTextureSizeCap: the cap must be positive");
    g_maxTextureSizeCap = pixels;
}

int CCConfiguration::getMaxTextureSizeCap() { return g_maxTextureSizeCap; }

CCConfiguration::GPUQuery CCConfiguration::setGPUQuery(GPUQuery query) {
    return g_gpuQuery.exchange(query);
}

CCConfiguration::~CCConfiguration() = default;

bool CCConfiguration::init() {
    m_pValueDict.adopt(new CCDictionary());
    m_pValueDict->setObject(CCString::create(engine2dVersion()), "engine2d.version");
    m_pValueDict->setObject(CCBool::create(false), "engine2d.compiled_with_profiler");
    m_pValueDict->setObject(CCBool::create(true), "engine2d.compiled_with_gl_state_cache");
    return true;
}

void CCConfiguration::gatherGPUInfo() {
    auto storeText = [this](const char* key, const char* text) {
        // Null GL strings are stored as empty strings, so these keys always exist and getCString
        // never falls back to its default for them.
        m_pValueDict->setObject(CCString::create(text ? text : ""), key);
    };
    auto storeInt = [this](const char* key, int value) { m_pValueDict->setObject(CCInteger::create(value), key); };
    auto storeBool = [this](const char* key, bool value) { m_pValueDict->setObject(CCBool::create(value), key); };

    const GPUInfo gpu = queryGPU();
    storeText("gl.vendor", gpu.vendor);
    storeText("gl.renderer", gpu.renderer);
    storeText("gl.version", gpu.version);
    m_pGlExtensions = gpu.extensions;

    // The driver's limit is lowered to the cap: a GPU reporting 8192 under the default cap of 2048
    // stores 2048.
    m_nMaxTextureSize = std::min(gpu.maxTextureSize, g_maxTextureSizeCap);
    storeInt("gl.max_texture_size", m_nMaxTextureSize);
    m_nMaxTextureUnits = gpu.maxTextureUnits;
    storeInt("gl.max_texture_units", m_nMaxTextureUnits);
    m_nMaxSamplesAllowed = gpu.maxSamples;
    storeInt("gl.max_samples_allowed", m_nMaxSamplesAllowed);

    m_bSupportsPVRTC = hasExtension(m_pGlExtensions, "GL_IMG_texture_compression_pvrtc");
    storeBool("gl.supports_PVRTC", m_bSupportsPVRTC);
    // NPOT is recorded as supported without consulting the extensions.
    m_bSupportsNPOT = true;
    storeBool("gl.supports_NPOT", m_bSupportsNPOT);
    m_bSupportsBGRA8888 = hasExtension(m_pGlExtensions, "GL_IMG_texture_format_BGRA888");
    storeBool("gl.supports_BGRA8888", m_bSupportsBGRA8888);
    m_bSupportsDiscardFramebuffer = hasExtension(m_pGlExtensions, "GL_EXT_discard_framebuffer");
    storeBool("gl.supports_discard_framebuffer", m_bSupportsDiscardFramebuffer);
    // The search is for the bare text vertex_array_object, so any extension whose name contains it
    // counts.
    m_bSupportsShareableVAO = hasExtension(m_pGlExtensions, "vertex_array_object");
    storeBool("gl.supports_vertex_array_object", m_bSupportsShareableVAO);
}

void CCConfiguration::dumpInfo() const {
    // Rendered but not printed: this build logs no engine diagnostics.
    CCPrettyPrinter printer(0);
    m_pValueDict->acceptVisitor(printer);
}

const char* CCConfiguration::getCString(std::string_view key, const char* defaultValue) const {
    // Only a CCString value is returned; a missing key, or a value of any other kind, gives the
    // default. The pointer belongs to the stored string.
    if (const auto* string = dynamic_cast<const CCString*>(m_pValueDict->objectForKey(key))) {
        return string->getCString();
    }
    return defaultValue;
}

bool CCConfiguration::getBool(std::string_view key, bool defaultValue) const {
    CCObject* value = m_pValueDict->objectForKey(key);
    if (const auto* box = dynamic_cast<const CCBool*>(value)) return box->getValue();
    // Strings are converted with boolValue, so a value stored as text still reads as a bool.
    if (const auto* string = dynamic_cast<const CCString*>(value)) return string->boolValue();
    return defaultValue;
}

double CCConfiguration::getNumber(std::string_view key, double defaultValue) const {
    CCObject* value = m_pValueDict->objectForKey(key);
    if (const auto* box = dynamic_cast<const CCDouble*>(value)) return box->getValue();
    // Doubles are tried first, then integers widened to double, then strings; anything else gives
    // the default.
    if (const auto* box = dynamic_cast<const CCInteger*>(value)) return box->getValue();
    if (const auto* string = dynamic_cast<const CCString*>(value)) return string->doubleValue();
    return defaultValue;
}

}  // namespace engine2d
