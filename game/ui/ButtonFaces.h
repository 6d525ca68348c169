#pragma once

#include "engine/base/CCGeometry.h"

#include <string_view>
#include <vector>

namespace engine2d {
class CCNode;
}

namespace Brivel {

// A button picture whose frame keeps room around its drawn face, room the screens lay out against
// (a fast-buy card's frame, whose centre its price, caption and count stand around): the button
// takes only taps on the face. Every other button picture fills its frame.
struct ButtonFace {
    std::string_view picture;  // the sprite frame's name
    engine2d::CCRect face;     // picture pixels, from the picture's top-left corner
};

// Every such picture, for the content pack's test to hold the drawn faces to.
const std::vector<ButtonFace>& buttonFaces();

// The face of the named picture; null when the picture fills its frame.
const engine2d::CCRect* buttonFaceOf(std::string_view picture);

// Whether the point (world coordinates) falls on the face of the picture the node draws.
bool pointOnButtonFace(engine2d::CCNode* picture, const engine2d::CCRect& face, const engine2d::CCPoint& point);

}  // namespace Brivel
