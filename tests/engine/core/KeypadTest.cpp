/*
 * Tests CCKeypadDispatcher, where each addDelegate registers a CCKeypadHandler holding one
 * reference to its delegate. The receiver's retain count, minus the reference from new, therefore
 * counts its registrations. Keys reach delegates in the order they were added. A delegate removed
 * during a key is skipped, and one added during a key waits for the next. SetUp pushes a pool for
 * autoreleased handlers; TearDown releases the dispatcher and receiver and purges the pool
 * manager.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCKeypadDelegate.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCKeypadHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine2d;

namespace {

// Keeps the base key handlers; it is used only to count references.
class KeyReceiver : public CCObject, public CCKeypadDelegate {};

// Counts its keys; on a back key runs what the test gives it (registering or removing others).
class CountingReceiver : public CCObject, public CCKeypadDelegate {
public:
    void keyBackClicked() override {
        ++backs;
        if (onBack) onBack();
    }
    void keyMenuClicked() override { ++menus; }

    int backs = 0;
    int menus = 0;
    std::function<void()> onBack;
};

// Each registration holds one reference to its delegate, so the count tells how many there are.
class KeypadTest : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override {
        dispatcher->release();
        receiver->release();
        CCPoolManager::purgePoolManager();
    }

    // Popping the pool first leaves only the dispatcher's handlers holding the receiver, and the 1
    // subtracted is the fixture's own reference from new.
    unsigned int registrations() {
        CCPoolManager::sharedPoolManager()->pop();  // handlers otherwise live on in the pool
        return receiver->retainCount() - 1;
    }

    // Each is created with one reference, which TearDown releases.
    CCKeypadDispatcher* dispatcher = new CCKeypadDispatcher();
    KeyReceiver* receiver = new KeyReceiver();
};

}  // namespace

TEST_F(KeypadTest, SameDelegateTwiceGivesTwoHandlersAndOneRemovalLeavesOne) {
    dispatcher->addDelegate(receiver);
    dispatcher->addDelegate(receiver);
    EXPECT_EQ(registrations(), 2u);
    dispatcher->removeDelegate(receiver);
    EXPECT_EQ(registrations(), 1u);
    dispatcher->removeDelegate(receiver);
    EXPECT_EQ(registrations(), 0u);
}

TEST_F(KeypadTest, NullAndUnknownDelegatesChangeNothing) {
    // A stack object that is never registered, so removing it must leave the count alone.
    KeyReceiver stranger;
    dispatcher->addDelegate(receiver);
    dispatcher->addDelegate(nullptr);
    dispatcher->removeDelegate(nullptr);
    dispatcher->removeDelegate(&stranger);
    EXPECT_EQ(registrations(), 1u);
}

TEST_F(KeypadTest, DispatcherReleasesItsHandlersWhenItGoes) {
    dispatcher->addDelegate(receiver);
    EXPECT_EQ(registrations(), 1u);
    // Releasing the dispatcher frees its handlers and their hold on receiver. The fresh dispatcher
    // gives TearDown something to release.
    dispatcher->release();
    dispatcher = new CCKeypadDispatcher();
    EXPECT_EQ(registrations(), 0u);
}

TEST_F(KeypadTest, HandlerRefusesANullDelegate) {
    EXPECT_EQ(CCKeypadHandler::handlerWithDelegate(nullptr), nullptr);
    CCKeypadHandler* handler = CCKeypadHandler::handlerWithDelegate(receiver);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getDelegate(), receiver);
}

TEST_F(KeypadTest, KeyReachesEveryDelegateInOrder) {
    // An empty dispatcher reports false; once delegates are registered it reports true.
    EXPECT_FALSE(dispatcher->dispatchKeypadMSG(kTypeBackClicked));
    std::vector<int> order;
    CountingReceiver first;
    CountingReceiver second;
    first.onBack = [&] { order.push_back(1); };
    second.onBack = [&] { order.push_back(2); };
    dispatcher->addDelegate(&first);
    dispatcher->addDelegate(&second);
    EXPECT_TRUE(dispatcher->dispatchKeypadMSG(kTypeBackClicked));
    EXPECT_TRUE(dispatcher->dispatchKeypadMSG(kTypeMenuClicked));
    // Only back clicks run onBack, so the order lists each delegate once: first, then second.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(second.backs, 1);
    EXPECT_EQ(second.menus, 1);
    dispatcher->removeDelegate(&first);
    dispatcher->removeDelegate(&second);
    // The delegates live on the stack, so they are removed and the pool popped before they go out
    // of scope.
    CCPoolManager::sharedPoolManager()->pop();
}

// A delegate removed by an earlier one is not told; one added during the key waits for the next.
TEST_F(KeypadTest, DelegatesChangedDuringTheKeyAreTakenAtTheirWord) {
    CountingReceiver closer;
    CountingReceiver closed;
    CountingReceiver late;
    closer.onBack = [&] {
        dispatcher->removeDelegate(&closed);
        dispatcher->removeDelegate(&closer);
        dispatcher->addDelegate(&late);
    };
    dispatcher->addDelegate(&closer);
    dispatcher->addDelegate(&closed);
    // closer removes closed and itself and adds late while the key is being delivered.
    dispatcher->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(closer.backs, 1);
    EXPECT_EQ(closed.backs, 0);
    EXPECT_EQ(late.backs, 0);
    // The second key reaches only late, the one delegate still registered.
    dispatcher->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(late.backs, 1);
    dispatcher->removeDelegate(&late);
    CCPoolManager::sharedPoolManager()->pop();
}
