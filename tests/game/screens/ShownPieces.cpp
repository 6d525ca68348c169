#include "tests/game/screens/ShownPieces.h"

#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelProtocol.h"
#include "engine/core/CCMenuItem.h"
#include "engine/core/CCProtocols.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCDisplayManager.h"
#include "engine/extension/gui/UIButton.h"
#include "engine/extension/gui/UIClippingLayer.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UIRootWidget.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCParticleSystem.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/play/backgrounds/IBgEffect.h"
#include "game/screens/menu/StartMenuEffect.h"
#include "game/play/world/GameWorld.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/ClipLayer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace screenstest {

using namespace engine2d;
using engine2d::extension::UIWidget;

namespace {

// A caption keeps a twentieth of its plate's length clear at the ends of its lines (a rounded
// end, a thick rim), at most this many points; its line spacing may pass the plate's top and
// foot by this many.
constexpr float kPlateRim = 4;
constexpr float kPlateLineRoom = 2;

std::string shortClassName(const CCNode* node) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status), std::free);
    const std::string text = status == 0 ? name.get() : typeid(*node).name();
    const std::size_t colons = text.rfind("::");
    return colons == std::string::npos ? text : text.substr(colons + 2);
}

CCRect worldBoxOf(CCNode* node, const CCRect& local) {
    return CCRectApplyAffineTransform(local, node->nodeToWorldTransform());
}

CCRect nodeBox(CCNode* node) {
    return worldBoxOf(node, CCRect(0, 0, node->getContentSize().width, node->getContentSize().height));
}

// A sprite's frame may be trimmed of its transparent border: the box of what it draws.
CCRect pictureBox(CCSprite* sprite) {
    const CCPoint& origin = sprite->getOffsetPosition();
    const CCSize& size = sprite->getTextureRect().size;
    return worldBoxOf(sprite, CCRect(origin.x, origin.y, size.width, size.height));
}

// A label with a box of its own aligns its lines in it: the box its text takes. A label shows
// no more than its own box (a scrolling one a window onto its text).
CCRect textBox(CCNode* node) {
    auto* label = dynamic_cast<CCLabelTTF*>(node);
    if (label == nullptr || label->getDimensions().width <= 0) return nodeBox(node);
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    const CCSize box = label->getDimensions();
    const CCSize measured =
        CCImage::measureString(label->getString(), label->getFontName(), static_cast<int>(label->getFontSize() * scale),
                               CCSize(box.width * scale, box.height * scale));
    const float full = label->getContentSize().height;
    const float width = std::min(box.width, measured.width / scale);
    const float height = std::min(full, measured.height / scale);
    float x = 0;
    if (label->getHorizontalAlignment() == kCCTextAlignmentCenter) x = (box.width - width) / 2;
    if (label->getHorizontalAlignment() == kCCTextAlignmentRight) x = box.width - width;
    float y = full - height;
    if (label->getVerticalAlignment() == kCCVerticalTextAlignmentCenter) y = (full - height) / 2;
    if (label->getVerticalAlignment() == kCCVerticalTextAlignmentBottom) y = 0;
    return boxWithin(worldBoxOf(node, CCRect(x, y, width, height)), nodeBox(node));
}

// Lights glow behind what they light, past the window's edge too.
bool isLight(CCSprite* sprite) {
    for (const char* name : {"charSel_Light.png", "backGroundLight.png", "winLightBg.png", "levelUp_BackLight.png",
                             "pic_common_BossLight.png", "pic_common_321Light.png", "lightRing.png"}) {
        CCSpriteFrame* light = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name);
        if (light != nullptr && sprite->isFrameDisplayed(light)) return true;
    }
    return false;
}

// The clipping rectangle the node sets for its subtree, if it clips. A round's play layer clips
// to the round's part of the screen: what it cuts off the HUD counts as cut by the window.
bool clipsTo(CCNode* node, CCRect* rect) {
    auto* world = dynamic_cast<Brivel::GameWorld*>(node->getParent());
    if (world != nullptr && node == world->playLayer) return false;
    if (auto* layer = dynamic_cast<extension::UIClippingLayer*>(node); layer && layer->isClippingEnabled()) {
        *rect = layer->getClippingRect();
        return true;
    }
    if (auto* layer = dynamic_cast<ClipLayer*>(node); layer && layer->clippingEnabled) {
        const CCPoint& origin = layer->clipOrigin;
        *rect = worldBoxOf(node, CCRect(origin.x, origin.y, layer->clipSize.width, layer->clipSize.height));
        return true;
    }
    return false;
}

// Whether the caption's lines run left to right (not up or down, as on a turned screen half).
bool runsAcross(CCNode* caption) {
    const CCAffineTransform turn = caption->nodeToWorldTransform();
    return std::abs(turn.a) >= std::abs(turn.b);
}

}  // namespace

std::string describeBox(const CCRect& box) {
    std::ostringstream out;
    out << "x " << box.getMinX() << "-" << box.getMaxX() << ", y " << box.getMinY() << "-" << box.getMaxY();
    return out.str();
}

