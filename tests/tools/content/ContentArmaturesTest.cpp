// Every armature the game names loads from the built pack through the engine's reader, has the
// bones and movements the game's code looks up, and sends the movement event the code waits for.
#include "engine/base/CCConfiguration.h"
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/extension/armature/CCMovementData.h"
#include "engine/extension/armature/CCSpriteFrameCacheHelper.h"
#include "engine/extension/signals/sigslot.h"
#include "tests/support/DirectorStage.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/content/ContentPackSupport.h"
#include "tools/content/ArmatureCatalogue.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using namespace contenttest;
using engine2d::extension::CCArmature;
using engine2d::extension::CCArmatureDataManager;
using engine2d::extension::CCDataReaderHelper;
using engine2d::extension::CCMovementData;
using engine2d::extension::MovementEventType;

namespace {

// What the game's code relies on, from tests/fixtures/content/named-armatures.txt.
struct NamedMovement {
    std::string name;  // "#<index>" when the code plays it by index
    // Passed unchanged as the loop argument of play or playByIndex. It is parsed with std::stoi
    // from the line's "loop=" value, so every movement line needs that key with a number.
    int loop = -1;
    std::string awaits;  // complete, loop or end
    // Used twice: it divides the frame budget and it becomes the animation's speed scale. A line
    // without "speed=" keeps 1.
    double speed = 1;
    // The least duration the movement record may have. A line without "frames=" keeps 0, which any
    // duration passes.
    int minimumFrames = 0;
};

// One "file" line of the fixture plus the movement lines that follow it. file is the ExportJson
// path that gets loaded, armature is the name passed to CCArmature::create, bones must each be
// found on the armature, and sheets are path stems that get ".plist" and ".png" added.
struct NamedArmature {
    std::string file;
    std::string armature;
    std::vector<std::string> bones;
    std::vector<std::string> sheets;
    std::vector<NamedMovement> movements;
};

// Splits on commas, keeping empty items between commas. "a,,b" gives three items, "a," gives one,
// and an empty text gives none, so a missing key means nothing to check.
std::vector<std::string> listOf(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) items.push_back(item);
    return items;
}

// The fixture is parsed once into a function-local static, and every later call returns that same
// list. A failed open is reported through the test that first calls this, and the list then stays
// empty.
const std::vector<NamedArmature>& namedArmatures() {
    static const std::vector<NamedArmature> named = [] {
        std::vector<NamedArmature> list;
        std::ifstream in(std::string(BRIVEL_TEST_FIXTURE_DIR) + "/content/named-armatures.txt");
        EXPECT_TRUE(in.good());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string kind, name, word;
            // Lines with fewer than two words, and lines whose first word starts with '#', are
            // skipped. kind cannot be empty here because the extraction succeeded.
            if (!(words >> kind >> name) || kind[0] == '#') continue;
            std::map<std::string, std::string> values;
            while (words >> word) {
                // A word without '=' gets npos here. substr(0, npos) and substr(npos + 1), which
                // wraps to substr(0), then both give the whole word, so "foo" is stored under key
                // "foo". A repeated key keeps its last value.
                const std::size_t equals = word.find('=');
                values[word.substr(0, equals)] = word.substr(equals + 1);
            }
            if (kind == "file") {
                // values["armature"] reads as empty when the key is absent, because operator[]
                // inserts an empty value.
                list.push_back(NamedArmature{name, values["armature"], listOf(values["bones"]), listOf(values["sheets"]), {}});
            } else if (!list.empty()) {
                NamedMovement movement;
                movement.name = name;
                movement.loop = std::stoi(values["loop"]);
                movement.awaits = values["awaits"];
                // count is checked first because operator[] would otherwise insert an empty string
                // for std::stod to parse.
                if (values.count("speed")) movement.speed = std::stod(values["speed"]);
                if (values.count("frames")) movement.minimumFrames = std::stoi(values["frames"]);
                list.back().movements.push_back(movement);
            }
        }
        return list;
    }();
    return named;
}

