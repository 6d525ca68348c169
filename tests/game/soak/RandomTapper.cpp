/*
 * Chooses the next simulated player action for a scene from a seeded random source, and renders
 * actions as text for logs. next() first hands out the actions queued by the planners for the
 * character form or the big-level cards, one per call. With nothing queued, it rolls one number,
 * and the band that number falls in picks waiting, a targeted tap, a tap on a picture or anywhere,
 * a drag, a hold, Back, typing or erasing. Targets come from depth-first walks of the scene tree
 * and are kept only when shown with their centre on screen. taps_ counts taps per aim and 10-pixel
 * cell so that pickFresh favours what was tapped least.
 */
#include "tests/game/soak/RandomTapper.h"

#include "engine/base/CCArray.h"
#include "engine/core/CCLabelProtocol.h"
#include "engine/core/CCMenu.h"
#include "engine/core/CCMenuItem.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTextFieldTTF.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UIRootWidget.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/LocaleTable.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/menu/CharacterSelectLayer.h"
#include "game/ui/MyUIButton.h"

#include <cstdio>
#include <functional>
#include <iterator>

namespace soak {

using namespace engine2d;
using engine2d::extension::UILayer;
using engine2d::extension::UIWidget;

namespace {

// Texts a player might give as a name: short, long, not Latin, a line break.
const char* const kTexts[] = {"Ann", "Bo", "Zed99", "\xe5\x90\x8d\xe5\xad\x97", "\n", "abcdefghijklmnopqrstuvwxyz0123456789"};

// A node counts as shown only when it and every ancestor up to the root are visible; one hidden
// parent hides the whole branch.
bool shown(CCNode* node) {
    for (CCNode* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// Takes the centre of the content box in world coordinates, so it can be compared with the screen
// bounds.
CCPoint centreOf(CCNode* node) {
    const CCSize size = node->getContentSize();
    return node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
}

// Walks pre-order and depth first: a parent is visited before its children, so the first match of
// a search is the one nearest the top. Children are taken to be CCNode objects.
void eachNode(CCNode* node, const std::function<void(CCNode*)>& visit) {
    if (node == nullptr) return;
    visit(node);
    if (CCArray* children = node->getChildren()) {
        for (CCObject* child : *children) eachNode(static_cast<CCNode*>(child), visit);
    }
}

// The same pre-order walk for widgets, whose children are taken to be widgets.
void eachWidget(UIWidget* widget, const std::function<void(UIWidget*)>& visit) {
    if (widget == nullptr) return;
    visit(widget);
    if (CCArray* children = widget->getChildren()) {
        for (CCObject* child : *children) eachWidget(static_cast<UIWidget*>(child), visit);
    }
}

}  // namespace

RandomTapper::RandomTapper(unsigned int seed, const CCSize& screen) : random_(seed), screen_(screen) {}

// Each call draws from random_, so every chance check shifts all later draws.
bool RandomTapper::chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

// Both ends are included: between(0, 3) gives 0, 1, 2 or 3.
int RandomTapper::between(int least, int most) { return std::uniform_int_distribution<int>(least, most)(random_); }

CCPoint RandomTapper::anyPoint() {
    return CCPoint(std::uniform_real_distribution<float>(0, screen_.width)(random_),
                   std::uniform_real_distribution<float>(0, screen_.height)(random_));
}

// The bounds are half-open: a point exactly on the right or top edge counts as off screen.
bool RandomTapper::onScreen(const CCPoint& point) const {
    return point.x >= 0 && point.y >= 0 && point.x < screen_.width && point.y < screen_.height;
}

// A menu item counts only when the item, its CCMenu parent and that menu's touch are all enabled.
// A UILayer that is hidden or not touch-enabled has its widgets skipped, but eachNode still walks
// its ordinary children.
std::vector<RandomTapper::Target> RandomTapper::buttons(CCScene* scene) const {
    std::vector<Target> found;
    eachNode(scene, [&](CCNode* node) {
        if (auto* item = dynamic_cast<CCMenuItem*>(node)) {
            auto* menu = dynamic_cast<CCMenu*>(item->getParent());
            if (item->isEnabled() && menu != nullptr && menu->isEnabled() && menu->isTouchEnabled() && shown(item) &&
                onScreen(centreOf(item))) {
                found.push_back({centreOf(item), "menu item"});
            }
        } else if (auto* layer = dynamic_cast<UILayer*>(node)) {
            if (!layer->isTouchEnabled() || !shown(layer)) return;
            eachWidget(layer->getRootWidget(), [&](UIWidget* widget) {
                CCNode* renderer = widget->getRenderer();
                // Widgets are tapped at the centre of their renderer node, and each needs touch,
                // absolute visibility and a renderer.
                if (!widget->isTouchEnabled() || !widget->isAbsoluteVisible() || renderer == nullptr) return;
                const CCPoint at = centreOf(renderer);
                if (onScreen(at)) found.push_back({at, std::string("widget ") + widget->getName()});
            });
        }
    });
    return found;
}

std::vector<RandomTapper::Target> RandomTapper::pictures(CCScene* scene) const {
    std::vector<Target> found;
    // Sprites whose bounding box covers more than a quarter of the screen are left out. On a 960
    // by 640 screen the bound is 153600, so a full-screen sprite is skipped while a 300 by 300 one
    // is kept.
    const float largest = screen_.width * screen_.height / 4;
    eachNode(scene, [&](CCNode* node) {
        auto* sprite = dynamic_cast<CCSprite*>(node);
        if (sprite == nullptr || !shown(sprite)) return;
        const CCRect box = sprite->boundingBox();
        const CCPoint at = centreOf(sprite);
        if (box.size.width * box.size.height <= largest && onScreen(at)) found.push_back({at, "picture"});
    });
    return found;
}

bool RandomTapper::roundTarget(CCScene* scene, Target& target) const {
    Brivel::GameWorld* world = Brivel::GameWorld::currentWorld();
    if (world == nullptr || !world->isRunning() || world->roundState != Brivel::kRoundPlaying) return false;
    bool inScene = false;
    // The world must sit somewhere below this scene; a world under another scene gives no target.
    for (CCNode* n = world; n != nullptr; n = n->getParent()) inScene = inScene || n == scene;
    Brivel::PlacedObject* object = inScene ? world->findTargetObject() : nullptr;
    if (object == nullptr || object->sprite == nullptr) return false;
    target = {centreOf(object->sprite), "round target"};
    // target is written even when this returns false; callers use it only on true.
    return onScreen(target.at);
}

bool RandomTapper::emptyTextField(CCScene* scene, Target& target) const {
    bool found = false;
    eachNode(scene, [&](CCNode* node) {
        auto* field = dynamic_cast<CCTextFieldTTF*>(node);
        // Takes the first shown empty field in walk order; if its centre is off screen, found
        // stays false and later fields are still tried.
        if (found || field == nullptr || field->getCharCount() != 0 || !shown(field)) return;
        target = {centreOf(field), "text field"};
        found = onScreen(target.at);
    });
    return found;
}

bool RandomTapper::planCharacterForm(CCScene* scene) {
    Brivel::CharacterSelectLayer* form = nullptr;
    eachNode(scene, [&](CCNode* node) {
        if (form == nullptr) form = dynamic_cast<Brivel::CharacterSelectLayer*>(node);
    });
    // Only the first character form in walk order is used, and only while it takes touches and has
    // a name box and a confirm button.
    if (form == nullptr || !form->touchEnabled || form->nameBox == nullptr || !form->confirmButton) return false;
    // Not always: the form's prompts and its Return are played too.
    if (!chance(0.3)) return false;
    // The portrait is chosen uniformly among the kPortraitCount slots; an empty slot skips the
    // portrait tap.
    CCSprite* portrait = form->portraits[static_cast<std::size_t>(
        between(0, static_cast<int>(Brivel::CharacterSelectLayer::kPortraitCount) - 1))];
    // Adding half the height scaled by normalScale moves the tap from the bottom edge to the
    // middle. For example, a portrait 200 high at scale 0.5 is tapped 50 above its position, which
    // is then converted from the form's space to world space.
    if (portrait != nullptr) {
        // The portrait stands on its bottom edge.
        const CCPoint standing = portrait->getPosition() +
                                 CCPoint(0, portrait->getContentSize().height * form->normalScale / 2);
        planned_.push_back(tapOn({form->convertToWorldSpace(standing), "portrait"}));
    }
    // A name is typed only into an empty box, and only from the first four texts, so the line
    // break and the longest text never reach this form.
    if (form->nameLength == 0) {
        Action name;
        name.kind = Kind::Type;
        name.from = centreOf(form->nameBox);
        name.aim = "name field";
        name.text = kTexts[between(0, 3)];
        planned_.push_back(name);
    }
    // Queued as portrait, name, confirm; the form counts as planned even when some of the three
    // were left out.
    if (CCNode* confirm = form->confirmButton->getRenderer()) planned_.push_back(tapOn({centreOf(confirm), "confirm"}));
    return true;
}

bool RandomTapper::planCardTap(CCScene* scene) {
    bool shownSelect = false;
    eachNode(scene, [&](CCNode* node) {
        // The select scene only has to be somewhere in the tree; its visibility is not checked.
        shownSelect = shownSelect || dynamic_cast<Brivel::BigLevelSelectScene*>(node) != nullptr;
    });
    if (!shownSelect || !chance(0.3)) return false;
    // The card in the middle of the strip opens its level map.
    planned_.push_back(tapOn({CCPoint(screen_.width / 2, screen_.height / 2), "centre card"}));
    return true;
}

bool RandomTapper::versusWay(CCScene* scene, Target& target) const {
    // The main menu's VS Game opens a panel whose Double Play starts the two-player round.
    Brivel::LocaleTable* texts = Brivel::LocaleTable::sharedLocaleTable();
    if (texts == nullptr) return false;
    // Double Play is searched for first so that, once the panel is open, its button wins over VS
    // Game. Both texts go through the locale table so they match the labels in the current
    // language.
    const std::string wanted[] = {texts->localize("Double Play"), texts->localize("VS Game")};
    for (const std::string& text : wanted) {
        bool found = false;
        eachNode(scene, [&](CCNode* node) {
            auto* label = dynamic_cast<CCLabelProtocol*>(node);
            if (found || label == nullptr || label->getString() == nullptr || text != label->getString() || !shown(node)) {
                return;
            }
            target = {centreOf(node), text};
            found = onScreen(target.at);
        });
        if (found) return true;
    }
    return false;
}

// Weights each target by 1/(1+n)^2 for n earlier taps with the same aim and 10-pixel cell: never
// tapped gives 1, once gives 0.25, twice about 0.11. targets must not be empty, and the returned
// reference points into it.
const RandomTapper::Target& RandomTapper::pickFresh(const std::vector<Target>& targets) {
    std::vector<double> weights;
    for (const Target& target : targets) {
        const int before = taps_[target.aim + " " + std::to_string(static_cast<int>(target.at.x) / 10) + "," +
                                 std::to_string(static_cast<int>(target.at.y) / 10)];
        weights.push_back(1.0 / ((1.0 + before) * (1.0 + before)));
    }
    return targets[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_)];
}

RandomTapper::Action RandomTapper::tapOn(const Target& target) {
    // Uses the same key as pickFresh, so every tap, planned ones included, lowers that spot's
    // later weight; a "picture" at (125, 47) counts under "picture 12,4".
    ++taps_[target.aim + " " + std::to_string(static_cast<int>(target.at.x) / 10) + "," +
            std::to_string(static_cast<int>(target.at.y) / 10)];
    Action action;
    action.kind = Kind::Tap;
    action.from = target.at;
    action.frames = between(0, 3);
    action.aim = target.aim;
    return action;
}

RandomTapper::Action RandomTapper::next(CCScene* scene) {
    // Planning is tried only when the queue is empty, and the card plan only when the form plan
    // declines; a plan is then handed out one action per call.
    if (planned_.empty() && !planCharacterForm(scene)) planCardTap(scene);
    if (!planned_.empty()) {
        Action action = planned_.front();
        planned_.pop_front();
        return action;
    }
    Action action;
    // The bands are: below 0.35 watch, then up to 0.80 a targeted tap, 0.86 a picture, 0.92 any
    // point, 0.96 a drag, 0.975 a hold, 0.985 Back, 0.995 typing, and erasing for the rest.
    const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
    if (roll < 0.35) {
        // Watching lets animations, talks and rounds move on.
        action.frames = chance(0.8) ? between(1, 20) : between(20, 240);
        return action;
    }
    // When nothing here yields a target, the roll falls through to later bands: 0.5 on a scene
    // with no buttons or pictures passes the picture band empty and ends as a tap on any point.
    if (roll < 0.80) {
        Target target;
        // Each finder is reached only after its own chance roll, and that roll is drawn even when
        // the finder then fails.
        if (chance(0.6) && roundTarget(scene, target)) return tapOn(target);
        if (chance(0.08) && versusWay(scene, target)) return tapOn(target);
        if (chance(0.3) && emptyTextField(scene, target)) {
            action.kind = Kind::Type;
            action.from = target.at;
            action.aim = target.aim;
            // The last text, the longest, is left out when typing into a found field.
            action.text = kTexts[between(0, static_cast<int>(std::size(kTexts)) - 2)];
            return action;
        }
        std::vector<Target> found = buttons(scene);
        // Pictures stand in for the buttons a game layer hit-tests itself.
        if (found.empty() || chance(0.2)) found = pictures(scene);
        if (!found.empty()) return tapOn(pickFresh(found));
    }
    if (roll < 0.86) {
        const std::vector<Target> found = pictures(scene);
        if (!found.empty()) return tapOn(pickFresh(found));
    }
    if (roll < 0.92) return tapOn({anyPoint(), "point"});
    if (roll < 0.96) {
        action.kind = Kind::Drag;
        action.from = anyPoint();
        action.to = anyPoint();
        action.frames = between(1, 12);
        return action;
    }
    if (roll < 0.975) {
        action.kind = Kind::Hold;
        action.from = anyPoint();
        action.frames = between(20, 120);
        return action;
    }
    if (roll < 0.985) {
        action.kind = Kind::Back;
        return action;
    }
    if (roll < 0.995) {
        action.kind = Kind::Type;
        // With no field found first, any of the six texts may be typed, with no from point set.
        action.text = kTexts[between(0, static_cast<int>(std::size(kTexts)) - 1)];
        return action;
    }
    action.kind = Kind::Erase;
    return action;
}

std::string RandomTapper::describe(const Action& action) {
    // Builds text for logs. The formatted kinds are cut at 159 characters by snprintf, while Back,
    // Type and Erase return their text directly.
    char text[160];
    switch (action.kind) {
        case Kind::Watch:
            std::snprintf(text, sizeof text, "watch %d", action.frames);
            break;
        case Kind::Tap:
            std::snprintf(text, sizeof text, "tap (%.0f, %.0f) %s", action.from.x, action.from.y, action.aim.c_str());
            break;
        case Kind::Hold:
            std::snprintf(text, sizeof text, "hold (%.0f, %.0f) %d", action.from.x, action.from.y, action.frames);
            break;
        case Kind::Drag:
            std::snprintf(text, sizeof text, "drag (%.0f, %.0f) to (%.0f, %.0f)", action.from.x, action.from.y,
                          action.to.x, action.to.y);
            break;
        case Kind::Back:
            return "back";
        case Kind::Type:
            return "type \"" + action.text + "\"";
        case Kind::Erase:
            return "erase";
    }
    return text;
}

}  // namespace soak
