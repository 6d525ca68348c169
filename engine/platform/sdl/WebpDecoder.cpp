/*
 * Decodes WebP into DecodedImage's own buffer: the size comes from the header, the buffer is
 * allocated first, and libwebp writes straight into it as RGBA rows of width*4 bytes.
 */
#include "engine/platform/sdl/WebpDecoder.h"

#include <webp/decode.h>

#include <cstdint>

namespace engine2d::platform {

bool decodeWebp(const unsigned char* data, std::size_t length, DecodedImage& out) {
    out.clear();
    if (data == nullptr || length == 0) return out.fail("no data");
    WebPDecoderConfig config;
    if (WebPInitDecoderConfig(&config) == 0) return out.fail("the WebP decoder does not match its library");
    if (WebPGetFeatures(data, length, &config.input) != VP8_STATUS_OK) return out.fail("not a WebP image");
    const int width = config.input.width;
    const int height = config.input.height;
    if (width <= 0 || height <= 0) return out.fail("a side of the WebP image is 0");
    if (!out.allocate(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height))) {
        return false;
    }

    config.output.colorspace = MODE_RGBA;  // straight alpha
    config.output.u.RGBA.rgba = out.pixels.get();
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = out.byteCount();
    // With external memory, WebPFreeDecBuffer leaves our pixels alone.
    config.output.is_external_memory = 1;
    const bool decoded = WebPDecode(data, length, &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    // On failure, out.fail records the reason and gives false.
    return decoded || out.fail("damaged WebP data");
}

}  // namespace engine2d::platform
