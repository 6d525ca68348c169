#pragma once

#include "engine/base/CCRetained.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine2d {
class CCScheduler;
}

namespace audio2d {

class MusicPlayerDelegate;

// Streams one music file (anything libsndfile decodes, at most two channels) on a worker thread
// into a separate OpenAL context shared by all music players, so the effect engine's gain, mute
// and stop-all never reach the music. Behaves like the phone's audio player: play continues at
// the current time, pause and stop both keep it, setting it to 0 rewinds; the delegate hears of
// the natural end only, on the main thread (through the director's scheduler), after which the
// current time is 0 again. Every member is for the main thread.
class MusicPlayer {
public:
    // Null when the file cannot be decoded or no audio device opens.
    static std::unique_ptr<MusicPlayer> create(const std::string& path);

    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;
    ~MusicPlayer();  // stops the sound and joins the worker

    bool play();
    void pause();
    void stop();
    bool isPlaying() const;

    double duration() const;     // seconds
    double currentTime() const;  // seconds into the file
    void setCurrentTime(double seconds);  // clamped to 0..duration
    float volume() const;
    void setVolume(float volume);  // clamped to 0..1
    // Frames the output has played to their end since the player was made: every whole pass
    // of the file adds its length, whatever the polling of currentTime would have seen.
    std::int64_t framesPlayed() const;
    // -1 loops until stopped, 0 plays once, n plays n more times.
    int numberOfLoops() const;
    void setNumberOfLoops(int loops);

    MusicPlayerDelegate* delegate() const;
    void setDelegate(MusicPlayerDelegate* delegate);  // not owned

private:
    class Stream;     // the worker thread and the state it shares with the main thread
    class EventPump;  // hands the worker's events to the main thread

    explicit MusicPlayer(std::unique_ptr<Stream> stream);

    std::unique_ptr<Stream> stream_;
    engine2d::CCRetained<EventPump> pump_;  // scheduled for every frame
    // The one the pump is scheduled on; declared last so it goes before the pump.
    engine2d::CCRetained<engine2d::CCScheduler> scheduler_;
};

}  // namespace audio2d
