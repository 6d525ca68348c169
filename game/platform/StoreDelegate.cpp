/*
 * Credits coin packs bought in the store. The purchase is logged under its product identifier and
 * mapped to a coin pack through its tier. The pack's coins are then announced, added to the player
 * record, saved and played with the pack's sound.
 */
#include "game/platform/StoreDelegate.h"

#include "game/platform/AnalyticsBridge.h"
#include "game/platform/CoinPack.h"

#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"

#include "engine/platform/sdl/PlatformServices.h"

void StoreDelegate::purchaseCompleted(const std::string& productIdentifier) {
    // Logged before the lookup, so an unknown product is still counted even though it pays
    // nothing.
    Brivel::logEventWithLabel("Success_Coin_Buy", productIdentifier.c_str(), 1);
    const Brivel::CoinPack* pack = Brivel::coinPackForTier(Brivel::coinPackTier(productIdentifier));
    // Unknown tier: no coins, no notice, no sound.
    if (pack == nullptr) return;
    engine2d::showAlertMessage(Brivel::formatString("成功购买%d金币", pack->coins).c_str());
    // Without a record, the notice and the sound still run but no coins are credited.
    if (Brivel::PlayerRecord* record = Brivel::PlayerRecord::sharedPlayerRecord()) {
        record->addCoins(pack->coins);
        // Paid for with real money: on disk before anything else can happen.
        record->save();
    }
    Brivel::SoundManager::sharedSoundManager()->playEffect(pack->sound);
}

void StoreDelegate::purchaseFailed(const std::string&) {}
