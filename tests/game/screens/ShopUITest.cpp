// The shop on the whole game: opened from the main menu, its three tabs, items bought with
// coins, a coin pack through the local store, the free-coin offers and the guided purchase.

#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelProtocol.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/platform/sdl/AlertView.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StoreItem.h"
#include "game/foundation/StoreTables.h"
#include "game/platform/RewardPrompts.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/result/ResultLayerRoutes.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/shop/ShopUI.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "tests/game/screens/DrawnPixels.h"
#include "tests/game/screens/FaceTaps.h"
#include "tests/game/screens/ReturningPlayer.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using Brivel::PlayerRecord;
using Brivel::ShopUI;

namespace {

// The change kinds the profile announces, in order.
class ChangeRecorder : public Brivel::PlayerRecordDelegate {
public:
    void onRecordChanged(int kind) override { kinds.push_back(kind); }
    std::vector<int> kinds;
};

class ShopUITest : public screenstest::ReturningPlayerStage {
protected:
    static ShopUI* shop() { return ShopUI::existingShopUI(); }
    static bool shopOnTop() { return !Brivel::gModuleStack.empty() && Brivel::gModuleStack.back() == shop(); }

    static void setCoins(int coins) {
        profile()->coins = coins;
        profile()->notifyDelegates(Brivel::kRecordCoinsChanged);
    }

    // The main menu's Store button, tapped as a player would.
    void openFromTheMenu() {
        tap(findPicture("btnStore.png"));
        run(0.4);
        ASSERT_TRUE(shopOnTop());
    }

    static int goldLightsIn(CCNode* node) {
        auto* armature = dynamic_cast<extension::CCArmature*>(node);
        int count = armature != nullptr && armature->getName() == "Ani_common_GoldLight" ? 1 : 0;
        if (CCArray* children = node->getChildren()) {
            for (unsigned int i = 0; i < children->count(); ++i) {
                count += goldLightsIn(static_cast<CCNode*>(children->objectAtIndex(i)));
            }
        }
        return count;
    }

    static extension::UIWidget* itemRow(int tag) { return shop()->itemList->getChildByTag(tag); }

    static std::string counterText(UIAdjustLabelAltasHelper* counter) {
        return counter != nullptr ? std::string(counter->getStringValue()) : std::string();
    }
};

class ShopUIDeviceTest : public screenstest::DrawnPixels<ShopUITest>,
                         public ::testing::WithParamInterface<const char*> {
protected:
    ShopUIDeviceTest() { options = {"--device", GetParam()}; }

    static std::string describe(const CCRect& box) {
        return "x " + std::to_string(box.getMinX()) + "-" + std::to_string(box.getMaxX()) + ", y " +
               std::to_string(box.getMinY()) + "-" + std::to_string(box.getMaxY());
    }

    // The rows' texts: the labels they hold in node containers.
    static std::vector<CCNode*> rowTexts(extension::UIScrollView* list) {
        std::vector<CCNode*> texts;
        CCArray* rows = list->getInnerContainer()->getChildren();
        for (unsigned int r = 0; rows != nullptr && r < rows->count(); ++r) {
            CCArray* parts = static_cast<extension::UIWidget*>(rows->objectAtIndex(r))->getChildren();
            for (unsigned int i = 0; parts != nullptr && i < parts->count(); ++i) {
                auto* holder = dynamic_cast<extension::UINodeContainer*>(parts->objectAtIndex(i));
                if (auto* text = holder != nullptr ? dynamic_cast<CCLabelTTF*>(holder->getNode()) : nullptr) {
                    texts.push_back(text);
                }
            }
        }
        return texts;
    }
};

}  // namespace

