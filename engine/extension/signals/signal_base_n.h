#pragma once

#include "engine/extension/signals/connection_base.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace sigslot {

// A signal's list of connections, in connection order, and its emission.
//
// Slots run without the signal's lock held, so a slot may emit the same signal again, connect
// or disconnect any holder, destroy any holder, or destroy the signal itself. An emission runs
// the slots that were connected when it began and are still connected when their turn comes,
// each once per connection; slots connected during an emission run from the next one on.
// Connections dropped during an emission are freed when the last running emission ends.
//
// Each signal and each holder has its own lock; a signal takes its own, then a holder's. Signals
// may be connected, disconnected and emitted from several threads (a slot disconnected on one
// thread may still finish a call another thread's emission had already begun), but a connected
// signal and its holders are destroyed on the thread that emits the signal: the two sides hold
// plain pointers to each other.
template <class mt_policy, class... Args>
class _signal_base_n : public _signal_base<mt_policy> {
public:
    using holder_type = has_slots<mt_policy>;
    using connection_type = _connection_base_n<mt_policy, Args...>;

    _signal_base_n() = default;
    ~_signal_base_n() override;

    // Drops every connection to the holder, and the holder forgets this signal.
    void disconnect(holder_type* holder);
    void disconnectAll();
    std::size_t connectionCount() const;

    void disconnectSlot(holder_type* holder) override;

protected:
    void connectSlot(std::unique_ptr<connection_type> connection);
    void emitToSlots(Args... args);

private:
    struct Slot {
        std::unique_ptr<connection_type> connection;
        bool connected;  // false once dropped while an emission runs
    };
    using SlotList = std::list<Slot>;  // nodes stay put, so running emissions keep their place
    class Emission;

    // With the lock held: drops the connected slots that match, at once or, while an emission
    // runs, when the last one ends.
    template <class Predicate>
    void dropSlots(Predicate matches);

    SlotList m_connectedSlots;
    std::vector<Emission*> m_emissions;  // running, on any thread
    bool m_hasDroppedSlots = false;
};

// One running emission: its place in the list and whether a slot destroyed the signal.
template <class mt_policy, class... Args>
class _signal_base_n<mt_policy, Args...>::Emission {
public:
    explicit Emission(_signal_base_n& signal) : m_signal(signal) {
        std::lock_guard<const mt_policy> guard(signal);
        if (signal.m_connectedSlots.empty()) return;
        m_next = signal.m_connectedSlots.begin();
        m_last = std::prev(signal.m_connectedSlots.end());
        signal.m_emissions.push_back(this);
        m_registered = true;
        m_running = true;
    }
    Emission(const Emission&) = delete;
    Emission& operator=(const Emission&) = delete;

    ~Emission() {
        if (!m_registered || m_signalDestroyed) return;
        std::lock_guard<const mt_policy> guard(m_signal);
        auto& emissions = m_signal.m_emissions;
        emissions.erase(std::find(emissions.begin(), emissions.end(), this));
        if (emissions.empty() && m_signal.m_hasDroppedSlots) {
            m_signal.m_connectedSlots.remove_if([](const Slot& slot) { return !slot.connected; });
            m_signal.m_hasDroppedSlots = false;
        }
    }

    // The next slot still connected, or null once every slot of the starting list had its turn.
    connection_type* next() {
        if (!m_running) return nullptr;
        std::lock_guard<const mt_policy> guard(m_signal);
        while (m_running) {
            const auto slot = m_next;
            if (slot == m_last) {
                m_running = false;
            } else {
                ++m_next;
            }
            if (slot->connected) return slot->connection.get();
        }
        return nullptr;
    }

    bool signalDestroyed() const { return m_signalDestroyed; }
    void markSignalDestroyed() { m_signalDestroyed = true; }

private:
    _signal_base_n& m_signal;
    typename SlotList::iterator m_next;
    typename SlotList::iterator m_last;  // the last slot connected when the emission began
    bool m_registered = false;
    bool m_running = false;
    bool m_signalDestroyed = false;
};

template <class mt_policy, class... Args>
_signal_base_n<mt_policy, Args...>::~_signal_base_n() {
    std::lock_guard<const mt_policy> guard(*this);
    for (Emission* emission : m_emissions) emission->markSignalDestroyed();
    for (const Slot& slot : m_connectedSlots) {
        if (slot.connected) slot.connection->getDest()->removeSender(this);
    }
    m_connectedSlots.clear();
}

template <class mt_policy, class... Args>
void _signal_base_n<mt_policy, Args...>::disconnect(holder_type* holder) {
    std::lock_guard<const mt_policy> guard(*this);
    dropSlots([holder](const Slot& slot) { return slot.connection->getDest() == holder; });
    holder->removeSender(this);
}

template <class mt_policy, class... Args>
void _signal_base_n<mt_policy, Args...>::disconnectAll() {
    std::lock_guard<const mt_policy> guard(*this);
    for (const Slot& slot : m_connectedSlots) {
        if (slot.connected) slot.connection->getDest()->removeSender(this);
    }
    dropSlots([](const Slot&) { return true; });
}

template <class mt_policy, class... Args>
std::size_t _signal_base_n<mt_policy, Args...>::connectionCount() const {
    std::lock_guard<const mt_policy> guard(*this);
    return static_cast<std::size_t>(std::count_if(m_connectedSlots.begin(), m_connectedSlots.end(),
                                                  [](const Slot& slot) { return slot.connected; }));
}

template <class mt_policy, class... Args>
void _signal_base_n<mt_policy, Args...>::disconnectSlot(holder_type* holder) {
    std::lock_guard<const mt_policy> guard(*this);
    dropSlots([holder](const Slot& slot) { return slot.connection->getDest() == holder; });
}

template <class mt_policy, class... Args>
void _signal_base_n<mt_policy, Args...>::connectSlot(std::unique_ptr<connection_type> connection) {
    std::lock_guard<const mt_policy> guard(*this);
    holder_type* holder = connection->getDest();
    m_connectedSlots.push_back({std::move(connection), true});
    holder->addSender(this);
}

template <class mt_policy, class... Args>
void _signal_base_n<mt_policy, Args...>::emitToSlots(Args... args) {
    Emission emission(*this);
    while (connection_type* connection = emission.next()) {
        connection->emit(args...);
        if (emission.signalDestroyed()) return;  // nothing of the signal may be touched now
    }
}

template <class mt_policy, class... Args>
template <class Predicate>
void _signal_base_n<mt_policy, Args...>::dropSlots(Predicate matches) {
    for (auto slot = m_connectedSlots.begin(); slot != m_connectedSlots.end();) {
        if (!slot->connected || !matches(*slot)) {
            ++slot;
        } else if (m_emissions.empty()) {
            slot = m_connectedSlots.erase(slot);
        } else {
            slot->connected = false;
            m_hasDroppedSlots = true;
            ++slot;
        }
    }
}

template <class A1, class A2, class A3, class mt_policy = multi_threaded_local>
using _signal_base3 = _signal_base_n<mt_policy, A1, A2, A3>;

template <class A1, class A2, class A3, class A4, class mt_policy = multi_threaded_local>
using _signal_base4 = _signal_base_n<mt_policy, A1, A2, A3, A4>;

}  // namespace sigslot
