/*
 * Checks the JSON armature reader, both through the data manager and directly through
 * addDataFromJson with an ArmatureReadState. Each test loads fixture files provided by
 * ArmatureFileStage and compares the stored skeleton, animation and texture records with the
 * values the files hold. Some tests add or replace archive entries with writeArchive and
 * fixtureEntries before reading. They also check the captured log lines, using logLinesWith. The
 * versions given in the files decide how key frame ids are read, so several tests compare files
 * from before and after version 0.3.
 */
#include "engine/extension/CCJsonDictionary.h"
#include "engine/extension/armature/ArmatureReadState.h"
#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCArmatureDisplayData.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCContourData.h"
#include "engine/extension/armature/CCContourVertex2.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCMovementBoneData.h"
#include "engine/extension/armature/CCMovementData.h"
#include "engine/extension/armature/CCParticleDisplayData.h"
#include "engine/extension/armature/CCShaderDisplayData.h"
#include "engine/extension/armature/CCSpriteDisplayData.h"
#include "engine/extension/armature/CCTextureData.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "tests/engine/extension/armature/ArmatureFileStage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Finds the display record at a position in a bone's list, cast to the kind the test expects.
// dynamic_cast gives null when the entry is of another kind, so the ASSERT_NE that follows each
// call also checks the kind.
template <class Display>
const Display* displayAt(const CCBoneData* bone, unsigned int index) {
    return dynamic_cast<const Display*>(bone->displayDataList.objectAtIndex(index));
}

// Adds nothing to the stage; the stage supplies manager(), reader(), the archive writers and the
// log search.
class ArmatureJsonReaderTest : public armaturetest::ArmatureFileStage {};

}  // namespace

TEST_F(ArmatureJsonReaderTest, ReadsTheSkeletonWithNodeValuesAndEveryKindOfDisplay) {
    manager()->addArmatureFileInfo("armature/hero.ExportJson");
    const CCArmatureData* hero = manager()->getArmatureData("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->dataVersion, 0.35f);
    EXPECT_EQ(hero->boneDataDic.count(), 2u);  // the number among the bones is not a bone

    const CCBoneData* body = hero->getBoneData("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->parentName, "");
    EXPECT_FLOAT_EQ(body->x, 10.5f);
    EXPECT_FLOAT_EQ(body->y, -4.0f);
    EXPECT_EQ(body->zOrder, 2);
    EXPECT_FLOAT_EQ(body->skewX, 0.5f);
    EXPECT_FLOAT_EQ(body->skewY, -0.25f);
    EXPECT_FLOAT_EQ(body->scaleX, 2.0f);
    EXPECT_FLOAT_EQ(body->scaleY, 0.5f);
    EXPECT_TRUE(body->isUseColorInfo);
    // The four channels are compared as one vector, so a failure prints the whole colour at once.
    EXPECT_EQ((std::vector<int>{body->a, body->r, body->g, body->b}), (std::vector<int>{128, 10, 20, 30}));

    // The body lists one display of each kind in file order, followed by one of an unknown type;
    // the checks below depend on that order.
    ASSERT_EQ(body->displayDataList.count(), 5u);
    const auto* sprite = displayAt<CCSpriteDisplayData>(body, 0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->displayType, kDisplaySprite);
    EXPECT_EQ(sprite->displayName, "hero/body.png");
    EXPECT_FLOAT_EQ(sprite->skinData.x, 1.5f);
    EXPECT_FLOAT_EQ(sprite->skinData.y, -2.0f);
    EXPECT_FLOAT_EQ(sprite->skinData.scaleX, 1.25f);
    EXPECT_FLOAT_EQ(sprite->skinData.scaleY, 0.75f);
    EXPECT_FLOAT_EQ(sprite->skinData.skewX, 0.1f);
    EXPECT_FLOAT_EQ(sprite->skinData.skewY, 0.2f);
    const auto* cape = displayAt<CCArmatureDisplayData>(body, 1);
    ASSERT_NE(cape, nullptr);
    EXPECT_EQ(cape->displayName, "Cape");
    const auto* particle = displayAt<CCParticleDisplayData>(body, 2);
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->plist, "armature/sparks.plist");  // relative to the export file
    const auto* shader = displayAt<CCShaderDisplayData>(body, 3);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->vert, "glow.vsh");
    EXPECT_EQ(shader->frag, "glow.fsh");
    // A display type the reader does not know still becomes a sprite display record, keeping its
    // number 7 and getting no name.
    const auto* unknown = displayAt<CCSpriteDisplayData>(body, 4);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->displayType, 7);
    EXPECT_EQ(unknown->displayName, "");

    // A colour given as an object, not an array, is not read.
    const CCBoneData* arm = hero->getBoneData("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->parentName, "body");
    // Without a readable colour the bone keeps its defaults: colour info off and alpha 255.
    EXPECT_FALSE(arm->isUseColorInfo);
    EXPECT_EQ(arm->a, 255);
    EXPECT_FLOAT_EQ(arm->scaleX, 1.0f);
    EXPECT_EQ(arm->displayDataList.count(), 1u);
}

