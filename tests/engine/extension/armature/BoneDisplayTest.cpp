// Display lists of bones: what each kind of record builds, how skins name their frames and
// place themselves, and how the display index, visibility and point tests behave.

#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCArmatureDisplayData.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCDecorativeDisplay.h"
#include "engine/extension/armature/CCDisplayManager.h"
#include "engine/extension/armature/CCParticleDisplayData.h"
#include "engine/extension/armature/CCSkin.h"
#include "engine/extension/armature/CCSpriteFrameCacheHelper.h"
#include "engine/extension/armature/CCSpriteDisplayData.h"
#include "engine/extension/armature/CCTextureData.h"
#include "engine/graphics/CCParticleSystem.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "tests/engine/extension/armature/ArmatureAngles.h"
#include "tests/engine/extension/armature/ArmatureSheetFixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace armaturetest;

namespace {

// Each test adds its display records to a bone named "b" and then reads that bone's display
// manager on the armature built from them.
class BoneDisplayTest : public ArmatureSheetFixture {
protected:
    // One bone "b" with the display records already on `bone`, posed by the first key of the
    // first movement, which shows `displayIndex`.
    CCArmature* makeWithBone(ArmatureRecords& records, CCFrameData** key = nullptr, int displayIndex = 0) {
        // The movement gets a single track, for "b", with one key at frame 0, so that key alone
        // sets the bone's starting pose.
        CCMovementData* still = addMovement(records.animation, "still", 10, 0, true);
        CCFrameData* first = addKey(addTrack(still, "b"), 0, 0.0f);
        // The key's display index is set before install, so the bone is built already showing that
        // entry; -1 leaves it with no render node, as HidingWithoutARenderNodeIsLost relies on.
        first->displayIndex = displayIndex;
        // The key is handed back only when the caller passes a pointer; the default null skips
        // this.
        if (key) *key = first;
        // install() comes before make(), which looks the armature up by the records' name.
        records.install();
        return make(records.armature->name);
    }

    // Shortcut to the display manager of bone "b", the bone that every test in this file works on.
    static CCDisplayManager* displaysOf(CCArmature* armature) {
        return armature->getBone("b")->getDisplayManager();
    }
};

// The bone builds the armature named here as its child armature, so that armature's records must
// already be installed. release() gives up the reference taken by new once addDisplay has the
// record.
void addArmatureDisplay(CCBoneData* bone, const std::string& name) {
    auto* display = new CCArmatureDisplayData();
    display->displayName = name;
    addDisplay(bone, display);
    display->release();
}

// The plist is resolved when the armature is built; a list that does not load leaves that entry
// without a node instead of failing the build.
void addParticleDisplay(CCBoneData* bone, const std::string& plist) {
    auto* display = new CCParticleDisplayData();
    display->plist = plist;
    addDisplay(bone, display);
    display->release();
}

// A bare CCDisplayData tagged as a shader display, which the tests expect to build no node at all.
void addShaderDisplay(CCBoneData* bone) {
    auto* display = new CCDisplayData();
    display->displayType = kDisplayShader;
    addDisplay(bone, display);
    display->release();
}

// Registers a texture record under the image name with the given pivot; the pivot test expects the
// skin's anchor point to equal it.
void addTextureRecord(const std::string& name, float pivotX, float pivotY) {
    auto* texture = new CCTextureData();
    texture->name = name;
    texture->pivotX = pivotX;
    texture->pivotY = pivotY;
    CCArmatureDataManager::sharedArmatureDataManager()->addTextureData(name, texture);
    texture->release();
}

}  // namespace

