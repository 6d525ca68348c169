// The shop's item and coin-pack lists and their purchases.

#include "engine/base/CCArray.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/extension/gui/UILabel.h"
#include "engine/extension/gui/UILabelAtlas.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "game/foundation/Items.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StoreItem.h"
#include "game/foundation/StoreTables.h"
#include "game/foundation/StringFormat.h"
#include "game/platform/InAppStore.h"
#include "game/screens/common/ItemPurchase.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/rewards/RewardModulePieces.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/shop/ShopUI.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UISounds.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Item rows read the store table backwards from this index: row tag t shows gStoreItems[20 - t],
// so tag 0, the bottom row, holds entry 20.
constexpr int kLastItemRow = 20;
// Coin-pack rows map the same way from this index: tag t shows gStoreItems[25 - t].
constexpr int kLastCoinPackRow = 25;
// The starting font size for pack names; packNameSize only ever narrows it.
constexpr float kPackNameSize = 30;
constexpr float kPackNameRoom = 224;  // between the row's icon and its price plate

// A bounds-checked lookup. A negative or past-the-end index gives nullptr, so callers skip a row
// the table lacks instead of reading outside it.
const StoreItem* storeRow(int row) {
    return row >= 0 && row < static_cast<int>(gStoreItems.size()) ? &gStoreItems[static_cast<std::size_t>(row)]
                                                                  : nullptr;
}

// The size the pack names share: the widest one at kPackNameSize, narrowed to the room.
float packNameSize() {
    float size = kPackNameSize;
    // This walks the store rows the coin-pack list shows. With kCoinPackCount at 5, for example,
    // that is rows 21 through 25.
    for (int row = kLastCoinPackRow - ShopUI::kCoinPackCount + 1; row <= kLastCoinPackRow; ++row) {
        const StoreItem* pack = storeRow(row);
        // A label is made only to measure the name, and only when the pack exists.
        LabelTTF16Bit* name = pack != nullptr ? createCaptionLabel("", "Arial", kPackNameSize) : nullptr;
        if (name == nullptr) continue;
        fitLabelFontToWidth(name, pack->text1.c_str(), kPackNameRoom);
        // Font size times scale is the size the name really draws at, whichever of the two the
        // fitting changed. The minimum is a size at which every name fits. With no packs, 30 is
        // returned unchanged.
        size = std::min(size, name->getFontSize() * name->getScale());
    }
    return size;
}

// Builds a digit label from the atlas, with '0' as its first cell. ':' follows '9' in ASCII, so it
// maps to the cell after the nine. Returns nullptr if creation fails, and addPart then drops it.
UILabelAtlas* atlasLabel(const std::string& text, const CCPoint& at, float scale, const CCPoint& anchor) {
    UILabelAtlas* label = UILabelAtlas::create();
    if (label == nullptr) return nullptr;
    label->setProperty(text.c_str(), "UI/labelatlas_1.png", static_cast<int>(kLabelAtlasCellSize.width),
                       static_cast<int>(kLabelAtlasCellSize.height), "0");
    label->setScale(scale);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

UILabel* textLabel(const std::string& text, const CCPoint& at, float fontSize, const CCColor3B& colour) {
    UILabel* label = UILabel::create();
    if (label == nullptr) return nullptr;
    label->setText(text.c_str());
    label->setFontSize(fontSize);
    label->setColor(colour);
    label->setPosition(at);
    return label;
}

UILabel* buyLabel() {
    // The localized "Buy" label at its fixed place on the row, tagged kRowBuyTag so it can be
    // found among the row's children.
    UILabel* label = textLabel(localizedText("Buy"), kShopRowBuyLabelPos, 20, kPanelTextColor);
    if (label != nullptr) label->setWidgetTag(ShopUI::kRowBuyTag);
    return label;
}

// A part that failed to build is left out rather than aborting the whole row.
void addPart(UIWidget* row, UIWidget* part) {
    if (part != nullptr) row->addChild(part);
}

// One tappable row bar, scaled to half and anchored at its lower left. The tag is both the row's
// height slot and its link to the store entry.
MyUIButton* newRow(const char* bar, int tag, CCObject* target, CCMenuHandlerSelector handler) {
    MyUIButton* row = MyUIButton::create(true);
    if (row == nullptr) return nullptr;
    row->addReleaseEvent(target, handler);
    row->loadNormalTexture(bar, kUITextureKindSpriteFrame);
    row->setTouchEnabled(true);
    row->setAnchorPoint(CCPoint(0, 0));
    row->setScale(0.5f);
    row->setWidgetTag(tag);
    // Tag 0 sits at the bottom of the list. Tag 3, for example, sits at 3 * kShopRowPitch.
    row->setPosition(CCPoint(15, static_cast<float>(tag) * kShopRowPitch));
    return row;
}

}  // namespace

