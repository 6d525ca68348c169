#include "game/ui/ButtonFaces.h"

#include "engine/core/CCNode.h"
#include "engine/graphics/ccContentScale.h"

#include <algorithm>

namespace Brivel {

namespace {

// The fast-buy cards' face as tools/content/StorePainter.cpp draws it; the pack's test holds the
// two together.
constexpr engine2d::CCRect kFastBuyCardFace{16, 4, 96, 176};

}  // namespace

const std::vector<ButtonFace>& buttonFaces() {
    static const std::vector<ButtonFace> faces = {
        {"fastBuy1.png", kFastBuyCardFace}, {"fastBuy2.png", kFastBuyCardFace}, {"fastBuy3.png", kFastBuyCardFace},
        {"fastBuy4.png", kFastBuyCardFace}, {"fastBuy5.png", kFastBuyCardFace},
    };
    return faces;
}

const engine2d::CCRect* buttonFaceOf(std::string_view picture) {
    const std::vector<ButtonFace>& faces = buttonFaces();
    const auto found = std::find_if(faces.begin(), faces.end(),
                                    [picture](const ButtonFace& entry) { return entry.picture == picture; });
    return found != faces.end() ? &found->face : nullptr;
}

bool pointOnButtonFace(engine2d::CCNode* picture, const engine2d::CCRect& face, const engine2d::CCPoint& point) {
    if (picture == nullptr) return false;
    const engine2d::CCPoint local = picture->convertToNodeSpace(point);
    // Pixels from the top left to points from the bottom left, as the node lays out.
    const float pixels = engine2d::ccContentScaleFactor();
    const float top = picture->getContentSize().height - face.origin.y / pixels;
    const float left = face.origin.x / pixels;
    return local.x >= left && local.x <= left + face.size.width / pixels && local.y <= top &&
           local.y >= top - face.size.height / pixels;
}

}  // namespace Brivel
