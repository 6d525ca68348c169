/*
 * Keeps the offer wall's points in memory and answers the delegate through calls_, each answer
 * after the service delay. initWithDelegate starts the balance from the "offerwall-points" setting
 * and reports it. show records the showing and reports again. spendScore deducts the points and
 * records the spending. reset and initWithDelegate first cancel any answers still waiting in
 * calls_.
 */
#include "game/platform/local/ScoreOfferWall.h"

#include "game/platform/local/LocalServiceSettings.h"
#include "game/platform/local/ScoreOfferWallDelegate.h"
#include "game/platform/local/SentRecords.h"

#include "engine/base/CCLog.h"

namespace Brivel::local {

ScoreOfferWall& ScoreOfferWall::shared() {
    static auto* wall = new ScoreOfferWall();  // lives through static destruction
    return *wall;
}

void ScoreOfferWall::initWithDelegate(ScoreOfferWallDelegate* delegate) {
    calls_.cancelAll();
    delegate_ = delegate;
    if (!configured_) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "ads", "offer wall without an app key");
        return;
    }
    balance_ = settingInt("offerwall-points");
    reportScore();
}

void ScoreOfferWall::show() {
    if (!configured_ || delegate_ == nullptr) return;
    Json::Value record;
    record["offerWall"] = "D";
    record["user"] = delegate_->applicationUserIdentifier();
    recordSent(kAdRecordFile, std::move(record));
    reportScore();
}

void ScoreOfferWall::reportScore() {
    calls_.after(serviceDelay(), [this] {
        if (delegate_ != nullptr) delegate_->didReceiveScore(balance_);
    });
}

void ScoreOfferWall::spendScore(int points) {
    calls_.after(serviceDelay(), [this, points] {
        // The check runs when the call fires, against the balance at that moment. With 10 points,
        // spending 4 leaves 6 and reports true. Spending 0, -1 or 11 reports false and changes
        // nothing.
        const bool spent = points > 0 && points <= balance_;
        if (spent) {
            balance_ -= points;
            Json::Value record;
            record["offerWall"] = "D";
            record["spent"] = points;
            recordSent(kAdRecordFile, std::move(record));
        }
        if (delegate_ != nullptr) delegate_->didSpendScore(points, spent);
    });
}

void ScoreOfferWall::reset() {
    calls_.cancelAll();
    delegate_ = nullptr;
    configured_ = false;
    balance_ = 0;
}

}  // namespace Brivel::local