TEST_F(ShopUITest, TheStoreButtonOpensTheOneShopWithItsThreeLists) {
    EXPECT_EQ(shop(), nullptr) << "made when first opened, not by the start-up";
    openFromTheMenu();
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->selectedTab(), ShopUI::kItemTab);
    EXPECT_TRUE(shop()->itemList->isVisible());
    EXPECT_FALSE(shop()->coinPackList->isVisible());
    writePng("shop-items");
    tapTab(Brivel::kShopGoldTabRect());
    EXPECT_EQ(shop()->selectedTab(), ShopUI::kCoinTab);
    EXPECT_FLOAT_EQ(shop()->coinTab->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(shop()->itemTab->getScaleX(), 1.0f);
    writePng("shop-coin-packs");
    tapTab(Brivel::kShopFreeGoldTabRect());
    EXPECT_EQ(shop()->selectedTab(), ShopUI::kFreeCoinTab);
    writePng("shop-free-coins");
    // Three offers, top to bottom follow, share, trailer.
    EXPECT_NE(shop()->freeCoinList->getChildByTag(Brivel::StoreItem::kFollowOffer), nullptr);
    EXPECT_NE(shop()->freeCoinList->getChildByTag(Brivel::StoreItem::kShareOffer), nullptr);
    EXPECT_NE(shop()->freeCoinList->getChildByTag(Brivel::StoreItem::kTrailerOffer), nullptr);
    EXPECT_EQ(shop()->freeCoinList->getChildByTag(Brivel::StoreItem::kRateOffer), nullptr);
    EXPECT_NE(findText("+100"), nullptr);

    tapWidget(shop()->closeButton);
    run(0.3);
    EXPECT_TRUE(Brivel::gModuleStack.empty());
    // Opened again it shows the tab it was closed on, with one gold light.
    openFromTheMenu();
    EXPECT_EQ(shop()->selectedTab(), ShopUI::kFreeCoinTab);
    EXPECT_EQ(goldLightsIn(shop()), 1);
}

TEST_F(ShopUITest, TheEyeRowBuysWithExactlyEnoughCoinsAndPromptsWithOneLess) {
    openFromTheMenu();
    shop()->showItemTab();
    setCoins(200);
    const int eyes = profile()->eyeItems;
    ChangeRecorder changes;
    profile()->addDelegate(&changes);
    tapWidget(itemRow(9));
    profile()->removeDelegate(&changes);
    EXPECT_EQ(changes.kinds, (std::vector<int>{Brivel::kRecordCoinsChanged, Brivel::kRecordEyeItemsChanged}));
    EXPECT_FALSE(Brivel::SoundManager::sharedSoundManager()->playingHandles(200).empty());
    EXPECT_EQ(profile()->coins, 0);
    EXPECT_EQ(profile()->eyeItems, eyes + 1);
    EXPECT_EQ(counterText(shop()->coinsLabel), "0");
    EXPECT_EQ(counterText(shop()->eyeCountLabel), std::to_string(eyes + 1));
    EXPECT_TRUE(shopOnTop());

    setCoins(199);
    tapWidget(itemRow(9));
    EXPECT_FALSE(Brivel::SoundManager::sharedSoundManager()->playingHandles(508).empty());
    ASSERT_NE(topPrompt(), nullptr);
    EXPECT_EQ(topPrompt()->tag, Brivel::kPromptTagNotEnoughCoins);
    EXPECT_EQ(profile()->coins, 199);
    EXPECT_EQ(profile()->eyeItems, eyes + 1);
    topPrompt()->onConfirmClicked(nullptr);
    run(0.3);
    EXPECT_TRUE(shopOnTop());
    EXPECT_EQ(shop()->selectedTab(), ShopUI::kCoinTab);
}

// The clock rows say the seconds the clock adds for this player: a new player's 20, and more once
// the clock's skill and a character raise them (the round adds what the profile's tuning says);
// the other rows keep their texts.
TEST_F(ShopUITest, TheClockRowsNameTheSecondsTheClockAddsForThePlayer) {
    // The row of the tag among the list's rows (a search of the whole list by tag 0 finds the
    // list's content holder first).
    const auto rowText = [](int tag) {
        extension::UIWidget* row = nullptr;
        CCArray* rows = shop()->itemList->getInnerContainer()->getChildren();
        for (unsigned int i = 0; rows != nullptr && i < rows->count() && row == nullptr; ++i) {
            auto* candidate = static_cast<extension::UIWidget*>(rows->objectAtIndex(i));
            if (candidate->getWidgetTag() == tag) row = candidate;
        }
        if (row == nullptr) return std::string();
        auto* holder = dynamic_cast<extension::UINodeContainer*>(row->getChildByTag(ShopUI::kRowTextTag));
        auto* label = holder != nullptr ? dynamic_cast<CCLabelTTF*>(holder->getNode()) : nullptr;
        return std::string(label != nullptr ? label->getString() : "");
    };
    const auto expectRows = [&](int seconds) {
        for (int tag = 0; tag < ShopUI::kItemRowCount; ++tag) {
            const Brivel::StoreItem& item = Brivel::gStoreItems[static_cast<std::size_t>(20 - tag)];
            EXPECT_EQ(rowText(tag), item.text1) << "row " << tag;
            const bool clock = item.goodsType == Brivel::StoreItem::kClock;
            const bool named = rowText(tag).find("add " + std::to_string(seconds) + "s ") != std::string::npos;
            EXPECT_EQ(named, clock) << rowText(tag);
        }
    };
    ASSERT_EQ(static_cast<int>(profile()->tuning.timeObjectSeconds), 20);
    openFromTheMenu();
    expectRows(20);
    tapWidget(shop()->closeButton);
    run(0.3);

    profile()->upgradeSkill(13);
    profile()->upgradeSkill(13);
    profile()->setCharacter(3);
    const int seconds = static_cast<int>(profile()->tuning.timeObjectSeconds);
    EXPECT_EQ(seconds, 4 * 2 + 20 + 6);
    openFromTheMenu();
    expectRows(seconds);
    writePng("shop-items-clock-seconds");
}

