/*
 * Declares the text alignment enums and the plain value structs that describe text to render into
 * a texture: font name and size, alignment, box, fill colour, and optional shadow and stroke.
 */
#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/ccTypes.h"

#include <string>

namespace engine2d {

// Each enumerator's value is written out, so the int stored for an alignment stays fixed if
// members are reordered.
enum CCTextAlignment : int {
    kCCTextAlignmentLeft = 0,
    kCCTextAlignmentCenter = 1,
    kCCTextAlignmentRight = 2,
};

enum CCTextVAlignment : int {
    kCCVerticalTextAlignmentTop = 0,
    kCCVerticalTextAlignmentCenter = 1,
    kCCVerticalTextAlignmentBottom = 2,
};

struct CCFontShadow {
    bool m_shadowEnabled = false;
    CCSize m_shadowOffset;       // pixels
    float m_shadowBlur = 0.0f;
    float m_shadowOpacity = 0.0f;  // 0.0-1.0
};

struct CCFontStroke {
    bool m_strokeEnabled = false;
    CCColor3B m_strokeColor{0, 0, 0};
    float m_strokeSize = 0.0f;  // pixels
};

// A request to render text into a texture.
struct CCFontDefinition {
    std::string m_fontName;
    int m_fontSize = 0;  // pixels
    CCTextAlignment m_alignment = kCCTextAlignmentCenter;
    CCTextVAlignment m_vertAlignment = kCCVerticalTextAlignmentTop;
    CCSize m_dimensions;  // pixels; 0 means no limit
    CCColor3B m_fontFillColor = ccWHITE;
    CCFontShadow m_shadow;
    CCFontStroke m_stroke;
};

}  // namespace engine2d
