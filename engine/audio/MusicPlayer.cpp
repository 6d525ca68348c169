// Sections: the shared music output; the stream (main-thread commands, the worker loop,
// decoding and queueing); the main-thread event pump; MusicPlayer; the manual clock.
#include "engine/audio/MusicPlayer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/CDUtilities.h"
#include "engine/audio/LoopbackDevice.h"
#include "engine/audio/MemorySoundFile.h"
#include "engine/audio/MusicClock.h"
#include "engine/audio/MusicPlayerDelegate.h"
#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace audio2d {
namespace {

constexpr int kBufferCount = 4;
constexpr int kChunksPerSecond = 10;  // one OpenAL buffer holds 0.1 s
constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr ALCint kLoopbackRate = 44100;
constexpr ALCsizei kLoopbackSliceFrames = kLoopbackRate / 20;  // half a buffer: queues never run dry

std::atomic<bool> gManualClock{false};

// What the manual clock drives after each slice it renders.
class ClockedStream {
public:
    // Returns once the stream's worker has run one pass over the output's new state.
    virtual void catchUp() = 0;

protected:
    ~ClockedStream() = default;
};

// One context for all music, on the output device the effects use (a loopback device under the
// manual clock). Players reach the context only through thread-local contexts on their workers,
// so the effect engine's process-wide current context is never replaced. Destroyed with the
// last player, once no worker has it current.
class MusicOutput {
public:
    static std::shared_ptr<MusicOutput> acquire();
    static std::shared_ptr<MusicOutput> live();  // the output alive now, if any

    MusicOutput(std::shared_ptr<AudioDevice> device, ALCcontext* context,
                PFNALCSETTHREADCONTEXTPROC setThreadContext, LPALCRENDERSAMPLESSOFT render)
        : device_(std::move(device)), context_(context), setThreadContext_(setThreadContext), render_(render) {}
    MusicOutput(const MusicOutput&) = delete;
    MusicOutput& operator=(const MusicOutput&) = delete;
    ~MusicOutput() { alcDestroyContext(context_); }

    bool useOnThisThread() const { return setThreadContext_(context_) == ALC_TRUE; }
    void leaveThisThread() const { setThreadContext_(nullptr); }

    // A loopback device: it plays only what advance() renders.
    bool manual() const { return render_ != nullptr; }

    void add(ClockedStream* stream) {
        std::lock_guard lock(streamsMutex_);
        streams_.push_back(stream);
    }
    void remove(ClockedStream* stream) {
        std::lock_guard lock(streamsMutex_);
        streams_.erase(std::find(streams_.begin(), streams_.end(), stream));
    }

    void advance(long long frames) {
        if (!manual()) return;
        std::vector<short> scratch(static_cast<std::size_t>(kLoopbackSliceFrames) * 2);
        std::lock_guard lock(streamsMutex_);
        while (frames > 0) {
            const auto slice = static_cast<ALCsizei>(std::min<long long>(frames, kLoopbackSliceFrames));
            render_(device_->get(), scratch.data(), slice);
            for (ClockedStream* stream : streams_) stream->catchUp();
            frames -= slice;
        }
    }

private:
    std::shared_ptr<AudioDevice> device_;  // the effects' output device, or a loopback device
    ALCcontext* context_;
    PFNALCSETTHREADCONTEXTPROC setThreadContext_;
    LPALCRENDERSAMPLESSOFT render_;  // null for a real device
    std::mutex streamsMutex_;
    std::vector<ClockedStream*> streams_;  // the players' streams alive on this output
};

// The one output's mutex and weak pointer. Never destroyed: players may still come and go
// during static destruction.
std::mutex& outputMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}
std::weak_ptr<MusicOutput>& sharedOutput() {
    static auto* shared = new std::weak_ptr<MusicOutput>();
    return *shared;
}

std::shared_ptr<MusicOutput> MusicOutput::live() {
    std::lock_guard lock(outputMutex());
    return sharedOutput().lock();
}

// Null when no device opens or the OpenAL library lacks thread-local contexts.
std::shared_ptr<MusicOutput> MusicOutput::acquire() {
    std::lock_guard lock(outputMutex());
    if (auto output = sharedOutput().lock()) return output;

    const bool manual = gManualClock.load();
    const LoopbackDevice loopback = manual ? openLoopbackDevice(kLoopbackRate, ALC_SHORT_SOFT) : LoopbackDevice{};
    std::shared_ptr<AudioDevice> device = manual ? loopback.device : AudioDevice::output();
    if (device == nullptr) return nullptr;
    auto setThreadContext =
        alcIsExtensionPresent(device->get(), "ALC_EXT_thread_local_context") == ALC_TRUE
            ? reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(
                  alcGetProcAddress(device->get(), "alcSetThreadContext"))
            : nullptr;
    // A loopback device is told its format with the context.
    const auto loopbackFormat = loopbackContextAttributes(kLoopbackRate, ALC_SHORT_SOFT);
    ALCcontext* context = setThreadContext != nullptr
                              ? alcCreateContext(device->get(), manual ? loopbackFormat.data() : nullptr)
                              : nullptr;
    if (context == nullptr) return nullptr;
    auto output = std::make_shared<MusicOutput>(std::move(device), context, setThreadContext, loopback.render);
    sharedOutput() = output;
    return output;
}

}  // namespace

