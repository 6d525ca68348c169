// The shared file writers: archives the engine reads back, and refusals that give nothing.
#include "engine/platform/sdl/CCFileUtils.h"
#include "tests/support/TestFiles.h"
#include "tools/writers/ArchiveWriters.h"
#include "tools/writers/ImageWriters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace Brivel::writers;

namespace {

std::string readZip(const fs::path& zip, const char* name, const char* password) {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(engine2d::CCFileUtils::sharedFileUtils()->getFileDataFromZipWithPassword(
        zip.string().c_str(), name, &size, password));
    return data ? std::string(reinterpret_cast<const char*>(data.get()), size) : std::string("<none>");
}

}  // namespace

TEST(ZipArchive, EntriesReadBackWithTheirPasswordOnly) {
    const testsupport::TempDirectory folder(fs::path(), "brivel-writers-test");
    const fs::path pack = folder.path() / "pack.zip";
    const std::string text(5000, 'x');
    const Bytes bytes(text.begin(), text.end());
    const Bytes picture = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
    // Four entries cover a deflated 5000-byte text, a stored picture, an empty entry and one
    // written with no password.
    ASSERT_TRUE(writeFile(pack, zipArchive({{"talk/Some Name.txt", bytes, true, "secret"},
                                            {"UI/pic.png", picture, false, "secret"},
                                            {"empty.txt", {}, true, "secret"},
                                            {"plain.txt", bytes, true, nullptr}})));

    EXPECT_EQ(readZip(pack, "talk/Some Name.txt", "secret"), text);
    EXPECT_EQ(readZip(pack, "UI/pic.png", "secret"), std::string(picture.begin(), picture.end()));
    EXPECT_EQ(readZip(pack, "empty.txt", "secret"), "");
    EXPECT_EQ(readZip(pack, "plain.txt", nullptr), text);
    EXPECT_EQ(readZip(pack, "talk/some name.txt", "secret"), "<none>");  // names are exact
    // A wrong password must give no data at all rather than garbled bytes.
    EXPECT_EQ(readZip(pack, "UI/pic.png", "wrong"), "<none>");
    // Drops the shared file-utilities instance that the reads above used.
    engine2d::CCFileUtils::purgeFileUtils();
}

TEST(FileWriters, RefuseWhatCannotBeWritten) {
    EXPECT_TRUE(encodePng(0, 4, 6, 8, {}).empty());
    EXPECT_TRUE(encodePng(2, 2, 6, 8, Bytes(15)).empty());  // rows do not split evenly
    EXPECT_TRUE(encodeJpeg(4, 4, 3, Bytes(10)).empty());
    EXPECT_TRUE(encodeTiff(4, 4, 1, 8, Bytes(3)).empty());
    EXPECT_TRUE(encodeWebp(4, 4, Bytes(3)).empty());
    // A path under a /proc directory that does not exist must give false rather than throw.
    EXPECT_FALSE(writeFile("/proc/brivel-cannot-write-here/file.zip", {1, 2, 3}));
    // Two bytes make three base64 characters and one "=" pad.
    EXPECT_EQ(base64Encode({'M', 'a'}), "TWE=");
    // 57 bytes encode to exactly 76 characters, so with lines of 76 the output ends in a line
    // break.
    EXPECT_EQ(base64Encode(Bytes(57, 0), 76).back(), '\n');
}
