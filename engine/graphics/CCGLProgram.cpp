/*
 * Compiles and links GLSL ES programs, prefixing each stage with a precision line and a block
 * declaring the engine's built-in uniforms, and caches uniform values so GL is called only when a
 * value changes. BWSprite shows the order a program needs: initWithShaderSources,
 * bindAttribLocation, link, then lookUpBuiltinUniforms, which finds the built-in locations, makes
 * the program current and sets its sampler. A compile failure aborts with a numbered listing.
 * setUniformsForBuiltins sends the projection, model-view and their product only when that pair
 * changes, then time and random values for programs that declare them.
 */
#include "engine/graphics/CCGLProgram.h"

#include "engine/base/CCLog.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCDirector.h"
#include "engine/graphics/ccGLStateCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace engine2d {
namespace {

#ifdef NDEBUG
constexpr bool kCheckLinkStatus = false;
#else
constexpr bool kCheckLinkStatus = true;
#endif

constexpr const char* kVertexPrecision = "precision highp float;\n";
constexpr const char* kFragmentPrecision = "precision mediump float;\n";
// Prepended to every stage, so stage sources use these uniforms without declaring them;
// CC_Texture0, though looked up, is not declared here.
constexpr const char* kBuiltinUniformBlock =
    "uniform mat4 CC_PMatrix;\n"
    "uniform mat4 CC_MVMatrix;\n"
    "uniform mat4 CC_MVPMatrix;\n"
    "uniform vec4 CC_Time;\n"
    "uniform vec4 CC_SinTime;\n"
    "uniform vec4 CC_CosTime;\n"
    "uniform vec4 CC_Random01;\n"
    "//CC INCLUDES END\n"
    "\n";

// Counts '\n' only, at compile time: the block below has nine, so with the precision line the
// prologue is 10 lines and a stage's first line is numbered 11 in GL's log.
constexpr int countLines(std::string_view text) {
    int lines = 0;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}
// GL's log numbers lines from the precision line, across all three strings.
constexpr int kPrologueLines = 1 + countLines(kBuiltinUniformBlock);

// Indexed by the kUniform values, so the order must match them; lookUpBuiltinUniforms queries each
// name in turn.
constexpr std::array<const char*, kUniformMax> kBuiltinUniformNames = {
    "CC_PMatrix", "CC_MVMatrix", "CC_MVPMatrix", "CC_Time",
    "CC_SinTime", "CC_CosTime", "CC_Random01",  "CC_Texture0",
};

std::string shaderInfoLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's reported length counts the terminating NUL, so the buffer holds the text plus that NUL.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();  // drops the terminating NUL that GL wrote into the string
}

std::string programInfoLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
    return log.c_str();
}

// The first line of a stage source, when it is a comment, names the stage.
std::string stageName(std::string_view source) {
    const std::string_view firstLine = source.substr(0, source.find('\n'));
    // For BWSprite's fragment stage, "// grey-scale sprite fragment stage" gives "grey-scale
    // sprite fragment stage"; a first line of only slashes and spaces gives "unnamed".
    if (firstLine.substr(0, 2) != "//") return "unnamed";
    const auto start = firstLine.find_first_not_of(" /");
    return std::string(start == std::string_view::npos ? "unnamed" : firstLine.substr(start));
}

// Only fixed sources are compiled, so a failure is a defect of the build: stop with what a
// developer needs to find it, numbered as GL's log numbers the lines.
[[noreturn]] void failCompile(GLenum type, const char* source, const std::string& log) {
    std::string listing;
    // Starts after the prologue lines, so listing numbers line up with those in GL's log.
    int line = kPrologueLines + 1;
    std::string_view rest(source);
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        char number[16];
        std::snprintf(number, sizeof number, "%4d  ", line++);
        listing.append(number).append(rest.substr(0, end)).append("\n");
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    ccLog(LogLevel::Error, "shader", "cannot compile the %s stage \"%s\":\n%s\n%s",
          type == GL_VERTEX_SHADER ? "vertex" : "fragment", stageName(source).c_str(), log.c_str(),
          listing.c_str());
    // Aborts rather than returning, so callers of compileShader never see a failed compile.
    std::abort();
}

[[noreturn]] void failLink(const std::string& log) {
    ccLog(LogLevel::Error, "shader", "cannot link a program:\n%s", log.c_str());
    std::abort();
}

// rand() x 2^-31 (glibc's rand() is below 2^31), kept below 1 where float rounding would
// reach it.
float random01() {
    constexpr double kScale = 1.0 / 2147483648.0;
    constexpr float kBelowOne = 0.99999994f;  // the largest float below 1
    // rand() of 2147483647 gives 0.9999999995 in double, which rounds to 1.0f and is clamped.
    return std::min(static_cast<float>(std::rand() * kScale), kBelowOne);
}

}  // namespace

