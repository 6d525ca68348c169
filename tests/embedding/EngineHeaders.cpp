/*
 * Includes public engine headers and refuses to compile if third-party headers or the threading
 * define become visible, or if C++17 is unavailable.
 */
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/CCDirector.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/CCFileUtils.h"

#if __has_include(<SDL.h>) || __has_include(<al.h>) || __has_include(<ft2build.h>) || \
    __has_include(<json/json.h>) || __has_include(<unzip.h>) || defined(_REENTRANT)
#error "engine2d hands its users a third-party library's compile flags"
#endif

static_assert(__cplusplus >= 201703L, "engine2d asks for C++17");
