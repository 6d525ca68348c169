#include "engine/base/CCConfiguration.h"

#include "engine/base/CCBool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCPrettyPrinter.h"
#include "engine/base/CCString.h"
#include "engine/base/engine2dVersion.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace engine2d {

namespace {

CCConfiguration* g_sharedConfiguration = nullptr;
int g_maxTextureSizeCap = 2048;

const char* glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : nullptr;
}

int glInteger(GLenum name) {
    GLint value = 0;  // an unsupported query writes nothing
    glGetIntegerv(name, &value);
    return value;
}

// The multisample limit is an extension on ES 2.0; without it the query fails and counts as 0.
int glMaxSamples() {
    const int value = glInteger(GL_MAX_SAMPLES_EXT);
    return glGetError() == GL_NO_ERROR ? value : 0;
}

bool hasExtension(const char* extensions, const char* name) {
    return extensions && std::strstr(extensions, name) != nullptr;
}

}  // namespace

CCConfiguration* CCConfiguration::sharedConfiguration() {
    if (!g_sharedConfiguration) {
        g_sharedConfiguration = new CCConfiguration();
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

CCConfiguration::~CCConfiguration() {
    if (m_pValueDict) m_pValueDict->release();
}

bool CCConfiguration::init() {
    m_pValueDict = new CCDictionary();
    m_pValueDict->setObject(CCString::create(engine2dVersion()), "engine2d.version");
    m_pValueDict->setObject(CCBool::create(false), "engine2d.compiled_with_profiler");
    m_pValueDict->setObject(CCBool::create(true), "engine2d.compiled_with_gl_state_cache");
    return true;
}

void CCConfiguration::gatherGPUInfo() {
    auto storeText = [this](const char* key, const char* text) {
        m_pValueDict->setObject(CCString::create(text ? text : ""), key);
    };
    auto storeInt = [this](const char* key, int value) { m_pValueDict->setObject(CCInteger::create(value), key); };
    auto storeBool = [this](const char* key, bool value) { m_pValueDict->setObject(CCBool::create(value), key); };

    storeText("gl.vendor", glText(GL_VENDOR));
    storeText("gl.renderer", glText(GL_RENDERER));
    storeText("gl.version", glText(GL_VERSION));
    m_pGlExtensions = glText(GL_EXTENSIONS);

    m_nMaxTextureSize = std::min(glInteger(GL_MAX_TEXTURE_SIZE), g_maxTextureSizeCap);
    storeInt("gl.max_texture_size", m_nMaxTextureSize);
    m_nMaxTextureUnits = glInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    storeInt("gl.max_texture_units", m_nMaxTextureUnits);
    m_nMaxSamplesAllowed = glMaxSamples();
    storeInt("gl.max_samples_allowed", m_nMaxSamplesAllowed);

    m_bSupportsPVRTC = hasExtension(m_pGlExtensions, "GL_IMG_texture_compression_pvrtc");
    storeBool("gl.supports_PVRTC", m_bSupportsPVRTC);
    m_bSupportsNPOT = true;
    storeBool("gl.supports_NPOT", m_bSupportsNPOT);
    m_bSupportsBGRA8888 = hasExtension(m_pGlExtensions, "GL_IMG_texture_format_BGRA888");
    storeBool("gl.supports_BGRA8888", m_bSupportsBGRA8888);
    m_bSupportsDiscardFramebuffer = hasExtension(m_pGlExtensions, "GL_EXT_discard_framebuffer");
    storeBool("gl.supports_discard_framebuffer", m_bSupportsDiscardFramebuffer);
    m_bSupportsShareableVAO = hasExtension(m_pGlExtensions, "vertex_array_object");
    storeBool("gl.supports_vertex_array_object", m_bSupportsShareableVAO);
}

void CCConfiguration::dumpInfo() const {
    // Rendered but not printed: this build logs no engine diagnostics.
    CCPrettyPrinter printer(0);
    m_pValueDict->acceptVisitor(printer);
}

const char* CCConfiguration::getCString(std::string_view key, const char* defaultValue) const {
    if (const auto* string = dynamic_cast<const CCString*>(m_pValueDict->objectForKey(key))) {
        return string->getCString();
    }
    return defaultValue;
}

bool CCConfiguration::getBool(std::string_view key, bool defaultValue) const {
    CCObject* value = m_pValueDict->objectForKey(key);
    if (const auto* box = dynamic_cast<const CCBool*>(value)) return box->getValue();
    if (const auto* string = dynamic_cast<const CCString*>(value)) return string->boolValue();
    return defaultValue;
}

double CCConfiguration::getNumber(std::string_view key, double defaultValue) const {
    CCObject* value = m_pValueDict->objectForKey(key);
    if (const auto* box = dynamic_cast<const CCDouble*>(value)) return box->getValue();
    if (const auto* box = dynamic_cast<const CCInteger*>(value)) return box->getValue();
    if (const auto* string = dynamic_cast<const CCString*>(value)) return string->doubleValue();
    return defaultValue;
}

}  // namespace engine2d