// Each case builds a fresh armature whose bone shows one sprite display. A bare name or a
// different extension ("green", "green.jpg") still finds green.png, while an inner dot
// ("tile.v2.png") is kept as part of the name. An empty name gives an image-less skin with no log
// line; an unknown name gives an image-less skin and exactly one log line.
TEST_F(BoneDisplayTest, SkinsFindTheirFrameWhateverExtensionTheRecordGives) {
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    struct Case {
        const char* displayName;
        const char* frame;  // null: an image-less skin
        // Number of log lines expected while the armature is being built.
        int logLines;
    };
    const Case cases[] = {
        {"green.png", "green.png", 0}, {"green", "green.png", 0},     {"green.jpg", "green.png", 0},
        {"tile.v2.png", "tile.v2.png", 0}, {"", nullptr, 0},          {"missing.png", nullptr, 1},
    };
    for (const Case& c : cases) {
        ArmatureRecords records("skin");
        addSpriteDisplay(addBone(records.armature, "b"), c.displayName);
        // Capture starts after the records are set up but before make(), so only the lines written
        // while building are counted.
        LogCapture log;
        CCArmature* armature = makeWithBone(records);
        CCSkin* skin = skinOf(armature, "b");
        ASSERT_NE(skin, nullptr) << c.displayName;
        EXPECT_EQ(log.lines.size(), static_cast<std::size_t>(c.logLines)) << c.displayName;
        // The skin points back to the bone that owns it.
        EXPECT_EQ(skin->getBone(), armature->getBone("b"));
        if (c.frame) {
            CCSpriteFrame* expected = frames->getSpriteFrameByName(c.frame);
            EXPECT_TRUE(skin->isFrameDisplayed(expected)) << c.displayName;
            // A skin showing a frame also has an atlas; an image-less skin has neither texture nor
            // atlas.
            EXPECT_NE(skin->getTextureAtlas(), nullptr);
        } else {
            EXPECT_EQ(skin->getTexture(), nullptr) << c.displayName;
            EXPECT_EQ(skin->getTextureAtlas(), nullptr);
        }
        // Each case releases its armature and clears the manager's records, so the next case can
        // reuse the names "skin" and "b".
        forget(armature);
        CCArmatureDataManager::sharedArmatureDataManager()->removeAll();
    }
}

// Three bones show red, blue and white, and two armatures are made from the same records. The
// expectations need red and blue to come from one texture and white from another in the fixture's
// sheets.
TEST_F(BoneDisplayTest, SkinsOfOneTextureShareOneAtlasAndOtherTexturesHaveTheirOwn) {
    ArmatureRecords records("trio");
    addSpriteDisplay(addBone(records.armature, "a"), "red");
    addSpriteDisplay(addBone(records.armature, "b"), "blue");
    addSpriteDisplay(addBone(records.armature, "c"), "white");
    CCMovementData* still = addMovement(records.animation, "still", 10, 0, true);
    for (const char* bone : {"a", "b", "c"}) addKey(addTrack(still, bone), 0, 0.0f);
    records.install();
    CCArmature* first = make("trio");
    CCArmature* second = make("trio");
    EXPECT_EQ(skinOf(first, "a")->getTextureAtlas(), skinOf(first, "b")->getTextureAtlas());
    // Sharing also holds across armatures: the first armature's red and the second's blue use the
    // same atlas.
    EXPECT_EQ(skinOf(first, "a")->getTextureAtlas(), skinOf(second, "b")->getTextureAtlas());
    EXPECT_NE(skinOf(first, "a")->getTextureAtlas(), skinOf(first, "c")->getTextureAtlas());
}

TEST_F(BoneDisplayTest, SkinsOfASheetTheHelperLoadedUseTheHelpersAtlasOfThatSheet) {
    CCSpriteFrameCacheHelper* sheets = CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper();
    // The sheet is loaded before make(), so the skin is built while the helper already holds that
    // sheet.
    ASSERT_TRUE(sheets->addSpriteFrameFromFile("more.plist", "more.png"));
    ArmatureRecords records("solo");
    addSpriteDisplay(addBone(records.armature, "a"), "white");
    addKey(addTrack(addMovement(records.animation, "still", 10, 0, true), "a"), 0, 0.0f);
    records.install();
    CCArmature* armature = make("solo");
    ASSERT_NE(sheets->getTextureAtlas("white.png"), nullptr);
    EXPECT_EQ(skinOf(armature, "a")->getTextureAtlas(), sheets->getTextureAtlas("white.png"));
    // The helper gives back the same atlas when it is looked up by the skin's texture instead of
    // by frame name.
    EXPECT_EQ(sheets->getTextureAtlas("white.png"), sheets->getTextureAtlasWithTexture(skinOf(armature, "a")->getTexture()));
}