CCRect boxWithin(const CCRect& a, const CCRect& b) {
    const float left = std::max(a.getMinX(), b.getMinX());
    const float bottom = std::max(a.getMinY(), b.getMinY());
    return CCRect(left, bottom, std::max(0.0f, std::min(a.getMaxX(), b.getMaxX()) - left),
                  std::max(0.0f, std::min(a.getMaxY(), b.getMaxY()) - bottom));
}

CCRect boxInSpaceOf(CCNode* node, const CCRect& screenBox) {
    return CCRectApplyAffineTransform(screenBox, node->worldToNodeTransform());
}

ShownScreen::ShownScreen(CCNode* scene, const CCSize& window, const std::function<bool(CCNode*)>& leftOut)
    : window_(window), leftOut_(leftOut) {
    const std::function<void(CCNode*)> findLayers = [&](CCNode* node) {
        if (auto* layer = dynamic_cast<extension::UILayer*>(node)) collectWidgets(layer->getRootWidget());
        if (CCArray* children = node->getChildren()) {
            for (unsigned int i = 0; i < children->count(); ++i) {
                findLayers(static_cast<CCNode*>(children->objectAtIndex(i)));
            }
        }
    };
    if (scene == nullptr) return;
    findLayers(scene);
    walk(scene, nullptr);
}

void ShownScreen::collectWidgets(UIWidget* widget) {
    if (widget == nullptr) return;
    widgets_[widget->getRenderer()] = widget;
    widgets_[widget->getValidNode()] = widget;
    if (CCArray* children = widget->getChildren()) {
        for (unsigned int i = 0; i < children->count(); ++i) {
            collectWidgets(static_cast<UIWidget*>(children->objectAtIndex(i)));
        }
    }
}

UIWidget* ShownScreen::namedWidget(CCNode* node) const {
    const auto found = widgets_.find(node);
    // Most widgets of the UI files carry the editor's name "default": only other names tell.
    const bool named = found != widgets_.end() && found->second->getName()[0] != '\0' &&
                       std::string(found->second->getName()) != "default";
    return named ? found->second : nullptr;
}

std::string ShownScreen::nameOf(const ShownPiece& piece) const {
    if (piece.holder != piece.node) return "a picture of " + nameOf(piece.holder);
    return nameOf(piece.node);
}

std::string ShownScreen::nameOf(CCNode* node) const {
    if (UIWidget* widget = namedWidget(node)) return "widget \"" + std::string(widget->getName()) + "\"";
    if (auto* label = dynamic_cast<CCLabelProtocol*>(node)) return "\"" + std::string(label->getString()) + "\"";
    std::string name = shortClassName(node);
    if (node->getTag() != -1) name += "#" + std::to_string(node->getTag());
    for (CCNode* above = node->getParent(); above != nullptr; above = above->getParent()) {
        if (UIWidget* holder = namedWidget(above)) return "widget \"" + std::string(holder->getName()) + "\" > " + name;
        const std::string kind = shortClassName(above);
        name = kind + " > " + name;
        if (kind.rfind("CC", 0) != 0 && kind.rfind("UI", 0) != 0) break;  // one of the game's
    }
    return name;
}

// Not buttons, labels or icons: particles, the main menu's and the themes' animated
// backgrounds, and the playfield's strip of objects to find (drawn clipped to the play layer).
void ShownScreen::walk(CCNode* node, const CCRect* clip) {
    if (!node->isVisible() || dynamic_cast<CCParticleSystem*>(node) != nullptr ||
        dynamic_cast<Brivel::StartMenuEffect*>(node) != nullptr || dynamic_cast<Brivel::IBgEffect*>(node) != nullptr ||
        dynamic_cast<CCScrollLayer*>(node) != nullptr || leftOut_(node)) {
        return;
    }
    CCRect own;
    CCRect inner;
    if (clipsTo(node, &own)) {
        inner = clip != nullptr ? boxWithin(*clip, own) : own;
        clip = &inner;
    }
    if (dynamic_cast<extension::CCArmature*>(node) != nullptr) {
        walkArmature(node, clip);
        return;
    }
    // Drawing order: the children below the node, the node, the others.
    node->sortAllChildren();  // as the next drawing does
    CCArray* children = node->getChildren();
    const unsigned int count = children != nullptr ? children->count() : 0;
    unsigned int i = 0;
    for (; i < count && static_cast<CCNode*>(children->objectAtIndex(i))->getZOrder() < 0; ++i) {
        walk(static_cast<CCNode*>(children->objectAtIndex(i)), clip);
    }
    addNode(node, clip);
    for (; i < count; ++i) walk(static_cast<CCNode*>(children->objectAtIndex(i)), clip);
}

