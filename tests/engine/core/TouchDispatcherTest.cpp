/*
 * Tests how the touch dispatcher routes touch phases to two kinds of delegate. Targeted delegates
 * see one touch at a time, ordered by priority and then newest first; a touch they claim on began
 * is what their later phases receive, and a swallowing claim stops the touch going further.
 * Standard delegates get, in priority order, one set of the touches that nobody swallowed.
 * Registrations added or removed during a dispatch wait until the outermost phase ends. Recorder
 * logs every call in order, the fixture owns the recorders and touches, and per-event sets are
 * autoreleased into a pool pushed in SetUp.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCSet.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDelegate.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/CCTouchHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine2d;

namespace {

using Log = std::vector<std::string>;

// Logs every call as "<name> <call> <touch id>" (set calls log the ids they were given).
class Recorder : public CCObject, public CCTouchDelegate {
public:
    // The log is held by pointer and must outlive the recorder. The destructor's entry shows when
    // the dispatcher drops its last reference.
    Recorder(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    ~Recorder() override { log_->push_back(name_ + " destroyed"); }

    // This is touchBegan's answer: true claims the touch, so the delegate receives that touch's
    // later phases.
    bool claims = false;
    std::function<void(CCTouch*)> onBegan;  // runs inside touchBegan, before answering
    std::function<void(CCSet*)> onTouchesBegan;

    bool touchBegan(CCTouch* touch, CCEvent*) override {
        record("began", touch);
        if (onBegan) onBegan(touch);
        return claims;
    }
    void touchMoved(CCTouch* touch, CCEvent*) override { record("moved", touch); }
    void touchEnded(CCTouch* touch, CCEvent*) override { record("ended", touch); }
    void touchCancelled(CCTouch* touch, CCEvent*) override { record("cancelled", touch); }

    // The hook runs after logging, so anything it does to the dispatcher happens in the middle of
    // a standard dispatch.
    void touchesBegan(CCSet* touches, CCEvent*) override {
        record("touchesBegan", touches);
        if (onTouchesBegan) onTouchesBegan(touches);
    }
    void touchesMoved(CCSet* touches, CCEvent*) override { record("touchesMoved", touches); }
    void touchesEnded(CCSet* touches, CCEvent*) override { record("touchesEnded", touches); }
    void touchesCancelled(CCSet* touches, CCEvent*) override { record("touchesCancelled", touches); }

private:
    void record(const char* call, CCTouch* touch) {
        log_->push_back(name_ + " " + call + " " + std::to_string(touch->getID()));
    }
    // Ids are logged in the set's own iteration order; expectations rebuild that order with
    // inSetOrder.
    void record(const char* call, CCSet* touches) {
        std::string line = name_ + " " + call;
        for (CCObject* object : *touches) line += " " + std::to_string(static_cast<CCTouch*>(object)->getID());
        log_->push_back(line);
    }

    Log* log_;
    std::string name_;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    // The pool is pushed before anything is created so that every autoreleased set lands in it.
    void SetUp() override {
        CCPoolManager::sharedPoolManager()->push();
        dispatcher = new CCTouchDispatcher();
        dispatcher->init();
    }

    // The dispatcher is released first so that its handlers let go of the recorders before the
    // fixture drops its own references.
    void TearDown() override {
        dispatcher->release();
        for (Recorder* recorder : recorders) recorder->release();
        for (CCTouch* touch : allTouches) touch->release();
        CCPoolManager::purgePoolManager();
    }

    // Owned by the fixture until the end of the test.
    Recorder* recorder(const std::string& name) {
        recorders.push_back(new Recorder(&log, name));
        return recorders.back();
    }

    // Location is (10 × id, 5), so touch 2 sits at (20, 5). The fixture keeps one reference until
    // TearDown.
    CCTouch* touch(int id) {
        auto* touch = new CCTouch();
        touch->setTouchInfo(id, 10.0f * id, 5.0f);
        allTouches.push_back(touch);
        return touch;
    }

    // A fresh set of the given touches, as the GL view builds one per event.
    CCSet* set(const std::vector<CCTouch*>& touches) {
        auto* result = new CCSet();
        for (CCTouch* touch : touches) result->addObject(touch);
        result->autorelease();
        return result;
    }

    // The ids of touches created here in address order, to match the set's iteration order.
    std::vector<CCTouch*> inSetOrder(std::vector<CCTouch*> touches) {
        std::sort(touches.begin(), touches.end());
        return touches;
    }

    // Frees the sets and handlers that only the pool still holds.
    static void drainPool() { CCPoolManager::sharedPoolManager()->pop(); }

    // Swapping hands over the entries and empties the log, so each check sees only what happened
    // since the last call.
    Log takeLog() {
        Log taken;
        taken.swap(log);
        return taken;
    }

    CCTouchDispatcher* dispatcher = nullptr;
    std::vector<Recorder*> recorders;
    std::vector<CCTouch*> allTouches;
    Log log;
};

}  // namespace

// The first info sets start, previous and current to (10, 20). The second moves current to (15,
// 25), and previous becomes the old current (10, 20).
TEST(Touch, FirstInfoFixesTheStartPointAndLaterInfoShiftsThePrevious) {
    CCTouch touch;
    EXPECT_EQ(touch.getID(), 0);
    touch.setTouchInfo(3, 10.0f, 20.0f);
    touch.setTouchInfo(3, 15.0f, 25.0f);
    EXPECT_EQ(touch.getID(), 3);
    EXPECT_TRUE(touch.getStartLocationInView().equals(CCPoint(10.0f, 20.0f)));
    EXPECT_TRUE(touch.getPreviousLocationInView().equals(CCPoint(10.0f, 20.0f)));
    EXPECT_TRUE(touch.getLocationInView().equals(CCPoint(15.0f, 25.0f)));
}

// The count of 2 is the test's reference plus the handler's. Dropping the test's reference
// destroys nothing; dropping the handler destroys the delegate.
TEST(TouchHandler, KeepsTheDelegateAliveUntilItGoes) {
    Log log;
    auto* delegate = new Recorder(&log, "d");
    auto* handler = new CCTargetedTouchHandler();
    ASSERT_TRUE(handler->initWithDelegate(delegate, 5, true));
    EXPECT_EQ(delegate->retainCount(), 2u);
    EXPECT_EQ(handler->getDelegate(), delegate);
    EXPECT_EQ(handler->getPriority(), 5);
    EXPECT_TRUE(handler->isSwallowsTouches());
    EXPECT_EQ(handler->getClaimedTouches()->count(), 0);
    delegate->release();
    EXPECT_TRUE(log.empty());
    handler->release();
    EXPECT_EQ(log, Log{"d destroyed"});
}

// This test has no fixture, so it pushes a pool itself around the factory calls and purges it
// afterwards.
TEST(TouchHandler, RefusesANullDelegate) {
    CCPoolManager::sharedPoolManager()->push();
    EXPECT_EQ(CCStandardTouchHandler::handlerWithDelegate(nullptr, 0), nullptr);
    EXPECT_EQ(CCTargetedTouchHandler::handlerWithDelegate(nullptr, 0, false), nullptr);
    CCPoolManager::purgePoolManager();
}

// D1 at priority -128 goes first. At equal priority 0, D3, registered after D2, goes before it. A
// swallowing claim by D1 stops the touch; a claim by the non-swallowing D3 lets D2 still see it.
TEST_F(TouchDispatcherTest, TargetedOrderIsPriorityThenNewestFirst) {
    struct Case {
        const char* what;
        bool d1Claims, d2Claims, d3Claims;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"nobody claims", false, false, false, {"D1 began 0", "D3 began 0", "D2 began 0"}},
        {"swallowing D1 claims", true, false, false, {"D1 began 0"}},
        {"non-swallowing D3 claims", false, false, true, {"D1 began 0", "D3 began 0", "D2 began 0"}},
    };
    Recorder* d1 = recorder("D1");
    Recorder* d2 = recorder("D2");
    Recorder* d3 = recorder("D3");
    dispatcher->addTargetedDelegate(d1, -128, true);
    dispatcher->addTargetedDelegate(d2, 0, true);
    dispatcher->addTargetedDelegate(d3, 0, false);
    for (const Case& c : cases) {
        d1->claims = c.d1Claims;
        d2->claims = c.d2Claims;
        d3->claims = c.d3Claims;
        // Each case uses a fresh touch object, so no claim carries over from the case before.
        dispatcher->touchesBegan(set({touch(0)}), nullptr);
        EXPECT_EQ(takeLog(), c.expected) << c.what;
    }
}

// N declined on began, so moved and ended reach only C and S. Ended drops the claims, so the
// second moved reaches nobody.
TEST_F(TouchDispatcherTest, LaterPhasesReachOnlyTheDelegatesThatClaimed) {
    Recorder* claimer = recorder("C");
    Recorder* sharer = recorder("S");
    Recorder* decliner = recorder("N");
    claimer->claims = true;
    sharer->claims = true;
    dispatcher->addTargetedDelegate(claimer, 0, false);
    dispatcher->addTargetedDelegate(sharer, 1, false);
    dispatcher->addTargetedDelegate(decliner, 2, false);
    CCTouch* finger = touch(0);

    dispatcher->touchesBegan(set({finger}), nullptr);
    dispatcher->touchesMoved(set({finger}), nullptr);
    dispatcher->touchesEnded(set({finger}), nullptr);
    dispatcher->touchesMoved(set({finger}), nullptr);

    EXPECT_EQ(takeLog(), (Log{"C began 0", "S began 0", "N began 0", "C moved 0", "S moved 0", "C ended 0",
                              "S ended 0"}));
    drainPool();
    // After draining, the fixture holds the only reference, so no claimed set still holds the
    // ended touch.
    EXPECT_EQ(finger->retainCount(), 1u) << "ended touches leave the claimed sets";
}

// L was registered after the touch began, so it never sees it. Cancelled drops E's claim, so the
// second cancelled reaches nobody.
TEST_F(TouchDispatcherTest, CancelledReleasesTheClaimAndATouchBegunBeforeRegisteringIsNeverSeen) {
    Recorder* early = recorder("E");
    Recorder* late = recorder("L");
    early->claims = true;
    late->claims = true;
    dispatcher->addTargetedDelegate(early, 0, false);
    CCTouch* finger = touch(0);
    dispatcher->touchesBegan(set({finger}), nullptr);
    dispatcher->addTargetedDelegate(late, 0, false);
    dispatcher->touchesMoved(set({finger}), nullptr);
    dispatcher->touchesCancelled(set({finger}), nullptr);
    dispatcher->touchesCancelled(set({finger}), nullptr);
    EXPECT_EQ(takeLog(), (Log{"E began 0", "E moved 0", "E cancelled 0"}));
}

// S2 is registered first, but S1 at priority -5 is still called before S2 at 5.
TEST_F(TouchDispatcherTest, StandardDelegatesGetTheTouchesNobodySwallowed) {
    Recorder* swallower = recorder("T");
    Recorder* first = recorder("S1");
    Recorder* second = recorder("S2");
    swallower->claims = true;
    dispatcher->addStandardDelegate(second, 5);
    dispatcher->addStandardDelegate(first, -5);
    CCTouch* claimedTouch = touch(1);
    CCTouch* freeTouch = touch(2);
    // Deciding the claim inside touchBegan lets the swallower take touch 1 and leave touch 2 for
    // the standard delegates.
    swallower->onBegan = [&](CCTouch* t) { swallower->claims = t == claimedTouch; };
    dispatcher->addTargetedDelegate(swallower, 0, true);

    CCSet* touches = set({claimedTouch, freeTouch});
    dispatcher->touchesBegan(touches, nullptr);

    Log expected;
    for (CCTouch* t : inSetOrder({claimedTouch, freeTouch})) expected.push_back("T began " + std::to_string(t->getID()));
    expected.push_back("S1 touchesBegan 2");
    expected.push_back("S2 touchesBegan 2");
    EXPECT_EQ(takeLog(), expected);
    EXPECT_EQ(touches->count(), 2) << "the view's set itself is left alone";

    // On ended, the claimed touch goes to its targeted claimer, and only the unswallowed one is
    // passed on to the standard delegates.
    dispatcher->touchesEnded(set({claimedTouch, freeTouch}), nullptr);
    EXPECT_EQ(takeLog(), (Log{"T ended 1", "S1 touchesEnded 2", "S2 touchesEnded 2"}));
}

// Claiming without swallowing leaves the touch in the set that standard delegates receive.
TEST_F(TouchDispatcherTest, ClaimedButNotSwallowedTouchesStillReachStandardDelegates) {
    Recorder* sharer = recorder("T");
    Recorder* standard = recorder("S");
    sharer->claims = true;
    dispatcher->addTargetedDelegate(sharer, 0, false);
    dispatcher->addStandardDelegate(standard, 0);
    dispatcher->touchesBegan(set({touch(1)}), nullptr);
    EXPECT_EQ(takeLog(), (Log{"T began 1", "S touchesBegan 1"}));
}

// With no targeted delegates, both touches arrive in one call, in set order.
TEST_F(TouchDispatcherTest, WithOnlyStandardDelegatesEveryTouchReachesThem) {
    Recorder* standard = recorder("S");
    dispatcher->addStandardDelegate(standard, 0);
    CCTouch* a = touch(1);
    CCTouch* b = touch(2);
    dispatcher->touchesMoved(set({a, b}), nullptr);
    const auto ordered = inSetOrder({a, b});
    EXPECT_EQ(takeLog(), (Log{"S touchesMoved " + std::to_string(ordered[0]->getID()) + " " +
                              std::to_string(ordered[1]->getID())}));
}

// The counts are read inside touchBegan, before the claim takes its own hold, so 2 means only the
// test's reference and the view's set.
TEST_F(TouchDispatcherTest, WithOnlyTargetedDelegatesTheViewsSetIsUsedWithoutACopy) {
    Recorder* swallower = recorder("T");
    swallower->claims = true;
    std::vector<unsigned int> holdersWhileBegan;
    swallower->onBegan = [&](CCTouch* t) { holdersWhileBegan.push_back(t->retainCount()); };
    dispatcher->addTargetedDelegate(swallower, 0, true);
    CCSet* touches = set({touch(1), touch(2)});

    dispatcher->touchesBegan(touches, nullptr);

    // Each touch is held by the test and the view's set only: no working copy of the set.
    EXPECT_EQ(holdersWhileBegan, (std::vector<unsigned int>{2u, 2u}));
    EXPECT_EQ(touches->count(), 2) << "swallowing takes nothing out of the view's set";
}

// An empty set produces no call, not even an empty touchesEnded for the standard delegate.
TEST_F(TouchDispatcherTest, EmptyEndedSetCallsNobody) {
    Recorder* targeted = recorder("T");
    Recorder* standard = recorder("S");
    targeted->claims = true;
    dispatcher->addTargetedDelegate(targeted, 0, false);
    dispatcher->addStandardDelegate(standard, 0);
    dispatcher->touchesEnded(set({}), nullptr);
    EXPECT_TRUE(takeLog().empty());
}

// While switched off, phases are dropped, not queued: the ended sent while off is never delivered
// afterwards.
TEST_F(TouchDispatcherTest, SwitchedOffDispatcherIgnoresEveryPhase) {
    Recorder* targeted = recorder("T");
    targeted->claims = true;
    dispatcher->addTargetedDelegate(targeted, 0, false);
    dispatcher->setDispatchEvents(false);
    EXPECT_FALSE(dispatcher->isDispatchEvents());
    CCTouch* finger = touch(0);
    dispatcher->touchesBegan(set({finger}), nullptr);
    dispatcher->touchesEnded(set({finger}), nullptr);
    EXPECT_TRUE(takeLog().empty());
    dispatcher->setDispatchEvents(true);
    dispatcher->touchesBegan(set({finger}), nullptr);
    EXPECT_EQ(takeLog(), Log{"T began 0"});
}

// The second targeted registration at -10 changes nothing, but the standard registration is
// separate, so B is called once from each list.
TEST_F(TouchDispatcherTest, SecondRegistrationInTheSameListIsIgnored) {
    Recorder* both = recorder("B");
    dispatcher->addTargetedDelegate(both, 0, false);
    dispatcher->addTargetedDelegate(both, -10, false);
    dispatcher->addStandardDelegate(both, 0);
    dispatcher->touchesBegan(set({touch(0)}), nullptr);
    EXPECT_EQ(takeLog(), (Log{"B began 0", "B touchesBegan 0"}));

    dispatcher->removeDelegate(both);
    dispatcher->touchesBegan(set({touch(1)}), nullptr);
    EXPECT_TRUE(takeLog().empty()) << "one removal takes the delegate out of both lists";
}

// Neither a null delegate nor one that was never registered changes R's registration.
TEST_F(TouchDispatcherTest, RemovingNullOrUnknownDelegatesChangesNothing) {
    Recorder* registered = recorder("R");
    dispatcher->addStandardDelegate(registered, 0);
    dispatcher->removeDelegate(nullptr);
    dispatcher->removeDelegate(recorder("X"));
    dispatcher->touchesBegan(set({touch(0)}), nullptr);
    EXPECT_EQ(takeLog(), Log{"R touchesBegan 0"});
}

// The handler's reference is the only one left, so the delegate dies with its registration.
TEST_F(TouchDispatcherTest, SelfRemovalTakesEffectWhenThePhaseEnds) {
    // The handler holds the only reference, so the delegate dies with its registration.
    auto* leaver = new Recorder(&log, "L");
    Recorder* other = recorder("O");
    // The removal is deferred: L still gets b's began after removing itself during a's, and is
    // destroyed only once the phase is over.
    leaver->onBegan = [&](CCTouch*) { dispatcher->removeDelegate(leaver); };
    dispatcher->addTargetedDelegate(leaver, 0, false);
    dispatcher->addTargetedDelegate(other, 1, false);
    // Dropping the test's reference and draining leaves the handler's reference as the last one.
    leaver->release();
    drainPool();
    CCTouch* a = touch(1);
    CCTouch* b = touch(2);

    dispatcher->touchesBegan(set({a, b}), nullptr);

    Log expected;
    for (CCTouch* t : inSetOrder({a, b})) {
        expected.push_back("L began " + std::to_string(t->getID()));
        expected.push_back("O began " + std::to_string(t->getID()));
    }
    expected.push_back("L destroyed");
    EXPECT_EQ(takeLog(), expected);

    dispatcher->touchesBegan(set({touch(3)}), nullptr);
    EXPECT_EQ(takeLog(), Log{"O began 3"});
}

// N and SN are added during H's began, so neither is called in that phase.
TEST_F(TouchDispatcherTest, DelegateAddedInsideACallbackJoinsFromTheNextPhase) {
    Recorder* host = recorder("H");
    Recorder* newcomer = recorder("N");
    Recorder* standardNewcomer = recorder("SN");
    newcomer->claims = true;
    host->onBegan = [&](CCTouch*) {
        dispatcher->addTargetedDelegate(newcomer, -1, false);
        dispatcher->addStandardDelegate(standardNewcomer, 0);
    };
    dispatcher->addTargetedDelegate(host, 0, false);
    CCTouch* finger = touch(0);

    dispatcher->touchesBegan(set({finger}), nullptr);
    EXPECT_EQ(takeLog(), Log{"H began 0"});

    // SN receives the moved because nobody swallowed the touch. N never saw the touch begin, so it
    // holds no claim and gets nothing.
    dispatcher->touchesMoved(set({finger}), nullptr);
    EXPECT_EQ(takeLog(), Log{"SN touchesMoved 0"}) << "the newcomer did not claim a touch it never saw begin";

    host->onBegan = nullptr;
    dispatcher->touchesBegan(set({touch(1)}), nullptr);
    // N at priority -1 now runs before H, and the standard newcomer follows the targeted
    // delegates.
    EXPECT_EQ(takeLog(), (Log{"N began 1", "H began 1", "SN touchesBegan 1"}));
}

// An add and a remove inside the same dispatch cancel out. After draining, only the fixture's
// reference to the visitor remains.
TEST_F(TouchDispatcherTest, AddingAndRemovingWithinOneDispatchLeavesNoTrace) {
    Recorder* host = recorder("H");
    Recorder* visitor = recorder("V");
    host->onBegan = [&](CCTouch*) {
        dispatcher->addTargetedDelegate(visitor, -1, true);
        dispatcher->removeDelegate(visitor);
    };
    dispatcher->addTargetedDelegate(host, 0, false);
    dispatcher->touchesBegan(set({touch(0)}), nullptr);
    host->onBegan = nullptr;
    takeLog();

    dispatcher->touchesBegan(set({touch(1)}), nullptr);
    EXPECT_EQ(takeLog(), Log{"H began 1"});
    drainPool();
    EXPECT_EQ(visitor->retainCount(), 1u);
}

TEST_F(TouchDispatcherTest, AddingAgainWhatWasRegisteredThenRemovedLeavesNoTrace) {
    // Already registered: the second registration waits, then the removal cancels it.
    Recorder* host = recorder("H");
    host->onBegan = [&](CCTouch*) {
        dispatcher->addTargetedDelegate(host, -5, true);
        dispatcher->removeDelegate(host);
    };
    host->claims = true;
    dispatcher->addTargetedDelegate(host, 0, false);
    Recorder* other = recorder("O");
    dispatcher->addTargetedDelegate(other, 0, false);
    dispatcher->touchesBegan(set({touch(0)}), nullptr);
    host->onBegan = nullptr;
    takeLog();

    dispatcher->touchesBegan(set({touch(1)}), nullptr);
    EXPECT_EQ(takeLog(), (Log{"O began 1", "H began 1"})) << "still at priority 0, behind the newer O";
}

// Removing and then re-adding during a dispatch keeps the first registration. The order O then H
// shows the -5 priority request was dropped.
TEST_F(TouchDispatcherTest, RemovingThenRegisteringAgainKeepsTheOldRegistration) {
    Recorder* host = recorder("H");
    Recorder* other = recorder("O");
    host->claims = true;
    host->onBegan = [&](CCTouch*) {
        dispatcher->removeDelegate(host);
        dispatcher->addTargetedDelegate(host, -5, true);
    };
    dispatcher->addTargetedDelegate(host, 0, false);
    dispatcher->addTargetedDelegate(other, 0, false);
    dispatcher->touchesBegan(set({touch(0)}), nullptr);
    host->onBegan = nullptr;
    takeLog();

    dispatcher->touchesBegan(set({touch(1)}), nullptr);
    EXPECT_EQ(takeLog(), (Log{"O began 1", "H began 1"})) << "priority 0 and not swallowing, as first registered";
}

// removeAll is deferred, so R and S still get this phase. At its end, the delegate added in the
// same callback is removed too.
TEST_F(TouchDispatcherTest, RemoveAllDuringADispatchWaitsAndAlsoTakesThatDispatchsAdditions) {
    Recorder* quitter = recorder("Q");
    Recorder* later = recorder("R");
    Recorder* added = recorder("A");
    Recorder* standard = recorder("S");
    quitter->onBegan = [&](CCTouch*) {
        dispatcher->removeAllDelegates();
        dispatcher->addTargetedDelegate(added, 0, false);
    };
    dispatcher->addTargetedDelegate(quitter, 0, false);
    dispatcher->addTargetedDelegate(later, 1, false);
    dispatcher->addStandardDelegate(standard, 0);

    dispatcher->touchesBegan(set({touch(0)}), nullptr);
    EXPECT_EQ(takeLog(), (Log{"Q began 0", "R began 0", "S touchesBegan 0"}));

    dispatcher->touchesBegan(set({touch(1)}), nullptr);
    EXPECT_TRUE(takeLog().empty());
    drainPool();
    // A count of 1 after draining means the dispatcher kept no reference to the delegate added
    // during the dispatch.
    EXPECT_EQ(added->retainCount(), 1u);
}

// Outside a dispatch, removeAll releases at once. Destruction order is not fixed, so the entries
// are sorted before comparing.
TEST_F(TouchDispatcherTest, RemoveAllOutsideADispatchReleasesEveryRegistration) {
    auto* targeted = new Recorder(&log, "T");
    auto* standard = new Recorder(&log, "S");
    dispatcher->addTargetedDelegate(targeted, 0, true);
    dispatcher->addStandardDelegate(standard, 0);
    targeted->release();
    standard->release();
    drainPool();
    EXPECT_TRUE(log.empty());

    dispatcher->removeAllDelegates();
    Log destroyed = takeLog();
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(destroyed, (Log{"S destroyed", "T destroyed"}));
}

// Both removals wait for the phase to end. S2 is still called in that phase, and both are
// destroyed once it is over.
TEST_F(TouchDispatcherTest, StandardDelegateRemovingItselfAndOthersDuringItsCallIsSafe) {
    auto* first = new Recorder(&log, "S1");
    auto* second = new Recorder(&log, "S2");
    first->onTouchesBegan = [&](CCSet*) {
        dispatcher->removeDelegate(first);
        dispatcher->removeDelegate(second);
    };
    dispatcher->addStandardDelegate(first, 0);
    dispatcher->addStandardDelegate(second, 1);
    first->release();
    second->release();
    drainPool();
    dispatcher->touchesBegan(set({touch(0)}), nullptr);
    EXPECT_EQ(takeLog(), (Log{"S1 touchesBegan 0", "S2 touchesBegan 0", "S1 destroyed", "S2 destroyed"}));
}

TEST_F(TouchDispatcherTest, NestedDispatchDefersChangesUntilTheOuterDispatchEnds) {
    // L leaves during the outer phase; N starts a dispatch of its own before L sees the second
    // touch. L must still be there for it, and go only when the outer phase is over.
    auto* leaver = new Recorder(&log, "L");
    Recorder* nester = recorder("N");
    leaver->onBegan = [&](CCTouch*) { dispatcher->removeDelegate(leaver); };
    // The empty set makes the nested dispatch call nobody: it only opens and closes a dispatch
    // inside the outer one.
    nester->onBegan = [&](CCTouch*) { dispatcher->touchesCancelled(set({}), nullptr); };
    // L at priority 1 runs after N at 0, so each of L's calls comes after N's nested dispatch has
    // finished.
    dispatcher->addTargetedDelegate(leaver, 1, false);
    dispatcher->addTargetedDelegate(nester, 0, false);
    leaver->release();
    drainPool();
    CCTouch* a = touch(1);
    CCTouch* b = touch(2);

    dispatcher->touchesBegan(set({a, b}), nullptr);

    Log expected;
    for (CCTouch* t : inSetOrder({a, b})) {
        expected.push_back("N began " + std::to_string(t->getID()));
        expected.push_back("L began " + std::to_string(t->getID()));
    }
    expected.push_back("L destroyed");
    EXPECT_EQ(takeLog(), expected);
}