// One bone carries five displays in order: sprite, armature, particles, shader, and a particle
// list that does not load. The test checks the node that each entry builds and then how switching
// between entries changes the render node and the child armature.
TEST_F(BoneDisplayTest, EachKindOfRecordBuildsItsNode) {
    // The armature named by the armature display is installed first, so the bone has records to
    // build it from.
    ArmatureRecords gem("gem");
    addBone(gem.armature, "facet");
    addMovement(gem.animation, "shine", 10, 0, true);
    gem.install();

    ArmatureRecords records("kinds");
    CCBoneData* bone = addBone(records.armature, "b");
    addSpriteDisplay(bone, "red");
    addArmatureDisplay(bone, "gem");
    addParticleDisplay(bone, "spark.plist");
    addShaderDisplay(bone);
    addParticleDisplay(bone, "missing.plist");
    CCArmature* armature = makeWithBone(records);

    CCArray* list = displaysOf(armature)->getDecorativeDisplayList();
    ASSERT_EQ(list->count(), 5u);
    // Entries are read through the manager on every call rather than kept from the list above.
    auto displayAt = [&](int index) { return displaysOf(armature)->getDecorativeDisplayByIndex(index)->getDisplay(); };
    EXPECT_NE(dynamic_cast<CCSkin*>(displayAt(0)), nullptr);
    auto* child = dynamic_cast<CCArmature*>(displayAt(1));
    ASSERT_NE(child, nullptr);
    // The child armature is named after the bone, with "_armatureChild" appended.
    EXPECT_EQ(child->getName(), "b_armatureChild");
    EXPECT_EQ(child->getParentBone(), armature->getBone("b"));
    EXPECT_NE(dynamic_cast<CCParticleSystem*>(displayAt(2)), nullptr);
    EXPECT_EQ(displayAt(3), nullptr);  // shader records build nothing
    EXPECT_EQ(displayAt(4), nullptr);  // nor do particle lists that do not load

    // Choosing an entry without a node shows nothing.
    CCBone* b = armature->getBone("b");
    // The second argument is the force flag; false is used here so only the index changes.
    b->changeDisplayByIndex(3, false);
    // The index is accepted even though the entry has no node, and the render node becomes null.
    EXPECT_EQ(displaysOf(armature)->getCurrentDisplayIndex(), 3);
    EXPECT_EQ(displaysOf(armature)->getDisplayRenderNode(), nullptr);

    // Leaving a child armature for an image lets go of the child armature.
    b->changeDisplayByIndex(1, false);
    // Showing entry 1 makes the built armature the bone's child armature.
    EXPECT_EQ(b->getChildArmature(), child);
    b->changeDisplayByIndex(0, false);
    // Going back to the skin clears the child armature and makes the skin the render node again.
    EXPECT_EQ(b->getChildArmature(), nullptr);
    EXPECT_EQ(displaysOf(armature)->getDisplayRenderNode(), displayAt(0));
}

// Covers choosing the current index with force, indices past the end, -1 twice, and then a valid
// index after -1.
TEST_F(BoneDisplayTest, TheDisplayIndexRefusesEntriesPastTheListAndMinusOneShowsNothing) {
    ArmatureRecords records("index");
    CCBoneData* bone = addBone(records.armature, "b");
    addSpriteDisplay(bone, "red");
    addSpriteDisplay(bone, "green");
    CCArmature* armature = makeWithBone(records);
    CCDisplayManager* displays = displaysOf(armature);
    // Red, entry 0, is shown from the start because the key's display index is 0.
    CCNode* red = displays->getDisplayRenderNode();
    ASSERT_NE(red, nullptr);

    // The current index only sets the force flag.
    displays->changeDisplayByIndex(0, true);
    EXPECT_TRUE(displays->isForceChangeDisplay());
    // The render node is neither rebuilt nor replaced; red stays.
    EXPECT_EQ(displays->getDisplayRenderNode(), red);

    // Past the list: nothing changes, not even the force flag.
    LogCapture log;
    // 2 is one past the last entry and 100 is far past it; each refused call logs one line, two in
    // all.
    for (int index : {2, 100}) {
        displays->changeDisplayByIndex(index, false);
        EXPECT_EQ(displays->getCurrentDisplayIndex(), 0);
        EXPECT_EQ(displays->getDisplayRenderNode(), red);
        // The flag set by the earlier forced call is still true, so a refused call leaves it
        // alone.
        EXPECT_TRUE(displays->isForceChangeDisplay());
    }
    EXPECT_EQ(log.lines.size(), 2u);

    // -1 takes the render node away, not only from a parent.
    displays->changeDisplayByIndex(-1, false);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), -1);
    EXPECT_EQ(displays->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(displays->getCurrentDecorativeDisplay(), nullptr);
    // With no render node, the armature's bounding box has zero width.
    EXPECT_EQ(armature->boundingBox().size.width, 0.0f);
    // Again: still nothing.
    displays->changeDisplayByIndex(-1, false);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), -1);

    // After -1, a valid index shows that entry's node again.
    displays->changeDisplayByIndex(1, false);
    EXPECT_EQ(displays->getDisplayRenderNode(), displays->getDecorativeDisplayByIndex(1)->getDisplay());
}

