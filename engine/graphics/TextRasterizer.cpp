/*
 * Keeps the installed provider in an atomic; shared calls the provider on every request and
 * returns whatever it gives.
 */
#include "engine/graphics/TextRasterizer.h"

#include <atomic>

namespace engine2d {
namespace {

std::atomic<TextRasterizer::Provider> g_provider{nullptr};

}  // namespace

TextRasterizer::Provider TextRasterizer::install(Provider provider) {
    return g_provider.exchange(provider);
}

TextRasterizer* TextRasterizer::shared() {
    const Provider provider = g_provider.load();
    return provider != nullptr ? provider() : nullptr;
}

}  // namespace engine2d
