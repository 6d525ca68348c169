/*
 * Lays out a bitmap-font label as one sprite child per UTF-16 unit, each tagged and z-ordered by
 * the unit's index in the displayed text and cut from the font's page texture. The text set from
 * outside is kept in UTF-8 and in UTF-16 (m_sInitialString). updateLabel lays it out once; when a
 * width is set, it replaces the displayed text (m_sString) with a wrapped copy built from those
 * sprites' positions and lays that out. It then shifts lines for centre or right alignment.
 * Sprites are reused by tag and are hidden, not removed, when a later text is shorter. Colour and
 * opacity changes are passed to every child that takes them.
 */
#include "engine/graphics/CCLabelBMFont.h"

#include "engine/base/CCArray.h"
#include "engine/core/ccUTF8.h"
#include "engine/graphics/CCBMFontConfiguration.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/graphics/ccContentScale.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace engine2d {

namespace {

constexpr unsigned short kLineFeed = '\n';

// The text's UTF-16 units without the terminator; null is empty.
std::vector<unsigned short> utf16Units(const char* text) {
    int count = 0;
    // A null text converts as the empty one, and a failed conversion yields no units.
    const std::unique_ptr<unsigned short[]> units(ccUtf8ToUtf16(text ? text : "", -1, &count));
    if (!units) return {};
    return std::vector<unsigned short>(units.get(), units.get() + count);
}

std::vector<unsigned short> terminated(std::vector<unsigned short> units) {
    // The 0 lets the unit-pointer setString find the end with ccUtf16Length.
    units.push_back(0);
    return units;
}

void append(std::vector<unsigned short>& to, const std::vector<unsigned short>& units) {
    to.insert(to.end(), units.begin(), units.end());
}

template <class Fn>
void forEachRGBAChild(CCArray* children, Fn&& fn) {
    if (!children) return;
    for (CCObject* child : *children) {
        // Children without colour and opacity are skipped.
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) fn(rgba);
    }
}

}  // namespace

CCLabelBMFont::~CCLabelBMFont() = default;

void CCLabelBMFont::purgeCachedData() { purgeBMFontConfigurationCache(); }

CCLabelBMFont* CCLabelBMFont::create() {
    return ccCreateWith(new CCLabelBMFont(), [](CCLabelBMFont* label) { return label->init(); });
}

CCLabelBMFont* CCLabelBMFont::create(const char* text, const char* fntFile) {
    return create(text, fntFile, kCCLabelAutomaticWidth, kCCTextAlignmentLeft, CCPointZero);
}

CCLabelBMFont* CCLabelBMFont::create(const char* text, const char* fntFile, float width,
                                     CCTextAlignment alignment, const CCPoint& imageOffset) {
    return ccCreateWith(new CCLabelBMFont(), [&](CCLabelBMFont* label) {
        return label->initWithString(text, fntFile, width, alignment, imageOffset);
    });
}

bool CCLabelBMFont::init() {
    return initWithString(nullptr, nullptr, kCCLabelAutomaticWidth, kCCTextAlignmentLeft, CCPointZero);
}

bool CCLabelBMFont::initWithString(const char* text, const char* fntFile, float width,
                                   CCTextAlignment alignment, const CCPoint& imageOffset) {
    CCTexture2D* texture = nullptr;
    // A font that cannot be read, or whose page image is missing, fails before anything of the
    // label changes.
    if (fntFile) {
        CCBMFontConfiguration* configuration = loadBMFontConfiguration(fntFile);
        if (!configuration) return false;
        texture = CCTextureCache::sharedTextureCache()->addImage(configuration->getAtlasName().c_str());
        if (!texture) return false;  // no page image: nothing could ever be drawn
        m_pConfiguration.reset(configuration);
        m_sFntFile = fntFile;
    } else {
        // Without a font, the label gets an empty texture and no configuration, so
        // buildGlyphSprites makes no glyphs.
        texture = new CCTexture2D();
        texture->autorelease();
        m_pConfiguration.reset(nullptr);
        m_sFntFile.clear();
    }

    // Glyphs of an earlier font show its page and its atlas: a new font starts without them.
    if (m_pChildren && m_pChildren->count() > 0) removeAllChildrenWithCleanup(true);
    const char* source = text ? text : "";
    // The capacity is the UTF-8 byte count, which is never less than the number of UTF-16 units
    // the text becomes.
    if (!CCSpriteBatchNode::initWithTexture(texture, static_cast<unsigned int>(std::strlen(source)))) {
        return false;
    }

    m_fWidth = width;
    m_pAlignment = alignment;
    m_cDisplayedOpacity = m_cRealOpacity = 255;
    m_tDisplayedColor = m_tRealColor = ccWHITE;
    m_bCascadeOpacityEnabled = m_bCascadeColorEnabled = true;
    CCNode::setContentSize(CCSizeZero);
    CCNode::setAnchorPoint(CCPoint(0.5f, 0.5f));  // not ours: no layout yet
    // Glyph sprites made later copy this flag, so it follows the page's premultiplication.
    m_bIsOpacityModifyRGB = texture->hasPremultipliedAlpha();
    m_tImageOffset = imageOffset;
    setString(source, true);
    return true;
}