// An armature draws its children in order: the pictures of its bones, and nodes of its own. A
// light's are none of them.
void ShownScreen::walkArmature(CCNode* node, const CCRect* clip) {
    auto* armature = static_cast<extension::CCArmature*>(node);
    if (armature->getDisplayedOpacity() == 0 || armature->getName().find("Light") != std::string::npos) return;
    armature->sortAllChildren();
    CCArray* children = armature->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        auto* bone = dynamic_cast<extension::CCBone*>(child);
        if (bone == nullptr) {
            walk(child, clip);
            continue;
        }
        extension::CCDisplayManager* display = bone->getDisplayManager();
        CCNode* shown = display != nullptr && display->isVisible() ? display->getDisplayRenderNode() : nullptr;
        if (dynamic_cast<extension::CCArmature*>(shown) != nullptr) {
            walkArmature(shown, clip);
        } else if (auto* picture = dynamic_cast<CCSprite*>(shown)) {
            if (bone->getDisplayedOpacity() > 0) add(picture, armature, ShownPiece::kBone, pictureBox(picture), clip);
        }
    }
}

void ShownScreen::addNode(CCNode* node, const CCRect* clip) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(node); rgba != nullptr && rgba->getDisplayedOpacity() == 0) return;
    if (auto* label = dynamic_cast<CCLabelProtocol*>(node)) {
        const std::string text = label->getString() != nullptr ? label->getString() : "";
        const bool blank = text.find_first_not_of(" \n\t") == std::string::npos;
        if (!blank) add(node, node, ShownPiece::kLabel, textBox(node), clip);
        return;
    }
    const auto widget = widgets_.find(node);
    auto* sprite = dynamic_cast<CCSprite*>(node);
    const CCRect box = sprite != nullptr ? pictureBox(sprite) : nodeBox(node);
    if (dynamic_cast<CCMenuItem*>(node) != nullptr ||
        (widget != widgets_.end() && dynamic_cast<extension::UIButton*>(widget->second) != nullptr)) {
        add(node, node, ShownPiece::kButton, box, clip);
    } else if (sprite != nullptr) {
        const bool backdrop = box.size.width >= window_.width * 0.9f || box.size.height >= window_.height * 0.9f;
        add(node, node, backdrop || isLight(sprite) ? ShownPiece::kBackdrop : ShownPiece::kIcon, box, clip);
    }
}

void ShownScreen::add(CCNode* node, CCNode* holder, ShownPiece::Kind kind, const CCRect& box, const CCRect* clip) {
    const CCRect shown = clip != nullptr ? boxWithin(box, *clip) : box;
    if (shown.size.width < 1 || shown.size.height < 1) return;
    const bool cut = shown.size.width < box.size.width - 0.5f || shown.size.height < box.size.height - 0.5f;
    pieces_.push_back({node, holder, kind, shown, cut});
}

// The last picture of an icon, a button or a bone drawn before the caption under its middle,
// within what holds the caption below the scene's screens (not a round's board under a pause
// board's coins); none when the caption stands at that picture's top or foot rather than on it
// (a title over a board's rim, a count on an icon's badge), or the picture is thinner than its
// lines (a count beside a thin bar).
const ShownPiece* ShownScreen::plateOf(std::size_t caption) const {
    const CCRect& text = pieces_[caption].box;
    const CCPoint middle(text.getMidX(), text.getMidY());
    const bool across = runsAcross(pieces_[caption].node);
    std::vector<CCNode*> holders;  // the caption's ancestors below the scene's screens
    for (CCNode* above = pieces_[caption].node->getParent(); above != nullptr && above->getParent() != nullptr &&
                                                            above->getParent()->getParent() != nullptr;
         above = above->getParent()) {
        holders.push_back(above);
    }
    const auto sameHolder = [&holders](CCNode* node) {
        for (CCNode* above = node; above != nullptr; above = above->getParent()) {
            if (std::find(holders.begin(), holders.end(), above) != holders.end()) return true;
        }
        return false;
    };
    for (std::size_t i = caption; i-- > 0;) {
        const ShownPiece& under = pieces_[i];
        const bool picture = under.kind == ShownPiece::kIcon || under.kind == ShownPiece::kBone ||
                             (under.kind == ShownPiece::kButton && dynamic_cast<CCSprite*>(under.node) != nullptr);
        if (!picture || !under.box.containsPoint(middle) || !sameHolder(under.holder)) continue;
        const CCRect& plate = under.box;
        const bool onIt = across ? std::abs(middle.y - plate.getMidY()) <= plate.size.height / 4 &&
                                       plate.size.height >= text.size.height
                                 : std::abs(middle.x - plate.getMidX()) <= plate.size.width / 4 &&
                                       plate.size.width >= text.size.width;
        return onIt ? &under : nullptr;
    }
    return nullptr;
}

bool ShownScreen::onPlate(const ShownPiece& caption, const ShownPiece& plate) {
    const CCRect& text = caption.box;
    const CCRect& room = plate.box;
    const bool across = runsAcross(caption.node);
    const float alongX = across ? std::min(room.size.width / 20, kPlateRim) : -kPlateLineRoom;
    const float alongY = across ? -kPlateLineRoom : std::min(room.size.height / 20, kPlateRim);
    return text.getMinX() >= room.getMinX() + alongX && text.getMaxX() <= room.getMaxX() - alongX &&
           text.getMinY() >= room.getMinY() + alongY && text.getMaxY() <= room.getMaxY() - alongY;
}

}  // namespace screenstest
