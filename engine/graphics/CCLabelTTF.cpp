/*
 * Implements a sprite that renders its text into a texture of its own and re-renders whenever an
 * accepted setting changes. The initialisers store font, size, box and alignment first and then
 * hand the text to setString, so the first rendering already uses them. Each setter compares
 * against the stored value and returns early when nothing changed; the layout setters render only
 * while the text is non-empty. buildFontDefinition turns the settings into a pixel-sized request,
 * and updateTexture renders it into a new texture and shows all of it.
 */
#include "engine/graphics/CCLabelTTF.h"

#include "engine/core/CCDirector.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCTexture2D.h"

namespace engine2d {

namespace {

// Font name and size that init uses.
constexpr const char* kDefaultFontName = "Helvetica";
constexpr float kDefaultFontSize = 12.0f;  // points

}  // namespace

CCLabelTTF* CCLabelTTF::create() {
    // The lambda is the init step; when it returns false, create returns null as the header
    // states.
    return ccCreateWith(new CCLabelTTF(), [](CCLabelTTF* label) { return label->init(); });
}

CCLabelTTF* CCLabelTTF::create(const char* text, const char* fontName, float fontSize) {
    return create(text, fontName, fontSize, CCSizeZero, kCCTextAlignmentCenter,
                  kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* text, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment,
                               CCTextVAlignment vAlignment) {
    return ccCreateWith(new CCLabelTTF(), [&](CCLabelTTF* label) {
        return label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

bool CCLabelTTF::init() {
    return initWithString("", kDefaultFontName, kDefaultFontSize, CCSizeZero, kCCTextAlignmentLeft,
                          kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* text, const char* fontName, float fontSize) {
    return initWithString(text, fontName, fontSize, CCSizeZero, kCCTextAlignmentLeft,
                          kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* text, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment,
                                CCTextVAlignment vAlignment) {
    // The sprite must be set up before any texture can be attached to it.
    if (!CCSprite::init()) return false;
    setShaderProgram(CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTextureColor));
    // Stored before setString because setString's rendering reads these fields.
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_pFontName = fontName ? fontName : "";
    m_fFontSize = fontSize;
    // m_string starts empty, so an empty text here matches it and no texture is made.
    setString(text);  // virtual: a text field shows its placeholder instead
    return true;
}

void CCLabelTTF::setString(const char* text) {
    const char* newText = text ? text : "";
    // Byte-for-byte comparison; an identical text returns before any rendering.
    if (m_string == newText) return;
    m_string = newText;
    // A change to empty still renders, replacing the previous picture.
    updateTexture();
}

const char* CCLabelTTF::getString() { return m_string.c_str(); }

void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment) {
    if (alignment == m_hAlignment) return;
    m_hAlignment = alignment;
    updateTextureIfShowingText();
}

void CCLabelTTF::setVerticalAlignment(CCTextVAlignment alignment) {
    if (alignment == m_vAlignment) return;
    m_vAlignment = alignment;
    updateTextureIfShowingText();
}

void CCLabelTTF::setDimensions(const CCSize& dimensions) {
    // Exact float comparison: only identical width and height count as unchanged.
    if (dimensions.width == m_tDimensions.width && dimensions.height == m_tDimensions.height) return;
    m_tDimensions = dimensions;
    updateTextureIfShowingText();
}

void CCLabelTTF::setFontSize(float fontSize) {
    if (fontSize == m_fFontSize) return;
    m_fFontSize = fontSize;
    updateTextureIfShowingText();
}

void CCLabelTTF::setFontName(const char* fontName) {
    const char* newName = fontName ? fontName : "";
    if (m_pFontName == newName) return;
    m_pFontName = newName;
    updateTextureIfShowingText();
}

void CCLabelTTF::setFontFillColor(const CCColor3B& color, bool update) {
    // Only the three channels are compared; with update false the colour is just stored and the
    // next rendering picks it up.
    if (color.r == m_textFillColor.r && color.g == m_textFillColor.g && color.b == m_textFillColor.b) return;
    m_textFillColor = color;
    if (update) updateTexture();
}

CCFontDefinition CCLabelTTF::buildFontDefinition(bool adjustForResolution) const {
    const float scale = adjustForResolution ? CCDirector::sharedDirector()->getContentScaleFactor() : 1.0f;
    CCFontDefinition definition;
    // With a scale factor of 2, size 12.3 becomes 24.6 and is sent as 24 pixels.
    definition.m_fontSize = static_cast<int>(m_fFontSize * scale);  // truncated toward zero
    definition.m_fontName = m_pFontName;
    definition.m_alignment = m_hAlignment;
    definition.m_vertAlignment = m_vAlignment;
    // A (0, 0) box stays (0, 0) after scaling, so "no box" survives the conversion.
    definition.m_dimensions = CCSize(m_tDimensions.width * scale, m_tDimensions.height * scale);
    definition.m_fontFillColor = m_textFillColor;
    return definition;
}

bool CCLabelTTF::updateTexture() {
    auto* texture = new CCTexture2D();
    // A failed rendering still replaces the picture: the label then shows nothing.
    texture->initWithString(m_string.c_str(), buildFontDefinition(true));
    setTexture(texture);
    texture->release();
    const CCSize size = texture->getContentSize();
    // The rectangle covers the whole rendered bitmap, so the content size follows the texture's
    // size in points.
    setTextureRect(CCRect(0, 0, size.width, size.height));
    return true;
}

void CCLabelTTF::updateTextureIfShowingText() {
    // With no text the new setting is only kept until setString renders.
    if (!m_string.empty()) updateTexture();
}

}  // namespace engine2d