// Counts the two movement events the game's code waits for. Deriving from has_slots lets the
// signal connect to it and disconnect from it.
class MovementEvents : public sigslot::has_slots<> {
public:
    // Only complete and loop-complete events are counted. Every other event type, and the movement
    // id in the third argument, are ignored.
    void onMovement(CCArmature*, MovementEventType type, const char*) {
        if (type == engine2d::extension::MovementComplete) ++completes;
        if (type == engine2d::extension::MovementLoopComplete) ++loops;
    }
    int completes = 0;
    int loops = 0;
};

// The built pack under the director, frame by frame, with a fresh armature store per file.
class ContentArmaturesTest : public testsupport::DirectorStage {
protected:
    // Points the platform settings at the built resource directory and at this fixture's temporary
    // data directory before the file utilities and GPU info are set up again. It then shows an
    // empty scene and runs one frame, so armatures are later added to a scene that is already
    // running.
    void SetUp() override {
        DirectorStage::SetUp();
        const std::string resources = resourceDirectory().string(), data = data_.str();
        const char* argv[] = {"test", "--resources", resources.c_str(), "--data-dir", data.c_str()};
        ASSERT_TRUE(engine2d::platform::PlatformSettings::shared().parseCommandLine(5, argv));
        engine2d::CCFileUtils::purgeFileUtils();
        engine2d::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        scene = engine2d::CCScene::create();
        show(scene);
        frame();
    }

    // Releases the armature stores first, then the director, textures and file utilities, and
    // resets the settings so the next test starts from defaults.
    void TearDown() override {
        forgetArmatures();
        DirectorStage::TearDown();
        engine2d::CCTextureCache::purgeSharedTextureCache();
        engine2d::CCFileUtils::purgeFileUtils();
        engine2d::platform::PlatformSettings::shared().reset();
    }

    // Empties the four shared stores that armature loading fills. The tests call this before each
    // file, so a name can only be found in data loaded from that file.
    static void forgetArmatures() {
        CCDataReaderHelper::purgeDataReaderHelper();
        CCArmatureDataManager::purgeArmatureDataManager();
        engine2d::extension::CCSpriteFrameCacheHelper::purgeSpriteFrameCacheHelper();
        engine2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    }

    // Plays each movement as the code does on an armature in the running scene and steps frames
    // until the awaited event comes, at most the movement's own length.
    void playAsTheCodeDoes(const NamedArmature& named) {
        // A fresh armature is made for each movement and removed at the end, so each movement
        // starts from a new animation.
        for (const NamedMovement& movement : named.movements) {
            SCOPED_TRACE(movement.name);
            CCArmature* armature = CCArmature::create(named.armature.c_str());
            ASSERT_NE(armature, nullptr);
            scene->addChild(armature);
            // The bones are checked again on every movement's armature.
            for (const std::string& bone : named.bones) EXPECT_NE(armature->getBone(bone.c_str()), nullptr) << bone;
            auto* animation = armature->getAnimation();
            auto* data = animation->getAnimationData();
            ASSERT_NE(data, nullptr);
            // A name such as "#2" is looked up in the data's list of movement names at index 2.
            // at() throws if the index is past the end of that list.
            const bool byIndex = movement.name[0] == '#';
            const std::string name = byIndex ? data->movementNames.at(std::stoul(movement.name.substr(1)))
                                             : movement.name;
            const CCMovementData* record = data->getMovement(name.c_str());
            ASSERT_NE(record, nullptr) << "no movement " << name;
            EXPECT_GE(record->duration, movement.minimumFrames);
            MovementEvents events;
            animation->MovementEventSignal.connect(&events, &MovementEvents::onMovement);
            if (byIndex) animation->playByIndex(0, -1, -1, movement.loop, 10000);
            else animation->play(name.c_str(), -1, -1, movement.loop, 10000);
            // The speed scale is set after play is called.
            animation->setSpeedScale(static_cast<float>(movement.speed));
            // Frame budget: the movement's length plus its blend-in length, divided by the speed
            // and rounded up, plus 3 spare frames. For duration 30, durationTo 6 and speed 2, that
            // is ceil(36 / 2) + 3 = 21 frames.
            const int budget =
                static_cast<int>(std::ceil((record->duration + record->durationTo) / movement.speed)) + 3;
            // "complete" waits only for a complete event and "loop" only for a loop-complete
            // event. "end", or any other word, accepts either one.
            auto arrived = [&] {
                if (movement.awaits == "complete") return events.completes > 0;
                if (movement.awaits == "loop") return events.loops > 0;
                return events.completes + events.loops > 0;
            };
            // Stepping stops at the first frame after which the awaited event has arrived.
            for (int i = 0; i < budget && !arrived(); ++i) frame();
            EXPECT_TRUE(arrived()) << "awaited " << movement.awaits << " within " << budget << " frames";
            // A movement awaited to complete must also not have looped before it completed.
            if (movement.awaits == "complete") {
                EXPECT_EQ(events.loops, 0);
            }
            // The slot is disconnected before events, a local, goes out of scope and before the
            // armature is removed.
            animation->MovementEventSignal.disconnect(&events);
            armature->removeFromParentAndCleanup(true);
        }
    }

