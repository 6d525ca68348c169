#pragma once

namespace brivelfuzz {

// Makes current a GL ES 2.0 context on a hidden offscreen window, for the harnesses whose
// parsers build sprites (a sprite compiles its shader program). The context current on the
// thread is used when there is one; otherwise one is made on first use and kept until exit.
// Aborts when none can be made: the harness could not run.
void useGLContext();

}  // namespace brivelfuzz
