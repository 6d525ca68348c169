#pragma once

#include "engine/extension/signals/multi_threaded_local.h"

namespace sigslot {

template <class mt_policy>
class has_slots;

// What a slot holder needs of every signal it is connected to, whatever the signal's arguments.
// Signals are not copied: both sides hold plain pointers to each other.
template <class mt_policy = multi_threaded_local>
class _signal_base : public mt_policy {
public:
    _signal_base() = default;
    _signal_base(const _signal_base&) = delete;
    _signal_base& operator=(const _signal_base&) = delete;
    ~_signal_base() override = default;

    // Drops every connection to the holder. Called by the holder itself, which then forgets this
    // signal on its own side; other callers use the signal's disconnect.
    virtual void disconnectSlot(has_slots<mt_policy>* holder) = 0;
};

}  // namespace sigslot