TEST_F(ArmatureJsonReaderTest, FromVersionPointThreeKeysKeepTheirFrameIndices) {
    manager()->addArmatureFileInfo("armature/hero.ExportJson");
    const CCAnimationData* animation = manager()->getAnimationData("Hero");
    ASSERT_NE(animation, nullptr);
    // Movement names are kept in the order the file gives them.
    EXPECT_EQ(animation->movementNames, (std::vector<std::string>{"walk", "idle"}));

    const CCMovementData* walk = animation->getMovement("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->duration, 20);
    EXPECT_FALSE(walk->loop);
    EXPECT_EQ(walk->durationTo, 4);
    EXPECT_EQ(walk->durationTween, 18);
    EXPECT_EQ(walk->tweenEasing, 2);
    EXPECT_FLOAT_EQ(walk->scale, 0.0f);  // "sc" is read as an integer: 0.5 gives 0

    const CCMovementBoneData* track = walk->getMovementBoneData("body");
    ASSERT_NE(track, nullptr);
    // From 0.3 on, the track's delay is read but its duration stays 0, because no closing key is
    // added to add it up.
    EXPECT_FLOAT_EQ(track->delay, 0.25f);
    EXPECT_FLOAT_EQ(track->duration, 0.0f);
    EXPECT_EQ(armaturetest::frameIds(track), (std::vector<int>{0, 10}));  // no closing key
    const CCFrameData* first = track->getFrameData(0);
    EXPECT_EQ(first->duration, 1);  // "dr" is not read from these versions
    EXPECT_EQ(first->tweenEasing, 1);
    EXPECT_EQ(first->strEvent, "step");
    EXPECT_FLOAT_EQ(first->x, 1.0f);
    // A displayIndex of -1 on the second key is kept as it stands.
    EXPECT_EQ(track->getFrameData(1)->displayIndex, -1);

    const CCMovementData* idle = animation->getMovement("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->loop);
    EXPECT_FLOAT_EQ(idle->scale, 1.0f);
}

// Before version 0.3 the keys carry durations, and frame ids are built by adding them up. Here the
// ids 0, 2 and 5 come from running sums, and the last key's duration of 4 puts a closing key at 5
// + 4 = 9. That 9 is also the track's duration.
TEST_F(ArmatureJsonReaderTest, BeforeVersionPointThreeKeysCarryDurationsAndTracksGetAClosingKey) {
    manager()->addArmatureFileInfo("armature/legacy.json");
    ASSERT_NE(manager()->getArmatureData("Old"), nullptr);
    // The legacy armature gives no version, so its data is read as 0.1.
    EXPECT_FLOAT_EQ(manager()->getArmatureData("Old")->dataVersion, 0.1f);
    const CCMovementBoneData* track = manager()->getAnimationData("Old")->getMovement("run")->getMovementBoneData("root");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(armaturetest::frameIds(track), (std::vector<int>{0, 2, 5, 9}));
    EXPECT_FLOAT_EQ(track->duration, 9.0f);
    const CCFrameData* closing = track->getFrameData(3);
    EXPECT_EQ(closing->duration, 4);
    EXPECT_FLOAT_EQ(closing->x, 3.0f);
    // The closing key copies the last key's position and duration, 3 and 4, but not its event.
    EXPECT_EQ(closing->strEvent, "");  // a copy keeps its own names
    EXPECT_EQ(track->getFrameData(2)->strEvent, "hit");
}

// A file that holds animations but no armature is read under the data version left behind by the
// last file read. That version decides between keeping the ids 6 and 8 as written and rebuilding
// them from durations as 0, 2 and 5.
TEST_F(ArmatureJsonReaderTest, AFileWithoutArmaturesIsReadUnderTheVersionReadLast) {
    struct Case {
        const char* before;  // read first, or null
        std::vector<int> frameIds;
    };
    const Case cases[] = {
        {nullptr, {6, 8}},                              // 0.3 before any file
        {"armature/legacy.json", {0, 2, 5}},           // its armature has no version: 0.1
        {"armature/hero.ExportJson", {6, 8}},          // 0.35
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.before ? test.before : "nothing before");
        // Purging both singletons clears the remembered version and every record, so each case
        // starts from nothing.
        CCDataReaderHelper::purgeDataReaderHelper();
        CCArmatureDataManager::purgeArmatureDataManager();
        if (test.before) manager()->addArmatureFileInfo(test.before);
        manager()->addArmatureFileInfo("armature/animations_only.json");
        const CCAnimationData* loose = manager()->getAnimationData("Loose");
        ASSERT_NE(loose, nullptr);
        EXPECT_EQ(armaturetest::frameIds(loose->getMovement("m")->getMovementBoneData("b")), test.frameIds);
    }
}

// Texture records keep their size and pivot. Each contour's vertices are stored in the reverse of
// the file's order, which is why the xs come out as 5, 3, 1.
TEST_F(ArmatureJsonReaderTest, ReadsTextureRecordsWithContoursReversed) {
    manager()->addArmatureFileInfo("armature/hero.ExportJson");
    const CCTextureData* texture = manager()->getTextureData("hero/body");
    ASSERT_NE(texture, nullptr);
    EXPECT_FLOAT_EQ(texture->width, 64.0f);
    EXPECT_FLOAT_EQ(texture->height, 32.0f);
    EXPECT_FLOAT_EQ(texture->pivotX, 0.25f);
    EXPECT_FLOAT_EQ(texture->pivotY, 0.75f);
    ASSERT_EQ(texture->contourDataList.count(), 1u);
    const auto* contour = static_cast<const CCContourData*>(texture->contourDataList.objectAtIndex(0));
    std::vector<float> xs;
    for (unsigned int index = 0; index < contour->vertexList.count(); ++index) {
        xs.push_back(static_cast<const CCContourVertex2*>(contour->vertexList.objectAtIndex(index))->x);
    }
    EXPECT_EQ(xs, (std::vector<float>{5, 3, 1}));
}

// When given only the export path, the manager turns on loading of sprite sheets. It then loads
// the sheets named by the file's config list from the directory of the export file. The frame
// cache helper records which sheet image each frame came from.
TEST_F(ArmatureJsonReaderTest, TheOneArgumentFormLoadsTheListedSheetsBesideTheFile) {
    manager()->addArmatureFileInfo("armature/hero.ExportJson");
    EXPECT_TRUE(manager()->isAutoLoadSpriteFile());
    CCSpriteFrame* body = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("hero/body.png");
    ASSERT_NE(body, nullptr);
    // 8 is the body frame's x within its sheet, which shows the sheet's own frame rectangles were
    // read.
    EXPECT_EQ(body->getRectInPixels().origin.x, 8.0f);
    EXPECT_NE(CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("hero/head.png"), nullptr);
    EXPECT_EQ(CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()->getDisplayImagePath("hero/body.png"),
              "armature/hero_sheet.png");
    // The list stops at its first entry that is not a text.
    EXPECT_TRUE(logLinesWith("never").empty());
}

// The three-argument form writes its own plist and image into the archive and turns off automatic
// loading. After the call, only the given sheet's frame is in the cache and none of the hero's
// listed sheets.
TEST_F(ArmatureJsonReaderTest, TheThreeArgumentFormLoadsOnlyTheSheetItIsGiven) {
    writeArchive(fixtureEntries({{"other/given.plist", sheettest::plist(sheettest::dict(
                                                           "frames", sheettest::dict("given.png", sheettest::text("frame", "{{0,0},{2,2}}"))) +
                                                       sheettest::dict("metadata", sheettest::integer("format", 1)))},
                                 {"other/given.png", testsupport::solidPng(4, 4)}}));
    manager()->addArmatureFileInfo("other/given.png", "other/given.plist", "armature/hero.ExportJson");
    EXPECT_FALSE(manager()->isAutoLoadSpriteFile());
    EXPECT_NE(manager()->getArmatureData("Hero"), nullptr);
    EXPECT_EQ(CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("hero/body.png"), nullptr);
    EXPECT_NE(CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("given.png"), nullptr);
}

// The reader remembers paths by their exact spelling. The same path a second time leaves the
// stored record alone, but a different capitalisation counts as a new path: the file is read again
// and its record replaces the old one.
TEST_F(ArmatureJsonReaderTest, APathIsReadOnceButAnotherSpellingIsReadAgain) {
    writeArchive(fixtureEntries({{"armature/Legacy.json", testsupport::toBytes(armaturetest::fixtureText("legacy.json"))}}));
    EXPECT_TRUE(reader()->addDataFromFile("armature/legacy.json"));
    const CCArmatureData* first = manager()->getArmatureData("Old");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(reader()->addDataFromFile("armature/legacy.json"));
    EXPECT_EQ(manager()->getArmatureData("Old"), first);  // not read again
    EXPECT_TRUE(reader()->addDataFromFile("armature/Legacy.json"));
    EXPECT_NE(manager()->getArmatureData("Old"), first);  // read again: a new record replaced it

    // After removeAll every path may be read again.
    manager()->removeAll();
    // removeAll clears the records and also the list of paths already read, so the same path loads
    // again.
    EXPECT_EQ(manager()->getArmatureData("Old"), nullptr);
    EXPECT_TRUE(reader()->addDataFromFile("armature/legacy.json"));
    EXPECT_NE(manager()->getArmatureData("Old"), nullptr);
}

// The reader returns true for a file whose extension is neither JSON nor ExportJson, but reads
// nothing and logs nothing. The background loader in ArmatureLoaderThreads reads such files as XML
// instead.
TEST_F(ArmatureJsonReaderTest, OtherExtensionsAreNotReadButCountAsRead) {
    EXPECT_TRUE(reader()->addDataFromFile("armature/effect.txt"));
    EXPECT_EQ(manager()->getArmatureData("Effect"), nullptr);
    EXPECT_TRUE(logLinesWith("effect.txt").empty());
}

// Truncated, non-JSON, empty and missing files each return false and log exactly one "cannot read"
// line. They store nothing in the armature, animation or texture tables.
TEST_F(ArmatureJsonReaderTest, ADamagedOrMissingFileLoadsNothingAndMayBeAskedForAgain) {
    const char* damaged[] = {"armature/truncated.ExportJson", "armature/garbage.json", "armature/empty.json",
                             "armature/missing.json"};
    for (const char* path : damaged) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(reader()->addDataFromFile(path));
        EXPECT_EQ(logLinesWith(std::string("cannot read '") + path).size(), 1u);
        EXPECT_EQ(manager()->getArmatureDatas()->count(), 0u);
        EXPECT_EQ(manager()->getAnimationDatas()->count(), 0u);
        EXPECT_EQ(manager()->getTextureDatas()->count(), 0u);
    }
    // Not remembered as loaded: once the file is whole it loads.
    writeArchive(fixtureEntries({{"armature/missing.json", testsupport::toBytes(armaturetest::fixtureText("legacy.json"))}}));
    EXPECT_TRUE(reader()->addDataFromFile("armature/missing.json"));
    EXPECT_NE(manager()->getArmatureData("Old"), nullptr);
}

