#pragma once

namespace engine2d {
class CCNodeRGBA;
}

namespace engine2d::extension {

// Where a widget's picture comes from: the last argument of every widget image loader.
enum UITextureKind {
    kUITextureKindFile = 0,         // an image file, through the texture cache
    kUITextureKindSpriteFrame = 1,  // a sprite-frame name of the shared sprite-frame cache
};

// Loads the pictures of image widgets by name into their picture nodes: plain sprites or
// nine-slice sprites.
class UITextureLoader {
public:
    // An empty picture node: a CCScale9Sprite with scale9, else a CCSprite. Autoreleased.
    static CCNodeRGBA* createRenderer(bool scale9);

    // Loads the picture into `renderer` (a CCSprite or a CCScale9Sprite) and returns the node
    // that shows it from now on. A picture that cannot be loaded gives one log line naming
    // `owner` and leaves an empty picture: a plain sprite is emptied in place; a nine-slice
    // sprite (which keeps its old image for later rebuilds) is replaced by a new empty one that
    // takes its place in its parent (z-order, tag, position, visibility), and the old one ends.
    // A kind other than UITextureKind loads nothing and returns `renderer`.
    static CCNodeRGBA* load(CCNodeRGBA* renderer, const char* name, int kind, const char* owner);

    UITextureLoader() = delete;
};

}  // namespace engine2d::extension
