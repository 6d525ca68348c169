#pragma once

namespace engine2d::platform {

// Connects the engine's lower layers to this platform: resource files (CCFileUtils), the GL
// driver's capabilities and entry points, the image decoders and the font rasterizer. Those
// layers reach the platform only through what this installs. Safe to call again; the
// application object's constructor calls it, and so do the test and benchmark mains.
void installEnginePlatform();

}  // namespace engine2d::platform
