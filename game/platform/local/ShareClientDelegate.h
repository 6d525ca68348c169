#pragma once

namespace Brivel::local {

// What the share client reports when one of its views finishes.
struct ShareResponse {
    int viewType;      // kShareSheetViewType for the share sheet
    int responseCode;  // kShareSucceeded when the text was shared
};

inline constexpr int kShareSheetViewType = 3;
inline constexpr int kShareSucceeded = 200;

class ShareClientDelegate {
public:
    virtual ~ShareClientDelegate() = default;
    virtual void didFinishShare(const ShareResponse& response) = 0;
};

}  // namespace Brivel::local
