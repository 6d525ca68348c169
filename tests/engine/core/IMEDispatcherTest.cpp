/*
 * Tests the shared CCIMEDispatcher, which attaches one delegate at a time. Inserted text and
 * deletes go only to that delegate, and keyboard notifications go to every listed delegate, newest
 * first. RecordingIME writes each callback, prefixed by its name, into a log shared by the test's
 * delegates. Tests can make it refuse to attach or detach, and can run hooks on detaching or on
 * keyboardWillShow. The dispatcher is a singleton, so the tests expect delegates to be listed when
 * constructed and removed when destroyed, leaving no attachment behind for the next test.
 */
#include "engine/core/CCIMEDelegate.h"
#include "engine/core/CCIMEDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine2d {
namespace {

using Log = std::vector<std::string>;

// Writes what it is asked and told into a log shared by all delegates of a test.
class RecordingIME : public CCIMEDelegate {
public:
    // The log is held by reference and must outlive the delegate, which holds because every test
    // declares its log first.
    RecordingIME(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    bool canAttachWithIME() override { return agreesToAttach; }
    bool canDetachWithIME() override { return agreesToDetach; }
    void didAttachWithIME() override { record("attached"); }
    void didDetachWithIME() override {
        record("detached");
        if (onDetached) onDetached();
    }
    // The string is built from the given length, so the text needs no terminator and the length
    // must not be negative.
    void insertText(const char* text, int length) override {
        record("text " + std::string(text, static_cast<std::size_t>(length)));
    }
    void deleteBackward() override { record("delete"); }
    void keyboardWillShow(const CCIMEKeyboardNotificationInfo& info) override {
        record("will show");
        lastInfo = info;
        if (onWillShow) onWillShow();
    }
    void keyboardDidShow(const CCIMEKeyboardNotificationInfo&) override { record("did show"); }
    void keyboardWillHide(const CCIMEKeyboardNotificationInfo&) override { record("will hide"); }
    void keyboardDidHide(const CCIMEKeyboardNotificationInfo&) override { record("did hide"); }

    bool agreesToAttach = true;
    bool agreesToDetach = true;
    std::function<void()> onDetached;
    std::function<void()> onWillShow;
    CCIMEKeyboardNotificationInfo lastInfo;

private:
    void record(const std::string& what) { log_.push_back(name_ + ": " + what); }

    std::string name_;
    Log& log_;
};

// A delegate with the base behaviour throughout.
class PlainIME : public CCIMEDelegate {};

// A single shared instance, so whatever one test leaves attached or listed is seen by the next.
CCIMEDispatcher& dispatcher() { return *CCIMEDispatcher::sharedDispatcher(); }

// Nothing is attached, so the dispatches must do nothing; the test passes as long as they return
// quietly.
TEST(IMEDispatcher, BaseDelegateRefusesToAttachAndIgnoresEverything) {
    PlainIME plain;
    EXPECT_FALSE(plain.attachWithIME());
    EXPECT_FALSE(plain.detachWithIME());
    EXPECT_EQ(plain.getContentText(), nullptr);
    dispatcher().dispatchInsertText("a", 1);
    dispatcher().dispatchDeleteBackward();
}

TEST(IMEDispatcher, AttachedDelegateAloneGetsTextAndDeletes) {
    Log log;
    RecordingIME field("field", log);
    RecordingIME other("other", log);
    dispatcher().dispatchInsertText("x", 1);  // nothing attached yet
    ASSERT_TRUE(field.attachWithIME());
    // Only the first 2 characters of "hello" count, giving "text he".
    dispatcher().dispatchInsertText("hello", 2);  // length counts, no terminator needed
    dispatcher().dispatchDeleteBackward();
    // A null text, a zero length and a negative length are all expected to be dropped, since the
    // log ends with the delete.
    dispatcher().dispatchInsertText(nullptr, 3);
    dispatcher().dispatchInsertText("x", 0);
    dispatcher().dispatchInsertText("x", -1);

    EXPECT_EQ(log, (Log{"field: attached", "field: text he", "field: delete"}));
}

TEST(IMEDispatcher, AttachingAndDetachingNeedConsent) {
    Log log;
    RecordingIME field("field", log);

    field.agreesToAttach = false;
    EXPECT_FALSE(field.attachWithIME());
    field.agreesToAttach = true;
    EXPECT_TRUE(field.attachWithIME());

    field.agreesToDetach = false;
    EXPECT_FALSE(field.detachWithIME());
    dispatcher().dispatchDeleteBackward();  // still attached
    field.agreesToDetach = true;
    EXPECT_TRUE(field.detachWithIME());
    // The second detach fails because detaching needs an attachment, not just consent.
    EXPECT_FALSE(field.detachWithIME());  // no longer attached
    dispatcher().dispatchDeleteBackward();

    EXPECT_EQ(log, (Log{"field: attached", "field: delete", "field: detached"}));
}

TEST(IMEDispatcher, SecondDelegateAttachesOnlyWhenTheFirstLetsGoAndItAgrees) {
    struct Case {
        bool firstLetsGo;
        bool secondAgrees;
        Log expected;  // after the first's attachment
    };
    // The attachment changes hands only when both flags are true. In every other row the second
    // attach returns false and "b" still reaches the first delegate.
    const Case cases[] = {
        {true, true, {"first: detached", "second: attached", "second: text b"}},
        {false, true, {"first: text b"}},
        {true, false, {"first: text b"}},
        {false, false, {"first: text b"}},
    };
    for (const Case& c : cases) {
        Log log;
        RecordingIME first("first", log);
        RecordingIME second("second", log);
        ASSERT_TRUE(first.attachWithIME());
        // Cleared so that each expected log starts after the first delegate's attachment.
        log.clear();
        first.agreesToDetach = c.firstLetsGo;
        second.agreesToAttach = c.secondAgrees;

        EXPECT_EQ(second.attachWithIME(), c.firstLetsGo && c.secondAgrees);
        dispatcher().dispatchInsertText("b", 1);
        // Streaming the flags names the failing row.
        EXPECT_EQ(log, c.expected) << c.firstLetsGo << c.secondAgrees;
    }
}

TEST(IMEDispatcher, AttachingTheAttachedDelegateAgainDetachesItFirst) {
    Log log;
    RecordingIME field("field", log);
    ASSERT_TRUE(field.attachWithIME());
    // Attaching the attached delegate again logs a detach and then an attach. With detaching
    // refused, the call fails and the log gains nothing.
    EXPECT_TRUE(field.attachWithIME());
    field.agreesToDetach = false;
    EXPECT_FALSE(field.attachWithIME());
    EXPECT_EQ(log, (Log{"field: attached", "field: detached", "field: attached"}));
}

TEST(IMEDispatcher, NullAndUnlistedDelegatesAreRefused) {
    Log log;
    RecordingIME field("field", log);
    EXPECT_FALSE(dispatcher().attachDelegateWithIME(nullptr));
    EXPECT_FALSE(dispatcher().detachDelegateWithIME(nullptr));
    // Null add and remove must be harmless no-ops.
    dispatcher().addDelegate(nullptr);
    dispatcher().removeDelegate(nullptr);

    // An unlisted delegate can neither attach nor receive notifications.
    dispatcher().removeDelegate(&field);
    EXPECT_FALSE(field.attachWithIME());
    dispatcher().removeDelegate(&field);  // already out
    dispatcher().dispatchKeyboardWillShow({});
    EXPECT_TRUE(log.empty());

    dispatcher().addDelegate(&field);
    dispatcher().addDelegate(&field);  // listed once
    dispatcher().dispatchKeyboardWillShow({});
    EXPECT_EQ(log, (Log{"field: will show"}));
}

TEST(IMEDispatcher, RemovingTheAttachedDelegateEndsTheAttachmentWithoutTellingIt) {
    Log log;
    RecordingIME first("first", log);
    RecordingIME second("second", log);
    ASSERT_TRUE(first.attachWithIME());
    first.agreesToDetach = false;

    // Removal ends the attachment even though the delegate refuses detaching, and its didDetach is
    // not called.
    dispatcher().removeDelegate(&first);
    dispatcher().dispatchInsertText("a", 1);
    EXPECT_TRUE(second.attachWithIME());  // the removed one is not asked
    dispatcher().addDelegate(&first);     // listed again for its own destruction

    EXPECT_EQ(log, (Log{"first: attached", "second: attached"}));
}

TEST(IMEDispatcher, DestroyedDelegateNeverReceivesText) {
    Log log;
    auto field = std::make_unique<RecordingIME>("field", log);
    ASSERT_TRUE(field->attachWithIME());
    field->agreesToDetach = false;
    // Destroyed while attached and refusing to detach; the dispatcher is expected to drop the
    // attachment, so nothing reaches the dead object and the next delegate attaches.
    field.reset();

    dispatcher().dispatchInsertText("a", 1);
    dispatcher().dispatchDeleteBackward();
    dispatcher().dispatchKeyboardDidShow({});
    RecordingIME next("next", log);
    EXPECT_TRUE(next.attachWithIME());
    EXPECT_EQ(log, (Log{"field: attached", "next: attached"}));
}

TEST(IMEDispatcher, NotificationsReachEveryDelegateNewestFirst) {
    Log log;
    RecordingIME a("a", log);
    RecordingIME b("b", log);
    RecordingIME c("c", log);
    ASSERT_TRUE(b.attachWithIME());
    log.clear();
    // a is the oldest delegate and is told last, so its copy shows the rectangles and 0.25
    // duration reached the end of the list unchanged.
    const CCIMEKeyboardNotificationInfo info{CCRect(0, -162, 480, 162), CCRect(0, 0, 480, 162),
                                             0.25f};

    dispatcher().dispatchKeyboardWillShow(info);
    dispatcher().dispatchKeyboardDidShow(info);
    dispatcher().dispatchKeyboardWillHide(info);
    dispatcher().dispatchKeyboardDidHide(info);

    // c, created last, hears each notification first; being attached gives b no special place in
    // the order.
    EXPECT_EQ(log, (Log{"c: will show", "b: will show", "a: will show", "c: did show",
                        "b: did show", "a: did show", "c: will hide", "b: will hide",
                        "a: will hide", "c: did hide", "b: did hide", "a: did hide"}));
    EXPECT_TRUE(a.lastInfo.begin.equals(info.begin));
    EXPECT_TRUE(a.lastInfo.end.equals(info.end));
    EXPECT_FLOAT_EQ(a.lastInfo.duration, 0.25f);
}

TEST(IMEDispatcher, DelegatesMadeOrDestroyedDuringANotificationAreSafe) {
    Log log;
    auto older = std::make_unique<RecordingIME>("older", log);
    RecordingIME newer("newer", log);
    // newer is told first, so older would come next; destroying it here checks that it is skipped
    // rather than called.
    newer.onWillShow = [&] { older.reset(); };
    dispatcher().dispatchKeyboardWillShow({});
    EXPECT_EQ(log, (Log{"newer: will show"}));  // the destroyed one is skipped

    std::unique_ptr<RecordingIME> born;
    // born, made during will show, misses that one but is first for did show as the newest
    // delegate.
    newer.onWillShow = [&] { born = std::make_unique<RecordingIME>("born", log); };
    dispatcher().dispatchKeyboardWillShow({});
    dispatcher().dispatchKeyboardDidShow({});
    // The new one is told from the next notification on.
    EXPECT_EQ(log, (Log{"newer: will show", "newer: will show", "born: did show",
                        "newer: did show"}));
}

TEST(IMEDispatcher, AttachingFailsWhenTheOldDelegateDestroysTheNewOneOnDetaching) {
    Log log;
    RecordingIME first("first", log);
    auto second = std::make_unique<RecordingIME>("second", log);
    ASSERT_TRUE(first.attachWithIME());
    // The old delegate's detach hook destroys the delegate being attached, so the attach must fail
    // and leave nothing attached.
    first.onDetached = [&] { second.reset(); };

    EXPECT_FALSE(dispatcher().attachDelegateWithIME(second.get()));
    dispatcher().dispatchInsertText("a", 1);  // nothing is attached
    EXPECT_EQ(log, (Log{"first: attached", "first: detached"}));
}

}  // namespace
}  // namespace engine2d
