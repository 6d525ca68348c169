#pragma once

#include <cstdint>

namespace engine2d {

// Time of day as the platform gives it.
struct cc_timeval {
    std::int32_t tv_sec;
    std::int32_t tv_usec;  // 0-999999
};

// The engine's single time source, behind the frame clock.
class CCTime {
public:
    using Source = void (*)(cc_timeval& now);

    // Fills the record (when not null) with the current time of day; the second argument is
    // ignored. Always returns 0.
    static int getTimeOfDay(cc_timeval* now, void* timezone);

    // Replaces the system clock (tests step time exactly); null restores it.
    static void setSource(Source source);
};

}  // namespace engine2d
