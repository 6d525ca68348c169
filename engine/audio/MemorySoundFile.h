#pragma once

#include <sndfile.h>

#include <memory>
#include <string>
#include <vector>

namespace audio2d {

// A sound file's bytes decoded by libsndfile from memory, so sounds come through the engine's
// file source instead of being opened by path.
class MemorySoundFile {
public:
    // Null, with the reason in why, when libsndfile does not read the bytes as sound.
    static std::unique_ptr<MemorySoundFile> open(std::vector<unsigned char> bytes, std::string& why);

    MemorySoundFile(const MemorySoundFile&) = delete;
    MemorySoundFile& operator=(const MemorySoundFile&) = delete;
    ~MemorySoundFile();

    SNDFILE* handle() const { return file_; }
    const SF_INFO& info() const { return info_; }

private:
    explicit MemorySoundFile(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

    static sf_count_t length(void* self);
    static sf_count_t seek(sf_count_t offset, int whence, void* self);
    static sf_count_t read(void* destination, sf_count_t count, void* self);
    static sf_count_t write(const void* source, sf_count_t count, void* self);
    static sf_count_t tell(void* self);

    const std::vector<unsigned char> bytes_;
    sf_count_t position_ = 0;
    SNDFILE* file_ = nullptr;
    SF_INFO info_{};
};

}  // namespace audio2d
