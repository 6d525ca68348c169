#pragma once

#include "engine/audio/CDAudioInterruptProtocol.h"
#include "engine/audio/MusicPlayerDelegate.h"
#include "engine/base/CCObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace audio2d {

class CDLongAudioSourceDelegate;
class MusicPlayer;

enum CDLongAudioSourceState : std::int32_t {
    kCDLongAudioSourceStateInitial = 0,  // nothing loaded yet
    kCDLongAudioSourceStateLoaded = 1,   // a file was loaded, whether or not its player works
};

// One long-audio channel: streams one music file through its own MusicPlayer. A file that cannot
// be opened leaves the channel loaded without a player, and every call then does nothing.
class CDLongAudioSource : public engine2d::CCObject,
                          public MusicPlayerDelegate,
                          public CDAudioInterruptProtocol {
public:
    CDLongAudioSource();
    ~CDLongAudioSource() override;

    // Loading the file already loaded only pauses and rewinds it, keeping its player.
    void load(const std::string& filePath);
    void play();  // only while enabled
    void stop();  // the player keeps its position
    void pause();
    void rewind();
    void resume();  // plays even while disabled
    bool isPlaying() const;

    float volume() const { return volume_; }
    void setVolume(float volume);
    bool mute() const override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;  // disabling pauses and rewinds
    // -1 loops until stopped, 0 plays once, n plays n more times.
    int numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(int numberOfLoops);

    bool backgroundMusic() const { return backgroundMusic_; }
    void setBackgroundMusic(bool backgroundMusic) { backgroundMusic_ = backgroundMusic; }
    bool paused() const { return paused_; }  // by pause, not by the system
    CDLongAudioSourceDelegate* delegate() const { return delegate_; }
    void setDelegate(CDLongAudioSourceDelegate* delegate) { delegate_ = delegate; }  // not retained
    MusicPlayer* audioSourcePlayer() const { return audioSourcePlayer_.get(); }
    const std::string& audioSourceFilePath() const { return audioSourceFilePath_; }
    CDLongAudioSourceState state() const { return state_; }

    // Set by the audio manager when it stops a playing channel on resigning active.
    bool systemPaused() const { return systemPaused_; }
    void setSystemPaused(bool systemPaused) { systemPaused_ = systemPaused; }
    double systemPauseLocation() const { return systemPauseLocation_; }  // seconds
    void setSystemPauseLocation(double seconds) { systemPauseLocation_ = seconds; }

    void audioPlayerDidFinishPlaying(MusicPlayer* player, bool successfully) override;
    // After an interruption: the music channel restarts only when the shared audio manager lets
    // music play; other channels always restart.
    void audioPlayerEndInterruption(MusicPlayer* player);

private:
    std::unique_ptr<MusicPlayer> audioSourcePlayer_;
    std::string audioSourceFilePath_;  // as given to load, before resolving
    int numberOfLoops_ = 0;
    float volume_ = 1.0f;  // 0 to 1
    CDLongAudioSourceDelegate* delegate_ = nullptr;
    bool mute_ = false;
    bool enabled_ = true;
    bool backgroundMusic_ = false;
    bool paused_ = false;
    bool systemPaused_ = false;
    double systemPauseLocation_ = 0.0;
    CDLongAudioSourceState state_ = kCDLongAudioSourceStateInitial;
};

}  // namespace audio2d
