#pragma once

namespace Brivel {

// The answer to a prompt: which button was released, with the raiser's context and tag handed
// back untouched. Not owned by the prompt.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertConfirmed(void* context, int tag) = 0;
    virtual void alertCancelled(void* context, int tag) = 0;
};

}  // namespace Brivel