// Opacity 128 and colour (255, 0, 255) set on the armature reach the green skin as soon as it is
// shown, not only after a later update.
TEST_F(BoneDisplayTest, ANewDisplayTakesTheBonesColourAtOnce) {
    ArmatureRecords records("fade");
    CCBoneData* bone = addBone(records.armature, "b");
    addSpriteDisplay(bone, "red");
    addSpriteDisplay(bone, "green");
    CCArmature* armature = makeWithBone(records);
    armature->setOpacity(128);
    armature->setColor(CCColor3B{255, 0, 255});
    // The red skin already shown takes the armature's opacity at once.
    EXPECT_EQ(skinOf(armature, "b")->getOpacity(), 128);

    armature->getBone("b")->changeDisplayByIndex(1, false);
    CCSkin* green = skinOf(armature, "b");
    EXPECT_EQ(green->getOpacity(), 128);
    // Green 0 and blue 255 match the armature's colour (255, 0, 255) on a skin that was not shown
    // when that colour was set.
    EXPECT_EQ(green->getColor().g, 0);
    EXPECT_EQ(green->getColor().b, 255);
}

// The bone has no displays, but its key asks for index 0: the index stays -1 and nothing is
// logged.
TEST_F(BoneDisplayTest, ABoneWithoutDisplaysIgnoresKeysThatAskForOne) {
    ArmatureRecords records("bare");
    addBone(records.armature, "b");
    LogCapture log;
    CCArmature* armature = makeWithBone(records);
    EXPECT_EQ(displaysOf(armature)->getCurrentDisplayIndex(), -1);
    EXPECT_TRUE(log.lines.empty());
}

// setVisible(false) on a manager with no render node is not kept: isVisible stays true, and the
// node shown afterwards is visible. Once a node is shown, hiding does apply to it.
TEST_F(BoneDisplayTest, HidingWithoutARenderNodeIsLost) {
    ArmatureRecords records("hide");
    addSpriteDisplay(addBone(records.armature, "b"), "red");
    // A display index of -1 on the key builds the bone with nothing shown.
    CCArmature* armature = makeWithBone(records, nullptr, -1);
    CCDisplayManager* displays = displaysOf(armature);
    ASSERT_EQ(displays->getDisplayRenderNode(), nullptr);
    displays->setVisible(false);
    EXPECT_TRUE(displays->isVisible());
    displays->changeDisplayByIndex(0, false);
    // The hide that came before any node existed was not remembered.
    EXPECT_TRUE(displays->getDisplayRenderNode()->isVisible());

    displays->setVisible(false);
    EXPECT_FALSE(displays->getDisplayRenderNode()->isVisible());
}

