/*
 * Tests reading entries from the encrypted resource archive through CCFileUtils. The fixture
 * writes the archive with the password from the settings. get reads by name through getFileData,
 * which uses that archive and password. getFromZip names the archive and password directly. Both
 * helpers preset the size to 12345, so a failure that leaves the size untouched is caught. Damage
 * tests locate headers with findEntryHeaders, change bytes at known offsets and write the archive
 * back before reading.
 */
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine2d;
using namespace testsupport;

namespace {

// Made with Info-ZIP's zip 3.0 ("zip -P <archive password>", the second entry with -0): the
// standard encryption with its check byte taken from the time, as entries whose CRC follows
// their data have it.
const std::string kInfoZipArchive(
    "\x50\x4b\x03\x04\x14\x00\x09\x00\x08\x00\x45\x95\x8c\x5d\xc7\x33\xa4\x9b\x20\x00\x00\x00\x29\x00"
    "\x00\x00\x0c\x00\x00\x00\x64\x65\x66\x6c\x61\x74\x65\x64\x2e\x74\x78\x74\xe2\x25\x77\x00\x6b\x21"
    "\xa1\x61\xb3\xa0\x3a\xeb\x52\x98\xac\x74\x48\xb2\x8e\x5f\x4b\x71\x67\x34\xdb\xcd\x9c\x7e\xa3\x06"
    "\xf2\xb2\x50\x4b\x07\x08\xc7\x33\xa4\x9b\x20\x00\x00\x00\x29\x00\x00\x00\x50\x4b\x03\x04\x0a\x00"
    "\x09\x00\x00\x00\x45\x95\x8c\x5d\xe2\x9c\x53\xa5\x13\x00\x00\x00\x07\x00\x00\x00\x0a\x00\x00\x00"
    "\x73\x74\x6f\x72\x65\x64\x2e\x74\x78\x74\x21\x76\x20\x8d\xce\x45\x10\x13\x25\xe3\x4f\x29\xa2\x3b"
    "\xf7\x23\xea\x47\x5f\x50\x4b\x07\x08\xe2\x9c\x53\xa5\x13\x00\x00\x00\x07\x00\x00\x00\x50\x4b\x01"
    "\x02\x1e\x03\x14\x00\x09\x00\x08\x00\x45\x95\x8c\x5d\xc7\x33\xa4\x9b\x20\x00\x00\x00\x29\x00\x00"
    "\x00\x0c\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\xa4\x81\x00\x00\x00\x00\x64\x65\x66\x6c\x61"
    "\x74\x65\x64\x2e\x74\x78\x74\x50\x4b\x01\x02\x1e\x03\x0a\x00\x09\x00\x00\x00\x45\x95\x8c\x5d\xe2"
    "\x9c\x53\xa5\x13\x00\x00\x00\x07\x00\x00\x00\x0a\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xa4"
    "\x81\x5a\x00\x00\x00\x73\x74\x6f\x72\x65\x64\x2e\x74\x78\x74\x50\x4b\x05\x06\x00\x00\x00\x00\x02"
    "\x00\x02\x00\x72\x00\x00\x00\xa5\x00\x00\x00\x00\x00",
    301);

// Each byte is i*7 + i/13, truncated to 8 bits. For example, i = 13 gives 92 and i = 20 gives 141.
// The values shift as they go, so a chunk that is misplaced, repeated or dropped changes the
// content.
Bytes patterned(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 13);
    return bytes;
}

// Owns the buffer a read returns through unique_ptr<unsigned char[]>, so the buffer is freed with
// delete[].
struct Read {
    std::unique_ptr<unsigned char[]> data;
    unsigned long size = 0;

    // A null buffer yields empty bytes, so a failed read would compare equal to an empty entry.
    // The empty-entry test therefore checks the pointer itself.
    Bytes bytes() const { return data ? Bytes(data.get(), data.get() + size) : Bytes(); }
};