void ShopUI::prepareList(UIScrollView* list, int rows) {
    list->setClippingEnabled(true);
    list->setTouchEnabled(true);
    list->setUpdateEnabled(true);
    // The inner height gives each row exactly one pitch. Scrolling to the top comes after the
    // resize, so the view starts at the highest tag, which is the lowest store index.
    list->setInnerContainerSize(CCSize(300, static_cast<float>(rows) * kShopRowPitch));
    list->scrollToTop();
}

void ShopUI::buildItemList() {
    // If the layout lacks a scroll view by this name, itemList stays null and no rows are built.
    itemList = dynamic_cast<UIScrollView*>(uiLayer->getWidgetByName("scroll_item"));
    if (itemList == nullptr) return;
    prepareList(itemList, kItemRowCount);
    // Rows are added from the top tag down, and rowsOf later returns them in this same order.
    for (int tag = kItemRowCount - 1; tag >= 0; --tag) addItemRow(tag);
}

void ShopUI::addItemRow(int tag) {
    // A tag whose store entry is missing leaves an empty slot in the list.
    const StoreItem* item = storeRow(kLastItemRow - tag);
    if (item == nullptr) return;
    MyUIButton* row = newRow("bar_buyItem.png", tag, this, menuSelector(&ShopUI::onItemClicked));
    if (row == nullptr) return;
    if (UIImageView* icon = frameImage(item->icon.c_str(), kShopRowIconPos)) row->addChild(icon);
    addItemRowText(row, *item);
    // The count stands on the badge at the icon's foot; the price runs right from the plate's coin.
    addPart(row, atlasLabel(":", kShopRowCountPos, 0.3f, CCPoint(0.5f, 0)));
    // The amount sits 20 to the right of the ':', so the badge reads as ':' followed by the count.
    addPart(row, atlasLabel(formatString("%d", item->amount), kShopRowCountPos + CCPoint(20, 0), 0.3f,
                            CCPoint(0.5f, 0)));
    // The anchor at the left middle makes longer prices grow rightwards from the plate's coin.
    addPart(row, atlasLabel(formatString("%d", item->price), kShopRowPricePos, 0.3f, CCPoint(0, 0.5f)));
    addPart(row, buyLabel());
    // If the list does not take the row, the row is torn down here, since nothing else holds it.
    if (!itemList->addChild(row)) {
        row->releaseResources();
        row->release();
    }
}

void ShopUI::addItemRowText(UIWidget* row, const StoreItem& item) {
    // The box keeps clear of the price plate.
    LabelTTF16Bit* text = createFittedLabel(item.text1.c_str(), "Arial", 25, CCSize(220, 90), kCCTextAlignmentCenter);
    if (text == nullptr) return;
    text->setColor(kPanelTextColor);
    text->setPosition(kShopRowTextPos);
    // The kRowTextTag is how refreshItemRowTexts finds this text to replace it.
    if (UIWidget* holder = addNodeWidget(row, text)) holder->setWidgetTag(kRowTextTag);
}

std::vector<UIWidget*> ShopUI::rowsOf(UIScrollView* list) {
    // This takes a copy of the children, so callers get a stable list. A null list or inner
    // container gives an empty vector.
    std::vector<UIWidget*> rows;
    CCArray* children = list != nullptr && list->getInnerContainer() != nullptr
                            ? list->getInnerContainer()->getChildren()
                            : nullptr;
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        // The static_cast relies on every child of the inner container being a row widget.
        rows.push_back(static_cast<UIWidget*>(children->objectAtIndex(i)));
    }
    return rows;
}

