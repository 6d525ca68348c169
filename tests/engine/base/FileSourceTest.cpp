/*
 * Checks that file-based constructors, such as string and dictionary loading, read through the
 * installed FileSource, and that every read fails softly when none is installed. A source is
 * installed as a provider function that returns the FileSource. OneFileSource serves only
 * notes.txt, with the text hello, and records the last dictionary path it was asked for. The
 * fixture uninstalls the current provider in its member initialiser and reinstalls it in TearDown.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCString.h"
#include "engine/base/FileSource.h"
#include "engine/base/ZipUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace engine2d;

namespace {

// Serves one text file, "notes.txt", and counts what it is asked.
class OneFileSource final : public FileSource {
public:
    static OneFileSource& shared() {
        static OneFileSource source;
        return source;
    }

    // Size is zeroed first, so a miss reports 0 along with null; a hit answers a fresh new[]
    // buffer holding the text, without a terminator.
    unsigned char* getFileData(const char* name, const char*, unsigned long* size) override {
        *size = 0;
        if (std::string(name) != "notes.txt") return nullptr;
        const std::string text = "hello";
        auto* data = new unsigned char[text.size()];
        std::memcpy(data, text.data(), text.size());
        *size = text.size();
        return data;
    }
    unsigned char* getLooseFileData(const std::string&, unsigned long* size) override {
        *size = 0;
        return nullptr;
    }
    std::string fullPathForFilename(const char* name) override { return std::string("/res/") + name; }
    const char* fullPathFromRelativeFile(const char* name, const char*) override { return name; }
    CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& path) override {
        dictionaryPath = path;
        return new CCDictionary();
    }
    void purgeCachedEntries() override {}

    std::string dictionaryPath;
};

FileSource* oneFile() { return &OneFileSource::shared(); }

// Puts back whatever source the test program installed.
class FileSourceTest : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override {
        FileSource::install(saved);
        CCPoolManager::purgePoolManager();
    }

    // install returns the previous provider, so calling it with null while the fixture is built
    // both saves that provider and leaves no source installed for the test.
    FileSource::Provider saved = FileSource::install(nullptr);
};

}  // namespace

TEST_F(FileSourceTest, BaseReadsEveryFileThroughTheInstalledSource) {
    FileSource::install(&oneFile);
    // With a provider installed, shared() answers the object that the provider returns.
    ASSERT_EQ(FileSource::shared(), &OneFileSource::shared());

    const CCString* text = CCString::createWithContentsOfFile("notes.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getCString(), "hello");
    // Any name other than notes.txt reads as null, so creation fails.
    EXPECT_EQ(CCString::createWithContentsOfFile("other.txt"), nullptr);

    EXPECT_NE(CCDictionary::createWithContentsOfFile("sheet.plist"), nullptr);
    // The dictionary loader passes the name on to the source unchanged.
    EXPECT_EQ(OneFileSource::shared().dictionaryPath, "sheet.plist");
}

TEST_F(FileSourceTest, WithoutASourceEveryReadFailsSoftly) {
    FileSource* none = FileSource::shared();
    // Even with no provider, shared() answers a fallback object: paths come back unchanged, and
    // reads give null with a size of 0.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->fullPathForFilename("a.png"), "a.png");
    EXPECT_EQ(CCString::createWithContentsOfFile("notes.txt"), nullptr);
    unsigned long size = 1;
    EXPECT_EQ(none->getLooseFileData("/res/a.wav", &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(CCDictionary::createWithContentsOfFile("sheet.plist"), nullptr);
    unsigned char* inflated = nullptr;
    // Inflating a compressed file reports -1 and leaves the out-pointer null when the file cannot
    // be read.
    EXPECT_EQ(ccInflateCCZFile("a.ccz", &inflated), -1);
    EXPECT_EQ(inflated, nullptr);
}