// The decoder, the OpenAL source and its buffer queue, driven by one worker thread. The main
// thread changes the wanted state under the mutex and waits until the worker has applied it, so
// every command has taken effect when it returns. The worker polls while a real device plays;
// under the manual clock it runs one pass for every slice the clock renders.
class MusicPlayer::Stream final : public ClockedStream {
public:
    Stream(std::unique_ptr<MemorySoundFile> sound, std::shared_ptr<MusicOutput> output)
        : sound_(std::move(sound)),
          file_(sound_->handle()),
          channels_(sound_->info().channels),
          sampleRate_(sound_->info().samplerate),
          frames_(sound_->info().frames),
          chunkFrames_(std::max(1, sampleRate_ / kChunksPerSecond)),
          output_(std::move(output)),
          pcm_(static_cast<std::size_t>(chunkFrames_) * channels_) {}

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    ~Stream() {
        if (!thread_.joinable()) return;
        output_->remove(this);
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    // Starts the worker; false when it cannot make its OpenAL source and buffers.
    bool start() {
        std::promise<bool> ready;
        std::future<bool> started = ready.get_future();
        thread_ = std::thread([this, ready = std::move(ready)]() mutable { run(ready); });
        if (!started.get()) {
            thread_.join();
            return false;
        }
        output_->add(this);
        return true;
    }

    void catchUp() override {
        command([] {});
    }

    void setPlaying(bool playing) {
        command([&] { playing_ = playing; });
    }
    void seek(double seconds) {
        const double clamped = std::clamp(seconds, 0.0, duration());
        command([&] { seekTarget_ = static_cast<sf_count_t>(clamped * sampleRate_); });
    }
    void setVolume(float volume) {
        // Written so that NaN gives silence.
        const float clamped = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
        command([&] { volume_ = clamped; });
    }
    void setNumberOfLoops(int loops) {
        command([&] { numberOfLoops_ = loops; });
    }

    bool isPlaying() const {
        std::lock_guard lock(mutex_);
        return playing_;
    }
    double currentTime() const {
        std::lock_guard lock(mutex_);
        return static_cast<double>(position_) / sampleRate_;
    }
    float volume() const {
        std::lock_guard lock(mutex_);
        return volume_;
    }
    int numberOfLoops() const {
        std::lock_guard lock(mutex_);
        return numberOfLoops_;
    }
    std::int64_t framesPlayed() const {
        std::lock_guard lock(mutex_);
        return framesPlayed_;
    }
    double duration() const { return static_cast<double>(frames_) / sampleRate_; }

    // Main thread: tells the delegate of a natural end the worker saw. The delegate may destroy
    // the player, so nothing is touched after calling it.
    void deliverEvents(MusicPlayer* owner) {
        {
            std::lock_guard lock(mutex_);
            if (!finishPending_) return;
            finishPending_ = false;
        }
        if (delegate != nullptr) delegate->audioPlayerDidFinishPlaying(owner, true);
    }

    MusicPlayerDelegate* delegate = nullptr;  // main thread only

private:
    struct Chunk {
        ALuint buffer;
        sf_count_t startFrame;  // where in the file the buffer's audio begins
        sf_count_t frames;
    };

    template <class Change>
    void command(Change&& change) {
        std::unique_lock lock(mutex_);
        change();
        const unsigned long ticket = ++requested_;
        wake_.notify_all();
        done_.wait(lock, [&] { return applied_ >= ticket; });
    }

    void run(std::promise<bool>& ready) {
        if (!output_->useOnThisThread()) {
            ready.set_value(false);
            return;
        }
        alGetError();
        alGenSources(1, &source_);
        if (alGetError() != AL_NO_ERROR) {
            output_->leaveThisThread();
            ready.set_value(false);
            return;
        }
        alGenBuffers(kBufferCount, buffers_.data());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &source_);
            output_->leaveThisThread();
            ready.set_value(false);
            return;
        }
        freeBuffers_.assign(buffers_.begin(), buffers_.end());
        ready.set_value(true);

