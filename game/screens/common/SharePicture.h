#pragma once

namespace Brivel {

// The picture a share from the screens sends with its text.
inline constexpr const char* kSharePicture = "Background/lmq2.jpg";

}  // namespace Brivel
