#pragma once

namespace engine2d {
class CCSprite;
}

namespace Brivel {

inline constexpr const char* kDimLayerPicture = "Background/dark.png";

// The sprite that darkens a state under modal screens and dialogues: the dim picture stretched
// over gDesignSize, centred on it, opacity 200. Autoreleased; null, with one log line, when the
// picture cannot be loaded.
engine2d::CCSprite* createDimLayer();

}  // namespace Brivel
