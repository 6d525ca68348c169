// Sections: the shared manager; session and mode; channels and background music; mute and
// enable; completion; resign handling; interruptions.
#include "engine/audio/CDAudioManager.h"

#include "engine/audio/AudioNotificationCenter.h"
#include "engine/audio/CDLongAudioSource.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/MusicPlayer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace audio2d {
namespace {

// The resume path retries session activation with these values. That means up to eleven attempts
// with ten half-second waits, blocking the calling thread for about five seconds at most.
constexpr int kSessionActivationRetries = 10;
constexpr auto kSessionActivationWait = std::chrono::milliseconds(500);

std::mutex& sharedManagerLock() {
    static auto* lock = new std::mutex();  // never destroyed: end runs during static destruction
    return *lock;
}

// The mode is read only when a manager is created, so configure affects only a manager made after
// it, including one made after end.
CDAudioManager* gSharedManager = nullptr;
bool gConfigured = false;
CDAudioManagerMode gConfiguredMode = kCDAudioManagerFxPlusMusicIfNoOtherAudio;
CDAudioManagerState gManagerState = kCDAudioManagerUninitialised;

}  // namespace

// Creation happens under the lock, so concurrent first callers share one manager; only the call
// that created it posts the initialised notification.
CDAudioManager* CDAudioManager::sharedManager() {
    CDAudioManager* manager = nullptr;
    {
        std::lock_guard lock(sharedManagerLock());
        if (gSharedManager != nullptr) return gSharedManager;
        const CDAudioManagerMode mode =
            gConfigured ? gConfiguredMode : kCDAudioManagerFxPlusMusicIfNoOtherAudio;
        manager = gSharedManager = new CDAudioManager(mode);
        gManagerState = kCDAudioManagerInitialised;
    }
    // Outside the lock, so that observers may ask for the manager.
    AudioNotificationCenter::defaultCenter().postNotification(kCDN_AudioManagerInitialised);
    return manager;
}

CDAudioManagerState CDAudioManager::sharedManagerState() { return gManagerState; }

void CDAudioManager::configure(CDAudioManagerMode mode) {
    gConfiguredMode = mode;
    gConfigured = true;
}

// The global is cleared before the release, so a later sharedManager call builds a fresh manager
// with whatever mode is configured then.
void CDAudioManager::end() {
    CDAudioManager* manager = gSharedManager;
    gSharedManager = nullptr;
    gManagerState = kCDAudioManagerUninitialised;
    if (manager != nullptr) manager->release();
}

CDAudioManager::CDAudioManager(CDAudioManagerMode mode)
    : backgroundMusic_(nullptr), mode_(mode) {
    // setMode runs before the engine and channels exist; it only sets the session category and the
    // music flag, so it needs neither.
    setMode(mode);
    soundEngine_.adopt(new CDSoundEngine());
    audioSourceChannels_.resize(kChannelTotal);
    // Each channel gets its own long audio source; the one at kBackgroundMusicChannel also serves
    // as backgroundMusic_ and reports its finish to this manager.
    for (auto& channel : audioSourceChannels_) channel.adopt(new CDLongAudioSource());
    backgroundMusic_ = audioSourceChannels_[kBackgroundMusicChannel];
    backgroundMusic_->setBackgroundMusic(true);
    backgroundMusic_->setDelegate(this);
    // The observer key is this, which matches the removal in the destructor; the handler captures
    // this, so that removal must happen before the manager is gone.
    AudioNotificationCenter::defaultCenter().addObserver(
        this, kCDN_BadAlContext, [this](const std::string&) { badAlContextHandler(); });
}

CDAudioManager::~CDAudioManager() {
    stopBackgroundMusic();
    soundEngine_.reset();  // the effects engine goes before the session ends, the channels after
    AudioNotificationCenter::defaultCenter().removeObserver(this);
    audioSessionSetActive(false);
}

