#pragma once

#include "engine/core/CCAtlasNode.h"
#include "engine/core/CCLabelProtocol.h"

#include <string>

namespace engine2d {

class CCTexture2D;

// One line of text drawn from a character map: an image cut into a grid of equal cells that
// hold consecutive character codes from a first character on. One quad per byte of the text,
// all drawn by one call. The atlas only grows; a shorter text draws fewer quads.
class CCLabelAtlas : public CCAtlasNode, public CCLabelProtocol {
public:
    CCLabelAtlas() = default;

    // The character map comes from the texture cache. Item sizes are points. Null when the
    // image cannot be loaded.
    static CCLabelAtlas* create(const char* text, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* text, const char* charMapFile, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* text, CCTexture2D* texture, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);

    // Rebuilds every quad and sets the content size to (bytes x item width, item height).
    void updateAtlasValues() override;
    // Null reads as the empty text.
    void setString(const char* text) override;
    const char* getString() override;

    unsigned char getMapStartChar() const { return m_cMapStartChar; }

private:
    std::string m_sString;         // one quad per byte
    unsigned char m_cMapStartChar = 0;  // code of the map's first cell
};

}  // namespace engine2d
