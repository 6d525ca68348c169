/*
 * Wraps one MusicPlayer per channel. load creates or rewinds the player, and the transport calls
 * forward to it. Volume, mute and loop count are stored on the channel so they carry over to each
 * new player. The player reports back through the MusicPlayerDelegate calls, which the channel
 * passes on to its own delegate.
 */
#include "engine/audio/CDLongAudioSource.h"

#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDLongAudioSourceDelegate.h"
#include "engine/audio/CDUtilities.h"
#include "engine/audio/MusicPlayer.h"

namespace audio2d {

CDLongAudioSource::CDLongAudioSource() = default;

CDLongAudioSource::~CDLongAudioSource() = default;

void CDLongAudioSource::load(const std::string& filePath) {
    // The comparison uses the path as given, not the resolved one, so two spellings of one file
    // build a new player.
    if (state_ == kCDLongAudioSourceStateLoaded && filePath == audioSourceFilePath_) {
        pause();
        rewind();
    } else {
        // The new player is made before the old one goes, so the music output device they
        // share stays open instead of being closed and reopened on the main thread.
        std::unique_ptr<MusicPlayer> player =
            MusicPlayer::create(CDUtilities::fullPathFromRelativePath(filePath));
        // The path and the loaded state change even when creation failed, leaving a loaded channel
        // with no player.
        audioSourceFilePath_ = filePath;
        audioSourcePlayer_ = std::move(player);
        if (audioSourcePlayer_) {
            audioSourcePlayer_->setDelegate(this);
            // The delegate hears of a file change only when a player was actually made.
            if (delegate_ != nullptr) delegate_->cdAudioSourceFileDidChange(this);
        }
    }
    if (audioSourcePlayer_) {
        // A muted channel stays silent with its new file.
        audioSourcePlayer_->setVolume(mute_ ? 0.0f : volume_);
        // The stored loop count is applied so a fresh player repeats as setNumberOfLoops last
        // asked.
        audioSourcePlayer_->setNumberOfLoops(numberOfLoops_);
    }
    state_ = kCDLongAudioSourceStateLoaded;
}

void CDLongAudioSource::play() {
    if (!enabled_) return;
    // Playing clears both pause flags, including the one the manager sets when it stops the
    // channel on resigning active.
    systemPaused_ = false;
    paused_ = false;
    if (audioSourcePlayer_) audioSourcePlayer_->play();
}

void CDLongAudioSource::stop() {
    paused_ = false;
    if (audioSourcePlayer_) audioSourcePlayer_->stop();
}

void CDLongAudioSource::pause() {
    paused_ = true;
    if (audioSourcePlayer_) audioSourcePlayer_->pause();
}

void CDLongAudioSource::rewind() {
    paused_ = false;
    if (audioSourcePlayer_) audioSourcePlayer_->setCurrentTime(0.0);
}

void CDLongAudioSource::resume() {
    paused_ = false;
    if (audioSourcePlayer_) audioSourcePlayer_->play();
}

bool CDLongAudioSource::isPlaying() const {
    return state_ != kCDLongAudioSourceStateInitial && audioSourcePlayer_ &&
           audioSourcePlayer_->isPlaying();
}

void CDLongAudioSource::setVolume(float volume) {
    volume_ = volume;
    // The volume is always stored, but the player only receives it while loaded and unmuted;
    // setMute(false) later hands the stored value to the player.
    if (state_ == kCDLongAudioSourceStateLoaded && !mute_ && audioSourcePlayer_) {
        audioSourcePlayer_->setVolume(volume);
    }
}

void CDLongAudioSource::setMute(bool mute) {
    if (mute == mute_) return;
    // Muting sets the player to 0 and leaves volume_ alone, so unmuting restores, say, 0.6 rather
    // than 1.
    if (audioSourcePlayer_) audioSourcePlayer_->setVolume(mute ? 0.0f : volume_);
    mute_ = mute;
}

void CDLongAudioSource::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Re-enabling leaves the channel paused at the start; nothing sounds until play.
    if (!enabled) {
        pause();
        rewind();
    }
}

void CDLongAudioSource::setNumberOfLoops(int numberOfLoops) {
    if (audioSourcePlayer_) audioSourcePlayer_->setNumberOfLoops(numberOfLoops);
    // Stored even without a player, so the next load applies it.
    numberOfLoops_ = numberOfLoops;
}

void CDLongAudioSource::audioPlayerDidFinishPlaying(MusicPlayer* player, bool successfully) {
    (void)player;
    (void)successfully;
    // successfully is ignored, so the delegate hears of every end the player reports.
    if (delegate_ != nullptr) delegate_->cdAudioSourceDidFinishPlaying(this);
}

void CDLongAudioSource::audioPlayerEndInterruption(MusicPlayer* player) {
    if (backgroundMusic_ && !CDAudioManager::sharedManager()->willPlayBackgroundMusic()) return;
    if (player != nullptr) player->play();
}

}  // namespace audio2d
