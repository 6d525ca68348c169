/*
 * Reads the time of day through a replaceable function pointer that defaults to gettimeofday,
 * narrowed to 32-bit fields.
 */
#include "engine/base/CCTime.h"

#include <sys/time.h>

namespace engine2d {

namespace {

void systemTimeOfDay(cc_timeval& now) {
    timeval platformNow{};
    gettimeofday(&platformNow, nullptr);
    // Seconds are narrowed to 32 bits here.
    now.tv_sec = static_cast<std::int32_t>(platformNow.tv_sec);
    now.tv_usec = static_cast<std::int32_t>(platformNow.tv_usec);
}

CCTime::Source g_source = systemTimeOfDay;

}  // namespace

int CCTime::getTimeOfDay(cc_timeval* now, void*) {
    if (now) g_source(*now);
    return 0;
}

void CCTime::setSource(Source source) { g_source = source ? source : systemTimeOfDay; }

}  // namespace engine2d
