#pragma once

#include "engine/base/CCRetained.h"

#include <sys/types.h>

#include <functional>
#include <vector>

namespace engine2d::platform {

// Reaps the child processes the platform starts and never waits for (xdg-open), on the main
// thread: while any is watched, a poll on the director's system scheduler collects each frame
// those that have ended, without waiting, and hands each end to its callback. No thread is
// involved, so none outlives the program; a child still running at the program's end is left
// to the system. Main thread only.
class ChildReaper {
public:
    using Ended = std::function<void(int status)>;  // waitpid's status

    static ChildReaper& shared();

    ChildReaper();
    ~ChildReaper();
    ChildReaper(const ChildReaper&) = delete;
    ChildReaper& operator=(const ChildReaper&) = delete;

    // Watches the child until it ends; ended then runs from a poll. The poll is scheduled now.
    void watch(pid_t child, Ended ended);
    // Collects the children that have ended and calls their callbacks; never waits. A child
    // reaped elsewhere is dropped without a call. The last one gone, the poll is unscheduled.
    void poll();
    // The children still watched, oldest first.
    std::vector<pid_t> children() const;

private:
    class Poller;
    struct Child {
        pid_t pid;
        Ended ended;
    };

    std::vector<Child> children_;
    CCRetained<Poller> poller_;  // the scheduler's target
};

}  // namespace engine2d::platform
