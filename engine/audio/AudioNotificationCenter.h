#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace audio2d {

// The platform's default notification centre as the audio classes use it: observers register a
// handler under a notification name and are called, in order of registration, on the thread
// that posts.
class AudioNotificationCenter {
public:
    using Handler = std::function<void(const std::string& name)>;

    static AudioNotificationCenter& defaultCenter();

    // observer only identifies the registration for removal; it is never dereferenced.
    void addObserver(const void* observer, const std::string& name, Handler handler);
    void removeObserver(const void* observer);  // every name it observes
    void removeObserver(const void* observer, const std::string& name);
    bool isObserving(const void* observer, const std::string& name) const;

    void postNotification(const std::string& name);

private:
    struct Registration {
        const void* observer;
        std::string name;
        Handler handler;
    };

    mutable std::mutex mutex_;  // posts may come from a loader thread
    std::vector<Registration> registrations_;
};

}  // namespace audio2d
