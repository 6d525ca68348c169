/*
 * Tests the sigslot signals under the multi_threaded_local policy: call order and arguments,
 * disconnecting, the cleanup that runs on both sides when a holder or a signal is destroyed first,
 * changes a slot makes to the signal during an emission, and concurrent emitting and connecting.
 * The fixture owns a heap-allocated signal and the Listeners connected to it. Each Listener
 * appends its name to the shared log and then runs its one-shot nextCall, which the reentry cases
 * use to disconnect, destroy, connect or emit from inside a slot; the tests then compare each
 * emission's log.
 */
#include "engine/extension/signals/sigslot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Holder = sigslot::has_slots<sigslot::multi_threaded_local>;
using Signal = sigslot::signal3<int, int, const char*, sigslot::multi_threaded_local>;
using Log = std::vector<std::string>;

// Records each call in a shared log, then runs the action set for its next call, if any.
class Listener : public Holder {
public:
    // Keeps the log by reference, so the listener must not outlive the log it writes to.
    Listener(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void onEvent(int, int, const char*) {
        // Logged before the action runs, so the log shows the slot ran even if the action then
        // destroys this listener.
        m_log.push_back(m_name);
        // Taken out first: the action may destroy this listener.
        if (std::function<void()> action = std::exchange(nextCall, nullptr)) action();
    }

    // Used once: it is cleared before it runs, but the action may install a new one, as the nested
    // cases do.
    std::function<void()> nextCall;

private:
    Log& m_log;
    std::string m_name;
};

class SignalTest : public ::testing::Test {
public:
    // Connects in call order, and the fixture keeps ownership; the returned pointer stays valid
    // until destroy or listeners.clear().
    Listener* add(const std::string& name) {
        listeners.push_back(std::make_unique<Listener>(log, name));
        signal->connect(listeners.back().get(), &Listener::onEvent);
        return listeners.back().get();
    }
    void emit() { signal->emit(1, 2, "event"); }
    Log takeLog() { return std::exchange(log, {}); }
    // Resets the owning pointer but leaves its empty slot in the vector, so other listeners keep
    // their indices (listeners[1] is used later). A pointer the fixture does not own is ignored.
    void destroy(Listener* listener) {
        for (auto& owned : listeners) {
            if (owned.get() == listener) owned.reset();
        }
    }