class ArchiveTest : public ResourceFixture {
protected:
    // Entries cover a short text file, 300 and 200000 patterned bytes, an empty file, and names of
    // 255 and 256 bytes on either side of the name-length limit.
    void SetUp() override {
        ResourceFixture::SetUp();
        archive = archivePath();
        writeArchive({{"map/levelInfo.txt", toBytes("level 1\nlevel 2\n"), true},
                  {"images/Stored.png", patterned(300), false},
                  {"big.bin", patterned(200000), true},
                  {"empty.txt", {}, true},
                  {std::string(255, 'n'), toBytes("long"), true},
                  {std::string(256, 'm'), toBytes("longer"), true}});
    }

    static Read get(const char* name) {
        Read read;
        // A value that no read here produces, so the test can tell whether a failing read reset
        // the size to zero.
        read.size = 12345;
        read.data.reset(CCFileUtils::sharedFileUtils()->getFileData(name, "rb", &read.size));
        return read;
    }

    static Read getFromZip(const fs::path& zip, const char* name, const char* password) {
        Read read;
        read.size = 12345;
        auto* utils = CCFileUtils::sharedFileUtils();
        // A null password calls the plain getter, which gets no password. Any other value goes to
        // the password variant.
        read.data.reset(password == nullptr
                            ? utils->getFileDataFromZip(zip.string().c_str(), name, &read.size)
                            : utils->getFileDataFromZipWithPassword(zip.string().c_str(), name,
                                                                    &read.size, password));
        return read;
    }

    // A failure must give both a null buffer and a zero size.
    static void expectFailure(const Read& read) {
        EXPECT_EQ(read.data, nullptr);
        EXPECT_EQ(read.size, 0u);
    }

    fs::path archive;
};

}  // namespace

TEST_F(ArchiveTest, ReadsEncryptedEntriesByExactName) {
    EXPECT_EQ(get("map/levelInfo.txt").bytes(), toBytes("level 1\nlevel 2\n"));
    EXPECT_EQ(get("images/Stored.png").bytes(), patterned(300));
    EXPECT_EQ(get("big.bin").bytes(), patterned(200000));
}

TEST_F(ArchiveTest, ReadsArchivesEncryptedByAnotherTool) {
    // The fixture's archive is replaced by this prebuilt one. It opens with the settings password,
    // so both its entries read back. An explicit, different password then fails on the same
    // archive.
    writeFile(archive, kInfoZipArchive);
    EXPECT_EQ(get("deflated.txt").bytes(), toBytes("known answer, known answer, known answer\n"));
    EXPECT_EQ(get("stored.txt").bytes(), toBytes("stored\n"));
    expectFailure(getFromZip(archive, "stored.txt", "3b5e9a0c4f71d2e86a0b5c3d9e4f7a13"));
}

TEST_F(ArchiveTest, NameWithoutLooseFileResolvesToItselfAndReadsTheEntry) {
    EXPECT_EQ(CCFileUtils::sharedFileUtils()->fullPathForFilename("map/levelInfo.txt"),
              "map/levelInfo.txt");
    // "level 1\nlevel 2\n" is 8 + 8 = 16 bytes.
    EXPECT_EQ(get("map/levelInfo.txt").size, 16u);
}

TEST_F(ArchiveTest, NamesThatAreNotExactlyAnEntryGiveNothing) {
    // Entry names match exactly: case, leading directory, leading slash and the empty name all
    // count, so each of these fails.
    for (const char* name : {"MAP/levelinfo.txt", "map/LevelInfo.txt", "images/stored.png",
                             "levelInfo.txt", "/map/levelInfo.txt", "missing.txt", ""}) {
        SCOPED_TRACE(name);
        expectFailure(get(name));
    }
}

TEST_F(ArchiveTest, NamesLongerThan255BytesAreNeverFound) {
    // A name of 255 bytes is found and one of 256 bytes never is, even though the fixture wrote an
    // entry with that name.
    EXPECT_EQ(get(std::string(255, 'n').c_str()).bytes(), toBytes("long"));
    expectFailure(get(std::string(256, 'm').c_str()));
}

TEST_F(ArchiveTest, LooseFileResolvesToAbsolutePathWhichNoEntryBears) {
    // Once a loose file exists, the name resolves to its absolute path. No entry has that name, so
    // reading by the resolved path through getFileData fails.
    writeFile(resources.path() / "map" / "levelInfo.txt", "loose copy");
    const std::string path =
        CCFileUtils::sharedFileUtils()->fullPathForFilename("map/levelInfo.txt");
    EXPECT_EQ(path, (resources.path() / "map" / "levelInfo.txt").string());
    expectFailure(get(path.c_str()));
}