void CCLabelBMFont::setString(const char* text) { setString(text, true); }

void CCLabelBMFont::setString(const char* text, bool update) {
    // Converted first: text may be our own getString().
    const std::vector<unsigned short> units = terminated(utf16Units(text));
    // Only a text set with update becomes what getString returns.
    if (update) m_sInitialStringUTF8 = text ? text : "";
    setString(units.data(), update);
}

void CCLabelBMFont::setString(const unsigned short* text, bool update) {
    std::vector<unsigned short> units;
    if (text) units.assign(text, text + ccUtf16Length(text));
    (update ? m_sInitialString : m_sString) = std::move(units);
    // Hiding first leaves the sprites of characters beyond the new text hidden, and glyphSprite
    // then treats them as absent.
    hideAllGlyphs();
    buildGlyphSprites();
    if (update) updateLabel();
}

const char* CCLabelBMFont::getString() { return m_sInitialStringUTF8.c_str(); }

void CCLabelBMFont::setCString(const char* text) { setString(text); }

void CCLabelBMFont::updateLabel() {
    // The source text is laid out first with one line per line feed, because wrappedText measures
    // those sprites; the wrapped text then replaces it. Alignment reads the content size of the
    // last layout.
    setString(terminated(m_sInitialString).data(), false);
    if (m_fWidth > 0.0f) setString(terminated(wrappedText()).data(), false);
    if (m_pAlignment != kCCTextAlignmentLeft) alignLines();
}

void CCLabelBMFont::setAlignment(CCTextAlignment alignment) {
    m_pAlignment = alignment;
    updateLabel();
}

void CCLabelBMFont::setWidth(float width) {
    m_fWidth = width;
    updateLabel();
}

void CCLabelBMFont::setLineBreakWithoutSpaces(bool breakWithoutSpaces) {
    m_bLineBreakWithoutSpaces = breakWithoutSpaces;
    updateLabel();
}

// Wrapping measures glyphs under the x scale, so every scale change lays the label out again.
void CCLabelBMFont::setScale(float scale) {
    CCSpriteBatchNode::setScale(scale);
    updateLabel();
}

void CCLabelBMFont::setScaleX(float scaleX) {
    CCSpriteBatchNode::setScaleX(scaleX);
    updateLabel();
}

void CCLabelBMFont::setScaleY(float scaleY) {
    CCSpriteBatchNode::setScaleY(scaleY);
    updateLabel();
}

void CCLabelBMFont::setAnchorPoint(const CCPoint& anchorPoint) {
    // An unchanged anchor skips the relayout.
    if (anchorPoint.x == m_obAnchorPoint.x && anchorPoint.y == m_obAnchorPoint.y) return;
    CCSpriteBatchNode::setAnchorPoint(anchorPoint);
    updateLabel();
}

int CCLabelBMFont::getKerningAmount(unsigned short first, unsigned short second) const {
    return m_pConfiguration ? m_pConfiguration->kerningAmount(first, second) : 0;
}

CCSprite* CCLabelBMFont::glyphSprite(std::size_t index) {
    auto* sprite = static_cast<CCSprite*>(getChildByTag(static_cast<int>(index)));
    // Tags equal indices in the displayed text. A hidden sprite belongs to an earlier, longer text
    // and counts as missing.
    return sprite && sprite->isVisible() ? sprite : nullptr;
}

void CCLabelBMFont::hideAllGlyphs() {
    if (!m_pChildren) return;
    for (CCObject* child : *m_pChildren) static_cast<CCNode*>(child)->setVisible(false);
}

