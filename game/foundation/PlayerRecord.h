#pragma once

// Index: fields (saved, then runtime); lifecycle and save file; observers; the rules (tuning,
// coins and items, experience, skills and characters, the story, rounds, switches and guides).

#include "game/foundation/ByteBuffer.h"
#include "game/foundation/ByteReader.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/foundation/PlayerRecordFile.h"
#include "game/foundation/PlayerTuning.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Brivel {

class KeptNoteReader;
class PlayerRecordMissions;

// The player profile: name and character, level and experience, coins and items, switches,
// skills, progress through the seven big levels, play counters and one-time flags, with the
// tuning block recomputed from skills and character. The one instance lives in
// PlayerRecordManager. The game's screens and play read the fields and change them only through
// the rules below, which keep them within what play makes of them; a rule tells the delegates
// only where it says so, and none saves: the callers notify what else changed, then save. Main
// thread only.
//
// The sections written by buildSaveBuffer are kept in the profile's files (PlayerRecordFile);
// a file that ends early changes nothing. The record saves only when told: the manager's purge,
// a purchase, the application going to the background.
class PlayerRecord {
public:
    struct SkillEntry {
        int type;   // 0-14
        int level;  // 1-8
        bool operator==(const SkillEntry& other) const {
            return type == other.type && level == other.level;
        }
    };

    using SaveSource = PlayerRecordFile::Source;  // what the last load read

    // The most characters a name holds: character select's field takes no more. A character is
    // one UTF-8 sequence, of at most four bytes.
    static constexpr int kNameCharacterLimit = 10;
    // Characters of UTF-8 text: the bytes that do not continue a sequence.
    static int countCharacters(std::string_view text);

    // Saved fields, with the file section that carries each.
    std::string name = "NoName";             // 1
    int character = 0;                       // 2: 0 none, 1-11
    int level = 1;                           // 2
    int exp = 0;                             // 2: towards the next level
    int bigLevel = 1;                        // 2: 1-7
    int levelIndex = 1;                      // 2: level within the big level
    int runStars = 0;                        // 2: stars of the current run through a big level
    int playSeconds = 0;                     // 2
    int coins = 500;                         // 2
    int eyeItems = 5;                        // 2
    int broomItems = 5;                      // 2
    int clockItems = 5;                      // 2
    int bombItems = 5;                       // 2
    int rebornItems = 3;                     // 2: restarts of a failed level
    int spins = 0;                           // 2: spins of the gambling screen
    bool musicOn = true;                     // 3
    bool effectsOn = true;                   // 3
    std::vector<SkillEntry> skills;          // 8: one entry per learnt type
    std::vector<int> unlockedCharacters;     // 9
    std::vector<int> bigLevelProgress{1};    // 11: per open big level, 1 opened, +1 per clear, to 7
    std::vector<int> crowns = std::vector<int>(7, 3);  // 7: 3 none, 0 copper, 1 silver, 2 gold
    int endlessRecord = 0;                   // 4
    int winStreak = 0;                       // 4
    int reserved = 0;                        // 4: kept in the file, used by nothing
    int guideStep = 0;                       // 4: an InterfaceGuideStep
    int bonusRecord = 0;                     // 4: best score of the bubble bonus round
    bool gamblingGuideShown = false;         // 5
    bool firstRun = true;                    // 5: no profile file could be read
    bool tutorialOfferPending = true;        // 5
    bool beginnerHintPending = false;        // 5
    bool bonusHelpPending = true;            // 5
    int languageIndex = 0;                   // 6, written and not read back: 1 "cn", 2 "zhk"
    // 13: what is kept and paid across a kill, each noted in the save that pays it (the keys are
    // the rows of profilenotes::noteTable()): the running round and the result kept for each
    // mode's next round, the level-ups owed, the reborn seconds owed, the next rounds' buffs, a
    // guide's gift given, the user-default counters still to be written, the rewards already
    // given that other files flag, and the older round files moved in.
    std::map<std::string, std::string> stringMap;
    int roundsPlayed = 0;                    // 12
    int correctFinds = 0;                    // 12
    int obstaclesTapped = 0;                 // 12
    int doubleRounds = 0;                    // 12
    int eyeItemsUsed = 0;                    // 12
    int boxesOpened = 0;                     // 12
    int roundsWon = 0;                       // 12
    int endlessRounds = 0;                   // 12
    int clockItemsUsed = 0;                  // 12

