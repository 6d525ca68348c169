#pragma once

namespace Brivel {

class GameFrame;
class GameWorld;

// The HUD for the world's mode, autoreleased, or null (modes it has no HUD for, or when the
// frame cannot attach to the world). The rounds' entries hand it to the worlds they make.
GameFrame* createGameFrame(GameWorld* world);

}  // namespace Brivel
