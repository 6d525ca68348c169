#include "engine/platform/sdl/WebpDecoder.h"

#include <webp/decode.h>

#include <cstdint>

namespace engine2d::platform {

bool decodeWebp(const unsigned char* data, std::size_t length, DecodedImage& out) {
    out.clear();
    if (data == nullptr || length == 0) return false;
    WebPDecoderConfig config;
    if (WebPInitDecoderConfig(&config) == 0) return false;
    if (WebPGetFeatures(data, length, &config.input) != VP8_STATUS_OK) return false;
    const int width = config.input.width;
    const int height = config.input.height;
    if (width <= 0 || height <= 0) return false;
    if (!out.allocate(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height))) {
        return false;
    }

    config.output.colorspace = MODE_RGBA;  // straight alpha
    config.output.u.RGBA.rgba = out.pixels.get();
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = out.byteCount();
    config.output.is_external_memory = 1;
    const bool decoded = WebPDecode(data, length, &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    if (!decoded) out.clear();
    return decoded;
}

}  // namespace engine2d::platform