    // Not saved.
    PlayerTuning tuning;
    int interstitialRoundCount = 0;      // rounds counted for interstitial pacing
    bool resultRestored = false;         // the result on show came from a saved result
    std::set<PlayerRecordDelegate*> delegates;  // not owned, called in address order

    // The record of the shared manager (PlayerRecordManager), or null while there is none.
    static PlayerRecord* sharedPlayerRecord();

    // The missions whose section the file holds and whose goals the rules check; the mission
    // manager installs itself. Without them the file holds no active missions.
    static void setMissions(PlayerRecordMissions* missions);
    static PlayerRecordMissions* missions();
    // The reader of the notes kept for the rounds, which each load hands them to; the start-up
    // installs it before the first load. Without one they are kept by their keys alone.
    static void setKeptNoteReader(const KeptNoteReader* reader);
    // Defaults, then the save file, then the tuning.
    PlayerRecord();
    PlayerRecord(const PlayerRecord&) = delete;
    PlayerRecord& operator=(const PlayerRecord&) = delete;

    void resetDefaults();
    // Reads "player.rd", else "player.bk"; when neither reads whole, nothing changes but
    // firstRun, which is set.
    void load();
    // Writes every saved field, the running round first brought in (GameHooks::keepRunningRound);
    // firstRun is saved as false and cleared once the file is written, and the counters noted
    // for the user defaults are written there. False, with the record unchanged, when the file is
    // not written (see PlayerRecordFile::save).
    bool save();
    SaveSource loadedFrom() const { return loadedFrom_; }

    // The sections of the save file, before encoding.
    Protocol::ByteBuffer buildSaveBuffer() const;
    // Reads the sections into the saved fields and the active missions; false, changing
    // nothing, when the buffer does not hold exactly one record as the game writes it (it ends
    // early, goes on past the record, has a flag other than 0 or 1, or holds more beside the
    // notes kept for the rounds than PlayerRecordFile::kMostBytesBesideKeptRounds). What the
    // game could not have written is brought to the form and size play makes of it, with one
    // log line naming each, and counting what goes in numbers a crafted file alone holds:
    // numbers within their range, the name within the name field, a crown for each big level,
    // each character and mission once and known, no more missions than are ever active (the
    // first kept), every note in the form its row of profilenotes::noteTable() gives it (a number
    // as the game prints it), a key's repeats after its first value and notes under keys the
    // table does not hold dropped, and the notes kept for the rounds read by their reader
    // (setKeptNoteReader), those it refuses dropped.
    bool readFromBuffer(const Protocol::ByteBuffer& buffer);
    // The bytes of the notes kept for the rounds (their rounds, results and moves, which their
    // reader bounds) as buildSaveBuffer writes them: the rest is what the budget bounds
    // (PlayerRecordFile::withinBudget), measured so at the load and at the save.
    std::size_t keptRoundBytes() const;

    void addDelegate(PlayerRecordDelegate* delegate);
    void removeDelegate(PlayerRecordDelegate* delegate);
    void removeAllDelegates();
    // Tells every delegate, in address order; one removed meanwhile is not told.
    void notifyDelegates(int changeKind);

    bool isPastFirstLevel() const { return levelIndex != 1; }
    // "localeRes/<folder>/<fileName>", the folder "cn" for language 1, "zhk" for 2, else "en".
    std::string localizedResourcePath(const std::string& fileName) const;
    // One of the built-in invitations to come back, translated, naming the player.
    std::string formatNotificationText() const;

    // Tuning.
    void resetTuning();
    void applySkillLevel(int type, int skillLevel);  // types outside 0-14 do nothing
    void recomputeTuning();                          // skills in list order, then the character

