#pragma once

#include "engine/base/CCRetained.h"
#include "game/screens/prompts/AlertViewDelegate.h"
#include "game/screens/map/BigLevelCard.h"
#include "game/ui/StateEnableModuleUI.h"

#include <vector>

namespace engine2d {
class CCNode;
class CCObject;
class CCScene;
class CCSprite;
namespace extension {
class UIButton;
}
}  // namespace engine2d

namespace Brivel {

class LabelTTF16Bit;

// Big-level select: a strip of twelve cards (advertisement, link, endless, tutorial, the seven
// story big levels, advertisement) swiped one card at a time; a tap on the centre card enters
// it. Story cards open their level map, or their saved round; endless and tutorial start their
// rounds. Asks once per profile about the tutorial (prompt tag 8), before a new story
// overwrites progress (tag 7), and plays the unlock sequence of a newly opened big level. A
// full-screen state. Main thread only.
class BigLevelSelectScene : public StateEnableModuleUI, public AlertViewDelegate {
public:
    static constexpr float kSwipeDistance = 51;  // points, view x, to change card
    static constexpr float kSnapSpeedFactor = 2;  // the strip snaps at 2 W a second

    // A new scene holding a new screen.
    static engine2d::CCScene* scene();
    // Autoreleased; null when init fails.
    static BigLevelSelectScene* create();
    // The card of the profile's big level, which the stage clear has opened already: open before
    // the clear, or opened by it just then, so that the unlock sequence breaks its card's lock.
    enum class UnlockedCard { kOpenBefore, kOpenedByTheClear };
    // The next big-level select plays the unlock sequence of the profile's big level; dropped,
    // it plays none.
    static void playUnlockNext(UnlockedCard card);
    static void dropPendingUnlock();
    static bool isUnlockPending();

    bool init() override;
    void update(float dt) override;
    // Registers with the keypad and, as a targeted delegate at priority 0 that does not
    // swallow, with the touch dispatcher; onExit removes this screen from both, and only it.
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchMoved(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchCancelled(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void keyBackClicked() override;
    void enableStateInput() override;
    void disableStateInput() override;
    void alertConfirmed(void* context, int tag) override;
    void alertCancelled(void* context, int tag) override;

    // Leaves the screen for card i: the tutorial (0), the endless round (-1), or story card 1-7's
    // map or saved round; any other index does nothing.
    void enterCard(int index);
    // Centres card i at once and focuses it.
    void moveToCard(int index);
    void playUnlockSequence(int index);

    void onReturnPressed(engine2d::CCObject* sender);
    void onReturnClicked(engine2d::CCObject* sender);

    BigLevelCard& card(int index) { return cards[static_cast<std::size_t>(index - BigLevelCard::kFirstIndex)]; }

    engine2d::CCSprite* backgroundBack = nullptr;
    engine2d::CCSprite* backgroundFront = nullptr;
    engine2d::CCSprite* bottomFrame = nullptr;
    engine2d::CCSprite* levelLabelBackground = nullptr;
    engine2d::CCNode* strip = nullptr;
    engine2d::CCRetained<engine2d::extension::UIButton> returnButton;
    LabelTTF16Bit* returnCaption = nullptr;
    LabelTTF16Bit* levelLabel = nullptr;
    float lastTouchX = 0.0f;
    float touchStartX = 0.0f;
    bool dragging = false;
    bool snapping = false;
    int currentCard = 1;
    bool inputEnabled = true;
    std::vector<BigLevelCard> cards;  // index i at i + 3

private:
    void buildBackground();
    void buildReturnButton();
    void buildCards();
    void buildLevelLabel();
    void showTutorialPrompt();
    void showProgressPrompt();
    void playPendingUnlock();
    void updateLevelLabel();
    void setLevelLabelShown(bool shown);
    void animateTransition(float t, int toward, int j);
    void onCardTapped();
    void snapStep(float dt);
    void setReturnTouch(bool enabled);
    void focusCard(int index, bool focused);
    void showBackgroundFrame(engine2d::CCSprite* background, int index);
    void onUnlockTurned();
    void enterCurrentCard();
    // Takes the screen down before the scene goes: no touch reaches the removed nodes.
    void leave();
};

}  // namespace Brivel
