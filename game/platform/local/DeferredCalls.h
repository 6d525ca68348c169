#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace Brivel::local {

// Calls a stand-in makes later, on the main thread, when the director's scheduler has run for
// the given seconds: the way the outside services answer after their network delay. Calls still
// waiting when the owner goes are cancelled, so none reaches an object that is gone.
class DeferredCalls {
public:
    DeferredCalls() = default;
    DeferredCalls(const DeferredCalls&) = delete;
    DeferredCalls& operator=(const DeferredCalls&) = delete;
    ~DeferredCalls();

    void after(float seconds, std::function<void()> call);
    void cancelAll();
    std::size_t pendingCount() const { return calls_.size(); }

private:
    class Call;
    friend class Call;

    void forget(Call* call);

    std::vector<Call*> calls_;  // held by the scheduler until they fire or are cancelled
};

}  // namespace Brivel::local
