#pragma once

#include "engine/extension/signals/connection_base.h"

namespace sigslot {

// Calls a member function (virtual or not) of a Dest object, Dest deriving from the holder.
template <class Dest, class mt_policy, class... Args>
class _connection_n : public _connection_base_n<mt_policy, Args...> {
public:
    using method_type = void (Dest::*)(Args...);

    _connection_n(Dest* object, method_type method) : m_object(object), m_method(method) {}

    has_slots<mt_policy>* getDest() const override { return m_object; }

    // Touches nothing of this connection after the call: the slot may destroy its signal, and
    // with it this connection.
    void emit(Args... args) override { (m_object->*m_method)(args...); }

private:
    Dest* m_object;
    method_type m_method;
};

template <class Dest, class A1, class A2, class A3, class mt_policy = multi_threaded_local>
using _connection3 = _connection_n<Dest, mt_policy, A1, A2, A3>;

template <class Dest, class A1, class A2, class A3, class A4, class mt_policy = multi_threaded_local>
using _connection4 = _connection_n<Dest, mt_policy, A1, A2, A3, A4>;

}  // namespace sigslot
