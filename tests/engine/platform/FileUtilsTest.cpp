/*
 * Tests CCFileUtils: path resolution and caching, search paths and resolution orders, the filename
 * lookup dictionary, property-list reading and writing, loose-file reads and the engine readers
 * that go through the archive. The fixture writes an archive of plists, text and a CCZ file, then
 * loose files under resources, including a both.png in the root and under hd/ and plists under
 * arrays/. Dictionaries load from archive entries, or from disk for absolute paths in the data
 * directory. Arrays load from disk. A failed dictionary read gives null, while a failed array read
 * gives an empty array that the test must release.
 */
#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCString.h"
#include "engine/base/ZipUtils.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PropertyListReader.h"
#include "tests/support/BinaryPlistBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace engine2d;
using namespace testsupport;

namespace {

// Uses every plist value type: the tests expect booleans and numbers to come back as strings, and
// the data and date values to be dropped.
const char* const kSheetPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>a.png</key>
        <dict>
            <key>rotated</key><true/>
            <key>trimmed</key><false/>
            <key>x</key><integer>12</integer>
            <key>scale</key><real>0.5</real>
            <key>name</key><string>first frame</string>
            <key>pixels</key><data>AAEC</data>
        </dict>
    </dict>
    <key>list</key>
    <array><string>one</string><integer>2</integer><date>2013-01-01T00:00:00Z</date></array>
</dict>
</plist>
)";

// The root is an array, so reading this as a dictionary fails.
const char* const kArrayPlist = R"(<plist version="1.0">
<array><string>a</string><real>1.25</real><dict><key>k</key><string>v</string></dict></array>
</plist>)";

class FileUtilsTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // broken.plist holds a key with no value. notes.txt is 11 bytes with a NUL at byte 5.
        // lookup.plist maps old.png to new.png and blank.png to an empty string.
        writeArchive({{"sheet.plist", toBytes(kSheetPlist)},
                  {"list.plist", toBytes(kArrayPlist)},
                  {"broken.plist", toBytes("<plist><dict><key>a</key></dict>")},
                  {"notes.txt", toBytes(std::string("hello\0world", 11))},
                  {"lookup.plist",
                   toBytes("<plist><dict><key>metadata</key><dict><key>version</key>"
                           "<integer>1</integer></dict><key>filenames</key><dict>"
                           "<key>old.png</key><string>new.png</string>"
                           "<key>blank.png</key><string></string></dict></dict></plist>")},
                  {"packed.ccz", cczFile(toBytes("texture bytes"))}});
        writeFile(resources.path() / "loose.png", "png");
        // both.png exists in the root and under hd/, so the resolution-order test can see which is
        // chosen.
        writeFile(resources.path() / "hd" / "both.png", "hd");
        writeFile(resources.path() / "both.png", "sd");
        writeFile(resources.path() / "ui" / "button.png", "button");
        writeFile(resources.path() / "arrays" / "list.plist", kArrayPlist);
        writeFile(resources.path() / "arrays" / "dict.plist", kSheetPlist);
        // Taken after the archive is written. Writing a new archive starts the file utilities
        // afresh, as KeysThatAreEmptyOrHoldANulByte shows.
        utils = CCFileUtils::sharedFileUtils();
    }

    CCFileUtils* utils = nullptr;
};

std::string text(CCObject* object) {
    auto* string = dynamic_cast<CCString*>(object);
    // Anything that is not a CCString gives a marker string, so a wrong type shows up in the
    // failure message.
    return string != nullptr ? string->getCString() : "<not a string>";
}

}  // namespace

TEST_F(FileUtilsTest, SharedInstanceStartsWithOneEmptySearchPathAndResolution) {
    EXPECT_EQ(utils, CCFileUtils::sharedFileUtils());
    EXPECT_EQ(utils->getSearchPaths(), std::vector<std::string>{""});
    EXPECT_EQ(utils->getSearchResolutionsOrder(), std::vector<std::string>{""});
}

