#pragma once

namespace engine2d::platform {

// What reading one object of a property list gave: a value, an object of a kind the reader
// leaves out (such as data or dates), or damage that fails the whole read.
enum class PropertyListOutcome { Value, LeftOut, Invalid };

}  // namespace engine2d::platform
