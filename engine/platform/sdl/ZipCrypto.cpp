/*
 * Runs ZIP's traditional stream cipher: three 32-bit keys advance with each plain byte, and each
 * byte is XORed with a key-stream byte taken from the third key.
 */
#include "engine/platform/sdl/ZipCrypto.h"

#include <zlib.h>

namespace engine2d::platform {
namespace {

std::uint32_t crcStep(std::uint32_t crc, unsigned char byte) {
    static const z_crc_t* table = get_crc_table();
    // One CRC-32 step on zlib's table, without the usual inversions.
    return table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

}  // namespace

ZipCrypto::ZipCrypto(std::string_view password) {
    for (char c : password) update(static_cast<unsigned char>(c));
}

unsigned char ZipCrypto::keyStreamByte() const {
    const std::uint32_t temp = (keys_[2] & 0xFFFF) | 2;
    return static_cast<unsigned char>((temp * (temp ^ 1)) >> 8);
}

unsigned char ZipCrypto::decrypt(unsigned char cipher) {
    const auto plain = static_cast<unsigned char>(cipher ^ keyStreamByte());
    // Both directions update with the plain byte, so encryption and decryption stay in step.
    update(plain);
    return plain;
}

unsigned char ZipCrypto::encrypt(unsigned char plain) {
    const auto cipher = static_cast<unsigned char>(plain ^ keyStreamByte());
    update(plain);
    return cipher;
}

void ZipCrypto::update(unsigned char plain) {
    keys_[0] = crcStep(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813 + 1;
    keys_[2] = crcStep(keys_[2], static_cast<unsigned char>(keys_[1] >> 24));
}

}  // namespace engine2d::platform
