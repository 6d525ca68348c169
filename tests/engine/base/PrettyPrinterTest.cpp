/*
 * Checks the text a visitor-based pretty printer builds for engine scalars and containers. Each
 * object is handed the printer through acceptVisitor, and the accumulated string is read back with
 * getResult. The fixture pushes an autorelease pool before each test and purges the pool manager
 * after it, which covers the objects made by create calls. The expected strings fix the layout:
 * containers open on a fresh line, indent one tab per nesting level and number array entries with
 * two digits. Only a set's closing tag is followed by a newline.
 */
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCPrettyPrinter.h"
#include "engine/base/CCSet.h"
#include "engine/base/CCString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace engine2d;

namespace {

class PrettyPrinterTest : public ::testing::Test {
protected:
    // The pool pushed here receives the objects the tests make with create; TearDown purges the
    // pool manager instead of popping this pool.
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::purgePoolManager(); }

    // Each call makes a new printer, so output never carries over between render calls. level sets
    // the starting indentation, and a level of 1 shifts every line, the opening tag included, by
    // one tab.
    static std::string render(CCObject* object, int level = 0) {
        CCPrettyPrinter printer(level);
        object->acceptVisitor(printer);
        return printer.getResult();
    }
};

// Formats a pointer with %p, which is the text the first test expects for a bare CCObject; 32
// bytes is ample for a hexadecimal pointer.
std::string address(const void* pointer) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

}  // namespace

TEST_F(PrettyPrinterTest, ScalarsRenderAsPlainText) {
    // A bare CCObject has no value of its own, so the expected output is its address.
    CCObject plain;
    EXPECT_EQ(render(CCBool::create(true)), "true");
    EXPECT_EQ(render(CCBool::create(false)), "false");
    EXPECT_EQ(render(CCInteger::create(-12)), "-12");
    CCDouble half(0.5);
    // Doubles print with six decimal places, so 0.5 becomes 0.500000.
    EXPECT_EQ(render(&half), "0.500000");
    EXPECT_EQ(render(CCString::create("text")), "text");
    EXPECT_EQ(render(&plain), address(&plain));
}

TEST_F(PrettyPrinterTest, ArrayElementsAreNumberedWithoutATrailingNewline) {
    // The trailing nullptr ends the variadic list of elements.
    CCArray* array = CCArray::createWithObjects(CCInteger::create(5), CCString::create("x"), nullptr);
    // Indexes are zero-padded to two digits, so the second element is 01, not 1.
    EXPECT_EQ(render(array), "\n<array>\n\t00: 5\n\t01: x\n</array>");
}

TEST_F(PrettyPrinterTest, DictionaryListsKeysInInsertionOrder) {
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("b-value"), "b");
    dict->setObject(CCBool::create(true), "a");
    // a is inserted after b and printed after it, so entries follow insertion order and are not
    // sorted by key.
    EXPECT_EQ(render(dict), "\n<dict>\n\tb: b-value\n\ta: true\n</dict>");
}

TEST_F(PrettyPrinterTest, IntegerKeysRenderAsEmptyKeys) {
    CCDictionary* dict = CCDictionary::create();
    // With an integer key the key part is empty, leaving only the tab, the colon and the value.
    dict->setObject(CCInteger::create(1), 7);
    EXPECT_EQ(render(dict), "\n<dict>\n\t: 1\n</dict>");
}

TEST_F(PrettyPrinterTest, NestedContainersIndentOneTabPerLevel) {
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCArray::createWithObjects(CCInteger::create(1), nullptr), "list");
    // At level 1 the dict's tags get one tab and its entries two. The array value opens on a new
    // line after "list: ", and its entries go one tab deeper still, to three.
    EXPECT_EQ(render(dict, 1), "\n\t<dict>\n\t\tlist: \n\t\t<array>\n\t\t\t00: 1\n\t\t</array>\n\t</dict>");
}

TEST_F(PrettyPrinterTest, SetMembersFollowAddressOrderAndEndWithANewline) {
    CCSet set;
    CCString* first = CCString::create("p");
    CCString* second = CCString::create("q");
    set.addObject(first);
    set.addObject(second);
    // Set members come out in address order, which the test cannot choose, so the expected body is
    // picked by comparing the two pointers.
    const bool firstIsLower = first < second;
    const std::string body = firstIsLower ? "\tp\n\tq" : "\tq\n\tp";
    EXPECT_EQ(render(&set), "\n<set>\n" + body + "\n</set>\n");
}

TEST_F(PrettyPrinterTest, ClearEmptiesTheResult) {
    CCPrettyPrinter printer;
    CCString* text = CCString::create("abc");
    text->acceptVisitor(printer);
    // A second visit appends instead of replacing, so the result grows to abcabc until clear
    // empties it.
    text->acceptVisitor(printer);
    EXPECT_EQ(printer.getResult(), "abcabc");
    printer.clear();
    EXPECT_EQ(printer.getResult(), "");
}
