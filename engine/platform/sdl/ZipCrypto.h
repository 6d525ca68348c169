#pragma once

#include <cstdint>
#include <string_view>

namespace engine2d::platform {

// The traditional PKWARE stream cipher of ZIP entries (APPNOTE 6.1). One instance per entry:
// its keys advance with every byte. Debian's minizip builds leave it out, so it lives here.
class ZipCrypto {
public:
    explicit ZipCrypto(std::string_view password);

    unsigned char decrypt(unsigned char cipher);
    unsigned char encrypt(unsigned char plain);

private:
    unsigned char keyStreamByte() const;
    void update(unsigned char plain);

    std::uint32_t keys_[3] = {0x12345678, 0x23456789, 0x34567890};
};

}  // namespace engine2d::platform