TEST_F(ShopUITest, TheSixItemRowCostsFivePricesAndAddsSix) {
    openFromTheMenu();
    setCoins(1000);
    const int eyes = profile()->eyeItems;
    shop()->onItemClicked(itemRow(4));
    EXPECT_EQ(profile()->coins, 0);
    EXPECT_EQ(profile()->eyeItems, eyes + 6);
}

TEST_F(ShopUITest, ACoinPackIsCreditedOnceThroughTheLocalStore) {
    openFromTheMenu();
    tapTab(Brivel::kShopGoldTabRect());
    setCoins(10);
    tapWidget(shop()->coinPackList->getChildByTag(4));  // the 5000-coin pack
    EXPECT_EQ(profile()->coins, 10);                     // nothing until the store answers
    run(3.0);
    EXPECT_EQ(profile()->coins, 5010);
    EXPECT_EQ(counterText(shop()->coinsLabel), "5010");
    run(3.0);
    EXPECT_EQ(profile()->coins, 5010);
}

class ShopUIFailedPaymentTest : public ShopUITest {
protected:
    ShopUIFailedPaymentTest() { options = {"--store-purchase-result", "cancelled"}; }
};

TEST_F(ShopUIFailedPaymentTest, ACancelledPaymentCreditsNothing) {
    openFromTheMenu();
    tapTab(Brivel::kShopGoldTabRect());
    setCoins(10);
    tapWidget(shop()->coinPackList->getChildByTag(4));
    run(4.0);
    EXPECT_EQ(profile()->coins, 10);
    EXPECT_TRUE(shopOnTop());
}

// The local store answers at once.
class ShopFaceTapsTest : public screenstest::FaceTaps<ShopUITest> {
protected:
    ShopFaceTapsTest() { options = {"--service-delay", "0"}; }
    static constexpr float kRowGap = 4;  // points between a list's rows
};

