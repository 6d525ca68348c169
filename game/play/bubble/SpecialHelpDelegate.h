#pragma once

namespace Brivel {

// Told when the bubble round's help has been closed by its OK button.
class SpecialHelpDelegate {
public:
    virtual ~SpecialHelpDelegate() = default;
    virtual void onHelpClosed() = 0;
};

}  // namespace Brivel