    // Coins and items. An item is named by its change kind (kRecordEyeItemsChanged to
    // kRecordRebornItemsChanged; changeKindOf in Items.h).
    struct ItemPurchase {
        int item;
        int count;           // items bought, at least 1
        long long price;     // coins for all of them
        const char* label;   // of the item's analytics event ("store", "fast_store" ...); null: none
        bool stocked = true;  // false: the round uses the items at once, none joins the stock
    };
    struct PurchaseResult {
        bool bought = false;           // false: the coins fell short, and nothing changed
        bool missionFinished = false;  // the purchase finished the item-purchase mission
    };
    static int itemPrice(int item);      // coins for one; 0 for other kinds
    // One item used at once from the round's fast-buy board: its price x LayoutConstants::fastBuyFactor.
    static int fastItemPrice(int item);
    void addCoins(int amount);           // notifies kRecordCoinsChanged
    void creditCoins(int amount);        // notifies nothing: coins counted in step by step, told at the end
    bool spendCoins(int price);          // false, changing nothing, when the coins fall short; notifies 3
    // The one purchase with coins: takes the price, stocks the items, notifies kRecordCoinsChanged
    // then the item, sends the item's analytics event with the label and the count, adds 1 to
    // the user-default counter "BuyItem" (countOnSave) and feeds kItemsBoughtMission with it.
    // Plays nothing: the caller answers with its own sound and prompt.
    PurchaseResult buyItems(const ItemPurchase& purchase);
    // Items of the change kind (the eye to the bomb, the reborn heart too) at their price, with the
    // label "fast_board"; false when the coins do not reach the price. fastBuyItem pays the fast
    // price for items the board uses at once. Through buyItems, so they play nothing either.
    bool buyItem(int kind, int count);
    bool fastBuyItem(int kind, int count);
    void addItems(int item, int count);  // notifies the item
    int takeItem(int item);              // one fewer, never below 0; the count left; notifies nothing
    void addSpins(int count);            // spins of the gambling screen
    bool takeSpin();                     // false when none is left

    // Experience and levels.
    static int expForLevel(int forLevel);            // (20 L + 100) x L
    float getExpProgress() const;
    // Levels gained; a call that gains any owes one level-up screen. Notifies nothing. A mission
    // that a level finishes pays its experience once the climb is done, in the same call.
    int addExp(int amount);
    // Level-up screens owed: each addExp that gains a level owes one, and the level-up screen
    // pays it with its reward. Kept in the string map, so a save holds the experience that owed
    // one together with whether its reward came, whatever moment it is made at; never more than
    // the levels gained (the loader bounds it so).
    int levelUpsOwed() const;
    void payLevelUp();  // one fewer owed, never below none
    void setLevel(int newLevel);                     // with missions, achievements, leaderboard
    static std::string getRankTitle(int forLevel);
    std::string getOwnRankTitle() const { return getRankTitle(level); }

    // Skills and characters.
    int getSkillLevel(int type) const;  // 0 when not learnt
    void upgradeSkill(int type);
    void setCharacter(int newCharacter);  // and recomputes the tuning
    bool isCharacterUnlocked(int id) const;
    void unlockCharacter(int id);  // once per character
    // Character select's confirmed player: the name, the character chosen and owned.
    void namePlayer(const std::string& playerName, int chosenCharacter);

    // The story: big levels, the waypoints of a run through one, crowns.
    bool isBigLevelOpen(int index) const;
    int getOpenBigLevelCount() const;
    // What winning the last level of a big level changed.
    struct BigLevelAdvance {
        bool entryAdvanced = false;  // its entry counted one more clear
        bool nextOpened = false;     // the next big level opened
    };
    BigLevelAdvance advanceBigLevel(int index);
    // Opens the next big level when the last open one has been completed.
    void unlockNextBigLevelIfDue();
    void enterBigLevel(int index);         // the big level the map shows and its rounds play
    void restartRun();                     // back to the first waypoint, with no stars
    void passWaypoint(int stars);          // on to the next waypoint, the stars added to the run's
    void moveToNextBigLevel();             // after a stage clear: the next one's first waypoint
    void keepCrown(int bigLevel, int crown);  // big levels from 1; 0 copper, 1 silver, 2 gold, 3 none

