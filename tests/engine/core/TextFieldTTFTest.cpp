/*
 * Exercises a TTF text field through its IME and delegate interface. The fixture builds tagged
 * fields and routes typed text through the shared IME dispatcher. A recording delegate logs each
 * question a field asks and answers with per-question veto flags. Tests compare the field's input
 * with what its label shows, covering placeholders, secure entry, UTF-8 counting and deletion, and
 * handing the IME from one field to another. A drawing subclass renders into a small GL surface
 * and samples the centre pixel to check colours. TearDown clears each field's delegate before
 * detaching it, so the detach is neither logged nor refused.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCIMEDispatcher.h"
#include "engine/core/CCTextFieldDelegate.h"
#include "engine/core/CCTextFieldTTF.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine2d;

namespace {

using Log = std::vector<std::string>;
using Pixel = std::array<std::uint8_t, 4>;

// Stands for one character spread over several bytes: it is counted once, deleted whole and masked
// byte by byte.
constexpr const char* kHan = "\xE4\xB8\xAD";     // U+4E2D, three bytes
// Used as both placeholder and input in the drawing tests, so that the sampled centre pixel falls
// on glyph ink rather than on background.
constexpr const char* kBlock = "\xE2\x96\x88";   // U+2588, fills its whole cell
constexpr const char* kBullet = "\xE2\x80\xA2";  // U+2022

// Logs every question it is asked, named by the field's tag, and vetoes what it is told to.
class RecordingTextFieldDelegate : public CCTextFieldDelegate {
public:
    // Only a reference to the log is kept, so the log must outlive the delegate.
    explicit RecordingTextFieldDelegate(Log& log) : log_(log) {}

    bool onTextFieldAttachWithIME(CCTextFieldTTF* sender) override {
        record(sender, "attach?");
        return vetoAttach;
    }
    bool onTextFieldDetachWithIME(CCTextFieldTTF* sender) override {
        record(sender, "detach?");
        return vetoDetach;
    }
    // The text arrives as a pointer and a byte length, so it is copied by length rather than read
    // up to a terminator.
    bool onTextFieldInsertText(CCTextFieldTTF* sender, const char* text, int length) override {
        const std::string inserted(text, static_cast<std::size_t>(length));
        record(sender, "insert " + inserted);
        // A lone line feed gets its own veto. The field offers the text before a line feed and the
        // line feed itself as separate insertions, so the two answers can differ.
        return inserted == "\n" ? vetoLineFeed : vetoInsert;
    }
    bool onTextFieldDeleteBackward(CCTextFieldTTF* sender, const char* deleted, int length) override {
        record(sender, "delete " + std::string(deleted, static_cast<std::size_t>(length)));
        return vetoDelete;
    }
    // Returning true here makes the field skip its own drawing; the drawing test sees a black
    // centre pixel in that case.
    bool onDraw(CCTextFieldTTF* sender) override {
        record(sender, "draw");
        return vetoDraw;
    }

    // Every flag defaults to false, so a freshly attached delegate agrees to everything until a
    // test flips one.
    bool vetoAttach = false;
    bool vetoDetach = false;
    bool vetoInsert = false;
    bool vetoLineFeed = false;
    bool vetoDelete = false;
    bool vetoDraw = false;

private:
    // The tag prefix lets tests with two fields sharing this delegate tell which field asked.
    void record(CCTextFieldTTF* sender, const std::string& what) {
        log_.push_back(std::to_string(sender->getTag()) + " " + what);
    }
    Log& log_;
};

// Text fields need a GL context for their textures; each test detaches what it attached.
class TextFieldTTFTest : public ::testing::Test {
protected:
    // The pool pushed here receives the autoreleased fields from the factory. TearDown pops it
    // only after detaching, so the fields are still alive while they detach.
    void SetUp() override {
        testsupport::GLTestContext::shared();
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        CCPoolManager::sharedPoolManager()->push();
    }

    // Detaching before the pool is popped matters, because popping may free the fields that are
    // still registered with the IME dispatcher.
    void TearDown() override {
        for (CCTextFieldTTF* field : fields) {
            field->setDelegate(nullptr);
            field->detachWithIME();
        }
        CCPoolManager::sharedPoolManager()->pop();
    }

    // A null placeholder is accepted; the first test shows it reads back as an empty string and
    // gives the label no texture. Each field is recorded so that TearDown can detach it.
    CCTextFieldTTF* makeField(int tag, const char* placeholder = "name") {
        CCTextFieldTTF* field = CCTextFieldTTF::textFieldWithPlaceHolder(placeholder, "", 20);
        EXPECT_NE(field, nullptr);
        field->setTag(tag);
        fields.push_back(field);
        return field;
    }

    // What the label shows, as opposed to the field's input.
    static std::string shown(CCTextFieldTTF* field) { return field->CCLabelTTF::getString(); }

    // The dispatcher delivers to whichever field is attached. With none attached, the text is
    // dropped, as the line feed test checks after detaching.
    static void type(const std::string& text) {
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), static_cast<int>(text.size()));
    }

    // The log is declared before the delegate because members are built in declaration order, and
    // the delegate binds to the log.
    Log log;
    RecordingTextFieldDelegate delegate{log};
    std::vector<CCTextFieldTTF*> fields;
};

}  // namespace

// The default placeholder colour has a red channel of 127, and the label shows the placeholder
// while the input is empty.
TEST_F(TextFieldTTFTest, NewFieldShowsItsPlaceholderLeftAlignedAndCountsNothing) {
    CCTextFieldTTF* field = makeField(1);
    EXPECT_STREQ(field->getPlaceHolder(), "name");
    EXPECT_EQ(shown(field), "name");
    EXPECT_STREQ(field->getString(), "");
    EXPECT_STREQ(field->getContentText(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(field->getHorizontalAlignment(), kCCTextAlignmentLeft);
    EXPECT_EQ(field->getColorSpaceHolder().r, 127);
    EXPECT_NE(field->getTexture(), nullptr);

    CCTextFieldTTF* bare = makeField(2, nullptr);
    EXPECT_STREQ(bare->getPlaceHolder(), "");
    EXPECT_EQ(bare->getTexture(), nullptr);  // nothing to show yet
}

// Typing "ab\ncd" inserts "ab", then offers "\n" alone, then asks to detach. The field keeps "ab",
// and "cd" reaches no attached field.
TEST_F(TextFieldTTFTest, InsertingALineFeedKeepsTheTextBeforeItAndDetaches) {
    CCTextFieldTTF* field = makeField(1);
    field->setDelegate(&delegate);
    ASSERT_TRUE(field->attachWithIME());
    log.clear();

    type("ab\ncd");
    EXPECT_STREQ(field->getString(), "ab");
    EXPECT_EQ(shown(field), "ab");
    EXPECT_EQ(log, (Log{"1 insert ab", "1 insert \n", "1 detach?"}));

    type("x");  // no longer attached
    EXPECT_STREQ(field->getString(), "ab");
}

TEST_F(TextFieldTTFTest, VetoedTextIsDroppedAndAVetoedLineFeedKeepsTheField) {
    CCTextFieldTTF* field = makeField(1);
    field->setDelegate(&delegate);
    ASSERT_TRUE(field->attachWithIME());
    // A vetoed chunk is refused as a whole, including the line feed inside it.
    delegate.vetoInsert = true;
    type("ab\n");
    EXPECT_STREQ(field->getString(), "");  // the line feed was not even offered
    delegate.vetoInsert = false;

    // When the line feed is vetoed, no detach is requested, so the next keystroke still reaches
    // the same field.
    delegate.vetoLineFeed = true;
    log.clear();
    type("\n");
    type("c");
    EXPECT_EQ(log, (Log{"1 insert \n", "1 insert c"}));
    EXPECT_STREQ(field->getString(), "c");
}

// Each delete offers the delegate the bytes of the whole last character. Once the input is empty,
// the placeholder returns and further deletes ask nothing.
TEST_F(TextFieldTTFTest, CharactersAreCountedAndDeletedWholeFromTheEnd) {
    CCTextFieldTTF* field = makeField(1);
    field->setDelegate(&delegate);
    field->setString((std::string(kHan) + "a").c_str());
    EXPECT_EQ(field->getCharCount(), 2);

    field->deleteBackward();
    EXPECT_STREQ(field->getString(), kHan);
    EXPECT_EQ(field->getCharCount(), 1);
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(shown(field), "name");
    field->deleteBackward();  // nothing left: nothing asked
    EXPECT_EQ(log, (Log{"1 delete a", std::string("1 delete ") + kHan}));

    // The character before the last one is left intact: deleting from "a" plus kHan removes all of
    // kHan's bytes and keeps "a".
    field->setString((std::string("a") + kHan).c_str());
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "a");
}

TEST_F(TextFieldTTFTest, DeletingInStrayContinuationBytesStopsAtTheFirstByte) {
    struct Case {
        std::string input;
        int count;
        std::string after;
    };
    // Each case gives raw input bytes, the expected character count, and the input expected after
    // one backward delete.
    const Case cases[] = {
        {"\x80\xBF\x80", 0, ""},
        {"\xB8", 0, ""},
        {"a\x80\x80", 1, ""},  // counted as one character with its lead byte
        {"ab\xE4\xB8", 3, "ab"},  // a cut character goes whole
    };
    for (const Case& c : cases) {
        CCTextFieldTTF* field = makeField(1);
        field->setString(c.input.c_str());
        EXPECT_EQ(field->getCharCount(), c.count) << c.input;
        field->deleteBackward();
        // getString returns a C string; comparing it against a std::string checks content, not the
        // pointer.
        EXPECT_EQ(field->getString(), c.after) << c.input;
    }
}

// The delegate is still asked, and its log entry names the character. A veto leaves both the input
// and the count unchanged.
TEST_F(TextFieldTTFTest, AVetoedDeleteLeavesTheInput) {
    CCTextFieldTTF* field = makeField(1);
    field->setDelegate(&delegate);
    field->setString("ab");
    delegate.vetoDelete = true;
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "ab");
    EXPECT_EQ(field->getCharCount(), 2);
    EXPECT_EQ(log, (Log{"1 delete b"}));
}

// Masking is per byte, not per character: kHan gives three bullets while getCharCount stays 1, and
// getString still returns the real input.
TEST_F(TextFieldTTFTest, SecureEntryShowsABulletPerByte) {
    CCTextFieldTTF* field = makeField(1);
    field->setString(kHan);
    field->setSecureTextEntry(true);
    EXPECT_TRUE(field->isSecureTextEntry());
    EXPECT_EQ(shown(field), std::string(kBullet) + kBullet + kBullet);
    EXPECT_STREQ(field->getString(), kHan);
    EXPECT_EQ(field->getCharCount(), 1);

    field->setString("ab");
    EXPECT_EQ(shown(field), std::string(kBullet) + kBullet);
    field->setSecureTextEntry(false);
    EXPECT_EQ(shown(field), "ab");
    // The placeholder is shown unmasked once the input is empty, even though secure entry was only
    // just switched off.
    field->setString("");
    EXPECT_EQ(shown(field), "name");
}

TEST_F(TextFieldTTFTest, ThePlaceholderShowsOnlyWhileTheInputIsEmpty) {
    CCTextFieldTTF* field = makeField(1);
    field->setString("typed");
    field->setPlaceHolder("other");
    EXPECT_EQ(shown(field), "typed");
    // A null string is taken as empty input, so the label falls back to the current placeholder.
    field->setString(nullptr);
    EXPECT_EQ(shown(field), "other");
    // A null placeholder reads back as "", and the label then shows nothing at all.
    field->setPlaceHolder(nullptr);
    EXPECT_STREQ(field->getPlaceHolder(), "");
    EXPECT_EQ(shown(field), "");
}

// Both fields share one delegate, so the flags answer both the newcomer's attach question and the
// current holder's detach question.
TEST_F(TextFieldTTFTest, AttachingOverAnotherFieldNeedsBothToAgree) {
    CCTextFieldTTF* first = makeField(1);
    CCTextFieldTTF* second = makeField(2);
    first->setDelegate(&delegate);
    second->setDelegate(&delegate);
    ASSERT_TRUE(first->attachWithIME());
    EXPECT_EQ(log, (Log{"1 attach?"}));

    struct Case {
        bool vetoAttach;
        bool vetoDetach;
    };
    // Each case vetoes exactly one of the two questions; either veto alone makes the attach fail,
    // so both "x" keystrokes land in the first field.
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        delegate.vetoAttach = c.vetoAttach;
        delegate.vetoDetach = c.vetoDetach;
        EXPECT_FALSE(second->attachWithIME());
        type("x");
    }
    EXPECT_STREQ(first->getString(), "xx");  // the first stayed attached
    EXPECT_STREQ(second->getString(), "");

    delegate.vetoAttach = delegate.vetoDetach = false;
    EXPECT_TRUE(second->attachWithIME());
    type("y");
    EXPECT_STREQ(second->getString(), "y");
    // Detaching a field that no longer holds the IME returns false.
    EXPECT_FALSE(first->detachWithIME());  // no longer attached
    delegate.vetoDetach = true;
    EXPECT_FALSE(second->detachWithIME());
    delegate.vetoDetach = false;
    EXPECT_TRUE(second->detachWithIME());
}

// Without a delegate, both checks return true. The typed multi-byte input is counted in
// characters, not bytes.
TEST_F(TextFieldTTFTest, FieldWithoutDelegateAttachesAndDetachesFreely) {
    CCTextFieldTTF* field = makeField(1);
    EXPECT_TRUE(field->canAttachWithIME());
    EXPECT_TRUE(field->canDetachWithIME());
    EXPECT_TRUE(field->attachWithIME());
    type("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(field->getCharCount(), 3);
    EXPECT_TRUE(field->detachWithIME());
}

// The freed field is never added to the fixture's list, so TearDown never touches it. The next
// attach succeeds, and only the new field's delegate is asked anything.
TEST_F(TextFieldTTFTest, ADestroyedFieldLetsAnotherAttachWithoutItsConsent) {
    auto* doomed = new CCTextFieldTTF();
    ASSERT_TRUE(doomed->initWithString("", "", 20));
    ASSERT_TRUE(doomed->attachWithIME());
    doomed->release();

    CCTextFieldTTF* next = makeField(2);
    next->setDelegate(&delegate);
    EXPECT_TRUE(next->attachWithIME());
    EXPECT_EQ(log, (Log{"2 attach?"}));
}

// One point is one pixel of the 64 x 64 surface.
class TextFieldDrawTest : public TextFieldTTFTest {
protected:
    // Depth testing is turned off so that no depth test can reject the label's fragments.
    void SetUp() override {
        TextFieldTTFTest::SetUp();
        const auto& context = testsupport::GLTestContext::shared();
        context.resetToPixelProjection(1024);
        glDisable(GL_DEPTH_TEST);
    }

    // Clears to opaque black and draws the node, so an unchanged black sample means nothing was
    // drawn at the centre.
    static Pixel centreAfterDrawing(CCNode* node) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        node->visit();
        return testsupport::GLTestContext::shared().readPixel(32, 32);
    }

    // Only the RGB channels are compared, each within 2 of the expected value; alpha is not
    // checked.
    static void expectNear(const Pixel& actual, const Pixel& expected, const char* what) {
        for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(actual[i] - expected[i]), 2) << what << ", channel " << i;
    }
};

// With a yellow label colour, the placeholder still draws grey (127), the default placeholder
// colour.
TEST_F(TextFieldDrawTest, ThePlaceholderDrawsInThePlaceholderColourAndTheInputInTheLabelColour) {
    CCTextFieldTTF* field = CCTextFieldTTF::textFieldWithPlaceHolder(kBlock, "", 32);
    field->setPosition(CCPoint(32, 32));
    field->setColor(CCColor3B{255, 255, 0});

    // The placeholder colour takes the place of the label's colour while it draws.
    expectNear(centreAfterDrawing(field), {127, 127, 127, 255}, "placeholder");
    // The label colour reads back yellow after drawing, so the placeholder colour replaces it only
    // while drawing.
    EXPECT_EQ(field->getColor().b, 0);
    field->setColorSpaceHolder(CCColor3B{0, 0, 255});
    expectNear(centreAfterDrawing(field), {0, 0, 255, 255}, "blue placeholder");

    field->setString(kBlock);
    expectNear(centreAfterDrawing(field), {255, 255, 0, 255}, "input");
}

// The field is created through makeField so that TearDown detaches it; it keeps the default white
// label colour.
TEST_F(TextFieldDrawTest, ADelegateMayDrawInsteadOfTheField) {
    CCTextFieldTTF* field = makeField(3, kBlock);
    field->setPosition(CCPoint(32, 32));
    field->setString(kBlock);
    field->setDelegate(&delegate);
    delegate.vetoDraw = true;
    expectNear(centreAfterDrawing(field), {0, 0, 0, 255}, "vetoed");
    delegate.vetoDraw = false;
    expectNear(centreAfterDrawing(field), {255, 255, 255, 255}, "drawn");
    // The delegate is asked on every visit, whether or not it vetoes the draw.
    EXPECT_EQ(log, (Log{"3 draw", "3 draw"}));
}
