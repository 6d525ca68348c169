/*
 * Spreads the jobs over worker threads that each take the next unclaimed index from a shared
 * atomic counter, so jobs start in list order and each runs once. One failing job never stops the
 * others.
 */
#include "tools/content/WorkQueue.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace Brivel::content {

bool runJobs(const std::vector<std::function<bool()>>& jobs, unsigned threads) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            if (!jobs[i]()) ok = false;
        }
    };
    std::vector<std::thread> pool;
    // At least one and no more than one per job; the calling thread is one of them, so threads 0
    // or an empty list still run here.
    const unsigned count = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(jobs.size())));
    for (unsigned i = 1; i < count; ++i) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();
    return ok;
}

}  // namespace Brivel::content