// Loose files resolve to absolute paths under resources. Missing names, archive-only names and the
// empty name come back unchanged, and absolute paths pass through as they are.
TEST_F(FileUtilsTest, ResolvesLooseBundleFilesToAbsolutePaths) {
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"loose.png", resource("loose.png")},
        {"ui/button.png", resource("ui/button.png")},
        {"missing.png", "missing.png"},
        {"ui/missing.png", "ui/missing.png"},
        {"sheet.plist", "sheet.plist"},  // only in the archive
        {"/absolute/anything.png", "/absolute/anything.png"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utils->fullPathForFilename(c.name), c.expected);
    }
}

TEST_F(FileUtilsTest, ResolvedPathsAreCachedUntilPurged) {
    EXPECT_EQ(utils->fullPathForFilename("loose.png"), resource("loose.png"));
    fs::remove(resource("loose.png"));
    // The second lookup comes from the cache, even though the file is gone. After the purge, the
    // name no longer resolves.
    EXPECT_EQ(utils->fullPathForFilename("loose.png"), resource("loose.png"));
    utils->purgeCachedEntries();
    EXPECT_EQ(utils->fullPathForFilename("loose.png"), "loose.png");
}

TEST_F(FileUtilsTest, ResolutionOrderHdAddsTrailingSlashAndEmptyFallback) {
    utils->setSearchResolutionsOrder({"hd"});
    // "hd" gains a trailing slash, and "" is appended as a fallback. So both.png comes from hd/,
    // while loose.png, which hd/ lacks, falls back to the root.
    EXPECT_EQ(utils->getSearchResolutionsOrder(), (std::vector<std::string>{"hd/", ""}));
    EXPECT_EQ(utils->fullPathForFilename("both.png"), resource("hd/both.png"));
    EXPECT_EQ(utils->fullPathForFilename("loose.png"), resource("loose.png"));

    utils->setSearchResolutionsOrder({"", "hd/"});
    // If "" is already in the list, nothing is appended. addSearchResolutionsOrder stores "ipad"
    // as given, without adding a slash.
    EXPECT_EQ(utils->getSearchResolutionsOrder(), (std::vector<std::string>{"", "hd/"}));
    utils->addSearchResolutionsOrder("ipad");
    EXPECT_EQ(utils->getSearchResolutionsOrder().back(), "ipad");
}

TEST_F(FileUtilsTest, SearchPathsAreNormalisedAndKeepTheDefaultRoot) {
    utils->setSearchPaths({"ui", "/abs/dir"});
    // Paths gain a trailing slash, and "" is appended when absent, so button.png is found under
    // ui/.
    EXPECT_EQ(utils->getSearchPaths(), (std::vector<std::string>{"ui/", "/abs/dir/", ""}));
    EXPECT_EQ(utils->fullPathForFilename("button.png"), resource("ui/button.png"));

    utils->setSearchPaths({"", "ui/"});
    EXPECT_EQ(utils->getSearchPaths(), (std::vector<std::string>{"", "ui/"}));

    utils->addSearchPath("extra");
    EXPECT_EQ(utils->getSearchPaths().back(), "extra/");
    // Removing "ui" removes the stored "ui/". A path that was never added is ignored.
    utils->removeSearchPath("ui");
    utils->removeSearchPath("never-added");
    EXPECT_EQ(utils->getSearchPaths(), (std::vector<std::string>{"", "extra/"}));
}

