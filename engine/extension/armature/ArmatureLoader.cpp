/*
 * Runs a single worker thread that pops requests in FIFO order, calls the read function on each
 * one with the mutex released, and queues every outcome as a result. The main thread calls push
 * and popResult, and may block in waitUntilIdle. m_reading is switched under the same lock as the
 * queue moves, so a waiter never sees an empty queue while a request is still in flight. Call
 * stop, or destroy the loader, before the read function's data goes away.
 */
#include "engine/extension/armature/ArmatureLoader.h"

#include "engine/extension/armature/ArmatureLoadRequest.h"
#include "engine/extension/armature/ArmatureLoadResult.h"

#include <cassert>
#include <utility>

namespace engine2d::extension {

// m_read is set before the thread starts. The thread starts in the body, after every member it
// uses has been built.
ArmatureLoader::ArmatureLoader(ReadFunction read) : m_read(read) {
    assert(read && "ArmatureLoader: a read function is needed");
    m_thread = std::thread(&ArmatureLoader::loaderThreadMain, this);
}

ArmatureLoader::~ArmatureLoader() { stop(); }

// Any number of requests may be pushed from the main thread; the worker takes them in push order.
void ArmatureLoader::push(std::unique_ptr<ArmatureLoadRequest> request) {
    assert(request && "ArmatureLoader::push: the request must not be null");
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requestQueue.push_back(std::move(request));
    }
    // The notify comes after the lock is released, so the woken thread does not block again at
    // once on the mutex.
    m_wake.notify_one();
}

// Never blocks. A caller polls it, for example once per frame, and gets null while nothing has
// finished.
std::unique_ptr<ArmatureLoadResult> ArmatureLoader::popResult() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_resultQueue.empty()) return nullptr;
    std::unique_ptr<ArmatureLoadResult> result = std::move(m_resultQueue.front());
    m_resultQueue.pop_front();
    return result;
}

void ArmatureLoader::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // A stopped thread reads nothing more, so waiting for the queue to drain would never end.
    m_idle.wait(lock, [this] { return !m_reading && (m_requestQueue.empty() || m_quit); });
}

// A second call finds the thread no longer joinable and skips the join. The m_wake notify and the
// m_idle notify are then harmless repeats.
void ArmatureLoader::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
    // Waiters in waitUntilIdle wake up, see m_quit and return even though requests may still be
    // queued.
    m_idle.notify_all();
}

void ArmatureLoader::loaderThreadMain() {
    for (;;) {
        std::unique_ptr<ArmatureLoadRequest> request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // m_quit is tested before the queue is looked at, so a stop ends the loop even with
            // requests still pending; those stay queued for the destructor.
            m_wake.wait(lock, [this] { return m_quit || !m_requestQueue.empty(); });
            if (m_quit) return;
            request = std::move(m_requestQueue.front());
            m_requestQueue.pop_front();
            // This is set under the same lock that emptied the queue slot, so waitUntilIdle never
            // sees an empty queue and m_reading false while a request is still being read.
            m_reading = true;
        }
        auto result = std::make_unique<ArmatureLoadResult>();
        // The read runs without the lock, so push and popResult do not wait for a slow parse.
        result->succeeded = m_read(*request);
        result->request = std::move(request);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_resultQueue.push_back(std::move(result));
            // Publishing the result and clearing m_reading happen in one step, so the result is
            // already in the queue when an idle waiter wakes.
            m_reading = false;
        }
        m_idle.notify_all();
    }
}

}  // namespace engine2d::extension
