#pragma once

namespace engine2d {

// GLSL ES 1.00 sources of the built-in programs' stages. Each is compiled after the built-in
// prologue (precision line and the CC_ matrix, time and random uniforms), so it uses those
// uniforms without declaring them. The first line names the stage; a compile failure quotes it.

// Vertex stages; several programs share one.
extern const char* const ccPositionTextureColorVert;      // colour and texture coordinates
extern const char* const ccPositionColorVert;             // colour
extern const char* const ccPositionTextureVert;           // texture coordinates
extern const char* const ccPositionUColorVert;            // "u_color" and "u_pointSize"
extern const char* const ccPositionLengthTextureColorVert;

// Fragment stages, one per program.
extern const char* const ccPositionTextureColorFrag;
extern const char* const ccPositionTextureColorAlphaTestFrag;
extern const char* const ccPositionColorFrag;
extern const char* const ccPositionTextureFrag;
extern const char* const ccPositionTextureUColorFrag;
extern const char* const ccPositionTextureA8ColorFrag;
extern const char* const ccPositionUColorFrag;
extern const char* const ccPositionLengthTextureColorFrag;

}  // namespace engine2d
