/*
 * Checks how CCNotificationCenter stores observers. They are keyed by target and by the text of
 * the name; a repeat of the same pair is ignored, neither target nor object is retained, a null
 * name counts as empty, and a purge starts over. The fixture pushes an autorelease pool in SetUp
 * and purges both the centre and the pool manager in TearDown, so each test sees a fresh shared
 * centre. The listener objects live inside the fixture, not on the heap. A last test checks that
 * CCNotificationObserver returns what its constructor was given.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCNotificationCenter.h"
#include "engine/core/CCNotificationObserver.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine2d;

namespace {

// A CCObject with two distinct member functions, so a first registration can be told apart from a
// second.
struct NotificationTarget : CCObject {
    void first(CCObject*) {}
    void second(CCObject*) {}
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override {
        CCNotificationCenter::purgeNotificationCenter();
        CCPoolManager::purgePoolManager();
    }

    // Fetched when the fixture object is built, which happens before SetUp. A test that purges the
    // centre has to fetch it again.
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    NotificationTarget listener;
    NotificationTarget other;
};

}  // namespace

TEST_F(NotificationCenterTest, SecondRegistrationOfATargetAndNameIsIgnored) {
    center->addObserver(&listener, menuSelector(&NotificationTarget::first), "event_come_to_foreground", nullptr);
    // Same target and name but another selector: the centre keeps a single entry, so one
    // removeObserver leaves none.
    center->addObserver(&listener, menuSelector(&NotificationTarget::second), "event_come_to_foreground", nullptr);
    EXPECT_TRUE(center->observerExisted(&listener, "event_come_to_foreground"));
    center->removeObserver(&listener, "event_come_to_foreground");
    EXPECT_FALSE(center->observerExisted(&listener, "event_come_to_foreground"));
}

TEST_F(NotificationCenterTest, ObserversAreKeyedByTargetAndNameText) {
    char name[] = "alpha";
    center->addObserver(&listener, menuSelector(&NotificationTarget::first), name, nullptr);
    center->addObserver(&other, menuSelector(&NotificationTarget::first), "alpha", nullptr);
    center->addObserver(&listener, menuSelector(&NotificationTarget::first), "beta", nullptr);
    // Overwriting the caller's buffer after registration must not rename the stored entry.
    std::strcpy(name, "gamma");

    EXPECT_TRUE(center->observerExisted(&listener, "alpha")) << "the name was copied";
    EXPECT_FALSE(center->observerExisted(&listener, "gamma"));

    // Removal matches on both keys, so other's "alpha" and listener's "beta" stay.
    center->removeObserver(&listener, "alpha");
    EXPECT_FALSE(center->observerExisted(&listener, "alpha"));
    EXPECT_TRUE(center->observerExisted(&other, "alpha"));
    EXPECT_TRUE(center->observerExisted(&listener, "beta"));
}

TEST_F(NotificationCenterTest, TargetsAreNotRetained) {
    center->addObserver(&listener, menuSelector(&NotificationTarget::first), "a", &other);
    // Only the fixture's own reference remains, which shows that neither the target nor the object
    // passed to addObserver was retained.
    EXPECT_EQ(listener.retainCount(), 1u);
    EXPECT_EQ(other.retainCount(), 1u);
}

TEST_F(NotificationCenterTest, NullNameCountsAsTheEmptyName) {
    center->addObserver(&listener, menuSelector(&NotificationTarget::first), nullptr, nullptr);
    EXPECT_TRUE(center->observerExisted(&listener, ""));
    center->removeObserver(&listener, nullptr);
    EXPECT_FALSE(center->observerExisted(&listener, nullptr));
}

TEST_F(NotificationCenterTest, PurgeStartsAFreshCentre) {
    center->addObserver(&listener, menuSelector(&NotificationTarget::first), "a", nullptr);
    CCNotificationCenter::purgeNotificationCenter();
    center = CCNotificationCenter::sharedNotificationCenter();
    EXPECT_FALSE(center->observerExisted(&listener, "a"));
}

// Reads back what the constructor stored. The handler starts at 0 until setHandler changes it.
TEST(NotificationObserver, KeepsWhatItWasGiven) {
    NotificationTarget target;
    NotificationTarget object;
    CCNotificationObserver observer(&target, menuSelector(&NotificationTarget::second), "name", &object);
    EXPECT_EQ(observer.getTarget(), &target);
    EXPECT_EQ(observer.getSelector(), menuSelector(&NotificationTarget::second));
    EXPECT_STREQ(observer.getName(), "name");
    EXPECT_EQ(observer.getObject(), &object);
    EXPECT_EQ(observer.getHandler(), 0);
    observer.setHandler(7);
    EXPECT_EQ(observer.getHandler(), 7);
}
