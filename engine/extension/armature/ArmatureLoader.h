#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace engine2d::extension {

struct ArmatureLoadRequest;
struct ArmatureLoadResult;

// The background thread of the armature reader: takes requests from a queue in order, reads
// each with the given function and queues the result for the main thread. One mutex guards both
// queues and the flags; the thread waits on a condition with a predicate, so a request pushed
// at any moment wakes it. Requests and results never die on the loader thread.
class ArmatureLoader {
public:
    // Fills the request's read state; true when the file was read. Runs on the loader thread, so
    // it may touch nothing but the request.
    using ReadFunction = bool (*)(ArmatureLoadRequest& request);

    explicit ArmatureLoader(ReadFunction read);  // starts the thread
    ArmatureLoader(const ArmatureLoader&) = delete;
    ArmatureLoader& operator=(const ArmatureLoader&) = delete;
    // Stops the thread, then destroys what is still queued on the calling thread.
    ~ArmatureLoader();

    void push(std::unique_ptr<ArmatureLoadRequest> request);
    std::unique_ptr<ArmatureLoadResult> popResult();  // the oldest result, or null
    // Blocks until every pushed request has been read and its result queued.
    void waitUntilIdle();
    // Lets the file being read finish, then ends and joins the thread; queued requests stay
    // queued. Does nothing the second time.
    void stop();

private:
    void loaderThreadMain();

    const ReadFunction m_read;
    std::mutex m_mutex;
    std::condition_variable m_wake;  // the loader thread waits: a request, or stop
    std::condition_variable m_idle;  // waitUntilIdle waits: nothing queued or being read
    std::deque<std::unique_ptr<ArmatureLoadRequest>> m_requestQueue;
    std::deque<std::unique_ptr<ArmatureLoadResult>> m_resultQueue;
    bool m_quit = false;
    bool m_reading = false;  // a request is out of the queue, being read
    std::thread m_thread;  // last, so it starts after everything it uses exists
};

}  // namespace engine2d::extension
