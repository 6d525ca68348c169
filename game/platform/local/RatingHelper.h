#pragma once

#include <string>

namespace Brivel::local {

// The rating-prompt helper: remembers in the user defaults which application version it saw
// last and whether that version was rated. Main thread only.
class RatingHelper {
public:
    // User-default keys of the helper's own entries.
    static constexpr const char* kCurrentVersionKey = "RatingHelperCurrentVersion";
    static constexpr const char* kRatedCurrentVersionKey = "RatingHelperRatedCurrentVersion";

    // True when the version seen last is not rated yet, and for a version not seen before
    // (which is then remembered as not rated).
    static bool isNeedRate();
    // Opens the store's rating page ("rating-url" with "store-app-id") and remembers the
    // version as rated.
    static void customRate();

    static std::string ratingPageAddress();
};

}  // namespace Brivel::local
