#pragma once

#include "engine/extension/signals/has_slots.h"

namespace sigslot {

// One slot of a signal with the argument types Args: a holder and what to call on it.
template <class mt_policy, class... Args>
class _connection_base_n {
public:
    _connection_base_n() = default;
    _connection_base_n(const _connection_base_n&) = delete;
    _connection_base_n& operator=(const _connection_base_n&) = delete;
    virtual ~_connection_base_n() = default;

    virtual has_slots<mt_policy>* getDest() const = 0;
    virtual void emit(Args... args) = 0;
};

template <class A1, class A2, class A3, class mt_policy = multi_threaded_local>
using _connection_base3 = _connection_base_n<mt_policy, A1, A2, A3>;

template <class A1, class A2, class A3, class A4, class mt_policy = multi_threaded_local>
using _connection_base4 = _connection_base_n<mt_policy, A1, A2, A3, A4>;

}  // namespace sigslot