    Log log;
    // Held by pointer so that a test or a slot can end the signal with reset(); later code checks
    // it for null before emitting.
    std::unique_ptr<Signal> signal = std::make_unique<Signal>();
    std::vector<std::unique_ptr<Listener>> listeners;
};

// Connections are deleted through base pointers, so their destructors must be virtual.
TEST(Signal, ConnectionsAreDeletedThroughTheirBase) {
    static_assert(std::has_virtual_destructor<sigslot::_connection_base3<int, int, const char*>>::value);
    static_assert(std::has_virtual_destructor<sigslot::_connection_base4<int, int, int, int>>::value);
}

TEST_F(SignalTest, EmittingWithoutConnectionsDoesNothing) {
    emit();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(signal->connectionCount(), 0u);
}

// Each recorder receives 1 + 10 + 100 = 111 and "hit", first before second, in order of
// connection.
TEST_F(SignalTest, SlotsRunInConnectionOrderWithTheArguments) {
    struct Recorder : Holder {
        std::vector<std::pair<int, std::string>> calls;
        void onFour(int bone, const char* name, int key, int frame) {
            calls.emplace_back(bone + key + frame, name);
        }
    } first, second;
    sigslot::signal4<int, const char*, int, int> frameEvent;
    frameEvent.connect(&first, &Recorder::onFour);
    frameEvent.connect(&second, &Recorder::onFour);
    frameEvent.emit(1, "hit", 10, 100);
    EXPECT_EQ(first.calls, (std::vector<std::pair<int, std::string>>{{111, "hit"}}));
    EXPECT_EQ(second.calls, first.calls);

    add("a");
    add("b");
    add("c");
    emit();
    EXPECT_EQ(log, (Log{"a", "b", "c"}));
}

// The holder counts the signal once even when it is connected twice, yet both connections run, and
// destroying the holder removes both.
TEST_F(SignalTest, AHolderConnectedTwiceRunsTwiceAndLosesBothConnections) {
    Listener* twice = add("twice");
    signal->connect(twice, &Listener::onEvent);
    EXPECT_EQ(twice->senderCount(), 1u);
    emit();
    EXPECT_EQ(takeLog(), (Log{"twice", "twice"}));

    listeners.clear();
    EXPECT_EQ(signal->connectionCount(), 0u);
    emit();
    EXPECT_TRUE(log.empty());
}

// A holder on two signals counts both as senders, and destroying it removes its connection from
// each.
TEST_F(SignalTest, ADestroyedHolderLeavesEverySignalItWasConnectedTo) {
    Signal other;
    Listener* gone = add("gone");
    add("stays");
    other.connect(gone, &Listener::onEvent);
    EXPECT_EQ(gone->senderCount(), 2u);

    listeners.erase(listeners.begin());
    EXPECT_EQ(signal->connectionCount(), 1u);
    EXPECT_EQ(other.connectionCount(), 0u);
    emit();
    other.emit(0, 0, "");
    EXPECT_EQ(log, (Log{"stays"}));
}

// Destroying the signal first removes it from the holder's senders, leaving only other.
TEST_F(SignalTest, ADestroyedSignalLeavesItsHolders) {
    Listener* listener = add("a");
    Signal other;
    other.connect(listener, &Listener::onEvent);
    signal.reset();
    EXPECT_EQ(listener->senderCount(), 1u);
    listeners.clear();  // must not reach the destroyed signal
    EXPECT_EQ(other.connectionCount(), 0u);
}

// disconnect(a) removes both of a's connections; disconnectAll also clears every holder's record
// of the signal.
TEST_F(SignalTest, DisconnectDropsEveryConnectionOfOneHolder) {
    Listener* a = add("a");
    add("b");
    signal->connect(a, &Listener::onEvent);
    signal->disconnect(a);
    EXPECT_EQ(a->senderCount(), 0u);
    emit();
    EXPECT_EQ(log, (Log{"b"}));

    signal->disconnectAll();
    EXPECT_EQ(listeners[1]->senderCount(), 0u);
    emit();
    EXPECT_EQ(log, (Log{"b"}));
}

// A pointer to the virtual Base::onEvent dispatches virtually, so both connections call Derived's
// override.
TEST_F(SignalTest, VirtualAndInheritedMembersDispatchAsCalls) {
    struct Base : Holder {
        virtual ~Base() = default;
        virtual void onEvent(int, int, const char*) { calls.push_back("base"); }
        std::vector<std::string> calls;
    };
    struct Derived : Base {
        void onEvent(int, int, const char*) override { calls.push_back("derived"); }
    } derived;
    signal->connect(static_cast<Base*>(&derived), &Base::onEvent);
    signal->connect(&derived, &Base::onEvent);  // a base-class member on a derived holder
    emit();
    EXPECT_EQ(derived.calls, (std::vector<std::string>{"derived", "derived"}));
}

TEST(Signal, SignalsAndHoldersAreNotCopied) {
    static_assert(!std::is_copy_constructible<Holder>::value);
    static_assert(!std::is_copy_constructible<Signal>::value);
}

// What a slot may do to the signal that is calling it.
struct ReentryCase {
    // Used as the suffix of the test name by the name generator at the end of the instantiation.
    const char* name;
    // Given the test and the three listeners a, b, c (connected in that order), sets up what
    // happens when a slot runs.
    std::function<void(SignalTest&, Listener*, Listener*, Listener*)> arrange;
    // The log of the first emission.
    Log firstEmission;
    // The log of the second emission, which is skipped and expected empty once the signal is gone.
    Log secondEmission;
};

class SignalReentryTest : public SignalTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(SignalReentryTest, EverySlotStillConnectedRunsOnce) {
    Listener* a = add("a");
    Listener* b = add("b");
    Listener* c = add("c");
    GetParam().arrange(*this, a, b, c);
    emit();
    EXPECT_EQ(takeLog(), GetParam().firstEmission);
    // A case may have destroyed the signal during the first emission.
    if (signal) emit();
    EXPECT_EQ(takeLog(), GetParam().secondEmission);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, SignalReentryTest,
    ::testing::Values(
        ReentryCase{"DisconnectsItself",
                    [](SignalTest& fixture, Listener*, Listener* b, Listener*) {
                        // Removing the running slot still lets c run in this emission.
                        b->nextCall = [&fixture, b] { fixture.signal->disconnect(b); };
                    },
                    {"a", "b", "c"},
                    {"a", "c"}},
        ReentryCase{"DisconnectsALaterSlot",
                    [](SignalTest& fixture, Listener* a, Listener* b, Listener*) {
                        // A slot disconnected before its turn is skipped in the same emission.
                        a->nextCall = [&fixture, b] { fixture.signal->disconnect(b); };
                    },
                    {"a", "c"},
                    {"a", "c"}},
        ReentryCase{"DisconnectsAnEarlierSlot",
                    [](SignalTest& fixture, Listener* a, Listener* b, Listener*) {
                        b->nextCall = [&fixture, a] { fixture.signal->disconnect(a); };
                    },
                    {"a", "b", "c"},
                    {"b", "c"}},
        ReentryCase{"DestroysItsHolder",
                    [](SignalTest& fixture, Listener*, Listener* b, Listener*) {
                        // The action runs from onEvent's local copy, so destroying b does not
                        // destroy the running lambda.
                        b->nextCall = [&fixture, b] { fixture.destroy(b); };
                    },
                    {"a", "b", "c"},
                    {"a", "c"}},
        ReentryCase{"DestroysALaterHolder",
                    [](SignalTest& fixture, Listener* a, Listener*, Listener* c) {
                        a->nextCall = [&fixture, c] { fixture.destroy(c); };
                    },
                    {"a", "b"},
                    {"a", "b"}},
        ReentryCase{"DisconnectsEverything",
                    [](SignalTest& fixture, Listener* a, Listener*, Listener*) {
                        // b and c lose their connections before their turn, so neither runs.
                        a->nextCall = [&fixture] { fixture.signal->disconnectAll(); };
                    },
                    {"a"},
                    {}},
        ReentryCase{"ConnectsANewHolder",
                    [](SignalTest& fixture, Listener* a, Listener*, Listener*) {
                        // A slot connected during an emission waits for the next one.
                        a->nextCall = [&fixture] { fixture.add("d"); };
                    },
                    {"a", "b", "c"},
                    {"a", "b", "c", "d"}},
        ReentryCase{"EmitsAgain",
                    [](SignalTest& fixture, Listener*, Listener* b, Listener*) {
                        // Inside b's slot, the nested emission runs a, b and c (b's action was
                        // already taken out), and then the outer emission resumes with c: a, b, a,
                        // b, c, c.
                        b->nextCall = [&fixture] { fixture.emit(); };
                    },
                    {"a", "b", "a", "b", "c", "c"},
                    {"a", "b", "c"}},
        ReentryCase{"DestroysAHolderInsideANestedEmission",
                    [](SignalTest& fixture, Listener* a, Listener*, Listener* c) {
                        // a installs a fresh action on itself and then emits; in the nested
                        // emission a destroys c, so neither emission reaches c: a, a, b, b.
                        a->nextCall = [&fixture, a, c] {
                            a->nextCall = [&fixture, c] { fixture.destroy(c); };
                            fixture.emit();
                        };
                    },
                    {"a", "a", "b", "b"},
                    {"a", "b"}},
        ReentryCase{"DestroysTheSignal",
                    [](SignalTest& fixture, Listener*, Listener* b, Listener*) {
                        // With the signal gone, the running emission stops before c.
                        b->nextCall = [&fixture] { fixture.signal.reset(); };
                    },
                    {"a", "b"},
                    {}},
        ReentryCase{"DestroysTheSignalInsideANestedEmission",
                    [](SignalTest& fixture, Listener* a, Listener* b, Listener*) {
                        // The nested emission's b destroys the signal, which stops both the nested
                        // and the outer emission: a, a, b.
                        a->nextCall = [&fixture, b] {
                            b->nextCall = [&fixture] { fixture.signal.reset(); };
                            fixture.emit();
                        };
                    },
                    {"a", "a", "b"},
                    {}}),
    [](const ::testing::TestParamInfo<ReentryCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Destroying the signal from a slot clears the sender records of every holder, including b, which
// never ran.
TEST_F(SignalTest, HoldersOfADestroyedSignalForgetIt) {
    Listener* a = add("a");
    Listener* b = add("b");
    a->nextCall = [this] { signal.reset(); };
    emit();
    EXPECT_EQ(a->senderCount(), 0u);
    EXPECT_EQ(b->senderCount(), 0u);
}

// Two threads emit 2000 times each while the main thread connects and disconnects 50 counters. The
// steady counter must get exactly 4000 calls and only its connection may remain; relaxed
// increments are enough because the count is read only after both joins.
TEST(SignalThreads, ConcurrentEmissionsAndConnectionsStayConsistent) {
    struct Counter : Holder {
        void onEvent(int, int, const char*) { calls.fetch_add(1, std::memory_order_relaxed); }
        std::atomic<int> calls{0};
    };
    Signal signal;
    Counter steady;
    std::vector<std::unique_ptr<Counter>> transient(50);
    for (auto& counter : transient) counter = std::make_unique<Counter>();
    signal.connect(&steady, &Counter::onEvent);

    constexpr int kEmissions = 2000;
    auto emitter = [&signal] {
        for (int i = 0; i < kEmissions; ++i) signal.emit(i, 0, "");
    };
    std::thread first(emitter);
    std::thread second(emitter);
    for (auto& counter : transient) {
        signal.connect(counter.get(), &Counter::onEvent);
        // Whether a transient counter is called depends on timing, so only the steady counter's
        // calls are checked.
        signal.disconnect(counter.get());
    }
    first.join();
    second.join();

    EXPECT_EQ(steady.calls.load(), 2 * kEmissions);
    EXPECT_EQ(signal.connectionCount(), 1u);
}

}  // namespace
