#pragma once

#include <string>

namespace Brivel::local {

// The platform's alert without buttons that shows a spinning wait indicator. Here it never
// blocks: showing and dismissing are log lines, and the state can be asked. Main thread only.
class WaitAlert {
public:
    static void show(const std::string& title, const std::string& message);
    static void dismiss();  // nothing when none is shown
    static bool isShown();
};

}  // namespace Brivel::local