// addDataFromJson reads exactly length bytes, so any text past them is ignored and no terminating
// zero is needed.
TEST_F(ArmatureJsonReaderTest, ReadsFromAMemoryBufferWithoutATerminatingZero) {
    const std::string text = armaturetest::fixtureText("legacy.json") + "garbage that is not read";
    const std::size_t length = armaturetest::fixtureText("legacy.json").size();
    ArmatureReadState state;
    ASSERT_TRUE(CCDataReaderHelper::addDataFromJson(text.data(), length, state));
    EXPECT_NE(state.batch.findArmatureData("Old"), nullptr);
    EXPECT_FLOAT_EQ(state.dataVersion, 0.1f);

    ArmatureReadState broken;
    // Cutting off the last five characters makes the text invalid JSON. The call then returns
    // false, leaves the batch empty and fills in the error text.
    EXPECT_FALSE(CCDataReaderHelper::addDataFromJson(text.data(), length - 5, broken));
    EXPECT_TRUE(broken.batch.empty());
    EXPECT_FALSE(broken.error.empty());
}

// Valid JSON whose sections are missing or not arrays is a success that reads nothing. An
// armature_data given as an object is skipped in the same way.
TEST_F(ArmatureJsonReaderTest, AValidTextWithoutSectionsReadsNothing) {
    const char* texts[] = {"[1, 2, 3]", "{}", "{\"armature_data\": {\"name\": \"NotAnArray\"}}", "\"text\""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ArmatureReadState state;
        EXPECT_TRUE(CCDataReaderHelper::addDataFromJson(text, std::strlen(text), state));
        EXPECT_TRUE(state.batch.empty());
    }
}

// The config list is read only when sprite files are to be loaded. Each entry up to the first one
// that is not text gives the entry less a trailing ".png": "a.png" gives "a", "b" stays "b", and
// "c.d.png" gives "c.d". The null stops the list, so "e.png" is never reached.
TEST_F(ArmatureJsonReaderTest, SheetStemsAreCollectedOnlyWhenSheetsAreLoaded) {
    const char* text = "{\"config_file_path\": [\"a.png\", \"b\", \"c.d.png\", null, \"e.png\"]}";
    ArmatureReadState off;
    ASSERT_TRUE(CCDataReaderHelper::addDataFromJson(text, std::strlen(text), off));
    EXPECT_TRUE(off.configFileQueue.empty());
    ArmatureReadState on;
    on.autoLoadSpriteFile = true;
    ASSERT_TRUE(CCDataReaderHelper::addDataFromJson(text, std::strlen(text), on));
    EXPECT_EQ(on.configFileQueue, (std::vector<std::string>{"a", "b", "c.d"}));
}
