/*
 * Keeps the installed codec in an atomic pointer, so the installing thread and the decoding
 * threads can share it without a lock.
 */
#include "engine/graphics/ImageCodec.h"

#include <atomic>

namespace engine2d {
namespace {

std::atomic<ImageCodec*> g_codec{nullptr};

}  // namespace

void ImageCodec::install(ImageCodec* codec) { g_codec.store(codec); }

ImageCodec* ImageCodec::installed() { return g_codec.load(); }

}  // namespace engine2d