void CCLabelBMFont::buildGlyphSprites() {
    const std::size_t length = m_sString.size();
    if (length == 0 || !m_pConfiguration) return;

    // Pixels until the final division by the content scale factor.
    const float scale = ccContentScaleFactor();
    const float lineHeight = static_cast<float>(m_pConfiguration->getCommonHeight());
    // A line feed at the very end opens no line of its own.
    const auto lines = 1 + std::count(m_sString.begin(), m_sString.end() - 1, kLineFeed);
    const float totalHeight = lineHeight * static_cast<float>(lines);
    float nextX = 0.0f;
    float nextY = lineHeight * static_cast<float>(lines - 1);
    // previous starts at 0xFFFF, so the first glyph is kerned against that code.
    unsigned short previous = 0xFFFF;
    float longestLine = 0.0f;
    const CCBMFontCharDef* lastGlyph = nullptr;
    CCTexture2D* page = getTexture();

    for (std::size_t i = 0; i < length; ++i) {
        const unsigned short c = m_sString[i];
        if (c == kLineFeed) {
            nextX = 0.0f;
            nextY -= lineHeight;
            continue;
        }
        // Without a glyph: no sprite, no advance, and the kerning partner stays.
        const CCBMFontCharDef* glyph = m_pConfiguration->charDefinition(c);
        if (!glyph) continue;

        const float kerning = static_cast<float>(getKerningAmount(previous, c));
        // The glyph rect is converted from pixels to points, and then the image offset is added.
        CCRect rect(glyph->rect.origin.x / scale + m_tImageOffset.x,
                    glyph->rect.origin.y / scale + m_tImageOffset.y, glyph->rect.size.width / scale,
                    glyph->rect.size.height / scale);

        const int tag = static_cast<int>(i);
        // A sprite left under this tag by an earlier text is shown again and keeps its colour and
        // opacity. A new one takes the label's flag, colour and opacity once.
        auto* sprite = static_cast<CCSprite*>(getChildByTag(tag));
        if (sprite) {
            sprite->setVisible(true);
        } else {
            sprite = new CCSprite();
            if (!sprite->initWithTexture(page, rect)) {
                sprite->release();
                continue;
            }
            addChild(sprite, tag, tag);
            sprite->release();
            sprite->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
            sprite->updateDisplayedColor(m_tDisplayedColor);
            sprite->updateDisplayedOpacity(m_cDisplayedOpacity);
        }
        sprite->setTextureRect(rect, false, rect.size);

        // Positions are sprite centres, in pixels until the final division. With lineHeight 32,
        // yOffset 4, a glyph 20 pixels high and nextY 0, y is 0 + 28 - 10 = 18 pixels.
        // rect.size.height is in points, so multiplying by the scale brings it back to pixels.
        const float x = nextX + glyph->xOffset + glyph->rect.size.width * 0.5f + kerning;
        const float y = nextY + (lineHeight - glyph->yOffset) - rect.size.height * 0.5f * scale;
        sprite->setPosition(CCPoint(x / scale, y / scale));

        // Kerning shifts both this glyph and the start of the next one.
        nextX += glyph->xAdvance + kerning;
        previous = c;
        longestLine = std::max(longestLine, nextX);
        lastGlyph = glyph;
    }

    float width = longestLine;
    // A last glyph wider than its advance sticks out past the advance, so the overhang is added: a
    // longest line of 100, width 12 and advance 10 give 102.
    if (lastGlyph && lastGlyph->xAdvance < lastGlyph->rect.size.width) {
        width = longestLine + lastGlyph->rect.size.width - lastGlyph->xAdvance;
    }
    setContentSize(CCSize(width / scale, totalHeight / scale));
}

