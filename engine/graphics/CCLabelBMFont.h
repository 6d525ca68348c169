#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCRetained.h"
#include "engine/base/ccTypes.h"
#include "engine/core/CCLabelProtocol.h"
#include "engine/core/CCProtocols.h"
#include "engine/graphics/CCFontDefinition.h"
#include "engine/graphics/CCSpriteBatchNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine2d {

class CCBMFontConfiguration;

// Width that turns wrapping off.
inline constexpr float kCCLabelAutomaticWidth = -1.0f;

// A text shown with a bitmap font (".fnt" file plus one page image): one child sprite per
// character that has a glyph, all drawn by the batch node in one call. The sprite of the
// character at index i of the displayed text has tag and z-order i. Sprites are never removed:
// a shorter text hides the surplus, a later text shows them again.
//
// The displayed text is the text as last set, wrapped to the width when the width is above 0
// and then aligned line by line. Colour and opacity are the label's own; they reach the glyphs
// but never cascade further down (the cascade queries answer false).
class CCLabelBMFont : public CCSpriteBatchNode, public CCLabelProtocol, public CCRGBAProtocol {
public:
    CCLabelBMFont() = default;
    ~CCLabelBMFont() override;  // releases the configuration

    // Forgets the parsed fonts (the director's purgeCachedData).
    static void purgeCachedData();

    // Each returns the label autoreleased, or null when its init fails.
    static CCLabelBMFont* create();  // no font: shows nothing whatever its text
    static CCLabelBMFont* create(const char* text, const char* fntFile);
    static CCLabelBMFont* create(const char* text, const char* fntFile, float width,
                                 CCTextAlignment alignment = kCCTextAlignmentLeft,
                                 const CCPoint& imageOffset = CCPointZero);

    bool init() override;
    // text: UTF-8, null is empty. fntFile: null for none; false when it cannot be read or its
    // page image cannot be loaded. width: points, above 0 wraps. imageOffset: points, added to
    // every glyph rectangle's origin. May be called again to change the font.
    bool initWithString(const char* text, const char* fntFile,
                        float width = kCCLabelAutomaticWidth,
                        CCTextAlignment alignment = kCCTextAlignmentLeft,
                        const CCPoint& imageOffset = CCPointZero);

    // UTF-8, null is empty; lays the text out again even when it is unchanged.
    void setString(const char* text) override;
    // update false replaces only the displayed text and lays it out as it is (no wrapping or
    // alignment); update true makes it the text of the label.
    virtual void setString(const char* text, bool update);
    // The UTF-8 text last set with update.
    const char* getString() override;
    virtual void setCString(const char* text);
    // Lays the text out again: wraps to the width and aligns the lines.
    virtual void updateLabel();
    virtual void setAlignment(CCTextAlignment alignment);
    virtual void setWidth(float width);  // points; -1 or 0: no wrapping
    // Wrapping may break a word anywhere, not only at spaces.
    virtual void setLineBreakWithoutSpaces(bool breakWithoutSpaces);

    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setAnchorPoint(const CCPoint& anchorPoint) override;

    bool isOpacityModifyRGB() override;
    void setOpacityModifyRGB(bool value) override;
    std::uint8_t getOpacity() override;
    std::uint8_t getDisplayedOpacity() override;
    void setOpacity(std::uint8_t opacity) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    bool isCascadeOpacityEnabled() override;  // always false
    void setCascadeOpacityEnabled(bool enabled) override;
    const CCColor3B& getColor() override;
    const CCColor3B& getDisplayedColor() override;
    void setColor(const CCColor3B& color) override;
    void updateDisplayedColor(const CCColor3B& parentColor) override;
    bool isCascadeColorEnabled() override;  // always false
    void setCascadeColorEnabled(bool enabled) override;

    // text: UTF-16 code units, zero-terminated; null is empty.
    virtual void setString(const unsigned short* text, bool update);

    // The kerning of the pair in the font, pixels; 0 without one.
    int getKerningAmount(unsigned short first, unsigned short second) const;

    const char* getFntFile() const { return m_sFntFile.c_str(); }
    CCBMFontConfiguration* getConfiguration() const { return m_pConfiguration; }
    CCTextAlignment getAlignment() const { return m_pAlignment; }
    float getWidth() const { return m_fWidth; }
    bool isLineBreakWithoutSpaces() const { return m_bLineBreakWithoutSpaces; }
    const CCPoint& getImageOffset() const { return m_tImageOffset; }
    // The text as the glyph sprites show it, after wrapping.
    const std::vector<unsigned short>& getDisplayedText() const { return m_sString; }

protected:
    // Places one visible sprite per glyph of the displayed text and sets the content size.
    void buildGlyphSprites();

private:
    // The sprite showing the character at index, or null when it has no visible sprite.
    CCSprite* glyphSprite(std::size_t index);
    void hideAllGlyphs();
    // The displayed text broken into lines no wider than the width.
    std::vector<unsigned short> wrappedText();
    void alignLines();

    std::vector<unsigned short> m_sString;         // displayed, UTF-16, no terminator
    std::string m_sFntFile;
    std::vector<unsigned short> m_sInitialString;  // as last set, UTF-16, no terminator
    std::string m_sInitialStringUTF8;
    CCTextAlignment m_pAlignment = kCCTextAlignmentLeft;
    float m_fWidth = kCCLabelAutomaticWidth;  // points
    CCRetained<CCBMFontConfiguration> m_pConfiguration;
    bool m_bLineBreakWithoutSpaces = false;
    CCPoint m_tImageOffset;  // points
    std::uint8_t m_cDisplayedOpacity = 255;
    std::uint8_t m_cRealOpacity = 255;
    CCColor3B m_tDisplayedColor = ccWHITE;
    CCColor3B m_tRealColor = ccWHITE;
    bool m_bCascadeColorEnabled = true;
    bool m_bCascadeOpacityEnabled = true;
    bool m_bIsOpacityModifyRGB = false;
};

}  // namespace engine2d
