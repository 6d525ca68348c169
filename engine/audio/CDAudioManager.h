#pragma once

#include "engine/audio/AudioSession.h"
#include "engine/audio/CDAudioInterruptProtocol.h"
#include "engine/audio/CDLongAudioSourceDelegate.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

#include <cstdint>
#include <string>
#include <vector>

namespace audio2d {

class CDLongAudioSource;
class CDSoundEngine;

// Which session category the manager asks for, and with it whether music may play.
enum CDAudioManagerMode : std::int32_t {
    kCDAudioManagerFxOnly = 0,                    // Ambient; music never plays
    kCDAudioManagerFxPlusMusic = 1,               // SoloAmbient
    kCDAudioManagerFxPlusMusicIfNoOtherAudio = 2,  // music unless other audio plays (default)
    kCDAudioManagerMediaPlayback = 3,             // Playback
    kCDAudioManagerPlayAndRecord = 4,             // PlayAndRecord
};

// What resigning active does to the long-audio channels.
enum CDResignBehavior : std::int32_t {
    kCDResignBehaviorDoNothing = 0,
    kCDResignBehaviorStopPlayingAndResume = 1,  // stop the playing channels, resume them on return
    kCDResignBehaviorStopAll = 2,
};

enum CDAudioManagerState : std::int32_t {
    kCDAudioManagerUninitialised = 0,
    kCDAudioManagerInitialised = 2,
};

// Notification posted on the default AudioNotificationCenter when the shared manager exists.
inline constexpr char kCDN_AudioManagerInitialised[] = "kCDN_AudioManagerInitialised";

// The audio layer's process-wide manager: owns the audio session configuration, the effect
// engine and two long-audio channels, of which channel 0 carries the background music.
class CDAudioManager : public engine2d::CCObject,
                       public CDLongAudioSourceDelegate,
                       public CDAudioInterruptProtocol {
public:
    static constexpr int kBackgroundMusicChannel = 0;
    static constexpr int kChannelTotal = 2;

    // Created on first use with the configured mode, or mode 2 when none was configured.
    static CDAudioManager* sharedManager();
    static CDAudioManagerState sharedManagerState();
    static void configure(CDAudioManagerMode mode);  // for the next creation
    // Releases the shared manager; the next sharedManager creates a new one.
    static void end();

    explicit CDAudioManager(CDAudioManagerMode mode);
    ~CDAudioManager() override;

    // Chooses the session category and whether background music will play.
    void setMode(CDAudioManagerMode mode);
    bool isOtherAudioPlaying() const;
    bool audioSessionSetCategory(AudioSessionCategory category);
    bool audioSessionSetActive(bool active);

    // Null for an index outside the channels.
    CDLongAudioSource* audioSourceForChannel(int channel) const;
    CDLongAudioSource* audioSourceLoad(const std::string& filePath, int channel);
    CDLongAudioSource* backgroundMusic() const { return backgroundMusic_; }
    CDSoundEngine* soundEngine() const { return soundEngine_; }
    bool willPlayBackgroundMusic() const { return willPlayBackgroundMusic_; }

    void preloadBackgroundMusic(const std::string& filePath);
    // Loads the file on channel 0 (rewinding it when already loaded) and starts it when the
    // mode lets music play and the manager is not muted.
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void rewindBackgroundMusic();
    // Continues music paused by pauseBackgroundMusic; nothing after stopBackgroundMusic.
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    bool isDeviceMuted() const;  // no output route

    bool mute() const override { return mute_; }
    void setMute(bool mute) override;  // the effect engine and every channel
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;  // the effect engine and every channel

    // The selector is called on the listener (not retained) when the music ends by itself.
    void setBackgroundMusicCompletionListener(engine2d::CCObject* listener,
                                              engine2d::CCCallFuncSelector selector);
    void cdAudioSourceDidFinishPlaying(CDLongAudioSource* source) override;

    // No application notifications reach the audio layer on this platform, so autoHandle
    // changes nothing: the owner forwards the three events below itself.
    void setResignBehavior(CDResignBehavior resignBehavior, bool autoHandle);
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillTerminate();

    // Audio session interruptions.
    void beginInterruption();
    void endInterruption();
    void audioSessionInterrupted();
    // Reactivates the session (retrying up to 10 times, 0.5 s apart) and makes the effect
    // engine's OpenAL context current again when none is.
    void audioSessionResumed();
    void badAlContextHandler();

private:
    engine2d::CCRetained<CDSoundEngine> soundEngine_;
    std::vector<engine2d::CCRetained<CDLongAudioSource>> audioSourceChannels_;  // kChannelTotal of them
    CDLongAudioSource* backgroundMusic_;  // channel 0
    AudioSessionCategory audioSessionCategory_ = AudioSessionCategory::SoloAmbient;
    CDAudioManagerMode mode_;
    engine2d::CCCallFuncSelector backgroundMusicCompletionSelector_ = nullptr;
    engine2d::CCObject* backgroundMusicCompletionListener_ = nullptr;
    bool willPlayBackgroundMusic_ = false;
    bool mute_ = false;
    bool resigned_ = false;
    bool interrupted_ = false;
    bool audioSessionActive_ = false;
    bool enabled_ = true;
    CDResignBehavior resignBehavior_ = kCDResignBehaviorDoNothing;
};

}  // namespace audio2d
