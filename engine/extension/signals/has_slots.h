#pragma once

#include "engine/extension/signals/signal_base.h"

#include <cstddef>
#include <mutex>
#include <set>

namespace sigslot {

// Base of every object whose member functions are connected to signals. It remembers the
// signals it is connected to, so that destroying it disconnects it from all of them. The holder
// may be destroyed by one of its own slots while the signal emits; it must be destroyed on the
// thread that emits the signals it is connected to. Holders are not copied: a copy would be
// connected before its own class is constructed.
template <class mt_policy = multi_threaded_local>
class has_slots : public mt_policy {
public:
    using sender_type = _signal_base<mt_policy>;

    has_slots() = default;
    has_slots(const has_slots&) = delete;
    has_slots& operator=(const has_slots&) = delete;
    ~has_slots() override { disconnectAll(); }

    void addSender(sender_type* sender);
    void removeSender(sender_type* sender);
    // Disconnects this holder from every signal.
    void disconnectAll();

    std::size_t senderCount() const;  // signals holding at least one connection to this holder

private:
    std::set<sender_type*> m_senders;  // each signal once
};

template <class mt_policy>
void has_slots<mt_policy>::addSender(sender_type* sender) {
    std::lock_guard<const mt_policy> guard(*this);
    m_senders.insert(sender);
}

template <class mt_policy>
void has_slots<mt_policy>::removeSender(sender_type* sender) {
    std::lock_guard<const mt_policy> guard(*this);
    m_senders.erase(sender);
}

template <class mt_policy>
void has_slots<mt_policy>::disconnectAll() {
    // Taken out first: a holder never asks for a signal's lock while holding its own, because
    // signals lock themselves first and their holders second.
    std::set<sender_type*> senders;
    {
        std::lock_guard<const mt_policy> guard(*this);
        senders.swap(m_senders);
    }
    for (sender_type* sender : senders) sender->disconnectSlot(this);
}

template <class mt_policy>
std::size_t has_slots<mt_policy>::senderCount() const {
    std::lock_guard<const mt_policy> guard(*this);
    return m_senders.size();
}

}  // namespace sigslot
