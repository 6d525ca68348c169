#include "game/foundation/PlayerRecordManager.h"

#include "game/foundation/OutsideServices.h"

namespace Brivel {
namespace {

PlayerRecordManager* gManager = nullptr;

}  // namespace

void PlayerRecordManager::createSharedManager() {
    if (gManager != nullptr) return;
    gManager = new PlayerRecordManager();
    gManager->record_.emplace();
}

void PlayerRecordManager::purgeSharedManager() {
    if (gManager == nullptr) return;
    gManager->record_->save();
    delete gManager;
}

PlayerRecordManager* PlayerRecordManager::sharedManager() { return gManager; }

PlayerRecordManager::~PlayerRecordManager() {
    record_.reset();
    if (gManager == this) gManager = nullptr;
}

void PlayerRecordManager::reportAchievement(const std::string& identifier) {
    if (identifier.empty()) return;
    OutsideServices::shared().reportAchievement(identifier);
}

PlayerRecord* PlayerRecord::sharedPlayerRecord() {
    if (gManager == nullptr || !gManager->record_) return nullptr;
    return &*gManager->record_;
}

}  // namespace Brivel