    // Rounds: tallies and records.
    enum class Tally {
        kRoundsPlayed,
        kRoundsWon,
        kEndlessRounds,
        kDoubleRounds,
        kCorrectFinds,
        kObstaclesTapped,
        kBoxesOpened,
        kEyeItemsUsed,
        kClockItemsUsed,
    };
    // One more of the tally, reporting the achievement of the new count; the new count.
    int countOne(Tally tally);
    // How a round of the playfield ended.
    struct RoundEnd {
        bool won;
        bool storyKind;  // a story, boss or tutorial round: its win streak counts
        bool endless;
        double seconds;  // time played
        int spinsWon;    // spins of the gambling screen a story win brought
    };
    // The win streak, spins, play time, and the rounds played, won and endless.
    void countRoundEnd(const RoundEnd& end);
    // An endless result's objects found: keepEndlessRecord keeps a new best (above 0 and the old
    // one), notifying kRecordEndlessRecordChanged, and is true for one. Its count lives in the user
    // default "endlessCount", a file of its own: noteEndlessResult notes the new count in the
    // profile, with the result it counts, and countEndlessResult, once that profile is saved,
    // brings the user default up to it (dropping the note) and reports its achievements and its
    // leaderboard score. A process ended between them counts the result once: the next note counts
    // on from the higher of the two.
    bool keepEndlessRecord(int found);
    void noteEndlessResult();
    void countEndlessResult(int found);
    bool keepBonusScore(int score);  // true for a new best of the bubble bonus round
    int countPacedRound();           // one more round for interstitial pacing; the count

    // Counters of the user defaults that move with a payment (a spin, a purchase, a mission): each
    // change is noted in the profile and reaches the user default once the profile holding it is
    // saved (a profile read with such a note brings the user default to it as it loads), so the
    // counter and the payment it counts reach the disk together. counter is the value as of
    // this profile; countOnSave adds one and answers the new value; resetOnSave sets it to 0.
    int counter(const char* key) const;
    int countOnSave(const char* key);
    void resetOnSave(const char* key);

    // Switches, guides and one-time offers.
    bool toggleMusic();    // the new setting
    bool toggleEffects();  // the new setting
    void setLanguageIndex(int index);
    void setGuideStep(int step);  // an InterfaceGuideStep; a step that moves on ends its gift's note
    // The coins a screen's guide gives as it starts: once for each guide step, noted in the profile
    // with the coins until the step moves on, so a guide started again gives nothing again. False
    // when this step's gift was given.
    bool payGuideGift(int gift);
    // True once while the offer or help is due, which it then no longer is.
    bool takeTutorialOffer();
    bool takeBonusHelp();
    bool takeGamblingGuide();
    // The next story round adds the reborn seconds: owed in the profile, so the save that spends
    // the item holds the seconds it bought.
    void grantRebornBonus();
    bool isRebornBonusOwed() const;
    bool takeRebornBonus();  // true once after grantRebornBonus
    void setResultRestored(bool restored);

private:
    struct Blank {};
    explicit PlayerRecord(Blank);  // defaults only: no file

    void reportSkillMaximum(int type) const;
    void setLevelUpsOwed(int owed);
    void adoptSavedFields(PlayerRecord& loaded);
    // The counters noted for the user defaults written there, and their notes dropped.
    void writeNotedCounters();
    // readFromBuffer for the named file (null: a buffer of no file): null when read, else why not.
    const char* readRecord(const Protocol::ByteBuffer& buffer, const char* source);

    PlayerRecordFile file_;
    SaveSource loadedFrom_ = SaveSource::None;
    bool climbing_ = false;  // addExp is gaining levels: experience a mission pays waits for it
    int expAfterClimb_ = 0;
};

// Counts one round played and reports the round-count achievements.
void countRoundPlayed();
// One more of a user-default counter that moves with what a tap pays: noted in the profile
// (PlayerRecord::countOnSave), or counted at once while there is none; the new count.
int countOnSave(const char* key);

}  // namespace Brivel