    // Created and shown in SetUp, and each armature under test is added to it.
    engine2d::CCScene* scene = nullptr;

private:
    // Built with the fixture, so its path already exists when SetUp passes it as --data-dir.
    testsupport::TempDirectory data_{fs::path(), "brivel-armature-test"};
};

}  // namespace

TEST_F(ContentArmaturesTest, EveryNamedArmatureLoadsWithItsOwnSheetsAndSendsTheAwaitedEvents) {
    for (const NamedArmature& named : namedArmatures()) {
        SCOPED_TRACE(named.file);
        forgetArmatures();
        testsupport::LogCapture log;
        // The file is loaded through the same call the game uses, and its armature data must then
        // be found under the fixture's armature name.
        CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(named.file.c_str());
        ASSERT_NE(CCArmatureDataManager::sharedArmatureDataManager()->getArmatureData(named.armature.c_str()), nullptr);
        playAsTheCodeDoes(named);
        // The capture must stay empty, so any engine log while loading or playing this file fails
        // the test.
        EXPECT_EQ(log.text(), "");
    }
}

// Loads each listed sheet by hand, then reads only the armature data through the reader helper.
// With auto-loading of sprite files checked to be off, the skins can only come from those
// hand-added sheets.
TEST_F(ContentArmaturesTest, ArmaturesFindTheirSkinsOnTheSheetsTheCodeAdds) {
    int checked = 0;
    for (const NamedArmature& named : namedArmatures()) {
        if (named.sheets.empty()) continue;
        SCOPED_TRACE(named.file);
        forgetArmatures();
        testsupport::LogCapture log;
        auto* manager = CCArmatureDataManager::sharedArmatureDataManager();
        for (const std::string& sheet : named.sheets) {
            manager->addSpriteFrameFromFile((sheet + ".plist").c_str(), (sheet + ".png").c_str());
        }
        // addDataFromFile is used here instead of addArmatureFileInfo, so the file's own sheet
        // references are not loaded.
        CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(named.file.c_str());
        ASSERT_FALSE(manager->isAutoLoadSpriteFile());
        CCArmature* armature = CCArmature::create(named.armature.c_str());
        ASSERT_NE(armature, nullptr);
        EXPECT_GT(armature->getBoneDic()->count(), 0u);
        EXPECT_EQ(log.text(), "");
        ++checked;
    }
    // Over 40 files list sheets, so an empty sheet list in the fixture cannot pass unnoticed.
    EXPECT_GT(checked, 40);
}

