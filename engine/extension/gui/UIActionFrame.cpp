/*
 * Reads one key frame record of a UI animation track into the frame's fields, one key per field.
 */
#include "engine/extension/gui/UIActionFrame.h"

#include "engine/extension/CCJsonDictionaryHelper.h"

#include <cstdint>

namespace engine2d::extension {

UIActionFrame::UIActionFrame() = default;

UIActionFrame::~UIActionFrame() = default;

void UIActionFrame::initWithDictionary(const CCJsonDictionary* dictionary) {
    const CCJsonDictionaryHelper* json = CCJsonDictionaryHelper::sharedHelper();
    m_frameIndex = json->getIntValue(dictionary, "frameid");
    m_fTime = json->getFloatValue(dictionary, "starttime");
    m_position = CCPoint(json->getFloatValue(dictionary, "positionx"), json->getFloatValue(dictionary, "positiony"));
    // Missing scale keys give 0 here, not 1, so such a frame scales its widget to nothing.
    m_fScaleX = json->getFloatValue(dictionary, "scalex");
    m_fScaleY = json->getFloatValue(dictionary, "scaley");
    m_fRotation = json->getFloatValue(dictionary, "rotation");
    // Read as an integer and only then widened to float, so the stored opacity is always a whole
    // number.
    m_fOpacity = static_cast<float>(json->getIntValue(dictionary, "opacity"));
    // Each channel is narrowed to 8 bits modulo 256, so a file value of 300 becomes 44 and -1
    // becomes 255.
    m_color = CCColor3B{static_cast<std::uint8_t>(json->getIntValue(dictionary, "colorr")),
                        static_cast<std::uint8_t>(json->getIntValue(dictionary, "colorg")),
                        static_cast<std::uint8_t>(json->getIntValue(dictionary, "colorb"))};
}

}  // namespace engine2d::extension
