#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {

class CCDictionary;
class CCGLProgram;

// Keys of the built-in programs.
inline constexpr const char* kShaderPositionTextureColor = "ShaderPositionTextureColor";
inline constexpr const char* kShaderPositionTextureColorAlphaTest =
    "ShaderPositionTextureColorAlphaTest";
inline constexpr const char* kShaderPositionColor = "ShaderPositionColor";
inline constexpr const char* kShaderPositionTexture = "ShaderPositionTexture";
inline constexpr const char* kShaderPositionTextureUColor = "ShaderPositionTexture_uColor";
inline constexpr const char* kShaderPositionTextureA8Color = "ShaderPositionTextureA8Color";
inline constexpr const char* kShaderPositionUColor = "ShaderPosition_uColor";
inline constexpr const char* kShaderPositionLengthTextureColor = "ShaderPositionLengthTextureColor";

// The built-in programs by type, in the order they are loaded.
enum CCShaderType {
    kShaderTypePositionTextureColor,
    kShaderTypePositionTextureColorAlphaTest,
    kShaderTypePositionColor,
    kShaderTypePositionTexture,
    kShaderTypePositionTextureUColor,
    kShaderTypePositionTextureA8Color,
    kShaderTypePositionUColor,
    kShaderTypePositionLengthTextureColor,
    kShaderTypeMax,
};

// The process-wide dictionary of the built-in programs, built on first use.
class CCShaderCache : public CCObject {
public:
    CCShaderCache();
    ~CCShaderCache() override;

    static CCShaderCache* sharedShaderCache();
    // Releases the cache and its programs; the next sharedShaderCache builds new ones.
    static void purgeSharedShaderCache();

    bool init();
    void loadDefaultShaders();
    // Compiles, binds the attributes of, links and prepares one built-in program; a type at or
    // above kShaderTypeMax does nothing.
    void loadDefaultShader(CCGLProgram* program, int type);
    // Null for an unknown key. Not retained for the caller.
    CCGLProgram* getProgramForKey(const char* key);

private:
    CCRetained<CCDictionary> m_pPrograms;  // retains the programs
};

}  // namespace engine2d
