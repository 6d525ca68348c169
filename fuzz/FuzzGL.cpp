/*
 * Keeps one GL ES 2.0 context per process for the harnesses that draw. It is made lazily on a
 * hidden 64 by 64 window and made current only when the thread has none. Any failing step aborts
 * with SDL's error message.
 */
#include "fuzz/FuzzGL.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

namespace brivelfuzz {
namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz: no GL context: %s: %s\n", what, SDL_GetError());
    std::abort();
}

struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Context makeContext() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL video");
    // Set before the window and context are created, since SDL reads them when the context is
    // made.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    Context made;
    made.window = SDL_CreateWindow("fuzz", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (made.window == nullptr) fail("window");
    made.context = SDL_GL_CreateContext(made.window);
    if (made.context == nullptr) fail("context");
    return made;
}

}  // namespace

void useGLContext() {
    if (SDL_GL_GetCurrentContext() != nullptr) return;
    static const Context context = makeContext();  // never destroyed: GL lives until exit
    if (SDL_GL_MakeCurrent(context.window, context.context) != 0) fail("make current");
}

}  // namespace brivelfuzz
