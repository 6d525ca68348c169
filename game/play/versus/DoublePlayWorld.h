#pragma once

#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"
#include "game/play/world/GameWorld.h"

namespace engine2d {
class CCLayer;
class CCNode;
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

class DoubleGameFrame;

// The playfield of one player in the two-player round (the versus mode). Two of them share the screen,
// each turned towards its player and linked to the other: a find scores a point, a wrong tap
// takes one, and a player throws bombs and the own character's skill at the opponent, whose
// world holds that skill as its boss effect. Whichever world ends first (its clock, its goal or
// a give-up) ends both, and each shows its player the versus result. Main thread only.
class DoublePlayWorld : public GameWorld, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Autoreleased and initialised (the loading layer shows, the level is set up 2 s later), or null.
    static DoublePlayWorld* create(float width, float height, float cell, int mode, int theme, HudMaker hudMaker);
    ~DoublePlayWorld() override;

    // The overridden slots of the world.
    void onLoadingFinished() override;
    void onBossAttackFinished() override;
    void countWrongTap() override;
    void giveUpRound() override;
    void setupLevel() override;
    void updateBoss(float dt) override;
    void createLoadingLayer() override;
    void finishRound() override;
    void onObjectFound() override;
    void endRound(bool won) override;
    void pauseRound() override;
    void closePauseAndResume() override;
    void losePoints(int points) override;
    // Ends the round for this player with the outcome (0 lose, 1 win, 2 tie) at once.
    virtual void showVersusResult(int outcome);
    // The back key's pause of the whole match: this player's board, and the opponent held
    // without one until the board continues (or gives up). Only while both play.
    void pauseMatch();
    // Held by the opponent's board: paused, with no board of its own.
    bool isHeldByOpponent() const { return heldByOpponent; }

    // Linking, called by the two-player state: the opponent, then the layer over both worlds
    // that carries the thrown portraits, then the player (0 or 1).
    void setOpponent(DoublePlayWorld* other);
    void setClipLayer(engine2d::CCLayer* layer);
    void setPlayerIndex(int index);

    // Called by the HUD. The bomb is thrown only while the round takes play: false when not.
    bool throwBomb();
    // The skill button's portrait as it stands on screen: rotation, world position and scale.
    // Thrown only while the round takes play: false when not.
    bool throwSkill(float rotation, const engine2d::CCPoint& position, float scale);
    // The charge time of this player's skill button: the interval of this player's skill as
    // the opponent's world holds it; 0 without one.
    int getOpponentSkillInterval();
    int getScore() const { return score; }
    int getOpponentScore() const { return opponent ? opponent->score : 0; }
    void losePoint() { losePoints(1); }

    // What the opponent does to this world.
    void receiveBomb();
    void receiveSkill();

    int getPlayerIndex() const { return playerIndex; }
    DoublePlayWorld* getOpponent() const { return opponent; }
    engine2d::CCNode* getPauseLayer() const { return pauseLayer.get(); }
    engine2d::CCNode* getResultLayer() const { return resultLayer; }
    engine2d::CCSprite* getSkillPortrait() const { return skillPortrait; }
    engine2d::extension::CCArmature* getSmogArmature() const { return smogArmature; }
    DoubleGameFrame* doubleHud() const;
    // The opponent's character, from the match data.
    int opponentCharacter() const;
    int ownCharacter() const;

private:
    DoublePlayWorld() = default;
    void createOpponentSkillEffect(int character);
    void onSkillArrived();
    void onSkillThrown();
    void onSmogMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                        const char* name);
    // The round, its end's move taken, stops at once and shows the player's result panel.
    void closeWithResult(int outcome);
    // Adds the player's result panel and stops the world's input; the pause goes first.
    void showResultPanel(int outcome);
    // The player's pause board over the world; false, and nothing done, when the round does not
    // pause (or has no board to pause under).
    bool openPause();
    // Takes the pause screen out of the world.
    void dropPauseLayer();
    bool opponentBoardHostsModules() const;
    void stopInput();

    engine2d::extension::CCArmature* smogArmature = nullptr;  // in the overlay layer
    engine2d::CCSprite* skillPortrait = nullptr;              // in the clip layer
    engine2d::CCLayer* clipLayer = nullptr;                   // not retained
    int score = 0;                                            // never below 0
    // The pause screen while paused: held, so that a screen that takes itself away leaves no
    // dangling pointer behind.
    engine2d::CCRetained<engine2d::CCNode> pauseLayer;
    DoublePlayWorld* opponent = nullptr;                      // not retained
    int playerIndex = 0;
    bool heldByOpponent = false;
    engine2d::CCNode* resultLayer = nullptr;  // child once the round has ended
};

}  // namespace Brivel