TEST_F(ArchiveTest, EmptyEntryReadsAsZeroBytes) {
    const Read read = get("empty.txt");
    // An empty entry gives a non-null buffer with size 0, unlike a failure's null buffer.
    EXPECT_NE(read.data, nullptr);
    EXPECT_EQ(read.size, 0u);
}

TEST_F(ArchiveTest, PasswordComesFromTheSettings) {
    // The real password is saved first, because useSettings replaces it.
    const std::string written = archivePassword();
    useSettings({"--archive-password", "0000000000000000000000000000000f"});
    expectFailure(get("map/levelInfo.txt"));
    expectFailure(get("images/Stored.png"));

    useSettings({"--archive-password", written});
    EXPECT_EQ(get("images/Stored.png").bytes(), patterned(300));
}

TEST_F(ArchiveTest, WrongOrMissingPasswordGivesNothingRatherThanGarbage) {
    for (const char* name : {"map/levelInfo.txt", "images/Stored.png", "big.bin"}) {
        SCOPED_TRACE(name);
        // Neither a wrong password nor none returns decrypted garbage. Each gives a null buffer
        // and size 0.
        expectFailure(getFromZip(archive, name, "wrong password"));
        expectFailure(getFromZip(archive, name, nullptr));
    }
}

TEST_F(ArchiveTest, EachFailedReadSaysWhyInOneLine) {
    Bytes damaged = readBytes(archive);
    // Inverts a byte 40 bytes into big.bin's data in a copy of the archive. The original stays
    // whole for the other cases.
    damaged[findEntryHeaders(damaged, "big.bin").data + 40] ^= 0xFF;  // past the encryption header
    writeBytes(dataDirectory.path() / "damaged.res", damaged);
    writeFile(dataDirectory.path() / "text.res", "not an archive");
    const std::string zip = archive.string();
    const std::string password = archivePassword();
    // Each case is an archive, an entry name, an optional password and the reason expected after
    // the fixed message prefix.
    const struct {
        std::string archive;
        std::string name;
        std::optional<std::string> password;
        std::string says;
    } cases[] = {
        {zip, "absent.txt", password, "no such entry"},
        {zip, "big.bin", std::nullopt, "the entry is encrypted and no password was given"},
        {zip, "big.bin", "not the password", "wrong password"},
        {(dataDirectory.path() / "damaged.res").string(), "big.bin", password, "wrong password or damaged data"},
        {(dataDirectory.path() / "text.res").string(), "a.txt", std::nullopt, "not a ZIP archive"},
        {(dataDirectory.path() / "none.res").string(), "a.txt", std::nullopt, "cannot open the archive: No such file or directory"},
        {zip, std::string(256, 'm'), password, "the name is longer than 255 bytes"},
    };
    // Each failure must log exactly one line: "archive: cannot read '<name>' from '<archive>':
    // <reason>". For the missing file, the reason includes the system's error text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        testsupport::LogCapture log;
        expectFailure(getFromZip(c.archive, c.name.c_str(), c.password ? c.password->c_str() : nullptr));
        EXPECT_EQ(log.texts(),
                  std::vector<std::string>{"archive: cannot read '" + c.name + "' from '" + c.archive + "': " + c.says});
    }
}

