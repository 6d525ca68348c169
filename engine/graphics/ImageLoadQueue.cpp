/*
 * Runs a pool of worker threads that read and decode image requests from a shared queue. Under one
 * mutex, each key passes through three stages: m_requests while queued, m_decoding while a worker
 * holds it, and m_results once finished and waiting for the caller. push feeds the queue and wakes
 * one worker. A worker moves a request into m_decoding, calls load outside the lock, then moves
 * the result into m_results and signals m_finished. take and waitUntilDecoded wait on m_finished,
 * while contains and popFinished only inspect or remove; the destructor runs stop so no thread
 * outlives the members.
 */
#include "engine/graphics/ImageLoadQueue.h"

#include "engine/graphics/ImageCodec.h"

#include <algorithm>
#include <utility>

namespace engine2d {

ImageLoadQueue::ImageLoadQueue(unsigned workers) {
    // std::max turns a request for zero workers into one thread, so pushed requests always have a
    // worker; each thread runs workerMain on this object.
    for (unsigned i = 0; i < std::max(1u, workers); ++i) m_threads.emplace_back(&ImageLoadQueue::workerMain, this);
}

ImageLoadQueue::~ImageLoadQueue() { stop(); }

void ImageLoadQueue::push(Request request) {
    {
        // The lock is released before notifying, so the woken worker does not immediately block on
        // a mutex that is still held.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(std::move(request));
    }
    // One request needs only one worker, so a single waiter is woken.
    m_wake.notify_one();
}

bool ImageLoadQueue::claimed(const std::string& key) const {
    const auto same = [&key](const auto& item) { return item.key == key; };
    // A worker moves a key from one stage to the next while holding the mutex, so a caller holding
    // it never misses a key in transit.
    return std::any_of(m_requests.begin(), m_requests.end(), same) ||
           std::find(m_decoding.begin(), m_decoding.end(), key) != m_decoding.end() ||
           std::any_of(m_results.begin(), m_results.end(), [&key](const auto& result) { return result->key == key; });
}

bool ImageLoadQueue::contains(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return claimed(key);
}

std::unique_ptr<ImageLoadQueue::Result> ImageLoadQueue::take(const std::string& key) {
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto queued = std::find_if(m_requests.begin(), m_requests.end(),
                                     [&key](const Request& request) { return request.key == key; });
    if (queued != m_requests.end()) {
        // Sooner done here than after whatever the workers hold.
        Request request = std::move(*queued);
        // Erasing the request under the lock keeps any worker from also picking it up.
        m_requests.erase(queued);
        // The decode runs without the lock, so workers and other callers are not held up by it.
        lock.unlock();
        return load(request);
    }
    // Waits only while a worker holds this key; a key that was never pushed passes at once and
    // falls through to the lookup below.
    m_finished.wait(lock, [&] { return std::find(m_decoding.begin(), m_decoding.end(), key) == m_decoding.end(); });
    const auto done = std::find_if(m_results.begin(), m_results.end(),
                                   [&key](const auto& result) { return result->key == key; });
    // Null when no result carries the key, for example because it was never pushed or another
    // caller already took or popped it.
    if (done == m_results.end()) return nullptr;
    std::unique_ptr<Result> result = std::move(*done);
    m_results.erase(done);
    return result;
}

std::unique_ptr<ImageLoadQueue::Result> ImageLoadQueue::popFinished() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_results.empty()) return nullptr;
    // Workers append results as they finish, so the front is the earliest finished one, not
    // necessarily the earliest pushed.
    std::unique_ptr<Result> result = std::move(m_results.front());
    m_results.pop_front();
    return result;
}

bool ImageLoadQueue::empty() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.empty() && m_decoding.empty() && m_results.empty();
}

void ImageLoadQueue::waitUntilDecoded() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Stopped workers decode nothing more: waiting for the queue to drain would never end.
    m_finished.wait(lock, [this] { return m_decoding.empty() && (m_requests.empty() || m_quit); });
}

void ImageLoadQueue::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // m_quit is set under the lock, so a worker cannot check its predicate and then start
        // waiting without seeing it.
        m_quit = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        // After the first call the threads are no longer joinable, so a second call joins nothing.
        if (thread.joinable()) thread.join();
    }
    // Wakes callers blocked in take or waitUntilDecoded so they re-check their predicates now that
    // m_quit is set.
    m_finished.notify_all();
}

std::unique_ptr<ImageLoadQueue::Result> ImageLoadQueue::load(Request& request) {
    auto result = std::make_unique<Result>();
    result->key = request.key;
    result->name = request.name;
    result->alphaFormat = request.alphaFormat;
    // A request without a read callback gets a default FileRead with no bytes and takes the
    // read-failure path below.
    FileSource::FileRead file = request.read ? request.read() : FileSource::FileRead();
    if (!file.bytes) {
        result->readLogTag = std::move(file.logTag);
        result->readLogLine = std::move(file.logLine);
        return result;
    }
    // The limit is set before decoding so the codec can refuse an image with too many pixels.
    result->image.maxPixels = request.maxPixels;
    ImageCodec* codec = ImageCodec::installed();
    // An empty file and a missing codec are caught first and recorded through fail; decoded stays
    // false in both cases.
    if (file.size == 0) {
        result->image.fail("the file is empty");
    } else if (codec == nullptr) {
        result->image.fail("no image decoders are installed");
    } else if (request.format == kCCImageFormatWEBP) {
        result->decoded = codec->decodeWebp(file.bytes.get(), file.size, result->image);
    } else {
        result->decoded = codec->decode(file.bytes.get(), file.size, result->image);
    }
    return result;
}

void ImageLoadQueue::workerMain() {
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || !m_requests.empty(); });
            // Quitting takes precedence over pending work, so requests still queued stay in
            // m_requests, where take can still decode them.
            if (m_quit) return;
            request = std::move(m_requests.front());
            m_requests.pop_front();
            // The key is recorded before the lock is dropped, so contains and take see it while
            // load runs.
            m_decoding.push_back(request.key);
        }
        std::unique_ptr<Result> result = load(request);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // With duplicate keys only one matching entry is erased; the strings are equal, so it
            // does not matter which one.
            m_decoding.erase(std::find(m_decoding.begin(), m_decoding.end(), result->key));
            m_results.push_back(std::move(result));
        }
        // notify_all is used because take callers waiting on different keys and waitUntilDecoded
        // all share this one condition.
        m_finished.notify_all();
    }
}

}  // namespace engine2d