TEST_F(FileUtilsTest, IsFileExistLooksInTheBundleOrOnDisk) {
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {"", false},
        {"loose.png", true},
        {"ui/button.png", true},
        {"ui/", false},
        {"missing.png", false},
        {"sheet.plist", false},  // archive entries are not bundle files
        {resource("loose.png"), true},
        {resource("missing.png"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(utils->isFileExist(c.path), c.exists);
    }
}

TEST_F(FileUtilsTest, WritablePathIsTheDataDirectoryCreatedOnFirstUse) {
    const fs::path documents = dataDirectory.path() / "documents";
    EXPECT_FALSE(fs::exists(documents));
    // The documents directory under the data directory is created on the first call, and the
    // returned path ends in a slash.
    EXPECT_EQ(utils->getWritablePath(), documents.string() + "/");
    EXPECT_TRUE(fs::is_directory(documents));
}

TEST_F(FileUtilsTest, FullPathFromRelativeFileKeepsTheRelativeFilesDirectory) {
    EXPECT_STREQ(utils->fullPathFromRelativeFile("b.png", "sheets/set/a.plist"), "sheets/set/b.png");
    // The relative file's directory is kept. A relative file with no directory leaves the name
    // bare.
    EXPECT_STREQ(utils->fullPathFromRelativeFile("b.png", "a.plist"), "b.png");
}

TEST_F(FileUtilsTest, LookupDictionaryRenamesOnlyToNonEmptyStrings) {
    EXPECT_EQ(utils->getNewFilename("old.png"), "old.png");
    utils->loadFilenameLookupDictionaryFromFile("lookup.plist");
    EXPECT_EQ(utils->getNewFilename("old.png"), "new.png");
    EXPECT_EQ(utils->getNewFilename("blank.png"), "blank.png");
    EXPECT_EQ(utils->getNewFilename("other.png"), "other.png");
    // The lookup applies before the relative file's directory is joined on.
    EXPECT_STREQ(utils->fullPathFromRelativeFile("old.png", "dir/x.plist"), "dir/new.png");
    // Clearing the dictionary stops all renaming.
    utils->setFilenameLookupDictionary(nullptr);
    EXPECT_EQ(utils->getNewFilename("old.png"), "old.png");
}

TEST_F(FileUtilsTest, NotifyFlagStartsTrue) {
    EXPECT_TRUE(utils->isNotifyFlag());
    utils->setNotifyFlag(false);
    EXPECT_FALSE(utils->isNotifyFlag());
    // Put back to true, because later tests share this instance.
    utils->setNotifyFlag(true);
}

TEST_F(FileUtilsTest, DictionaryFromArchiveHasNumbersAsStringsAndLeavesDataOut) {
    CCDictionary* sheet = utils->createCCDictionaryWithContentsOfFile("sheet.plist");
    ASSERT_NE(sheet, nullptr);
    // The caller owns the dictionary with one reference and releases it at the end.
    EXPECT_EQ(sheet->retainCount(), 1u);
    auto* frames = dynamic_cast<CCDictionary*>(sheet->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    auto* frame = dynamic_cast<CCDictionary*>(frames->objectForKey("a.png"));
    ASSERT_NE(frame, nullptr);

    std::vector<std::string> keys;
    for (CCDictElement* element : *frame) keys.push_back(element->getStrKey());
    // Keys keep the file's order. The data value "pixels" is left out, and the date in "list" is
    // dropped, leaving 2 of its 3 items.
    EXPECT_EQ(keys, (std::vector<std::string>{"rotated", "trimmed", "x", "scale", "name"}));
    EXPECT_EQ(text(frame->objectForKey("rotated")), "1");
    EXPECT_EQ(text(frame->objectForKey("trimmed")), "0");
    EXPECT_EQ(text(frame->objectForKey("x")), "12");
    EXPECT_EQ(text(frame->objectForKey("scale")), "0.5");
    EXPECT_EQ(text(frame->objectForKey("name")), "first frame");

    auto* list = dynamic_cast<CCArray*>(sheet->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(text(list->objectAtIndex(0)), "one");
    EXPECT_EQ(text(list->objectAtIndex(1)), "2");
    sheet->release();
}

TEST_F(FileUtilsTest, DictionaryReadFailuresGiveNull) {
    // Each fails: a missing entry, a key with no value, an array root, a non-plist text entry, and
    // loose.png, which exists only on disk.
    for (const char* name : {"missing.plist", "broken.plist", "list.plist", "notes.txt",
                             "loose.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(utils->createCCDictionaryWithContentsOfFile(name), nullptr);
    }
}

TEST_F(FileUtilsTest, ArrayIsReadFromDiskNotFromTheArchive) {
    CCArray* list = utils->createCCArrayWithContentsOfFile("arrays/list.plist");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    EXPECT_EQ(text(list->objectAtIndex(0)), "a");
    EXPECT_EQ(text(list->objectAtIndex(1)), "1.25");
    auto* nested = dynamic_cast<CCDictionary*>(list->objectAtIndex(2));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(text(nested->objectForKey("k")), "v");
    list->release();

    // list.plist exists only in the archive, the second file is missing and the third has a
    // dictionary root. All three give an empty array.
    for (const char* name : {"list.plist", "arrays/missing.plist", "arrays/dict.plist"}) {
        SCOPED_TRACE(name);
        CCArray* empty = utils->createCCArrayWithContentsOfFile(name);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->count(), 0u);
        empty->release();
    }
}

TEST_F(FileUtilsTest, WriteToFileKeepsStringsArraysAndDictionaries) {
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(CCString::create("a & <b>"), "text");
    // Values that are neither strings, arrays nor dictionaries are left out, both in the
    // dictionary and in the array, which keeps only "x".
    dictionary->setObject(CCInteger::create(5), "boxed");  // left out
    CCArray* array = CCArray::create();
    array->addObject(CCString::create("x"));
    array->addObject(CCInteger::create(1));
    dictionary->setObject(array, "array");
    CCDictionary* inner = CCDictionary::create();
    inner->setObject(CCString::create("deep"), "key");
    dictionary->setObject(inner, "inner");

    const std::string path = utils->getWritablePath() + "saved.plist";
    ASSERT_TRUE(utils->writeToFile(dictionary, path));

    const Bytes written = readBytes(path);
    const auto value = platform::readPropertyList(written.data(), written.size());
    ASSERT_TRUE(value.has_value());
    // Keys keep their insertion order, and the XML-special characters in "a & <b>" survive the
    // round trip.
    EXPECT_EQ(value->keys, (std::vector<std::string>{"text", "array", "inner"}));
    EXPECT_EQ(value->items[0].text, "a & <b>");
    ASSERT_EQ(value->items[1].items.size(), 1u);
    EXPECT_EQ(value->items[1].items[0].text, "x");
    EXPECT_EQ(value->items[2].items[0].text, "deep");
}

TEST_F(FileUtilsTest, WriteToFileReportsFailureWithOneLineSayingWhy) {
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(CCString::create("v"), "k");
    // Each failure must return false and log exactly one line that contains the system's reason.
    const auto expectFailure = [&](const fs::path& path, const char* reason) {
        SCOPED_TRACE(path.string());
        testsupport::LogCapture log;
        EXPECT_FALSE(utils->writeToFile(dictionary, path.string()));
        ASSERT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_NE(log.text().find(reason), std::string::npos) << log.text();
    };
    expectFailure(dataDirectory.path() / "no" / "dir.plist", "No such file or directory");
    fs::create_directories(dataDirectory.path() / "taken.plist");
    expectFailure(dataDirectory.path() / "taken.plist", "Is a directory");
    // A null dictionary also gives false. Its log output is not checked.
    EXPECT_FALSE(utils->writeToFile(nullptr, (dataDirectory.path() / "x.plist").string()));

    dictionary->setObject(dictionary, "self");  // a cycle cannot be written
    expectFailure(dataDirectory.path() / "cycle.plist", "nest too deeply");
    // The self-reference is removed, so the next case fails only because of the NUL byte.
    dictionary->removeObjectForKey("self");

    // XML has no way to hold a NUL byte: the save fails visibly instead of reading back cut.
    dictionary->setObject(CCString::create(std::string("a\0b", 3)), "nul");
    expectFailure(dataDirectory.path() / "nul.plist", "NUL");
    // The failed save leaves no file behind.
    EXPECT_FALSE(fs::exists(dataDirectory.path() / "nul.plist"));
}

// What writeToFile puts in the data directory, the dictionary reader reads back, white-space
// strings included; names without a directory still come from the archive.
TEST_F(FileUtilsTest, DictionaryWrittenToTheDataDirectoryReadsBackEqual) {
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(CCString::create("a & <b>"), "text");
    dictionary->setObject(CCString::create(" "), "blank");
    dictionary->setObject(CCString::create("\t\r\n"), " ");
    CCArray* array = CCArray::create();
    array->addObject(CCString::create("x"));
    dictionary->setObject(array, "array");
    const std::string path = utils->getWritablePath() + "saved.plist";
    ASSERT_TRUE(utils->writeToFile(dictionary, path));

    CCDictionary* back = utils->createCCDictionaryWithContentsOfFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->count(), 4u);
    EXPECT_EQ(text(back->objectForKey("text")), "a & <b>");
    EXPECT_EQ(text(back->objectForKey("blank")), " ");
    EXPECT_EQ(text(back->objectForKey(" ")), "\t\r\n");
    auto* list = dynamic_cast<CCArray*>(back->objectForKey("array"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(text(list->objectAtIndex(0)), "x");
    back->release();

    // Outside the data directory an absolute path is no archive entry: nothing.
    const std::string outside = (resources.path() / "sheet.plist").string();
    writeBytes(outside, readBytes(path));
    // The same bytes copied outside the data directory are not read, and neither is a path that
    // leaves it with "..".
    EXPECT_EQ(utils->createCCDictionaryWithContentsOfFile(outside), nullptr);
    EXPECT_EQ(utils->createCCDictionaryWithContentsOfFile(utils->getWritablePath() + "../x.plist"),
              nullptr);
}

// A key of one NUL byte would read as empty, "a\0b" as "a": such keys (and empty ones) are left
// out with one line for the file, the rest of it loads.
TEST_F(FileUtilsTest, KeysThatAreEmptyOrHoldANulByteAreSkippedWithOneLine) {
    // The root has keys of one NUL, empty, "kept" and "inner", and "inner" holds one key "a\0b".
    // That makes 3 skipped keys: 2 at the root and 1 nested, with "kept" and an empty "inner"
    // left.
    BinaryPlist plist;
    const auto value = plist.ascii("v");
    const auto inner = plist.dictionary({plist.ascii(std::string("a\0b", 3))}, {value});
    const auto root = plist.dictionary(
        {plist.ascii(std::string(1, '\0')), plist.ascii(""), plist.ascii("kept"), plist.ascii("inner")},
        {value, value, value, inner});
    writeArchive({{"nul-keys.plist", plist.build(root)}});
    utils = CCFileUtils::sharedFileUtils();  // a new archive starts the file utilities afresh

    testsupport::LogCapture log;
    CCDictionary* dictionary = utils->createCCDictionaryWithContentsOfFile("nul-keys.plist");
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->count(), 2u);
    EXPECT_EQ(text(dictionary->objectForKey("kept")), "v");
    auto* nested = dynamic_cast<CCDictionary*>(dictionary->objectForKey("inner"));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->count(), 0u);
    dictionary->release();
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    // All skipped keys of the file are counted in a single log line.
    EXPECT_NE(log.text().find("3 keys"), std::string::npos) << log.text();
}

TEST_F(FileUtilsTest, PropertyListPathsThatAreNoPlainFileGiveNothingAndNeverThrow) {
    const fs::path documents = utils->getWritablePath();
    fs::create_directories(documents / "folder.plist");
    fs::create_directories(resources.path() / "arrays" / "folder.plist");
    // Creates a FIFO. mkfifo returns 0 on success.
    ASSERT_EQ(mkfifo((documents / "pipe.plist").c_str(), 0600), 0);
    testsupport::LogCapture log;
    EXPECT_EQ(utils->createCCDictionaryWithContentsOfFile(utils->getWritablePath() + "folder.plist"),
              nullptr);
    EXPECT_EQ(utils->createCCDictionaryWithContentsOfFile(utils->getWritablePath() + "pipe.plist"),
              nullptr);
    CCArray* empty = utils->createCCArrayWithContentsOfFile("arrays/folder.plist");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->count(), 0u);
    empty->release();
    // A directory or FIFO gives null for a dictionary and an empty array for an array, with one
    // log line for each of the three paths and no exception.
    EXPECT_EQ(log.lines().size(), 3u) << log.text();
}

TEST_F(FileUtilsTest, LooseFilesAreReadFromDiskAndFailuresSayWhyOnce) {
    unsigned long size = 0;
    // The absolute path is read straight from disk, and the size is set to its 6 bytes.
    const std::unique_ptr<unsigned char[]> bytes(utils->getLooseFileData(resource("ui/button.png"), &size));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.get()), size), "button");

    fs::create_directories(resources.path() / "folder.wav");
    const struct {
        std::string path;
        const char* why;
    } failures[] = {
        {resource("missing.wav"), "no such file"},
        {resource("folder.wav"), "a directory"},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.path);
        testsupport::LogCapture log;
        // The size is preset to 1, so each failure must reset it to 0 as well as log one line
        // saying why.
        size = 1;
        EXPECT_EQ(utils->getLooseFileData(c.path, &size), nullptr);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_EQ(log.count("files", c.why), 1) << log.text();
    }
}

