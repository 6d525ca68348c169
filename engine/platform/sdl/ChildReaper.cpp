#include "engine/platform/sdl/ChildReaper.h"

#include "engine/base/CCObject.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"

#include <sys/wait.h>

#include <cerrno>
#include <utility>

namespace engine2d::platform {

// The system scheduler's target: it ticks every frame, the game paused or not.
class ChildReaper::Poller : public CCObject {
public:
    explicit Poller(ChildReaper* owner) : owner_(owner) {}
    void poll(float) {
        if (owner_ != nullptr) owner_->poll();
    }
    void forgetOwner() { owner_ = nullptr; }

private:
    ChildReaper* owner_;
};

ChildReaper& ChildReaper::shared() {
    static ChildReaper reaper;
    return reaper;
}

ChildReaper::ChildReaper() { poller_.adopt(new Poller(this)); }

// The scheduler may hold the poller longer; it then polls nothing.
ChildReaper::~ChildReaper() { poller_->forgetOwner(); }

void ChildReaper::watch(pid_t child, Ended ended) {
    children_.push_back({child, std::move(ended)});
    // Scheduling the selector again only sets its interval, so one poll runs however many watch.
    CCDirector::sharedDirector()->getSystemScheduler()->scheduleSelector(
        scheduleSelector(&Poller::poll), poller_, 0.0f, false);
}

void ChildReaper::poll() {
    std::vector<std::pair<Ended, int>> ended;
    for (auto child = children_.begin(); child != children_.end();) {
        int status = 0;
        const pid_t reaped = waitpid(child->pid, &status, WNOHANG);
        if (reaped == 0 || (reaped < 0 && errno == EINTR)) {
            ++child;
            continue;
        }
        if (reaped == child->pid) ended.emplace_back(std::move(child->ended), status);
        child = children_.erase(child);
    }
    if (children_.empty()) {
        CCDirector::sharedDirector()->getSystemScheduler()->unscheduleSelector(scheduleSelector(&Poller::poll),
                                                                              poller_);
    }
    // Called last: a callback may watch another child.
    for (auto& [call, status] : ended) {
        if (call) call(status);
    }
}

std::vector<pid_t> ChildReaper::children() const {
    std::vector<pid_t> pids;
    for (const Child& child : children_) pids.push_back(child.pid);
    return pids;
}

}  // namespace engine2d::platform
