#pragma once

#include "engine/base/CCGeometry.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/screens/prompts/AlertViewDelegate.h"
#include "game/ui/ModuleUI.h"

#include <vector>

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
class UIImageView;
class UILayer;
class UIPanel;
class UIScrollView;
class UIWidget;
}  // namespace extension
}  // namespace engine2d

class UIAdjustLabelAltasHelper;

namespace Brivel {

class MyUIButton;
struct StoreItem;

// The shop: items bought with coins, coin packs bought through the store and free-coin offers,
// one tab each, and the one-time guided purchase. One shop lives for the whole process: it is
// made when first needed and then registered as a profile delegate, and every screen shows that
// same shop in the replacing mode. Main thread only.
class ShopUI : public ModuleUI, public AlertViewDelegate, public PlayerRecordDelegate {
public:
    enum Tab { kItemTab = 0, kCoinTab = 1, kFreeCoinTab = 2 };
    static constexpr int kItemRowCount = 10;
    static constexpr int kCoinPackCount = 5;
    static constexpr int kGuideRowTag = 9;  // the single eye item
    // Widget tags of a list row's parts.
    static constexpr int kRowTextTag = 101;  // the holder of the row's text
    static constexpr int kRowBuyTag = 102;   // the "Buy" caption

    // The one shop, made (and registered with the profile) on the first call. Every call adds a
    // reference for the caller: one that shows the shop hands it to showModule, one that only
    // prepares it gives it up itself.
    static ShopUI* sharedShopUI();
    // The shop when it has been made, else null; no reference is added.
    static ShopUI* existingShopUI();
    // Ends the shop at shutdown (its last reference, which also ends the shared UI helper).
    static void purgeSharedShopUI();

    ShopUI();
    ~ShopUI() override;

    using engine2d::CCLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchMoved(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void setWidgetsEnabled(bool enabled) override;
    void onShown() override;
    void onRecordChanged(int changeKind) override;
    void alertConfirmed(void* context, int tag) override;
    void alertCancelled(void* context, int tag) override;

    void showItemTab();
    void showCoinTab();
    void selectTab(int index);
    void scrollItemList(float offset);
    void startGuide();
    Tab selectedTab() const;

    void onCloseClicked(engine2d::CCObject* sender);
    void onItemClicked(engine2d::CCObject* sender);
    void onCoinPackClicked(engine2d::CCObject* sender);
    void onFreeCoinClicked(engine2d::CCObject* sender);
    void showNotEnoughCoins();

    engine2d::extension::UILayer* uiLayer = nullptr;
    engine2d::extension::UIImageView* frameShop = nullptr;
    engine2d::extension::CCArmature* goldLight = nullptr;
    UIAdjustLabelAltasHelper* coinsLabel = nullptr;
    UIAdjustLabelAltasHelper* eyeCountLabel = nullptr;
    UIAdjustLabelAltasHelper* broomCountLabel = nullptr;
    UIAdjustLabelAltasHelper* rebornCountLabel = nullptr;
    UIAdjustLabelAltasHelper* clockCountLabel = nullptr;
    UIAdjustLabelAltasHelper* bombCountLabel = nullptr;
    MyUIButton* closeButton = nullptr;
    engine2d::extension::UIImageView* itemTab = nullptr;
    engine2d::extension::UIImageView* coinTab = nullptr;
    engine2d::extension::UIImageView* freeCoinTab = nullptr;
    engine2d::extension::UIScrollView* itemList = nullptr;
    engine2d::extension::UIScrollView* coinPackList = nullptr;
    engine2d::extension::UIScrollView* freeCoinList = nullptr;
    engine2d::extension::UIWidget* guideRow = nullptr;
    engine2d::CCSprite* guideHand = nullptr;
    engine2d::CCLayer* guideTalkLayer = nullptr;
    engine2d::extension::UIPanel* darkPanel = nullptr;
    bool widgetsEnabled = false;
    bool guideActive = false;
    bool guideStage = false;

private:
    void buildScreen();
    void buildCounters();
    void buildItemList();
    void buildCoinPackList();
    void buildFreeCoinList();
    void setFreeCoinRowsEnabled(bool enabled);
    // Clipping, touch and updates on, content for the rows, aligned to the top of the view.
    static void prepareList(engine2d::extension::UIScrollView* list, int rows);
    // Every row of a list: the children of its inner container (a lookup by tag from the list
    // would answer the container itself for the row tagged 0).
    static std::vector<engine2d::extension::UIWidget*> rowsOf(engine2d::extension::UIScrollView* list);
    void addItemRow(int tag);
    void addItemRowText(engine2d::extension::UIWidget* row, const StoreItem& item);
    // The rows whose texts the profile changed since they were made (the clock's seconds).
    void refreshItemRowTexts();
    // The pack's name at the size all the names share.
    void addCoinPackRow(int tag, float nameSize);
    void handleGuideTouch();
    void liftGuideRow();
    // Where the hand shows the lifted row (shop points).
    engine2d::CCPoint guideHandPoint(engine2d::extension::UIWidget* row);
    void finishGuidePurchase();
    void showGuideTalk(int position);
    void removeGuideTalk();
    void removeGuideHand();

    engine2d::extension::UIWidget* goldLightHolder_ = nullptr;
};

}  // namespace Brivel
