/*
 * Keeps one process-wide, mutex-guarded list of registrations, each an observer key, a
 * notification name and a handler. Adding appends without checking for duplicates, so handlers run
 * in registration order and a handler added twice runs twice per post. Removal matches the
 * observer by pointer identity, optionally with a name. Posting copies the matching handlers under
 * the lock and calls them only after releasing it.
 */
#include "engine/audio/AudioNotificationCenter.h"

#include <algorithm>

namespace audio2d {

AudioNotificationCenter& AudioNotificationCenter::defaultCenter() {
    // Never destroyed: the audio manager unregisters from it during static destruction.
    static auto* center = new AudioNotificationCenter();
    return *center;
}

void AudioNotificationCenter::addObserver(const void* observer, const std::string& name,
                                          Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    registrations_.push_back({observer, name, std::move(handler)});
}

void AudioNotificationCenter::removeObserver(const void* observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The erase-remove drops every registration of the observer, duplicates included; an observer
    // never added leaves the list unchanged.
    registrations_.erase(std::remove_if(registrations_.begin(), registrations_.end(),
                                        [&](const Registration& r) { return r.observer == observer; }),
                         registrations_.end());
}

void AudioNotificationCenter::removeObserver(const void* observer, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    registrations_.erase(std::remove_if(registrations_.begin(), registrations_.end(),
                                        [&](const Registration& r) {
                                            return r.observer == observer && r.name == name;
                                        }),
                         registrations_.end());
}

bool AudioNotificationCenter::isObserving(const void* observer, const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(registrations_.begin(), registrations_.end(), [&](const Registration& r) {
        return r.observer == observer && r.name == name;
    });
}

// The copy is fixed before any handler runs, so a handler added or removed by a running handler
// takes effect from the next post; a removed handler may still run once in the current one.
void AudioNotificationCenter::postNotification(const std::string& name) {
    std::vector<Handler> handlers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Registration& r : registrations_) {
            if (r.name == name) handlers.push_back(r.handler);
        }
    }
    // Called unlocked so a handler may add or remove observers.
    for (const Handler& handler : handlers) handler(name);
}

}  // namespace audio2d