TEST_F(FileUtilsTest, IntegerKeyedDictionaryIsWrittenWithItsKeysAsText) {
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(CCString::create("seven"), 7);
    dictionary->setObject(CCString::create("three"), 3);
    const std::string path = (dataDirectory.path() / "ints.plist").string();
    ASSERT_TRUE(utils->writeToFile(dictionary, path));
    const Bytes written = readBytes(path);
    const auto value = platform::readPropertyList(written.data(), written.size());
    ASSERT_TRUE(value.has_value());
    // Integer keys are written as text, in insertion order: 7, then 3.
    EXPECT_EQ(value->keys, (std::vector<std::string>{"7", "3"}));
}

TEST_F(FileUtilsTest, EngineReadersGoThroughTheArchive) {
    CCDictionary* sheet = CCDictionary::createWithContentsOfFile("sheet.plist");
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->objectForKey("frames"), nullptr);
    EXPECT_EQ(CCDictionary::createWithContentsOfFile("missing.plist"), nullptr);

    // The "new" variant hands the caller one reference with no pending autorelease, so the caller
    // must release it.
    CCDictionary* owned = CCDictionary::newWithContentsOfFile("sheet.plist");
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->retainCount(), 1u);
    EXPECT_EQ(owned->autoreleaseCount(), 0u);
    owned->release();
    EXPECT_EQ(CCDictionary::newWithContentsOfFile("list.plist"), nullptr);

    CCString* notes = CCString::createWithContentsOfFile("notes.txt");
    ASSERT_NE(notes, nullptr);
    // The string stops at the NUL byte in notes.txt, so only "hello" is kept.
    EXPECT_STREQ(notes->getCString(), "hello");
    // loose.png is only on disk, so these engine readers find nothing.
    EXPECT_EQ(CCString::createWithContentsOfFile("loose.png"), nullptr);
}

TEST_F(FileUtilsTest, CczFileIsReadFromTheArchive) {
    unsigned char* out = nullptr;
    // The 13 bytes come back inflated in a buffer that the caller frees with free().
    const int length = ccInflateCCZFile("packed.ccz", &out);
    ASSERT_EQ(length, 13);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 13), "texture bytes");
    std::free(out);

    // out is preset to a non-null value to show that a failure resets it to null and returns -1.
    out = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(ccInflateCCZFile("missing.ccz", &out), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(ccInflateCCZFile("notes.txt", &out), -1);
    EXPECT_EQ(out, nullptr);
}
