/*
 * Builds the built-in GL programs from a table indexed by CCShaderType and keeps them in a
 * dictionary under their key strings. sharedShaderCache creates the one cache lazily, and init
 * loads every table entry at once, so each key resolves after the first call.
 * purgeSharedShaderCache releases the cache and clears the pointer, and the next call rebuilds
 * everything. Loading one program runs in a fixed order: compile, bind attribute locations, link,
 * then look up the uniforms.
 */
#include "engine/graphics/CCShaderCache.h"

#include "engine/base/CCDictionary.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/ccShaders.h"

#include <array>
#include <utility>

namespace engine2d {
namespace {

// Pairs a shader attribute name with the fixed location that the quad drawing code points its
// vertex data at.
struct Attribute {
    const char* name;
    GLuint index;
};

struct BuiltinProgram {
    const char* key;
    const char* vertexSource;
    const char* fragmentSource;
    std::array<Attribute, 3> attributes;  // bound in this order; name null ends the list
};

constexpr Attribute kPosition{kAttributeNamePosition, kVertexAttribPosition};
constexpr Attribute kColor{kAttributeNameColor, kVertexAttribColor};
constexpr Attribute kTexCoord{kAttributeNameTexCoord, kVertexAttribTexCoords};
// Pads attribute lists shorter than three. The loop in loadDefaultShader stops at its null name,
// so any entry after it is never bound.
constexpr Attribute kEnd{nullptr, 0};

// By CCShaderType.
const std::array<BuiltinProgram, kShaderTypeMax> kBuiltinPrograms = {{
    {kShaderPositionTextureColor, ccPositionTextureColorVert, ccPositionTextureColorFrag,
     {kPosition, kColor, kTexCoord}},
    {kShaderPositionTextureColorAlphaTest, ccPositionTextureColorVert,
     ccPositionTextureColorAlphaTestFrag, {kPosition, kColor, kTexCoord}},
    {kShaderPositionColor, ccPositionColorVert, ccPositionColorFrag, {kPosition, kColor, kEnd}},
    {kShaderPositionTexture, ccPositionTextureVert, ccPositionTextureFrag,
     {kPosition, kTexCoord, kEnd}},
    {kShaderPositionTextureUColor, ccPositionTextureVert, ccPositionTextureUColorFrag,
     {kPosition, kTexCoord, kEnd}},
    {kShaderPositionTextureA8Color, ccPositionTextureColorVert, ccPositionTextureA8ColorFrag,
     {kPosition, kColor, kTexCoord}},
    {kShaderPositionUColor, ccPositionUColorVert, ccPositionUColorFrag, {kPosition, kEnd, kEnd}},
    {kShaderPositionLengthTextureColor, ccPositionLengthTextureColorVert,
     ccPositionLengthTextureColorFrag, {kPosition, kTexCoord, kColor}},
}};

// Null before first use and after a purge.
CCShaderCache* sharedCache = nullptr;

}  // namespace

CCShaderCache::CCShaderCache() = default;

CCShaderCache::~CCShaderCache() = default;

CCShaderCache* CCShaderCache::sharedShaderCache() {
    if (!sharedCache) {
        sharedCache = new CCShaderCache();
        sharedCache->init();
    }
    return sharedCache;
}

void CCShaderCache::purgeSharedShaderCache() {
    // The pointer is cleared before release, so a second purge in a row does nothing.
    if (CCShaderCache* cache = std::exchange(sharedCache, nullptr)) cache->release();
}

bool CCShaderCache::init() {
    m_pPrograms.adopt(new CCDictionary());
    loadDefaultShaders();
    return true;
}

void CCShaderCache::loadDefaultShaders() {
    // type is both the table index and the CCShaderType value, so the table order must follow the
    // enum.
    for (int type = 0; type < kShaderTypeMax; ++type) {
        auto* program = new CCGLProgram();
        loadDefaultShader(program, type);
        m_pPrograms->setObject(program, kBuiltinPrograms[type].key);
        // The dictionary keeps its own reference, so dropping the one from new leaves the
        // dictionary holding the program.
        program->release();
    }
}

void CCShaderCache::loadDefaultShader(CCGLProgram* program, int type) {
    if (type < 0 || type >= kShaderTypeMax) return;
    const BuiltinProgram& builtin = kBuiltinPrograms[type];
    program->initWithShaderSources(builtin.vertexSource, builtin.fragmentSource);
    for (const Attribute& attribute : builtin.attributes) {
        if (!attribute.name) break;
        // Attribute locations take effect at link time, so they are bound before link.
        program->bindAttribLocation(attribute.name, attribute.index);
    }
    program->link();
    // Uniform locations exist only in a linked program, so this comes after link.
    program->lookUpBuiltinUniforms();
}

CCGLProgram* CCShaderCache::getProgramForKey(const char* key) {
    // A null key returns null without reaching the dictionary.
    if (!key) return nullptr;
    return static_cast<CCGLProgram*>(m_pPrograms->objectForKey(key));
}

}  // namespace engine2d