// A texture record with pivot (0, 0) for "red" gives the skin an anchor of (0, 0), so the image's
// corner sits on the bone's point (20, 10).
TEST_F(BoneDisplayTest, TheTextureRecordsPivotIsTheSkinsAnchor) {
    addTextureRecord("red", 0.0f, 0.0f);
    ArmatureRecords records("pivot", 0.3f);
    addSpriteDisplay(addBone(records.armature, "b"), "red.png");
    CCFrameData* key = nullptr;
    CCMovementData* still = addMovement(records.animation, "still", 10, 0, true);
    // The key puts the bone at x 20, y 10, which the box and pixel checks below depend on.
    key = addKey(addTrack(still, "b"), 0, 20.0f, 10.0f);
    records.install();
    CCArmature* armature = make("pivot");
    ASSERT_NE(key, nullptr);

    CCSkin* skin = skinOf(armature, "b");
    EXPECT_EQ(skin->getAnchorPoint().x, 0.0f);
    EXPECT_EQ(skin->getAnchorPoint().y, 0.0f);
    // The box in the armature's space starts at the bone.
    const CCRect box = armature->getBone("b")->getDisplayManager()->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 20.0f);
    EXPECT_FLOAT_EQ(box.origin.y, 10.0f);
    // A width of 8 from origin 20 makes the box span x 20 to 28.
    EXPECT_FLOAT_EQ(box.size.width, 8.0f);
    drawFrame(armature);
    // (21, 11) and (27, 17) lie inside the box that starts at (20, 10); (19, 11) lies just left of
    // it and stays black.
    EXPECT_EQ(pixel(21, 11), kRed);
    EXPECT_EQ(pixel(27, 17), kRed);
    EXPECT_EQ(pixel(19, 11), kBlack);
}

// From version 0.3 the skin is placed by the display's skinData: position (4, -2), scale 2 and a
// skew. At 0.2 it takes the bone record's (6, 3) and scale 1 instead, and the skin's stored
// skinData then holds that record's values.
TEST_F(BoneDisplayTest, SkinsTakeTheirOffsetFromTheDisplayOrFromTheBoneRecordOfOlderData) {
    struct Case {
        float dataVersion;
        CCPoint expected;  // the skin's position relative to the bone
    };
    const Case cases[] = {{0.3f, CCPoint(4.0f, -2.0f)}, {0.2f, CCPoint(6.0f, 3.0f)}};
    for (const Case& c : cases) {
        ArmatureRecords records("offset", c.dataVersion);
        CCBoneData* bone = addBone(records.armature, "b");
        bone->x = 6.0f;
        bone->y = 3.0f;
        bone->scaleX = 1.0f;
        auto* display = new CCSpriteDisplayData();
        display->displayName = "red";
        display->skinData.x = 4.0f;
        display->skinData.y = -2.0f;
        display->skinData.scaleX = 2.0f;
        // A skewX of pi/2 alone is expected to read back as a rotation of 90 degrees.
        display->skinData.skewX = kPi / 2;
        addDisplay(bone, display);
        display->release();
        CCArmature* armature = makeWithBone(records);

        CCSkin* skin = skinOf(armature, "b");
        EXPECT_FLOAT_EQ(skin->getPosition().x, c.expected.x) << c.dataVersion;
        EXPECT_FLOAT_EQ(skin->getPosition().y, c.expected.y) << c.dataVersion;
        // The float in the case is compared with the same 0.3f literal, so the first case takes
        // this branch and the second does not.
        if (c.dataVersion >= 0.3f) {
            EXPECT_FLOAT_EQ(skin->getScaleX(), 2.0f);
            EXPECT_NEAR(skin->getRotation(), 90.0f, 1e-3f);
            EXPECT_FLOAT_EQ(skin->getSkinData().x, 4.0f);
        } else {
            EXPECT_FLOAT_EQ(skin->getScaleX(), 1.0f);
            EXPECT_FLOAT_EQ(skin->getSkinData().x, 6.0f);
        }
        // Each case clears its armature and records, so the next case can rebuild "offset" under
        // the same names.
        forget(armature);
        CCArmatureDataManager::sharedArmatureDataManager()->removeAll();
    }
}

