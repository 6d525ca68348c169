#pragma once

#include "game/play/hud/GameFrame.h"

namespace Brivel {

class DoublePlayWorld;
class UINormalSkillButton;

// The HUD of one player in the two-player round. Its eye, bomb and broom are this player's
// allowance in the match data, bought with the shared profile's coins and, when used, taken from
// the allowance and from the profile's stock; there is no clock item. It adds the button that
// throws the player's character skill at the opponent, and its progress label shows both
// players' scores, own first.
class DoubleGameFrame : public GameFrame {
public:
    bool attachToWorld(HudWorld* world) override;
    void createItemButtons() override;
    void refreshEyeCount() override;
    void refreshBroomCount() override;
    void onRecordChanged(int changeKind) override;
    void refreshProgressLabel() override;
    void onEyeButton(engine2d::CCObject* sender) override;
    void onBroomButton(engine2d::CCObject* sender) override;
    void onBombButton(engine2d::CCObject* sender) override;
    void onBossSkillButton(engine2d::CCObject* sender) override;
    // One eye, broom or bomb at the regular price, added to this player's allowance.
    bool buyItem(Item kind) override;
    virtual void refreshBombCount();

    // The player this HUD serves (0 or 1): its skill button and counts.
    void initForPlayer(int player);
    // The skill button charges again, over this player's skill interval.
    void rechargeBossSkill();

    int getPlayerIndex() const { return playerIndex; }
    UIBossSkillButton* getBossSkillButton() const { return bossSkillButton; }

private:
    DoublePlayWorld* doubleWorld() const;
    // A use the round took: spent from the allowance and the stock, its button cooling down.
    void payUse(Item kind, UINormalSkillButton* button);
    void refreshCount(Item kind);
    // The item cool-down of the two-player round, in seconds.
    static float doubleCoolDown();

    int playerIndex = 0;
};

}  // namespace Brivel
