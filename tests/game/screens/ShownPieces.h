#pragma once

// What a player sees of the running scene, for the whole-game screen checks: its labels,
// buttons and icons and the pictures under them, in drawing order, each with its box on the
// screen as the clipping layers above it leave it, and the plate each caption is written on.

#include "engine/base/CCGeometry.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine2d {
class CCNode;
namespace extension {
class UIWidget;
}
}  // namespace engine2d

namespace screenstest {

struct ShownPiece {
    enum Kind {
        kLabel,
        kButton,    // a menu item, or a button widget's picture
        kIcon,      // any other picture of a sprite
        kBone,      // an armature's picture: an animation, yet a caption's plate maybe
        kBackdrop,  // a background (nearly as wide or as tall as the window) or a light
    };
    engine2d::CCNode* node;
    engine2d::CCNode* holder;  // where it hangs in the scene: the node, or a bone's armature
    Kind kind;
    engine2d::CCRect box;  // design points; a label's is its text's
    bool cut;              // a clipping layer hides part of it
};

class ShownScreen {
public:
    // The scene's shown nodes, but none of the subtrees `leftOut` names.
    ShownScreen(engine2d::CCNode* scene, const engine2d::CCSize& window,
                const std::function<bool(engine2d::CCNode*)>& leftOut);

    const std::vector<ShownPiece>& pieces() const { return pieces_; }
    // The widget's name, the label's text, else the node's class after the path from the
    // nearest named widget or game class above it.
    std::string nameOf(engine2d::CCNode* node) const;
    std::string nameOf(const ShownPiece& piece) const;
    // The picture the caption (a label piece) is written on, or null.
    const ShownPiece* plateOf(std::size_t caption) const;
    // Whether the caption stays clear of its plate's rims at the ends of its lines and within
    // its top and foot.
    static bool onPlate(const ShownPiece& caption, const ShownPiece& plate);

private:
    void collectWidgets(engine2d::extension::UIWidget* widget);
    engine2d::extension::UIWidget* namedWidget(engine2d::CCNode* node) const;
    void walk(engine2d::CCNode* node, const engine2d::CCRect* clip);
    void walkArmature(engine2d::CCNode* armature, const engine2d::CCRect* clip);
    void add(engine2d::CCNode* node, engine2d::CCNode* holder, ShownPiece::Kind kind, const engine2d::CCRect& box,
             const engine2d::CCRect* clip);
    void addNode(engine2d::CCNode* node, const engine2d::CCRect* clip);

    engine2d::CCSize window_;
    std::function<bool(engine2d::CCNode*)> leftOut_;
    std::map<engine2d::CCNode*, engine2d::extension::UIWidget*> widgets_;  // by renderer and body
    std::vector<ShownPiece> pieces_;
};

// "x 1-2, y 3-4".
std::string describeBox(const engine2d::CCRect& box);
// The part of `a` inside `b`; empty (zero size) when they do not meet.
engine2d::CCRect boxWithin(const engine2d::CCRect& a, const engine2d::CCRect& b);
// A box of the screen as the node's own unscaled space sees it: the box around it there, for a
// turned node (the versus HUD, the bubble round).
engine2d::CCRect boxInSpaceOf(engine2d::CCNode* node, const engine2d::CCRect& screenBox);

}  // namespace screenstest
