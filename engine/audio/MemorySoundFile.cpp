/*
 * Lets libsndfile decode a byte vector held in memory through its virtual I/O callbacks. Each
 * callback gets the MemorySoundFile as its user pointer and moves one shared read position over
 * the bytes. open builds the object on the heap first, so the pointer handed to sf_open_virtual
 * stays valid for as long as the SNDFILE does; the destructor closes it.
 */
#include "engine/audio/MemorySoundFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace audio2d {

std::unique_ptr<MemorySoundFile> MemorySoundFile::open(std::vector<unsigned char> bytes, std::string& why) {
    std::unique_ptr<MemorySoundFile> sound(new MemorySoundFile(std::move(bytes)));
    SF_VIRTUAL_IO io{&MemorySoundFile::length, &MemorySoundFile::seek, &MemorySoundFile::read,
                     &MemorySoundFile::write, &MemorySoundFile::tell};
    sound->file_ = sf_open_virtual(&io, SFM_READ, &sound->info_, sound.get());
    if (sound->file_ == nullptr) {
        // With a null handle, sf_strerror reports the failure of the open just attempted.
        why = sf_strerror(nullptr);
        return nullptr;
    }
    return sound;
}

MemorySoundFile::~MemorySoundFile() {
    if (file_ != nullptr) sf_close(file_);
}

sf_count_t MemorySoundFile::length(void* self) {
    return static_cast<sf_count_t>(static_cast<MemorySoundFile*>(self)->bytes_.size());
}

sf_count_t MemorySoundFile::seek(sf_count_t offset, int whence, void* self) {
    auto* sound = static_cast<MemorySoundFile*>(self);
    const auto size = static_cast<sf_count_t>(sound->bytes_.size());
    sf_count_t base = 0;
    if (whence == SEEK_CUR) base = sound->position_;
    if (whence == SEEK_END) base = size;
    // Offsets from a damaged header may be anything; refuse the ones that overflow or go before the start.
    if ((offset > 0 && base > std::numeric_limits<sf_count_t>::max() - offset) || base + offset < 0) return -1;
    sound->position_ = base + offset;
    return sound->position_;
}

sf_count_t MemorySoundFile::read(void* destination, sf_count_t count, void* self) {
    auto* sound = static_cast<MemorySoundFile*>(self);
    const auto size = static_cast<sf_count_t>(sound->bytes_.size());
    // A position at or past the end, reachable through seek, reads nothing instead of copying out
    // of range.
    if (count <= 0 || sound->position_ >= size) return 0;
    // Example: 100 bytes at position 90 with count 32 copies 10 bytes and moves to 100.
    const sf_count_t taken = std::min(count, size - sound->position_);
    std::memcpy(destination, sound->bytes_.data() + sound->position_, static_cast<std::size_t>(taken));
    sound->position_ += taken;
    return taken;
}

// The file is opened for reading only, so a write reports zero bytes written.
sf_count_t MemorySoundFile::write(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemorySoundFile::tell(void* self) { return static_cast<MemorySoundFile*>(self)->position_; }

}  // namespace audio2d
