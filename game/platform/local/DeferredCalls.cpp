#include "game/platform/local/DeferredCalls.h"

#include "engine/base/CCObject.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"

#include <algorithm>
#include <utility>

namespace Brivel::local {

// One waiting call: a scheduler target that fires once and is then released by the scheduler.
class DeferredCalls::Call : public engine2d::CCObject {
public:
    Call(DeferredCalls* owner, std::function<void()> function)
        : owner_(owner), function_(std::move(function)) {}
    ~Call() override {
        if (owner_ != nullptr) owner_->forget(this);
    }

    void fire(float) {
        // Forgotten first: the call may cancel the owner's other calls or end the owner.
        if (owner_ != nullptr) owner_->forget(this);
        owner_ = nullptr;
        const std::function<void()> function = std::move(function_);
        function();
    }

    void disown() { owner_ = nullptr; }

private:
    DeferredCalls* owner_;
    std::function<void()> function_;
};

DeferredCalls::~DeferredCalls() { cancelAll(); }

void DeferredCalls::after(float seconds, std::function<void()> call) {
    auto* deferred = new Call(this, std::move(call));
    calls_.push_back(deferred);
    engine2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        engine2d::scheduleSelector(&Call::fire), deferred, 0.0f, 0, std::max(seconds, 0.0f),
        false);
    deferred->release();  // the scheduler holds it now
}

void DeferredCalls::cancelAll() {
    if (calls_.empty()) return;
    engine2d::CCScheduler* scheduler = engine2d::CCDirector::sharedDirector()->getScheduler();
    for (Call* call : std::exchange(calls_, {})) {
        call->disown();
        scheduler->unscheduleAllForTarget(call);
    }
}

void DeferredCalls::forget(Call* call) {
    calls_.erase(std::remove(calls_.begin(), calls_.end(), call), calls_.end());
}

}  // namespace Brivel::local
