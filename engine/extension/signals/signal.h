#pragma once

#include "engine/extension/signals/connection.h"
#include "engine/extension/signals/signal_base_n.h"

#include <cassert>
#include <type_traits>

namespace sigslot {

namespace detail {
template <class T>
struct nondeduced {
    using type = T;
};
}  // namespace detail

// A signal with the argument types Args; see _signal_base_n for what slots may do while it emits.
template <class mt_policy, class... Args>
class signal_n : public _signal_base_n<mt_policy, Args...> {
public:
    // Appends a slot; connecting the same member twice makes it run twice per emission. The
    // member may be one of a base class of Dest.
    template <class Dest>
    void connect(Dest* object, typename detail::nondeduced<void (Dest::*)(Args...)>::type method) {
        static_assert(std::is_base_of<has_slots<mt_policy>, Dest>::value,
                      "signal_n::connect: the object must derive from has_slots");
        assert(object && "signal_n::connect: the object must not be null");
        this->connectSlot(std::make_unique<_connection_n<Dest, mt_policy, Args...>>(object, method));
    }

    void emit(Args... args) { this->emitToSlots(args...); }
};

template <class A1, class A2, class A3, class mt_policy = multi_threaded_local>
using signal3 = signal_n<mt_policy, A1, A2, A3>;

template <class A1, class A2, class A3, class A4, class mt_policy = multi_threaded_local>
using signal4 = signal_n<mt_policy, A1, A2, A3, A4>;

}  // namespace sigslot