// Breaks the displayed text, as laid out on one line per line feed, into lines no wider than
// the width, measured with the glyph sprites' edges under the label's x scale. Characters are
// paired with their sprites by index, so line feeds, glyph-less characters and hidden sprites
// of earlier texts take no part in the measuring.
std::vector<unsigned short> CCLabelBMFont::wrappedText() {
    const float scaleX = getScaleX();
    const std::vector<unsigned short>& text = m_sString;
    std::vector<unsigned short> result;
    std::vector<unsigned short> word;
    bool wordStarted = false;
    bool lineStarted = false;
    float startOfWord = -1.0f;  // points, left edge of the word's first glyph
    float startOfLine = -1.0f;  // points, left edge of the line's first glyph

    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned short c = text[i];
        if (c == kLineFeed) {
            // A line feed closes the word without its trailing spaces and starts a fresh line.
            ccTrimTrailingUnicodeSpaces(word);
            word.push_back(kLineFeed);
            append(result, word);
            word.clear();
            wordStarted = lineStarted = false;
            startOfWord = startOfLine = -1.0f;
            ++i;
            continue;
        }

        CCSprite* sprite = glyphSprite(i);
        if (!sprite) {
            // No glyph, no width: it stays with its word; a space still ends the word.
            word.push_back(c);
            if (ccIsUnicodeSpace(c)) {
                append(result, word);
                word.clear();
                wordStarted = false;
                startOfWord = -1.0f;
            }
            ++i;
            continue;
        }

        // The left edge is the position less width x anchor x, and the right edge is the position
        // plus the same amount, both in label coordinates under the x scale.
        const float centre = sprite->getPositionX() * scaleX;
        const float halfWidth = sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
        if (!wordStarted) startOfWord = centre - halfWidth;
        const float lineStart = lineStarted ? startOfLine : startOfWord;
        // Breaking anywhere, a glyph wider than the width stays alone on its line.
        const bool lineIsEmpty = word.empty() && !lineStarted;

        // A space always joins the line, whatever its width, and ends the word; the line keeps its
        // start.
        if (ccIsUnicodeSpace(c)) {
            word.push_back(c);
            append(result, word);
            word.clear();
            wordStarted = false;
            lineStarted = true;
            startOfWord = -1.0f;
            startOfLine = lineStart;
            ++i;
        } else if (centre + halfWidth - lineStart <= m_fWidth ||
                   (m_bLineBreakWithoutSpaces && lineIsEmpty)) {
            // A glyph fits when its right edge lies within the width from the line's start: a
            // start of 5 and a right edge of 110 with width 100 give 105, which is too wide. When
            // breaking anywhere, the first glyph of an empty line is taken even when it is too
            // wide.
            word.push_back(c);
            wordStarted = lineStarted = true;
            startOfLine = lineStart;
            ++i;
        } else if (!m_bLineBreakWithoutSpaces) {
            // The word moves whole to a new line.
            word.push_back(c);
            // If everything before the word is spaces or nothing, it is dropped and the word opens
            // the text. Otherwise the earlier lines lose their trailing spaces and get a line
            // feed. The word keeps its start, so its later glyphs are measured from its own left
            // edge.
            if (ccUtf16LastIndexNotChar(result, ' ') < 0) {
                result.clear();
            } else {
                ccTrimTrailingUnicodeSpaces(result);
                if (!result.empty()) result.push_back(kLineFeed);
            }
            lineStarted = false;
            wordStarted = true;
            startOfLine = -1.0f;
            ++i;
        } else {
            // The line ends before this glyph, which is measured again on the next line.
            ccTrimTrailingUnicodeSpaces(word);
            // i is not advanced, so the glyph is measured again on a fresh line, where lineIsEmpty
            // lets it in.
            word.push_back(kLineFeed);
            append(result, word);
            word.clear();
            wordStarted = lineStarted = false;
            startOfWord = startOfLine = -1.0f;
        }
    }
    // The last word, not ended by a space or a line feed, is appended as it stands.
    append(result, word);
    return result;
}

// Moves each line of the displayed text so that its right edge lies at the centre or the right
// of the label's content width. A line whose last character has no visible glyph stays.
void CCLabelBMFont::alignLines() {
    const float labelWidth = m_obContentSize.width;
    const std::size_t length = m_sString.size();
    std::size_t lineStart = 0;
    // end runs up to length inclusive, so the last line, which has no line feed after it, is
    // aligned too.
    for (std::size_t end = 0; end <= length; ++end) {
        if (end < length && m_sString[end] != kLineFeed) continue;
        CCSprite* last = end > lineStart ? glyphSprite(end - 1) : nullptr;
        if (last) {
            // The line's right edge is the last sprite's position plus half its width. With
            // content width 200 and a right edge at 120, centring shifts by 100 - 60 = 40, and any
            // other alignment shifts by 80.
            const float lineWidth = last->getPositionX() + last->getContentSize().width / 2.0f;
            const float shift = m_pAlignment == kCCTextAlignmentCenter ? labelWidth / 2.0f - lineWidth / 2.0f
                                                                       : labelWidth - lineWidth;
            if (shift != 0.0f) {
                for (std::size_t k = lineStart; k < end; ++k) {
                    if (CCSprite* sprite = glyphSprite(k)) sprite->setPositionX(sprite->getPositionX() + shift);
                }
            }
        }
        lineStart = end + 1;
    }
}