CCGLProgram::~CCGLProgram() {
    if (m_uProgram != 0) ccGLDeleteProgram(m_uProgram);
}

bool CCGLProgram::initWithShaderSources(const char* vertexSource, const char* fragmentSource) {
    m_uProgram = glCreateProgram();
    m_uVertShader = 0;
    m_uFragShader = 0;
    // A null source leaves that stage without a shader; compileShader aborts on a failed compile,
    // so init always returns true.
    if (vertexSource) compileShader(&m_uVertShader, GL_VERTEX_SHADER, vertexSource);
    if (fragmentSource) compileShader(&m_uFragShader, GL_FRAGMENT_SHADER, fragmentSource);
    if (m_uVertShader != 0) glAttachShader(m_uProgram, m_uVertShader);
    if (m_uFragShader != 0) glAttachShader(m_uProgram, m_uFragShader);
    // Cached uniform values belong to any earlier program, so they are cleared.
    m_builtinValues = {};
    m_otherValues.clear();
    m_bMatricesCurrent = false;
    return true;
}

bool CCGLProgram::compileShader(GLuint* shader, GLenum type, const char* source) {
    if (!source) return false;
    // GL concatenates the three strings: precision line, built-in block, then the stage source.
    const char* strings[] = {
        type == GL_VERTEX_SHADER ? kVertexPrecision : kFragmentPrecision,
        kBuiltinUniformBlock,
        source,
    };
    *shader = glCreateShader(type);
    glShaderSource(*shader, 3, strings, nullptr);
    glCompileShader(*shader);
    GLint status = GL_FALSE;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) failCompile(type, source, shaderInfoLog(*shader));
    return true;
}

void CCGLProgram::bindAttribLocation(const char* attributeName, GLuint index) {
    // Takes effect only at the next link, so it must precede link().
    glBindAttribLocation(m_uProgram, index, attributeName);
}

bool CCGLProgram::link() {
    glLinkProgram(m_uProgram);
    // Shaders still attached are only flagged for deletion and freed with the program; zeroing the
    // handles keeps a second link from deleting them again.
    if (m_uVertShader != 0) glDeleteShader(m_uVertShader);
    if (m_uFragShader != 0) glDeleteShader(m_uFragShader);
    m_uVertShader = 0;
    m_uFragShader = 0;
    if (kCheckLinkStatus) {
        GLint status = GL_FALSE;
        glGetProgramiv(m_uProgram, GL_LINK_STATUS, &status);
        if (status != GL_TRUE) failLink(programInfoLog(m_uProgram));
    }
    return true;
}

void CCGLProgram::lookUpBuiltinUniforms() {
    for (int i = 0; i < kUniformMax; ++i) {
        // glGetUniformLocation gives -1 for a name the linked program does not use, and -1 marks
        // that built-in as absent throughout the class.
        m_uUniforms[i] = glGetUniformLocation(m_uProgram, kBuiltinUniformNames[i]);
    }
    m_bUsesTime = m_uUniforms[kUniformTime] != -1 || m_uUniforms[kUniformSinTime] != -1 ||
                  m_uUniforms[kUniformCosTime] != -1;
    m_builtinValues = {};
    // Locations may have changed, so every cached value is forgotten and the next
    // setUniformsForBuiltins resends the matrices.
    m_bMatricesCurrent = false;
    // Uniform writes go to the current program, so use comes first; the sampler is then pointed at
    // texture unit 0.
    use();
    setUniformLocationWith1i(m_uUniforms[kUniformSampler], 0);
}

void CCGLProgram::use() { ccGLUseProgram(m_uProgram); }

bool CCGLProgram::canDrawPreTransformed() const {
    return m_uUniforms[kUniformMVMatrix] == -1 && m_uUniforms[kUniformRandom01] == -1;
}

bool CCGLProgram::storeValue(BuiltinValue& slot, const void* data, std::size_t bytes) {
    // Returns false only when both size and bytes equal the stored value, which lets callers skip
    // the GL call.
    if (slot.size == bytes && std::memcmp(slot.bytes.data(), data, bytes) == 0) return false;
    std::memcpy(slot.bytes.data(), data, bytes);
    slot.size = bytes;
    return true;
}