void ShopUI::refreshItemRowTexts() {
    // If refreshItemStoreTexts reports false, no row is touched.
    if (!refreshItemStoreTexts()) return;
    for (UIWidget* row : rowsOf(itemList)) {
        const StoreItem* item = storeRow(kLastItemRow - row->getWidgetTag());
        UIWidget* text = row->getChildByTag(kRowTextTag);
        if (item == nullptr || text == nullptr) continue;
        auto* holder = dynamic_cast<UINodeContainer*>(text);
        auto* label = holder != nullptr ? dynamic_cast<CCLabelTTF*>(holder->getNode()) : nullptr;
        // A row is rebuilt only when its shown string differs from the store text. A text holder
        // that is not a CCLabelTTF inside a UINodeContainer is always rebuilt.
        if (label != nullptr && item->text1 == label->getString()) continue;
        // The old text goes first, so each row keeps a single kRowTextTag child.
        text->removeFromParentAndCleanup(true);
        addItemRowText(row, *item);
    }
}

void ShopUI::buildCoinPackList() {
    coinPackList = dynamic_cast<UIScrollView*>(uiLayer->getWidgetByName("scroll_gold"));
    if (coinPackList == nullptr) return;
    prepareList(coinPackList, kCoinPackCount);
    // The size is worked out once, before any row is made, so every pack name shares the same
    // size.
    const float nameSize = packNameSize();
    for (int tag = kCoinPackCount - 1; tag >= 0; --tag) addCoinPackRow(tag, nameSize);
}

void ShopUI::addCoinPackRow(int tag, float nameSize) {
    const StoreItem* pack = storeRow(kLastCoinPackRow - tag);
    if (pack == nullptr) return;
    MyUIButton* row = newRow("bar_buyGold.png", tag, this, menuSelector(&ShopUI::onCoinPackClicked));
    if (row == nullptr) return;
    if (UIImageView* icon = frameImage(pack->icon.c_str(), kShopRowIconPos + CCPoint(5, -5))) row->addChild(icon);
    if (LabelTTF16Bit* text =
            createFittedLabel(pack->text1.c_str(), "Arial", nameSize, CCSize(280, 40), kCCTextAlignmentCenter)) {
        text->setColor(kPanelTextColor);  // white would vanish on the light bar
        text->setPosition(kShopRowTextPos);
        addNodeWidget(row, text);
    }
    // Unlike item rows, the pack's price is a yellow text label, offset (35, 15) from the item
    // price spot.
    addPart(row, textLabel(formatString("￥%d元", pack->price), kShopRowPricePos + CCPoint(35, 15), 30,
                           CCColor3B{255, 255, 0}));
    addPart(row, buyLabel());
    if (!coinPackList->addChild(row)) {
        row->releaseResources();
        row->release();
    }
}

void ShopUI::onItemClicked(CCObject* sender) {
    auto* row = dynamic_cast<UIWidget*>(sender);
    if (row == nullptr) return;
    const int tag = row->getWidgetTag();
    const StoreItem* item = storeRow(kLastItemRow - tag);
    // The store good must map to an Item; otherwise the tap does nothing.
    const std::optional<Item> sold = item != nullptr ? itemOfStoreGood(item->goodsType) : std::nullopt;
    if (!sold) return;
    // A refused purchase shows the coin prompt and returns, so nothing is saved and the guide does
    // not advance.
    if (!buyOnScreen(this, {changeKindOf(*sold), item->amount, item->price, "store"})) {
        showNotEnoughCoins();
        return;
    }
    // The guide step ends only when the guide row itself is bought while its pointing hand is up.
    if (tag == kGuideRowTag && guideHand != nullptr) finishGuidePurchase();
    // Each successful purchase is saved at once.
    PlayerRecord::sharedPlayerRecord()->save();
}

void ShopUI::onCoinPackClicked(CCObject* sender) {
    auto* row = dynamic_cast<UIWidget*>(sender);
    if (row == nullptr) return;
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    // Pack indexes count from the top row. Tag kCoinPackCount - 1 is index 0, and tag 0 is the
    // last index, which is store row 25.
    buyCoinPack(kCoinPackCount - 1 - row->getWidgetTag());
}

}  // namespace Brivel
