#pragma once

struct SDL_Window;

namespace testsupport {

// Puts the engine's singletons back as a fresh process has them, so that the tests of one
// program pass in any order: alerts taken down, autorelease pools drained, caches emptied,
// settings, file utilities, clock and logger back to their defaults, the director's statistics
// labels, GL view, notification node and projection dropped, the C library's random generator
// seeded as at start, and the GL state cache in step with a GL left at its defaults. Runs while
// the test's GL context is still current, so GL objects go where they were made. The test main
// runs it after every test.
void resetEngineState();

// Drops what the engine holds of the current GL context (shader programs included) while the
// context can still delete it, then makes no context current: GL names belong to the context
// that made them. Before a test makes another context.
void leaveGLContext();

// Makes the context current, leaving the current one first.
void makeGLContextCurrent(SDL_Window* window, void* context);

// Exits and drops the director's running scene and empties its scene stack, so that the next
// runWithScene starts afresh (a game launched again in the same process).
void dropDirectorScenes();

// Runs resetEngineState after every test of the program, and before it each step added.
void installEngineReset();

// Adds a step run after every test before the engine's reset, so that what a layer above the
// engine holds goes while the engine is still as the test left it. For a namespace-scope
// constant of a program's support code. The steps of a higher layer run first, so that what
// they let go of may still reach the layers below; steps of one layer run in the order added.
bool addResetStep(void (*step)(), int layer = 0);

}  // namespace testsupport