bool CCLabelBMFont::isOpacityModifyRGB() { return m_bIsOpacityModifyRGB; }

void CCLabelBMFont::setOpacityModifyRGB(bool value) {
    // Every child that takes it gets the new flag; glyph sprites made later copy it in
    // buildGlyphSprites.
    m_bIsOpacityModifyRGB = value;
    forEachRGBAChild(m_pChildren, [value](CCRGBAProtocol* child) { child->setOpacityModifyRGB(value); });
}

std::uint8_t CCLabelBMFont::getOpacity() { return m_cRealOpacity; }
std::uint8_t CCLabelBMFont::getDisplayedOpacity() { return m_cDisplayedOpacity; }

void CCLabelBMFont::setOpacity(std::uint8_t opacity) {
    // Real and displayed opacity both take the value. With cascading on, the displayed one is then
    // scaled by a cascading parent's displayed opacity, or by 255 when there is none.
    m_cDisplayedOpacity = m_cRealOpacity = opacity;
    if (!m_bCascadeOpacityEnabled) return;
    std::uint8_t parentOpacity = 255;
    if (auto* parent = dynamic_cast<CCRGBAProtocol*>(m_pParent); parent && parent->isCascadeOpacityEnabled()) {
        parentOpacity = parent->getDisplayedOpacity();
    }
    updateDisplayedOpacity(parentOpacity);
}

void CCLabelBMFont::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // Parent 128 and real 200 give 128 x 200 / 255 = 100.39, truncated to 100. The children
    // receive the label's displayed value.
    m_cDisplayedOpacity = static_cast<std::uint8_t>(parentOpacity * m_cRealOpacity / 255.0);
    const std::uint8_t displayed = m_cDisplayedOpacity;
    forEachRGBAChild(m_pChildren, [displayed](CCRGBAProtocol* child) { child->updateDisplayedOpacity(displayed); });
}

bool CCLabelBMFont::isCascadeOpacityEnabled() { return false; }
void CCLabelBMFont::setCascadeOpacityEnabled(bool enabled) { m_bCascadeOpacityEnabled = enabled; }

const CCColor3B& CCLabelBMFont::getColor() { return m_tRealColor; }
const CCColor3B& CCLabelBMFont::getDisplayedColor() { return m_tDisplayedColor; }

void CCLabelBMFont::setColor(const CCColor3B& color) {
    // The same rule as setOpacity applies per channel, with white standing in for a parent that
    // does not cascade.
    m_tDisplayedColor = m_tRealColor = color;
    if (!m_bCascadeColorEnabled) return;
    CCColor3B parentColor = ccWHITE;
    if (auto* parent = dynamic_cast<CCRGBAProtocol*>(m_pParent); parent && parent->isCascadeColorEnabled()) {
        parentColor = parent->getDisplayedColor();
    }
    updateDisplayedColor(parentColor);
}

void CCLabelBMFont::updateDisplayedColor(const CCColor3B& parentColor) {
    const auto channel = [](std::uint8_t parent, std::uint8_t real) {
        return static_cast<std::uint8_t>(parent * real / 255.0);
    };
    // Each channel is parent x real / 255, truncated: 255 and 128 keep 128, while 128 and 128 give
    // 64.
    m_tDisplayedColor = CCColor3B{channel(parentColor.r, m_tRealColor.r), channel(parentColor.g, m_tRealColor.g),
                                  channel(parentColor.b, m_tRealColor.b)};
    const CCColor3B displayed = m_tDisplayedColor;
    forEachRGBAChild(m_pChildren, [&displayed](CCRGBAProtocol* child) { child->updateDisplayedColor(displayed); });
}

bool CCLabelBMFont::isCascadeColorEnabled() { return false; }
void CCLabelBMFont::setCascadeColorEnabled(bool enabled) { m_bCascadeColorEnabled = enabled; }

}  // namespace engine2d
