/*
 * Draws a label as one quad per byte of its text, each textured with the cell of the character map
 * that holds that byte's code. setString grows the texture atlas when the text is longer than its
 * quads, stores the text and calls updateAtlasValues. updateAtlasValues rewrites every quad's
 * positions, texture coordinates and colour. The content size and the number of quads to draw are
 * set after that.
 */
#include "engine/graphics/CCLabelAtlas.h"

#include "engine/core/CCDirector.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureAtlas.h"
#include "engine/graphics/CCTextureCache.h"

#include <algorithm>
#include <cstddef>

namespace engine2d {

CCLabelAtlas* CCLabelAtlas::create(const char* text, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap) {
    return ccCreateWith(new CCLabelAtlas(), [&](CCLabelAtlas* label) {
        return label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap);
    });
}

bool CCLabelAtlas::initWithString(const char* text, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(charMapFile);
    return initWithString(text, texture, itemWidth, itemHeight, startCharMap);
}

bool CCLabelAtlas::initWithString(const char* text, CCTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    const std::string initial = text ? text : "";
    // The atlas is sized for the first text, capped at the most quads 16-bit indices reach.
    const std::size_t capacity = std::min<std::size_t>(initial.size(), kMaxQuadsFor16BitIndices);
    if (!CCAtlasNode::initWithTexture(texture, itemWidth, itemHeight, static_cast<unsigned int>(capacity))) {
        return false;
    }
    // Only the low 8 bits are kept, so a start of 300 acts as 44.
    m_cMapStartChar = static_cast<unsigned char>(startCharMap);
    setString(initial.c_str());
    return true;
}

void CCLabelAtlas::setString(const char* text) {
    std::string next = text ? text : "";
    // Growth happens only here and only upwards; a shorter text keeps its quads and draws fewer.
    if (next.size() > m_pTextureAtlas->getTotalQuads()) {
        // No atlas holds more quads than 16-bit indices reach; the rest of the text is not drawn.
        const std::size_t capacity = std::min<std::size_t>(next.size(), kMaxQuadsFor16BitIndices);
        m_pTextureAtlas->resizeCapacity(static_cast<unsigned int>(capacity));
    }
    m_sString = std::move(next);
    updateAtlasValues();
    const auto length = static_cast<unsigned int>(m_sString.size());
    // The content size counts every byte, even those beyond the quads that can be drawn.
    setContentSize(CCSize(static_cast<float>(length * m_uItemWidth), static_cast<float>(m_uItemHeight)));
    // Beyond the largest atlas (or when growing it failed) only the quads that fit are drawn.
    m_uQuadsToDraw = std::min(length, m_pTextureAtlas->getCapacity());
}

const char* CCLabelAtlas::getString() { return m_sString.c_str(); }

void CCLabelAtlas::updateAtlasValues() {
    const unsigned int count =
        std::min(static_cast<unsigned int>(m_sString.size()), m_pTextureAtlas->getCapacity());
    // An empty text, or an atlas without capacity, leaves the quads untouched.
    if (count == 0) return;

    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    const float scale = m_bIgnoreContentScaleFactor ? 1.0f : CCDirector::sharedDirector()->getContentScaleFactor();
    const float itemWidthInPixels = m_uItemWidth * scale;
    const float itemHeightInPixels = m_uItemHeight * scale;
    const auto textureWide = static_cast<float>(texture->getPixelsWide());
    const auto textureHigh = static_cast<float>(texture->getPixelsHigh());
    const CCColor4B color{m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity};
    const auto itemWidth = static_cast<float>(m_uItemWidth);
    const auto itemHeight = static_cast<float>(m_uItemHeight);

    CCQuad* quads = m_pTextureAtlas->getQuads();
    for (unsigned int i = 0; i < count; ++i) {
        // Codes below the first character wrap round to the far end of the grid.
        const auto cell = static_cast<unsigned char>(static_cast<unsigned char>(m_sString[i]) - m_cMapStartChar);
        // A map narrower than one item puts every cell in column 0.
        const unsigned int row = m_uItemsPerRow ? cell / m_uItemsPerRow : cell;
        const unsigned int column = m_uItemsPerRow ? cell % m_uItemsPerRow : 0;

        // Texture coordinates are the item size in pixels over the texture's size. 16-point items
        // at scale 2 on a 128-pixel-wide map make column 1 run from 0.25 to 0.5. Row 0 starts at v
        // 0, and each quad's top corners take the smaller v.
        const float left = column * itemWidthInPixels / textureWide;
        const float right = left + itemWidthInPixels / textureWide;
        const float top = row * itemHeightInPixels / textureHigh;
        const float bottom = top + itemHeightInPixels / textureHigh;
        // Positions are in points, one item width per byte, starting at x 0.
        const float x = i * itemWidth;

        CCQuad& quad = quads[i];
        quad.tl = CCQuadVertex{{x, itemHeight, 0.0f}, color, {left, top}};
        quad.bl = CCQuadVertex{{x, 0.0f, 0.0f}, color, {left, bottom}};
        quad.tr = CCQuadVertex{{x + itemWidth, itemHeight, 0.0f}, color, {right, top}};
        quad.br = CCQuadVertex{{x + itemWidth, 0.0f, 0.0f}, color, {right, bottom}};
    }
    // getQuads marked the atlas dirty.
    const unsigned int total = m_pTextureAtlas->getTotalQuads();
    // The total only rises here, up to count, so quads of a longer earlier text stay counted.
    if (count > total) m_pTextureAtlas->increaseTotalQuadsWith(count - total);
}

}  // namespace engine2d