void CDAudioManager::setMode(CDAudioManagerMode mode) {
    mode_ = mode;
    switch (mode) {
    case kCDAudioManagerFxOnly:
        audioSessionCategory_ = AudioSessionCategory::Ambient;
        willPlayBackgroundMusic_ = false;
        break;
    case kCDAudioManagerFxPlusMusic:
        audioSessionCategory_ = AudioSessionCategory::SoloAmbient;
        willPlayBackgroundMusic_ = true;
        break;
    case kCDAudioManagerMediaPlayback:
        audioSessionCategory_ = AudioSessionCategory::Playback;
        willPlayBackgroundMusic_ = true;
        break;
    case kCDAudioManagerPlayAndRecord:
        audioSessionCategory_ = AudioSessionCategory::PlayAndRecord;
        willPlayBackgroundMusic_ = true;
        break;
    default:  // kCDAudioManagerFxPlusMusicIfNoOtherAudio and unknown values
        // With "other-audio-playing" set, the category becomes Ambient and music is switched off.
        // playBackgroundMusic then still loads the file but never plays it.
        if (isOtherAudioPlaying()) {
            audioSessionCategory_ = AudioSessionCategory::Ambient;
            willPlayBackgroundMusic_ = false;
        } else {
            audioSessionCategory_ = AudioSessionCategory::SoloAmbient;
            willPlayBackgroundMusic_ = true;
        }
        break;
    }
    audioSessionSetCategory(audioSessionCategory_);
}

bool CDAudioManager::isOtherAudioPlaying() const {
    return AudioSession::sharedInstance().isOtherAudioPlaying();
}

bool CDAudioManager::audioSessionSetCategory(AudioSessionCategory category) {
    return AudioSession::sharedInstance().setCategory(category);
}

// The active flag changes only when the session accepts; the desktop session always does.
bool CDAudioManager::audioSessionSetActive(bool active) {
    if (!AudioSession::sharedInstance().setActive(active)) return false;
    audioSessionActive_ = active;
    return true;
}

CDLongAudioSource* CDAudioManager::audioSourceForChannel(int channel) const {
    // An out-of-range channel gives null; audioSourceLoad then loads nothing and returns null as
    // well.
    if (channel < 0 || channel >= static_cast<int>(audioSourceChannels_.size())) return nullptr;
    return audioSourceChannels_[channel];
}

CDLongAudioSource* CDAudioManager::audioSourceLoad(const std::string& filePath, int channel) {
    CDLongAudioSource* source = audioSourceForChannel(channel);
    if (source != nullptr) source->load(filePath);
    return source;
}

void CDAudioManager::preloadBackgroundMusic(const std::string& filePath) {
    backgroundMusic_->load(filePath);
}

void CDAudioManager::playBackgroundMusic(const std::string& filePath, bool loop) {
    backgroundMusic_->load(filePath);
    // loop maps to a loop count of -1, otherwise 0. Playing also requires music to be allowed by
    // the mode and the manager not to be muted.
    backgroundMusic_->setNumberOfLoops(loop ? -1 : 0);
    if (willPlayBackgroundMusic_ && !mute_) backgroundMusic_->play();
}

void CDAudioManager::stopBackgroundMusic() { backgroundMusic_->stop(); }

void CDAudioManager::pauseBackgroundMusic() { backgroundMusic_->pause(); }

void CDAudioManager::rewindBackgroundMusic() { backgroundMusic_->rewind(); }

// Only a paused track is resumed, so a track that was loaded but never started because of mute
// stays silent here.
void CDAudioManager::resumeBackgroundMusic() {
    if (!willPlayBackgroundMusic_ || mute_) return;
    if (backgroundMusic_->paused()) backgroundMusic_->resume();
}

bool CDAudioManager::isBackgroundMusicPlaying() const { return backgroundMusic_->isPlaying(); }

// Muted here means no output device: audioRoute is empty whenever AudioDevice::output returns
// null.
bool CDAudioManager::isDeviceMuted() const {
    return AudioSession::sharedInstance().audioRoute().empty();
}

void CDAudioManager::setMute(bool mute) {
    // The manager's own flag is compared first, so a repeated call touches neither the engine nor
    // the channels.
    if (mute == mute_) return;
    mute_ = mute;
    soundEngine_->setMute(mute);
    for (CDLongAudioSource* channel : audioSourceChannels_) channel->setMute(mute);
}

