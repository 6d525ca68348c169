#pragma once

#include "engine/base/CCMat4.h"
#include "engine/base/CCObject.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <vector>

namespace engine2d {

// Vertex attribute indices, shared by every program and every vertex layout.
enum : GLuint {
    kVertexAttribPosition = 0,
    kVertexAttribColor = 1,
    kVertexAttribTexCoords = 2,
};

inline constexpr const char* kAttributeNamePosition = "a_position";
inline constexpr const char* kAttributeNameColor = "a_color";
inline constexpr const char* kAttributeNameTexCoord = "a_texCoord";

// Built-in uniforms, in the order of their locations in a program.
enum CCBuiltinUniform {
    kUniformPMatrix,
    kUniformMVMatrix,
    kUniformMVPMatrix,
    kUniformTime,      // (t / 10, t, 2t, 4t), t in seconds of frames drawn
    kUniformSinTime,   // (t / 8, t / 4, t / 2, sin t)
    kUniformCosTime,   // (t / 8, t / 4, t / 2, cos t)
    kUniformRandom01,  // four values in [0, 1), fresh per draw
    kUniformSampler,   // "CC_Texture0", texture unit 0
    kUniformMax,
};

// One linked GLSL ES program. Its stages are compiled after a prologue that sets the default
// float precision and declares the CC_ matrix, time and random uniforms. Uniform setters send a
// value only when it differs from the last value sent to that location.
//
// Set-up order: initWithShaderSources, bindAttribLocation for each attribute, link,
// lookUpBuiltinUniforms.
class CCGLProgram : public CCObject {
public:
    CCGLProgram() = default;
    ~CCGLProgram() override;

    // Either source may be null (that stage is left out). A stage that does not compile ends the
    // process with a message naming the stage and quoting GL's log.
    bool initWithShaderSources(const char* vertexSource, const char* fragmentSource);
    // type: GL_VERTEX_SHADER or GL_FRAGMENT_SHADER. False for a null source.
    bool compileShader(GLuint* shader, GLenum type, const char* source);
    void bindAttribLocation(const char* attributeName, GLuint index);
    // Deletes the stages. Release builds do not read the link status; debug builds end the
    // process with GL's log when linking fails.
    bool link();
    // Finds the built-in uniforms and points "CC_Texture0" at texture unit 0; once, after link.
    void lookUpBuiltinUniforms();
    void use();
    GLuint getProgram() const { return m_uProgram; }

    // Remembers the bytes for the location; true when they differ from the stored ones (or none
    // were stored), that is when the value must be sent. False for a negative location.
    bool cacheUniformValue(GLint location, const void* data, std::size_t bytes);

    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    // Column-major matrices, 16 floats each.
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices,
                                         unsigned int numberOfMatrices);

    // Sends the projection, model-view and their product from the matrix stacks, and the time
    // and random uniforms when the program uses them. Every draw calls it after use.
    void setUniformsForBuiltins();
    // The same with the given matrices in place of the stacks' tops.
    void setUniformsForBuiltins(const CCMat4& projection, const CCMat4& modelView);

    // True when the program sees the model-view matrix only through CC_MVPMatrix and takes no
    // fresh random values per draw, so quads moved on the CPU by their model-view matrix and
    // drawn together under an identity model-view look the same as drawn one by one.
    bool canDrawPreTransformed() const;

private:
    // Last bytes sent to a location; a built-in one has a fixed slot, so the per-draw uniforms
    // are found without a search and stored without allocating.
    struct BuiltinValue {
        std::array<unsigned char, sizeof(CCMat4)> bytes{};
        std::size_t size = 0;  // 0 until a value was sent
    };
    struct UniformValue {
        GLint location;
        std::vector<unsigned char> bytes;
    };
    // True when the bytes differ from the slot's (which then holds them).
    static bool storeValue(BuiltinValue& slot, const void* data, std::size_t bytes);
    void sendMatrix(int uniform, const CCMat4& matrix);

    GLuint m_uProgram = 0;
    GLuint m_uVertShader = 0;  // 0 when absent and after linking
    GLuint m_uFragShader = 0;
    // -1 for a built-in the program does not use, and for all until they are looked up.
    std::array<GLint, kUniformMax> m_uUniforms{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<BuiltinValue, kUniformMax> m_builtinValues;
    std::vector<UniformValue> m_otherValues;  // the program's own uniforms, a handful at most
    // While set, the three built-in matrices in GL are these two and their product, so the
    // same pair again needs neither the product nor a comparison per uniform.
    bool m_bMatricesCurrent = false;
    CCMat4 m_lastProjection{};
    CCMat4 m_lastModelView{};
    bool m_bUsesTime = false;
};

}  // namespace engine2d
