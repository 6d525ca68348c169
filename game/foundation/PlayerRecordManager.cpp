/*
 * Holds the one PlayerRecordManager in a file-scope pointer. createSharedManager publishes that
 * pointer before it makes the record, so while the record is being built sharedPlayerRecord
 * answers null. purgeSharedManager saves and deletes the manager; its destructor destroys the
 * record first and clears the pointer only when it points at this manager.
 */
#include "game/foundation/PlayerRecordManager.h"

#include "game/foundation/OutsideServices.h"

namespace Brivel {
namespace {

PlayerRecordManager* gRecordManager = nullptr;

}  // namespace

void PlayerRecordManager::createSharedManager() {
    if (gRecordManager != nullptr) return;
    gRecordManager = new PlayerRecordManager();
    gRecordManager->record_.emplace();
}

void PlayerRecordManager::purgeSharedManager() {
    if (gRecordManager == nullptr) return;
    gRecordManager->record_->save();
    delete gRecordManager;
}

PlayerRecordManager* PlayerRecordManager::sharedManager() { return gRecordManager; }

PlayerRecordManager::~PlayerRecordManager() {
    record_.reset();
    if (gRecordManager == this) gRecordManager = nullptr;
}

void PlayerRecordManager::reportAchievement(const std::string& identifier) {
    if (identifier.empty()) return;
    OutsideServices::shared().reportAchievement(identifier);
}

PlayerRecord* PlayerRecord::sharedPlayerRecord() {
    if (gRecordManager == nullptr || !gRecordManager->record_) return nullptr;
    return &*gRecordManager->record_;
}

}  // namespace Brivel
