#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCKeypadDelegate.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCKeypadHandler.h"

#include <gtest/gtest.h>

using namespace engine2d;

namespace {

class KeyReceiver : public CCObject, public CCKeypadDelegate {};

// Each registration holds one reference to its delegate, so the count tells how many there are.
class KeypadTest : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override {
        dispatcher->release();
        receiver->release();
        CCPoolManager::purgePoolManager();
    }

    unsigned int registrations() {
        CCPoolManager::sharedPoolManager()->pop();  // handlers otherwise live on in the pool
        return receiver->retainCount() - 1;
    }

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