// Both files are loaded in both orders. Whichever loads last, the data found under "DuShiJiNeng"
// must hold a movement from each file.
TEST_F(ContentArmaturesTest, BothFilesOfTheSharedNameServeBothEffectsWhicheverLoadsLast) {
    for (const auto& order : {std::vector<std::string>{"DuShiJiNeng", "Ani_Newrole_Heart"},
                              std::vector<std::string>{"Ani_Newrole_Heart", "DuShiJiNeng"}}) {
        forgetArmatures();
        for (const std::string& stem : order) {
            CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
                ("animation/" + stem + ".ExportJson").c_str());
        }
        auto* data = CCArmatureDataManager::sharedArmatureDataManager()->getAnimationData("DuShiJiNeng");
        ASSERT_NE(data, nullptr);
        EXPECT_NE(data->getMovement("Ani_city_lip"), nullptr);
        EXPECT_NE(data->getMovement("Ani_Newrole_Heart"), nullptr);
    }
}

// The fixture's set of files must equal the inventory's Armature entries exactly, and no animation
// ExportJson may still be marked Later.
TEST(ContentArmatureCoverage, ThePackMakesEveryArmatureTheGameNamesAndNoOther) {
    std::set<std::string> named, made;
    int movements = 0;
    for (const NamedArmature& armature : namedArmatures()) {
        named.insert(armature.file);
        movements += static_cast<int>(armature.movements.size());
    }
    for (const Brivel::content::InventoryEntry& entry : inventory().entries()) {
        if (entry.kind == Brivel::content::EntryKind::Armature) made.insert(entry.path);
        // rfind with start position 0 is a prefix test, so only paths beginning with "animation/"
        // count.
        EXPECT_FALSE(entry.kind == Brivel::content::EntryKind::Later && entry.path.find(".ExportJson") != std::string::npos &&
                     entry.path.rfind("animation/", 0) == 0)
            << entry.path << " is still waiting";
    }
    // 92 files and 126 movement lines are expected. The movement count includes the shared
    // armature's two movements once in each of its files.
    EXPECT_EQ(named.size(), 92u);
    EXPECT_EQ(movements, 126);  // 124 names, the two of the shared armature in both its files
    EXPECT_EQ(made, named);
}

// The intro shows the same banner before a boss level and before a two-player match.
TEST(ContentArmatureWords, TheIntroBannerSaysWhatIsTrueOfBothMatches) {
    // The banner text comes from the "label" parameter of the skin's picture in armatures.txt.
    Brivel::content::ArmatureCatalogue catalogue;
    ASSERT_TRUE(catalogue.load((contentDirectory() / "armatures.txt").string()));
    const Brivel::content::ArmatureSkin* words = catalogue.skin("Ani_BossBattle_Writing_words.png");
    ASSERT_NE(words, nullptr);
    const std::string banner = words->picture.params.text("label");
    EXPECT_FALSE(banner.empty());
    // The find is case-sensitive, so only the exact word "Boss" fails the check.
    EXPECT_EQ(banner.find("Boss"), std::string::npos) << banner;
}

// The board a round opens on says what it is for: the stories board, which opens the tutorial
// and a two-player match, has words under its title true of both, not just an empty parchment.
TEST(ContentArmatureWords, EveryReadyBoardHasItsWords) {
    // The three boards are checked by name, and each must have a non-empty "title" parameter.
    Brivel::content::ArmatureCatalogue catalogue;
    ASSERT_TRUE(catalogue.load((contentDirectory() / "armatures.txt").string()));
    for (const char* name : {"Ani_Ordinary321_Board_board.png", "Ani_GoldOff321_board.png",
                             "Ani_StoriesOff321_Board_scroll.png"}) {
        const Brivel::content::ArmatureSkin* board = catalogue.skin(name);
        ASSERT_NE(board, nullptr) << name;
        EXPECT_FALSE(board->picture.params.text("title").empty()) << name;
    }
    const std::string words = catalogue.skin("Ani_StoriesOff321_Board_scroll.png")->picture.params.text("label");
    EXPECT_FALSE(words.empty());
    // Both capitalisations are listed because find is case-sensitive. The scroll's words must name
    // neither the tutorial nor a two-player match.
    for (const char* mode : {"Tutorial", "tutorial", "rival", "versus", "Versus"}) {
        EXPECT_EQ(words.find(mode), std::string::npos) << words;
    }
}
