/*
 * Keeps the wait indicator's shown state in one file-level flag and logs each show and each
 * dismissal. A dismissal with nothing shown neither logs nor changes the flag.
 */
#include "game/platform/local/WaitAlert.h"

#include "engine/base/CCLog.h"

namespace Brivel::local {
namespace {

bool gShown = false;

}  // namespace

void WaitAlert::show(const std::string& title, const std::string& message) {
    gShown = true;
    engine2d::ccLog(engine2d::LogLevel::Info, "alert", "%s: %s", title.c_str(), message.c_str());
}

void WaitAlert::dismiss() {
    if (!gShown) return;
    gShown = false;
    engine2d::ccLog(engine2d::LogLevel::Info, "alert", "wait indicator dismissed");
}

bool WaitAlert::isShown() { return gShown; }

}  // namespace Brivel::local
