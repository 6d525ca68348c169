#pragma once

#include "engine/base/FileSource.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/DecodedImage.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine2d {

// The worker threads that read and decode pictures for the texture cache. Requests are taken in
// order; each result waits, keyed by the request's key, until the main thread takes it. One
// mutex guards the queues; the workers wait on a condition with a predicate, and so does a
// caller waiting for a picture being decoded. Results hold plain pixels, never engine objects.
class ImageLoadQueue {
public:
    struct Request {
        std::string key;   // the texture cache's key
        std::string name;  // as the caller named the picture, for log lines
        FileSource::BackgroundRead read;
        CCImageFormat format = kCCImageFormatUnknown;
        CCTexturePixelFormat alphaFormat = kCCTexture2DPixelFormat_RGBA8888;  // for the texture
        std::size_t maxPixels = kMaxImagePixels;
    };
    struct Result {
        std::string key;
        std::string name;
        CCTexturePixelFormat alphaFormat = kCCTexture2DPixelFormat_RGBA8888;
        DecodedImage image;  // empty when reading or decoding failed
        bool decoded = false;
        // When reading failed: what the file source would have logged (the tag empty when it
        // logged already).
        std::string readLogTag;
        std::string readLogLine;
    };

    explicit ImageLoadQueue(unsigned workers);  // starts the threads
    ImageLoadQueue(const ImageLoadQueue&) = delete;
    ImageLoadQueue& operator=(const ImageLoadQueue&) = delete;
    // Stops the threads; what is still queued or unclaimed is dropped.
    ~ImageLoadQueue();

    void push(Request request);
    // Queued, being decoded, or decoded and not yet taken.
    bool contains(const std::string& key);
    // The result for the key: one still queued is taken out and decoded on the calling thread,
    // one being decoded is waited for. Null when the key is not in the queue.
    std::unique_ptr<Result> take(const std::string& key);
    // The oldest decoded result, or null.
    std::unique_ptr<Result> popFinished();
    // Nothing queued, being decoded or waiting to be taken.
    bool empty();
    // Blocks until nothing is queued or being decoded (or the workers have stopped).
    void waitUntilDecoded();
    // Lets the pictures being decoded finish, then ends and joins the threads; queued requests
    // stay queued (take still decodes them). Does nothing the second time.
    void stop();

    // Reads and decodes one request; touches nothing but the request, so any thread may run it.
    static std::unique_ptr<Result> load(Request& request);

private:
    void workerMain();
    bool claimed(const std::string& key) const;  // under the lock

    std::mutex m_mutex;
    std::condition_variable m_wake;      // workers wait: a request, or stop
    std::condition_variable m_finished;  // take waits: a result
    std::deque<Request> m_requests;
    std::vector<std::string> m_decoding;  // keys the workers hold
    std::deque<std::unique_ptr<Result>> m_results;
    bool m_quit = false;
    std::vector<std::thread> m_threads;  // last, so they start after everything they use exists
};

}  // namespace engine2d
