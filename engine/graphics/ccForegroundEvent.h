#pragma once

namespace engine2d {

// Posted through the notification center when the application returns to the foreground; GL
// objects that keep a copy of their data upload it again.
inline constexpr const char* kEventComeToForeground = "event_come_to_foreground";

}  // namespace engine2d