// An item row and a coin pack spend (or credit) on a tap on the row they draw, once, and never
// on a tap beside it: within the 4 points between a list's rows, a tap nearer the row than its
// neighbour reaches neither.
TEST_F(ShopFaceTapsTest, ItemRowsAndCoinPacksSpendOnlyOnTheirFaces) {
    openFromTheMenu();
    shop()->showItemTab();
    setCoins(100000);
    PlayerRecord* record = profile();
    read = [record] {
        return screenstest::Reading{record->coins,      record->eyeItems,   record->clockItems,
                                    record->broomItems, record->rebornItems, record->bombItems,
                                    static_cast<int>(Brivel::gModuleStack.size())};
    };
    settle = [this] { run(0.2); };
    const auto row = [](extension::UIScrollView* list, int tag) {
        return static_cast<Brivel::MyUIButton*>(list->getChildByTag(tag));
    };
    int taps = 0;
    struct Row {
        const char* name;
        extension::UIScrollView* list;
        int tag;
        screenstest::Reading once;
    };
    const auto tapRow = [&](const Row& entry) {
        Brivel::MyUIButton* button = row(entry.list, entry.tag);
        ASSERT_NE(button, nullptr) << entry.name;
        ASSERT_TRUE(boxInside(boxOf(button->getValidNode()), boxOf(entry.list->getValidNode())))
            << entry.name << " shows whole";
        taps += tapAroundAndOn({entry.name, button->getRenderer(), button->getValidNode(), entry.once, 4, kRowGap / 2});
    };
    tapRow({"eye row", shop()->itemList, 9, {-200, 1, 0, 0, 0, 0, 0}});
    tapRow({"clock row", shop()->itemList, 8, {-300, 0, 1, 0, 0, 0, 0}});
    tapTab(Brivel::kShopGoldTabRect());
    // The store's notice of the credit, closed with its OK as a player would.
    settle = [this] {
        run(0.3);
        if (const platform::AlertView* notice = platform::AlertView::visibleAlert()) {
            const CCRect ok = notice->getButtonRect(0);
            tap(CCPoint(ok.getMidX(), ok.getMidY()));
        }
    };
    tapRow({"5000-coin pack", shop()->coinPackList, 4, {5000, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(taps, 24);
}

TEST_F(ShopUITest, EachFreeCoinOfferPaysOnceEver) {
    openFromTheMenu();
    tapTab(Brivel::kShopFreeGoldTabRect());
    setCoins(0);
    const struct {
        int kind;
        int coins;
    } offers[] = {{Brivel::StoreItem::kFollowOffer, 100}, {Brivel::StoreItem::kTrailerOffer, 50}};
    int expected = 0;
    for (const auto& offer : offers) {
        for (int round = 0; round < 2; ++round) {
            tapWidget(shop()->freeCoinList->getChildByTag(offer.kind));
            Brivel::grantPendingRewards();  // the player comes back to the game
            run(0.3);
            if (round == 0) expected += offer.coins;
            EXPECT_EQ(profile()->coins, expected) << offer.kind << " round " << round;
            if (Brivel::AlertViewUI* notice = topPrompt()) notice->onConfirmClicked(nullptr);
            run(0.3);
        }
    }
    for (int round = 0; round < 2; ++round) {
        tapWidget(shop()->freeCoinList->getChildByTag(Brivel::StoreItem::kShareOffer));
        run(3.0);  // the share sheet answers
        if (round == 0) expected += 50;
        EXPECT_EQ(profile()->coins, expected) << "share round " << round;
        if (Brivel::AlertViewUI* notice = topPrompt()) notice->onConfirmClicked(nullptr);
        run(0.3);
    }
}

TEST_F(ShopUITest, TheGuideGivesTwoHundredCoinsForOneEyeAndRunsOnce) {
    setCoins(0);
    profile()->guideStep = Brivel::kShopGuideNext;
    const int eyes = profile()->eyeItems;
    Brivel::openShop(false, 0, true);
    run(0.4);
    ASSERT_TRUE(shopOnTop());
    EXPECT_TRUE(shop()->guideActive);
    // Tabs do nothing during the guide.
    tapTab(Brivel::kShopGoldTabRect());
    EXPECT_EQ(shop()->selectedTab(), ShopUI::kItemTab);
    EXPECT_EQ(profile()->coins, 200);  // that touch was the guide's first
    ASSERT_NE(shop()->guideRow, nullptr);
    EXPECT_TRUE(shop()->darkPanel->isVisible());
    // No row but the lifted one takes a touch, the first in the list among them.
    CCArray* rows = shop()->itemList->getInnerContainer()->getChildren();
    ASSERT_NE(rows, nullptr);
    for (unsigned int i = 0; i < rows->count(); ++i) {
        const auto* row = static_cast<extension::UIWidget*>(rows->objectAtIndex(i));
        EXPECT_FALSE(row->isTouchEnabled()) << "row " << row->getWidgetTag();
    }
    writePng("shop-guide");
    tapAnywhere();
    frames(1);
    EXPECT_EQ(profile()->coins, 200);  // given once
    tapWidget(shop()->guideRow);
    EXPECT_EQ(profile()->coins, 0);
    EXPECT_EQ(profile()->eyeItems, eyes + 1);
    EXPECT_EQ(profile()->guideStep, Brivel::kSkillGuideNext);
    EXPECT_EQ(shop()->guideRow, nullptr);
    EXPECT_EQ(shop()->guideHand, nullptr);
    EXPECT_FALSE(shop()->darkPanel->isVisible());
    EXPECT_NE(itemRow(9), nullptr);  // back in the item list
    EXPECT_TRUE(shop()->guideStage);
    tapAnywhere();
    frames(1);
    EXPECT_FALSE(shop()->guideActive);
    EXPECT_TRUE(shop()->widgetsEnabled);
}

// The chosen tab sticks out of the frame towards the window's edge; each row's text stays on the
// row's paper, clear of the dark price plate beside it (its letters, not its wider box).
TEST_P(ShopUIDeviceTest, TheChosenTabStaysInsideTheWindowAndEachRowsTextClearOfItsPricePlate) {
    const std::string device = GetParam();
    openFromTheMenu();
    const CCRect window(0, 0, designSize().width, designSize().height);
    struct Tab {
        CCRect area;
        extension::UIImageView* ShopUI::*widget;
        extension::UIScrollView* ShopUI::*list;
        const char* name;
    };
    const Tab tabs[] = {{Brivel::kShopFreeGoldTabRect(), &ShopUI::freeCoinTab, &ShopUI::freeCoinList, "free-coins"},
                        {Brivel::kShopGoldTabRect(), &ShopUI::coinTab, &ShopUI::coinPackList, "coin-packs"},
                        {Brivel::kShopItemTabRect(), &ShopUI::itemTab, &ShopUI::itemList, "items"}};
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.name);
        tapTab(tab.area);
        writePng("shop-" + std::string(tab.name) + "-" + device);
        const CCRect box = boxOf((shop()->*tab.widget)->getValidNode());
        EXPECT_TRUE(boxInside(box, window)) << "x " << box.getMinX() << "-" << box.getMaxX();

        extension::UIScrollView* list = shop()->*tab.list;
        const CCRect view = boxOf(list->getValidNode());
        const std::vector<CCNode*> texts = rowTexts(list);
        std::vector<CCNode*> seen;
        // Scrolled down two rows at a time, each text looked at once it lies whole in the view.
        const float scrollable = list->getInnerContainer()->getContentSize().height - list->getContentSize().height;
        for (float offset = 0;; offset = std::min(offset + 2 * Brivel::kShopRowPitch, scrollable)) {
            list->scrollToTop();
            extension::UIWidget* content = list->getInnerContainer();
            content->setPosition(content->getPosition() + CCPoint(0, offset));
            frames(1);
            for (CCNode* text : texts) {
                if (!boxInside(boxOf(text), view) || std::find(seen.begin(), seen.end(), text) != seen.end()) continue;
                seen.push_back(text);
                EXPECT_GE(contrastBehind(text, Brivel::kPanelTextColor, 3, 0), 3.0)
                    << "\"" << static_cast<CCLabelTTF*>(text)->getString() << "\" runs onto something dark";
            }
            if (offset >= scrollable) break;
        }
        EXPECT_EQ(seen.size(), texts.size()) << "every row's text was looked at";
        writePng("shop-" + std::string(tab.name) + "-end-" + device);
    }
}

// The guide reached as a player meets it: the result's guide points at the store button, the shop
// opens on its talk, a tap lifts the eye row and the hand shows it, whole in the window and clear
// of the row's words (its text, count, price and Buy) through its bob; the row then buys.
TEST_P(ShopUIDeviceTest, TheGuidesHandShowsTheLiftedRowClearOfItsWords) {
    setCoins(0);
    profile()->guideStep = Brivel::kShopGuideNext;
    profile()->levelIndex = 2;
    const int eyes = profile()->eyeItems;
    CCDirector::sharedDirector()->replaceScene(Brivel::ResultLayer::scene(Brivel::kStoryResult, true, 0, 0, 0));
    ASSERT_TRUE(runUntil(
        [] { return Brivel::ResultLayer::sCurrent != nullptr && Brivel::ResultLayer::sCurrent->areTouchesArmed(); },
        5.0));
    tapAnywhere();  // the result's guide talk
    tapWidget(Brivel::ResultLayer::sCurrent->storeButtonWidget());
    run(0.4);
    ASSERT_TRUE(shopOnTop());
    tapAnywhere();  // the shop's guide talk
    run(0.3);
    extension::UIWidget* row = shop()->guideRow;
    ASSERT_NE(row, nullptr);
    ASSERT_NE(shop()->guideHand, nullptr);
    writePng("shop-guide-" + std::string(GetParam()));
    std::vector<std::pair<std::string, CCNode*>> words;
    CCArray* parts = row->getChildren();
    for (unsigned int i = 0; parts != nullptr && i < parts->count(); ++i) {
        auto* part = static_cast<extension::UIWidget*>(parts->objectAtIndex(i));
        if (dynamic_cast<extension::UIImageView*>(part) != nullptr) continue;  // the icon
        auto* holder = dynamic_cast<extension::UINodeContainer*>(part);
        CCNode* word = holder != nullptr ? holder->getNode() : part->getValidNode();
        auto* label = dynamic_cast<CCLabelProtocol*>(word);
        words.emplace_back(label != nullptr ? label->getString() : "a part", word);
    }
    ASSERT_GE(words.size(), 5u) << "the text, the count's two labels, the price and Buy";
    const CCRect window(0, 0, designSize().width, designSize().height);
    for (int moment = 0; moment < 3; ++moment) {
        const CCRect hand = boxOf(shop()->guideHand);
        EXPECT_TRUE(boxInside(hand, window, 1)) << "the hand at " << describe(hand);
        for (const auto& [name, word] : words) {
            EXPECT_FALSE(boxesOverlap(hand, boxOf(word)))
                << "the hand at " << describe(hand) << " over \"" << name << "\" at " << describe(boxOf(word));
        }
        frames(9);  // a quarter of the bob
    }
    tapWidget(row);
    EXPECT_EQ(profile()->eyeItems, eyes + 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, ShopUIDeviceTest, ::testing::Values("phone", "phone4", "tablet"));
