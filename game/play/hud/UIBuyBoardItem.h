#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/CCTouchDelegate.h"
#include "game/foundation/Items.h"

namespace engine2d {
class CCSprite;
}

namespace Brivel {

class GameFrame;
class HudWorld;
class LabelTTF16Bit;
class UINormalSkillButton;

// The fast-buy board an item button pops up when the player taps it with no item left: the
// item's picture, "+1" and its price. A tap on the board buys (or, with fast buy on, uses the
// item at once and pays for it only when the world took it); a tap anywhere else closes it and
// goes on to what lies beneath. The button owns the board; the board is in the tree only while
// shown. Main thread only.
class UIBuyBoardItem : public engine2d::CCNode, public engine2d::CCTouchDelegate {
public:
    // What the board asks its listener with the item kind: true when the item was used or bought.
    using ListenerAction = bool (GameFrame::*)(Item kind);

    // Autoreleased, or null for an item with no HUD button (outside eye to bomb).
    static UIBuyBoardItem* create(Item kind, UINormalSkillButton* owner, HudWorld* world);
    using engine2d::CCNode::init;
    bool init(Item kind, UINormalSkillButton* owner, HudWorld* world);

    // Not owned; a null listener makes the board buy the item into the profile itself.
    void setListener(GameFrame* listener, ListenerAction action);
    GameFrame* getListener() const { return listener_; }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    // Leaves the tree and hides; the owner shows the board again on its next empty tap.
    void hideBoard(float dt);

    Item getKind() const { return kind_; }
    int getPrice() const { return price_; }  // coins the board charges
    engine2d::CCSprite* getBoardPicture() const { return boardPicture_; }
    LabelTTF16Bit* getPriceCaption() const { return priceCaption_; }

private:
    // Uses the item at once when the coins reach the fast price; pays only when it was used.
    void useAndPay(int itemId);
    void hideSoon();

    UINormalSkillButton* owner_ = nullptr;  // not owned
    GameFrame* listener_ = nullptr;         // not owned
    ListenerAction action_ = nullptr;
    engine2d::CCSprite* boardPicture_ = nullptr;  // child
    LabelTTF16Bit* priceCaption_ = nullptr;       // child of the picture
    Item kind_ = kEyeItem;
    int price_ = 0;
    HudWorld* world_ = nullptr;  // not owned; null outside playfield rounds
};

}  // namespace Brivel