        std::unique_lock lock(mutex_);
        while (!quit_) {
            reconcile();
            applied_ = requested_;
            done_.notify_all();
            const auto woken = [&] { return quit_ || requested_ != applied_; };
            if (playing_ && !output_->manual()) {
                wake_.wait_for(lock, kPollInterval, woken);
            } else {
                wake_.wait(lock, woken);
            }
        }
        clearQueue();
        alDeleteSources(1, &source_);
        alDeleteBuffers(kBufferCount, buffers_.data());
        output_->leaveThisThread();
    }

    // Brings the source in line with the wanted state and keeps its queue filled.
    void reconcile() {
        if (seekTarget_) {
            clearQueue();
            position_ = *seekTarget_;
            seekTarget_.reset();
        }
        if (!playing_ && sourceActive_) {
            updatePosition();
            clearQueue();
        }
        if (appliedVolume_ != volume_) {
            alSourcef(source_, AL_GAIN, volume_);
            appliedVolume_ = volume_;
        }
        if (playing_) stream();
    }

    void stream() {
        if (!decoderAtPosition_) {
            if (sf_seek(file_, position_, SEEK_SET) < 0) {
                fail();
                return;
            }
            decodeFrame_ = position_;
            decoderAtPosition_ = true;
        }
        reclaimProcessed();
        updatePosition();
        if (!fill()) return;
        if (chunks_.empty()) {
            finishNaturally();
            return;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        // Also restarts a source that ran dry before its queue was refilled.
        if (state != AL_PLAYING) alSourcePlay(source_);
        sourceActive_ = true;
    }

    // Queues decoded audio into every free buffer, starting the file again while loops remain.
    // False after a decoding or OpenAL failure, which has stopped the player.
    bool fill() {
        bool wrapped = false;
        while (!freeBuffers_.empty()) {
            const sf_count_t frames = sf_readf_short(file_, pcm_.data(), chunkFrames_);
            if (frames <= 0) {
                if (sf_error(file_) != SF_ERR_NO_ERROR) return fail();
                // A pass that yields nothing at all would loop without end.
                if (wrapped || !loopAgain()) return true;
                if (sf_seek(file_, 0, SEEK_SET) < 0) return fail();
                decodeFrame_ = 0;
                ++loopsPlayed_;
                wrapped = true;
                continue;
            }
            const ALuint buffer = freeBuffers_.back();
            alBufferData(buffer, channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm_.data(),
                         static_cast<ALsizei>(frames * channels_ * sizeof(short)), sampleRate_);
            alSourceQueueBuffers(source_, 1, &buffer);
            if (alGetError() != AL_NO_ERROR) return fail();
            freeBuffers_.pop_back();
            chunks_.push_back({buffer, decodeFrame_, frames});
            decodeFrame_ += frames;
        }
        return true;
    }

    bool loopAgain() const { return numberOfLoops_ < 0 || loopsPlayed_ < numberOfLoops_; }

    void reclaimProcessed() {
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !chunks_.empty(); --processed) {
            ALuint buffer = chunks_.front().buffer;
            alSourceUnqueueBuffers(source_, 1, &buffer);
            freeBuffers_.push_back(buffer);
            framesPlayed_ += chunks_.front().frames;
            chunks_.pop_front();
        }
    }

    // The play position from the source's offset into what is still queued.
    void updatePosition() {
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        // A stopped source reports offset 0, but it has played all it had.
        if (state == AL_STOPPED) {
            position_ = decodeFrame_;
            return;
        }
        ALint offset = 0;
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        sf_count_t remaining = offset;
        for (const Chunk& chunk : chunks_) {
            if (remaining < chunk.frames) {
                position_ = chunk.startFrame + remaining;
                return;
            }
            remaining -= chunk.frames;
        }
        position_ = decodeFrame_;
    }

    void clearQueue() {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        for (const Chunk& chunk : chunks_) freeBuffers_.push_back(chunk.buffer);
        chunks_.clear();
        alGetError();
        sourceActive_ = false;
        decoderAtPosition_ = false;
    }

    void finishNaturally() {
        clearQueue();
        playing_ = false;
        position_ = 0;
        loopsPlayed_ = 0;
        finishPending_ = true;
    }

    // Stops where it is, without telling the delegate: the end was not natural.
    bool fail() {
        clearQueue();
        playing_ = false;
        return false;
    }

    const std::unique_ptr<MemorySoundFile> sound_;
    SNDFILE* const file_;  // the sound's
    const int channels_;
    const int sampleRate_;  // hertz
    const sf_count_t frames_;
    const sf_count_t chunkFrames_;
    std::shared_ptr<MusicOutput> output_;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the worker: a command or quit
    std::condition_variable done_;  // the main thread: a command was applied
    // Guarded by mutex_ (the worker holds it while it works).
    unsigned long requested_ = 0;
    unsigned long applied_ = 0;
    bool quit_ = false;
    bool playing_ = false;
    bool finishPending_ = false;
    sf_count_t position_ = 0;  // frames into the file
    std::int64_t framesPlayed_ = 0;
    std::optional<sf_count_t> seekTarget_;
    float volume_ = 1.0f;
    int numberOfLoops_ = 0;

    // The worker's own.
    ALuint source_ = 0;
    std::array<ALuint, kBufferCount> buffers_{};
    std::vector<ALuint> freeBuffers_;
    std::deque<Chunk> chunks_;  // queued on the source, oldest first
    std::vector<short> pcm_;
    sf_count_t decodeFrame_ = 0;  // the next frame the decoder gives
    int loopsPlayed_ = 0;         // passes started after the first
    float appliedVolume_ = -1.0f;
    bool sourceActive_ = false;
    bool decoderAtPosition_ = false;
};