// The bone sits at (20, 10) with scaleX 2 inside an armature moved to (100, 50). The bounding box
// is given in the armature's space, while containPoint takes world points.
TEST_F(BoneDisplayTest, SkinsAnswerInTheArmaturesSpaceAndTestPointsInTheWorld) {
    ArmatureRecords records("probe", 0.3f);
    CCBoneData* bone = addBone(records.armature, "b");
    addSpriteDisplay(bone, "red");
    addParticleDisplay(bone, "spark.plist");
    CCMovementData* still = addMovement(records.animation, "still", 10, 0, true);
    CCFrameData* key = addKey(addTrack(still, "b"), 0, 20.0f, 10.0f);
    key->scaleX = 2.0f;
    records.install();
    CCArmature* armature = make("probe");
    armature->setPosition(CCPoint(100.0f, 50.0f));
    CCDisplayManager* displays = displaysOf(armature);

    // 16 x 8 around the bone, in the armature's space.
    const CCRect box = displays->getBoundingBox();
    // Worked numbers: width 16 is the image's 8 doubled by scaleX 2, and height stays 8. Centred
    // on the bone, the origin is 20 - 8 = 12 and 10 - 4 = 6.
    EXPECT_FLOAT_EQ(box.origin.x, 12.0f);
    EXPECT_FLOAT_EQ(box.origin.y, 6.0f);
    EXPECT_FLOAT_EQ(box.size.width, 16.0f);
    EXPECT_FLOAT_EQ(box.size.height, 8.0f);

    // Points are in the world: the armature's node moves them.
    EXPECT_TRUE(displays->containPoint(CCPoint(113.0f, 57.0f)));
    // Both overloads are used: (113, 57) and (127, 63) are (13, 7) and (27, 13) in armature space,
    // inside the box from (12, 6) to (28, 14).
    EXPECT_TRUE(displays->containPoint(127.0f, 63.0f));
    // (13, 7) lies inside the box only in armature space, so as a world point it misses; (129, 57)
    // lies past the right edge at world x 128.
    EXPECT_FALSE(displays->containPoint(CCPoint(13.0f, 7.0f)));
    EXPECT_FALSE(displays->containPoint(CCPoint(129.0f, 57.0f)));
    // tx and ty equal the box origin (12, 6) plus the armature's offset (100, 50).
    const CCAffineTransform world = skinOf(armature, "b")->nodeToWorldTransform();
    EXPECT_FLOAT_EQ(world.tx, 112.0f);
    EXPECT_FLOAT_EQ(world.ty, 56.0f);

    displays->setVisible(false);
    // A hidden display fails the point test even at a point inside it.
    EXPECT_FALSE(displays->containPoint(CCPoint(113.0f, 57.0f)));
    displays->setVisible(true);
    displays->changeDisplayByIndex(1, false);  // particles take no point test
    // (120, 60) lies inside the skin's box, yet it fails once the particle entry is shown.
    EXPECT_FALSE(displays->containPoint(CCPoint(120.0f, 60.0f)));
}

// A new movement moves the bone to (12, 30), scales it by (3, 0.5) and skews both axes by pi/4.
// The particle node copies the position and the scale, but its rotation stays 0.
TEST_F(BoneDisplayTest, AParticleDisplayFollowsItsBonesPositionAndScaleButNotItsRotation) {
    ArmatureRecords records("flare", 0.3f);
    addParticleDisplay(addBone(records.armature, "b"), "spark.plist");
    CCFrameData* key = nullptr;
    CCArmature* armature = makeWithBone(records, &key);
    (void)key;

    // The sway movement is added to the records after the armature is built, and play() is still
    // expected to find it.
    CCMovementData* sway = addMovement(records.animation, "sway", 10, 0, true);
    CCFrameData* turned = addKey(addTrack(sway, "b"), 0, 12.0f, 30.0f);
    turned->scaleX = 3.0f;
    turned->scaleY = 0.5f;
    turned->skewX = kPi / 4;
    turned->skewY = kPi / 4;
    armature->getAnimation()->play("sway");
    step(armature, 2);

    auto* particles = dynamic_cast<CCParticleSystem*>(displaysOf(armature)->getDisplayRenderNode());
    ASSERT_NE(particles, nullptr);
    EXPECT_NEAR(particles->getPosition().x, 12.0f, 1e-4f);
    EXPECT_NEAR(particles->getPosition().y, 30.0f, 1e-4f);
    EXPECT_NEAR(particles->getScaleX(), 3.0f, 1e-4f);
    EXPECT_NEAR(particles->getScaleY(), 0.5f, 1e-4f);
    // A skew of pi/4 on both axes would turn a node that took rotation; the particle node stays at
    // exactly 0.
    EXPECT_EQ(particles->getRotation(), 0.0f);
    EXPECT_GT(particles->getParticleCount(), 0u);  // the bone advances it
}