void CDAudioManager::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    soundEngine_->setEnabled(enabled);
    for (CDLongAudioSource* channel : audioSourceChannels_) channel->setEnabled(enabled);
}

void CDAudioManager::setBackgroundMusicCompletionListener(engine2d::CCObject* listener,
                                                          engine2d::CCCallFuncSelector selector) {
    backgroundMusicCompletionListener_ = listener;
    backgroundMusicCompletionSelector_ = selector;
}

// The source is not looked at: the listener runs for any source that reports to this delegate, and
// only when both the listener and the selector are set.
void CDAudioManager::cdAudioSourceDidFinishPlaying(CDLongAudioSource* source) {
    (void)source;
    if (backgroundMusicCompletionSelector_ != nullptr && backgroundMusicCompletionListener_ != nullptr) {
        (backgroundMusicCompletionListener_->*backgroundMusicCompletionSelector_)();
    }
}

void CDAudioManager::setResignBehavior(CDResignBehavior resignBehavior, bool autoHandle) {
    (void)autoHandle;
    resignBehavior_ = resignBehavior;
}

// The category drops to Ambient. StopPlayingAndResume marks each playing channel as system-paused
// with its current position and clears the mark on idle ones, then stops every channel.
void CDAudioManager::applicationWillResignActive() {
    resigned_ = true;
    audioSessionSetCategory(AudioSessionCategory::Ambient);
    switch (resignBehavior_) {
    case kCDResignBehaviorStopAll:
        for (CDLongAudioSource* channel : audioSourceChannels_) channel->stop();
        break;
    case kCDResignBehaviorStopPlayingAndResume:
        for (CDLongAudioSource* channel : audioSourceChannels_) {
            if (channel->isPlaying()) {
                channel->setSystemPaused(true);
                channel->setSystemPauseLocation(channel->audioSourcePlayer()->currentTime());
            } else {
                channel->setSystemPaused(false);
            }
            channel->stop();
        }
        break;
    case kCDResignBehaviorDoNothing:
        break;
    }
}

// The mode is re-evaluated first, so if other audio started meanwhile, willPlayBackgroundMusic_
// turns false and no channel is resumed. Otherwise each channel marked at resign is resumed and
// unmarked.
void CDAudioManager::applicationDidBecomeActive() {
    if (!resigned_) return;
    resigned_ = false;
    setMode(mode_);
    if (resignBehavior_ != kCDResignBehaviorStopPlayingAndResume || !willPlayBackgroundMusic_) return;
    for (CDLongAudioSource* channel : audioSourceChannels_) {
        if (!channel->systemPaused()) continue;
        channel->resume();
        channel->setSystemPaused(false);
    }
}

void CDAudioManager::applicationWillTerminate() { stopBackgroundMusic(); }

void CDAudioManager::beginInterruption() { audioSessionInterrupted(); }

void CDAudioManager::endInterruption() { audioSessionResumed(); }

// Detaching the current context leaves OpenAL with none during the interruption; alGetError clears
// any error left by the switch.
void CDAudioManager::audioSessionInterrupted() {
    if (interrupted_) return;
    interrupted_ = true;
    audioSessionSetActive(false);
    if (alcGetCurrentContext() != nullptr) {
        alcMakeContextCurrent(nullptr);
        alGetError();
    }
}

void CDAudioManager::audioSessionResumed() {
    if (!interrupted_) return;
    interrupted_ = false;
    for (int retry = 0; !audioSessionSetActive(true) && retry < kSessionActivationRetries; ++retry) {
        std::this_thread::sleep_for(kSessionActivationWait);
    }
    // The engine's context is restored only if none is current, so a context made current in the
    // meantime is kept.
    if (alcGetCurrentContext() == nullptr) {
        alcMakeContextCurrent(soundEngine_->openALContext());
        alGetError();
    }
}

// Runs on the bad-context notification. It acts only while interrupted with no current context,
// where it takes the normal resume path.
void CDAudioManager::badAlContextHandler() {
    if (interrupted_ && alcGetCurrentContext() == nullptr) audioSessionResumed();
}

}  // namespace audio2d