// Runs on the director's scheduler, so the delegate hears from the player on the main thread.
class MusicPlayer::EventPump : public engine2d::CCObject {
public:
    explicit EventPump(MusicPlayer* player) : player_(player) {}

    // The scheduler may hold the pump past the player's end.
    void detach() { player_ = nullptr; }
    void update(float dt) override {
        (void)dt;
        if (player_ != nullptr) player_->stream_->deliverEvents(player_);
    }

private:
    MusicPlayer* player_;
};

std::unique_ptr<MusicPlayer> MusicPlayer::create(const std::string& path) {
    std::optional<std::vector<unsigned char>> bytes = CDUtilities::readFile(path);
    if (!bytes) return nullptr;  // the file source said why
    std::string why;
    std::unique_ptr<MemorySoundFile> sound = MemorySoundFile::open(std::move(*bytes), why);
    if (sound && (sound->info().channels < 1 || sound->info().channels > 2)) why = "not one or two channels";
    if (sound && (sound->info().samplerate <= 0 || sound->info().frames <= 0)) why = "it holds no samples";
    if (!why.empty()) {
        ccLog(engine2d::LogLevel::Warning, "audio", "cannot play the music '%s': %s", path.c_str(), why.c_str());
        return nullptr;
    }
    auto output = MusicOutput::acquire();
    if (!output) return nullptr;
    auto stream = std::make_unique<Stream>(std::move(sound), std::move(output));
    if (!stream->start()) return nullptr;
    return std::unique_ptr<MusicPlayer>(new MusicPlayer(std::move(stream)));
}

MusicPlayer::MusicPlayer(std::unique_ptr<Stream> stream)
    : stream_(std::move(stream)),
      scheduler_(engine2d::CCDirector::sharedDirector()->getScheduler()) {
    pump_.adopt(new EventPump(this));
    scheduler_->scheduleUpdateForTarget(pump_, 0, false);
}

MusicPlayer::~MusicPlayer() {
    pump_->detach();
    scheduler_->unscheduleUpdateForTarget(pump_);
}

bool MusicPlayer::play() {
    stream_->setPlaying(true);
    return true;
}

void MusicPlayer::pause() { stream_->setPlaying(false); }

void MusicPlayer::stop() { stream_->setPlaying(false); }

bool MusicPlayer::isPlaying() const { return stream_->isPlaying(); }

double MusicPlayer::duration() const { return stream_->duration(); }

double MusicPlayer::currentTime() const { return stream_->currentTime(); }

void MusicPlayer::setCurrentTime(double seconds) { stream_->seek(seconds); }

float MusicPlayer::volume() const { return stream_->volume(); }

void MusicPlayer::setVolume(float volume) { stream_->setVolume(volume); }

int MusicPlayer::numberOfLoops() const { return stream_->numberOfLoops(); }

std::int64_t MusicPlayer::framesPlayed() const { return stream_->framesPlayed(); }

void MusicPlayer::setNumberOfLoops(int loops) { stream_->setNumberOfLoops(loops); }

MusicPlayerDelegate* MusicPlayer::delegate() const { return stream_->delegate; }

void MusicPlayer::setDelegate(MusicPlayerDelegate* delegate) { stream_->delegate = delegate; }

void useManualMusicClock(bool manual) { gManualClock = manual; }

void advanceMusicClock(double seconds) {
    // Written so that NaN renders nothing.
    if (!(seconds > 0.0)) return;
    if (auto output = MusicOutput::live()) output->advance(std::llround(seconds * kLoopbackRate));
}

}  // namespace audio2d