TEST_F(ArchiveTest, AWrongPasswordGivesOneLineNamingTheArchiveButNotThePassword) {
    // The settings password is wrong for the fixture's archive.
    useSettings({"--archive-password", "s3cret-guess"});
    testsupport::LogCapture log;
    expectFailure(get("map/levelInfo.txt"));
    const std::vector<std::string> lines = log.texts();
    ASSERT_EQ(lines.size(), 1u) << log.text();
    // The single line names the archive and says "wrong password", but contains neither the
    // password tried nor the real one.
    EXPECT_NE(lines[0].find(archive.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("wrong password"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("s3cret-guess"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find(archivePassword()), std::string::npos) << lines[0];
}

TEST_F(ArchiveTest, PlainArchivesReadWithOrWithoutPassword) {
    const fs::path plain = dataDirectory.path() / "plain.zip";
    // A null password writes the archive without encryption. Such entries read with no password,
    // and a password given for them is ignored.
    writeZip(plain, {{"a.txt", toBytes("plain text"), true}, {"b.bin", patterned(64), false}},
             nullptr);
    EXPECT_EQ(getFromZip(plain, "a.txt", nullptr).bytes(), toBytes("plain text"));
    EXPECT_EQ(getFromZip(plain, "b.bin", "unused").bytes(), patterned(64));
}

TEST_F(ArchiveTest, MissingArchiveOrArgumentsGiveNothing) {
    auto* utils = CCFileUtils::sharedFileUtils();
    // The size is preset before each call, so each call must set it back to 0.
    unsigned long size = 99;
    EXPECT_EQ(utils->getFileDataFromZip(nullptr, "a.txt", &size), nullptr);
    EXPECT_EQ(size, 0u);
    size = 99;
    EXPECT_EQ(utils->getFileDataFromZip("", "a.txt", &size), nullptr);
    EXPECT_EQ(size, 0u);
    size = 99;
    EXPECT_EQ(utils->getFileDataFromZip(archive.string().c_str(), nullptr, &size), nullptr);
    EXPECT_EQ(size, 0u);
    expectFailure(getFromZip(dataDirectory.path() / "none.zip", "a.txt", nullptr));

    // With the archive gone, getFileData finds nothing.
    fs::remove(archive);
    expectFailure(get("map/levelInfo.txt"));
}

TEST_F(ArchiveTest, NotAZipFileGivesNothing) {
    writeFile(archive, "this is not a zip archive at all");
    expectFailure(get("map/levelInfo.txt"));
}

TEST_F(ArchiveTest, DamagedEntryDataGivesNothing) {
    for (const char* name : {"images/Stored.png", "big.bin"}) {
        SCOPED_TRACE(name);
        // Each pass reads back the archive the previous pass wrote, so big.bin is checked with the
        // earlier entry's damage also present. Only the named entry is read.
        Bytes zip = readBytes(archive);
        const EntryHeaders headers = findEntryHeaders(zip, name);
        zip[headers.data + 40] ^= 0x5A;  // past the 12-byte encryption header
        writeBytes(archive, zip);
        expectFailure(get(name));
    }
}

TEST_F(ArchiveTest, EntryShorterThanDeclaredGivesNothing) {
    for (const char* name : {"images/Stored.png", "map/levelInfo.txt"}) {
        SCOPED_TRACE(name);
        Bytes zip = readBytes(archive);
        // Offset 24 in a ZIP central directory header holds the uncompressed size. The declared
        // size is set 10 bytes past the true one, and the read must fail rather than return short
        // or padded data.
        const std::uint32_t actual = getLittleEndian32(zip, findEntryHeaders(zip, name).central + 24);
        setDeclaredSize(zip, name, actual + 10);
        writeBytes(archive, zip);
        expectFailure(get(name));
    }
}

TEST_F(ArchiveTest, EntryDeclaredLargerThanTheArchiveCouldHoldIsRefused) {
    Bytes zip = readBytes(archive);
    // A declared size of about 2 GiB must be refused without an allocation of that size.
    setDeclaredSize(zip, "map/levelInfo.txt", 0x7FFFFFF0u);
    const EntryHeaders stored = findEntryHeaders(zip, "images/Stored.png");
    // In the ZIP format, the compressed size sits at offset 18 in the local header and offset 20
    // in the central header. Both are set to 1 GiB, beyond the end of the file.
    putLittleEndian32(zip, stored.local + 18, 0x40000000u);  // compressed size beyond the file
    putLittleEndian32(zip, stored.central + 20, 0x40000000u);
    writeBytes(archive, zip);

    expectFailure(get("map/levelInfo.txt"));
    expectFailure(get("images/Stored.png"));
    // big.bin still reads, so each refusal affects only its own entry.
    EXPECT_EQ(get("big.bin").bytes(), patterned(200000));
}
