// The shop's free-coin tab: following, sharing and the trailer pay coins once each; the coins
// come from the platform glue's rewards when the player is back (or the share succeeded).

#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILabel.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StoreItem.h"
#include "game/foundation/StoreTables.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/platform/OnlineConfigValues.h"
#include "game/platform/RewardPrompts.h"
#include "game/platform/SdkGlue.h"
#include "game/platform/ShareBridge.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/common/SharePicture.h"
#include "game/screens/shop/ShopUI.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UISounds.h"

#include <algorithm>

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Index in gStoreItems of the first offer. The offers take the rows after it in kOfferKinds order.
constexpr int kFirstOfferRow = 26;
// The offers' kinds by place; a row's button carries its kind as widget tag.
constexpr int kOfferKinds[] = {StoreItem::kFollowOffer, StoreItem::kShareOffer, StoreItem::kTrailerOffer,
                               StoreItem::kMoreAppsOffer, StoreItem::kRateOffer};
constexpr int kMaxOffers = static_cast<int>(sizeof(kOfferKinds) / sizeof(kOfferKinds[0]));
constexpr const char* kFollowPage = "https://www.example.com/brivel";
constexpr const char* kBuiltInShareText =
    "大新闻，最好玩的找图游戏Lumdra 2强势登陆手机平台，大家快来和我一起玩吧";

// Shown offers are capped at the kinds known here: a gFreeOfferCount of 7 shows 5, and a
// gFreeOfferCount of 3 shows the first three kinds.
int offerCount() { return std::min(gFreeOfferCount, kMaxOffers); }

// The verb on an offer's button, passed through localizedText by buildFreeCoinList.
const char* actionWord(int kind) {
    switch (kind) {
        case StoreItem::kRateOffer: return "Rate";
        case StoreItem::kFollowOffer: return "Follow";
        case StoreItem::kTrailerOffer: return "Watch";
        case StoreItem::kShareOffer: return "Share";
        case StoreItem::kMoreAppsOffer: return "Download";
        default: return "";
    }
}

// Returns null when the label cannot be made, and callers then skip that part.
UIWidget* labelPart(const std::string& text, const CCPoint& at, float size, const CCColor3B& colour) {
    UILabel* label = UILabel::create();
    if (label == nullptr) return nullptr;
    label->setText(text.c_str());
    label->setFontSize(size);
    label->setColor(colour);
    label->setPosition(at);
    return label;
}

// Flags are stored as "1", the value the rate check compares against.
void setFlag(const char* key) { setUserDefaultString(key, "1"); }

}  // namespace

void ShopUI::buildFreeCoinList() {
    // Without this list the tab has no rows, and setFreeCoinRowsEnabled does nothing.
    freeCoinList = dynamic_cast<UIScrollView*>(uiLayer->getWidgetByName("scroll_freegold"));
    if (freeCoinList == nullptr) return;
    const int count = offerCount();
    prepareList(freeCoinList, count);
    for (int k = 0; k < count; ++k) {
        // Places are filled in reverse, so the first offer gets the highest y. With 3 offers, k 0
        // takes row 28 (the trailer) at y 0, and k 2 takes row 26 (follow) at 2 × kShopRowPitch.
        const int row = count + kFirstOfferRow - 1 - k;
        // An offer past the end of the store table is skipped, which leaves its y slot empty.
        if (row >= static_cast<int>(gStoreItems.size())) continue;
        const StoreItem& offer = gStoreItems[static_cast<std::size_t>(row)];
        const int kind = kOfferKinds[row - kFirstOfferRow];
        MyUIButton* button = MyUIButton::create(true);
        if (button == nullptr) continue;
        button->addReleaseEvent(this, menuSelector(&ShopUI::onFreeCoinClicked));
        button->setTouchEnabled(true);
        button->loadNormalTexture("bar_freeGold.png", kUITextureKindSpriteFrame);
        button->setAnchorPoint(CCPoint(0, 0));
        button->setPosition(CCPoint(15, static_cast<float>(k) * kShopRowPitch));
        button->setScale(0.5f);
        // The kind tag is how onFreeCoinClicked picks the action and how setFreeCoinRowsEnabled
        // finds the row.
        button->setWidgetTag(kind);
        if (UIImageView* icon = frameImage(offer.icon.c_str(), kShopRowIconPos + CCPoint(3, -5))) button->addChild(icon);
        if (LabelTTF16Bit* text =
                createLabelFittedToBox(offer.text1.c_str(), "Arial", 30, CCSize(240, 70), kCCTextAlignmentCenter)) {
            text->setColor(kPanelTextColor);
            text->setPosition(kShopRowTextPos);
            addNodeWidget(button, text);
        }
        // An amount of 0 is shown as "+?" rather than "+0".
        const std::string reward = offer.amount != 0 ? formatString("+%d", offer.amount) : std::string("+?");
        if (UIWidget* part = labelPart(reward, kShopRowPricePos + CCPoint(35, 15), 35, CCColor3B{255, 255, 0})) {
            button->addChild(part);
        }
        if (UIWidget* part = labelPart(localizedText(actionWord(kind)), kShopRowBuyLabelPos, 20, kPanelTextColor)) {
            button->addChild(part);
        }
        // A button the list refuses is freed here, since nothing else holds it.
        if (!freeCoinList->addChild(button)) {
            button->releaseResources();
            button->release();
        }
    }
}

void ShopUI::setFreeCoinRowsEnabled(bool enabled) {
    if (freeCoinList == nullptr) return;
    // Rows are found by the kind tags buildFreeCoinList set, for the same offerCount places it
    // filled.
    for (int place = 0; place < offerCount(); ++place) {
        if (UIWidget* row = freeCoinList->getChildByTag(kOfferKinds[place])) row->setTouchEnabled(enabled);
    }
}

void ShopUI::onFreeCoinClicked(CCObject* sender) {
    auto* row = dynamic_cast<UIWidget*>(sender);
    if (row == nullptr) return;
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    SdkGlue* glue = SdkGlue::shared();
    // The button sound plays before dispatch, so a kind with no case still clicks but does
    // nothing.
    switch (row->getWidgetTag()) {
        case StoreItem::kRateOffer:
            // The rate offer acts only while a rating is pending; otherwise the click does nothing
            // more.
            if (!isRatingPending()) break;
            if (getUserDefaultString("kHasRateApp") != "1") {
                rateAppNow(glue);
                logEvent("Store_Rate_app");
                setFlag(kHasRateKey);
            } else {
                AlertViewUI::showNotice(localizedText("Notice"),
                                        localizedText("You've rated the current version"), 30);
            }
            break;
        case StoreItem::kFollowOffer:
            openFollowPage(kFollowPage);
            break;
        case StoreItem::kTrailerOffer:
            openTrailer(gOnlineConfig.YoukuVideoURL.c_str());
            break;
        case StoreItem::kShareOffer: {
            std::string text = getOnlineConfigString("StoreShareText");
            // The online text is used only when it is longer than 4 bytes (size counts bytes);
            // otherwise the built-in text is shared.
            if (text.size() <= 4) text = kBuiltInShareText;
            shareGame(text.c_str(), LayoutConstants::storeUrl.c_str(), kSharePicture, 1);
            logEvent("ShareClick");
            // The flag is set when the share starts; success is not waited for.
            setFlag("hasShare");
            break;
        }
        case StoreItem::kMoreAppsOffer:
            showOfferWall(glue, 0);
            break;
        default:
            break;
    }
}

}  // namespace Brivel
