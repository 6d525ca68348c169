/*
 * Fills the engine's platform hooks: installEnginePlatform hands the engine a file source, a GPU
 * query, a GL entry-point loader, an image codec and a text rasterizer. The file source and the
 * rasterizer go in as getter functions that return this platform's shared objects, while the codec
 * goes in as an object.
 */
#include "engine/platform/sdl/EnginePlatform.h"

#include "engine/base/CCConfiguration.h"
#include "engine/base/FileSource.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/TextRasterizer.h"
#include "engine/graphics/ccGLExtensions.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/FontRasterizer.h"
#include "engine/platform/sdl/GLDriverInfo.h"
#include "engine/platform/sdl/GLEntryPointLoader.h"
#include "engine/platform/sdl/ImageDecoder.h"
#include "engine/platform/sdl/WebpDecoder.h"

namespace engine2d::platform {
namespace {

class PlatformImageCodec final : public ImageCodec {
public:
    bool decode(const unsigned char* data, std::size_t length, DecodedImage& out) override {
        return decodeImage(data, length, out);
    }
    bool decodeWebp(const unsigned char* data, std::size_t length, DecodedImage& out) override {
        return platform::decodeWebp(data, length, out);
    }
};

FileSource* sharedFiles() { return CCFileUtils::sharedFileUtils(); }

TextRasterizer* sharedFonts() { return &FontRasterizer::shared(); }

}  // namespace

void installEnginePlatform() {
    // Function-local static, so the codec lives until the process ends and a second call installs
    // the same object again.
    static PlatformImageCodec codec;
    FileSource::install(&sharedFiles);
    CCConfiguration::setGPUQuery(&queryGLDriver);
    ccGLSetEntryPointLoader(&loadGLEntryPoint);
    ImageCodec::install(&codec);
    TextRasterizer::install(&sharedFonts);
}

}  // namespace engine2d::platform