bool CCGLProgram::cacheUniformValue(GLint location, const void* data, std::size_t bytes) {
    if (location < 0) return false;
    for (int uniform = 0; uniform < kUniformMax; ++uniform) {
        if (m_uUniforms[uniform] != location) continue;
        // Indices up to kUniformMVPMatrix are the three matrices; setting one directly makes the
        // remembered pair stale, so the next setUniformsForBuiltins resends them.
        if (uniform <= kUniformMVPMatrix) m_bMatricesCurrent = false;  // set from outside
        BuiltinValue& slot = m_builtinValues[uniform];
        if (bytes > slot.bytes.size()) {
            // More than a built-in holds: not cached, always sent.
            slot.size = 0;
            return true;
        }
        return storeValue(slot, data, bytes);
    }

    const auto* begin = static_cast<const unsigned char*>(data);
    // Other uniforms are kept in a list searched linearly by location; the first value for a
    // location is always sent.
    const auto found = std::find_if(m_otherValues.begin(), m_otherValues.end(),
                                    [location](const UniformValue& value) { return value.location == location; });
    if (found == m_otherValues.end()) {
        m_otherValues.push_back({location, std::vector<unsigned char>(begin, begin + bytes)});
        return true;
    }
    if (found->bytes.size() == bytes && std::memcmp(found->bytes.data(), begin, bytes) == 0) return false;
    found->bytes.assign(begin, begin + bytes);
    return true;
}

void CCGLProgram::setUniformLocationWith1i(GLint location, GLint i1) {
    if (cacheUniformValue(location, &i1, sizeof(i1))) glUniform1i(location, i1);
}

void CCGLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3,
                                           GLfloat f4) {
    const GLfloat floats[4] = {f1, f2, f3, f4};
    if (cacheUniformValue(location, floats, sizeof(floats))) {
        glUniform4f(location, f1, f2, f3, f4);
    }
}

void CCGLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats,
                                            unsigned int numberOfArrays) {
    if (cacheUniformValue(location, floats, sizeof(GLfloat) * 4 * numberOfArrays)) {
        glUniform4fv(location, static_cast<GLsizei>(numberOfArrays), floats);
    }
}

void CCGLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices,
                                                  unsigned int numberOfMatrices) {
    if (cacheUniformValue(location, matrices, sizeof(GLfloat) * 16 * numberOfMatrices)) {
        glUniformMatrix4fv(location, static_cast<GLsizei>(numberOfMatrices), GL_FALSE, matrices);
    }
}

void CCGLProgram::setUniformsForBuiltins() {
    // Uses the top of the engine's projection and model-view stacks.
    setUniformsForBuiltins(*ccGLGetTopMatrix(CC_GL_PROJECTION), *ccGLGetTopMatrix(CC_GL_MODELVIEW));
}

void CCGLProgram::sendMatrix(int uniform, const CCMat4& matrix) {
    const GLint location = m_uUniforms[uniform];
    // Skips GL both for an absent uniform and for a matrix equal to the one last sent to that
    // location.
    if (location == -1 || !storeValue(m_builtinValues[uniform], matrix.mat.data(), sizeof(matrix))) return;
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix.mat.data());
}

void CCGLProgram::setUniformsForBuiltins(const CCMat4& projection, const CCMat4& modelView) {
    // The pair is compared bitwise with the last pair sent; m_bMatricesCurrent is false after
    // init, after lookUpBuiltinUniforms and after a matrix is set directly, which forces a resend.
    const bool samePair = m_bMatricesCurrent &&
                          std::memcmp(&projection, &m_lastProjection, sizeof(CCMat4)) == 0 &&
                          std::memcmp(&modelView, &m_lastModelView, sizeof(CCMat4)) == 0;
    if (!samePair) {
        sendMatrix(kUniformPMatrix, projection);
        sendMatrix(kUniformMVMatrix, modelView);
        if (m_uUniforms[kUniformMVPMatrix] != -1) {
            CCMat4 modelViewProjection;
            ccMat4Multiply(&modelViewProjection, &projection, &modelView);
            sendMatrix(kUniformMVPMatrix, modelViewProjection);
        }
        m_lastProjection = projection;
        m_lastModelView = modelView;
        m_bMatricesCurrent = true;
    }

    if (m_bUsesTime) {
        CCDirector* director = CCDirector::sharedDirector();
        // Time in seconds is frames times interval: 120 frames at 1/60 s give 2, so CC_Time is
        // (0.2, 2, 4, 8) and CC_SinTime is (0.25, 0.5, 1, sin 2).
        const auto time = static_cast<float>(static_cast<double>(director->getTotalFrames()) *
                                             director->getAnimationInterval());
        setUniformLocationWith4f(m_uUniforms[kUniformTime], time / 10.0f, time, time * 2, time * 4);
        setUniformLocationWith4f(m_uUniforms[kUniformSinTime], time / 8.0f, time / 4.0f,
                                 time / 2.0f, std::sin(time));
        setUniformLocationWith4f(m_uUniforms[kUniformCosTime], time / 8.0f, time / 4.0f,
                                 time / 2.0f, std::cos(time));
    }

    // Fresh values are drawn on every call, so they reach GL on nearly every draw.
    if (m_uUniforms[kUniformRandom01] != -1) {
        // Separate statements fix the order in which the values are drawn.
        const float x = random01();
        const float y = random01();
        const float z = random01();
        const float w = random01();
        setUniformLocationWith4f(m_uUniforms[kUniformRandom01], x, y, z, w);
    }
}

}  // namespace engine2d
