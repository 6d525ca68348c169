#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/ccTypes.h"
#include "engine/core/CCLabelProtocol.h"
#include "engine/graphics/CCFontDefinition.h"
#include "engine/graphics/CCSprite.h"

#include <string>

namespace engine2d {

// A sprite showing a text rendered with a named or the system font into a texture of its own.
// Every accepted change of text, font, size, box or alignment renders the whole text again
// into a new texture at once; the content size is the rendered bitmap's size in points. While
// the text is empty the settings are only stored and no texture is made. Shadow and stroke are
// never drawn. Main thread only.
class CCLabelTTF : public CCSprite, public CCLabelProtocol {
public:
    CCLabelTTF() = default;

    // Each returns the label autoreleased, or null when its init fails.
    static CCLabelTTF* create();
    // Centres the lines horizontally (unlike the three-argument initWithString).
    static CCLabelTTF* create(const char* text, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* text, const char* fontName, float fontSize,
                              const CCSize& dimensions, CCTextAlignment hAlignment,
                              CCTextVAlignment vAlignment);

    // Empty text, "Helvetica" 12, no box, left and top.
    bool init() override;
    // No box, left and top.
    bool initWithString(const char* text, const char* fontName, float fontSize);
    // fontSize and dimensions: points; dimensions (0, 0) is no box. False only when the
    // sprite's init fails.
    bool initWithString(const char* text, const char* fontName, float fontSize,
                        const CCSize& dimensions, CCTextAlignment hAlignment,
                        CCTextVAlignment vAlignment);

    // UTF-8; null reads as empty. An unchanged text (byte for byte) renders nothing.
    void setString(const char* text) override;
    const char* getString() override;

    CCTextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setHorizontalAlignment(CCTextAlignment alignment);
    CCTextVAlignment getVerticalAlignment() const { return m_vAlignment; }
    void setVerticalAlignment(CCTextVAlignment alignment);
    const CCSize& getDimensions() const { return m_tDimensions; }  // points
    void setDimensions(const CCSize& dimensions);
    float getFontSize() const { return m_fFontSize; }  // points
    void setFontSize(float fontSize);
    const char* getFontName() const { return m_pFontName.c_str(); }
    void setFontName(const char* fontName);
    // The colour the glyphs are rendered in; the sprite's colour tints the result on top.
    // Renders again only when update is set, whatever the text.
    void setFontFillColor(const CCColor3B& color, bool update = true);
    const CCColor3B& getFontFillColor() const { return m_textFillColor; }

protected:
    // The rendering request for the current settings; with adjustForResolution the sizes are
    // multiplied by the content scale factor (pixels), the font size truncated to whole pixels.
    CCFontDefinition buildFontDefinition(bool adjustForResolution) const;
    // Renders the text into a new texture and shows all of it.
    bool updateTexture();

private:
    // Renders again only when there is a text to show.
    void updateTextureIfShowingText();

    CCSize m_tDimensions;  // points; (0, 0): no box
    CCTextAlignment m_hAlignment = kCCTextAlignmentCenter;
    CCTextVAlignment m_vAlignment = kCCVerticalTextAlignmentTop;
    std::string m_pFontName;
    float m_fFontSize = 0.0f;  // points
    std::string m_string;      // UTF-8
    CCColor3B m_textFillColor = ccWHITE;
};

}  // namespace engine2d
