/*
 * Tests the property-list reader on XML and binary input, the XML writer, and the atomic file
 * writer with its clean-up of leftover temporaries. Binary inputs are assembled object by object
 * with BinaryPlist and go, like the XML texts, through the local read helper, so every outcome is
 * the reader's optional: a value, or nothing on refusal. Many cases only check that malformed,
 * truncated, cyclic, too deep or exploding input gives nothing rather than a crash. The file tests
 * work in temporary directories, use a forked child under a file-size limit to kill a save midway,
 * and hold a flock to stand in for a live writer.
 */
#include "engine/platform/sdl/AtomicFile.h"
#include "engine/platform/sdl/PropertyListReader.h"
#include "engine/platform/sdl/PropertyListWriter.h"
#include "tests/support/BinaryPlistBuilder.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine2d::platform;
using namespace testsupport;

namespace {

using Kind = PropertyListValue::Kind;

// Adapts a byte vector to readPropertyList's pointer-and-length form; every test reads through
// here, so an empty optional always means the reader refused the input.
std::optional<PropertyListValue> read(const Bytes& bytes) {
    return readPropertyList(bytes.data(), bytes.size());
}

// Wraps body in the XML declaration and a versioned plist element, so a case only spells out its
// root element; "<array>…</array>" becomes a whole document.
std::optional<PropertyListValue> readXml(const std::string& body) {
    return read(toBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" +
                        body + "</plist>"));
}

// A bplist of a dictionary holding one of every kind, shared strings included.
Bytes sampleBinaryPlist() {
    BinaryPlist plist;
    const auto kName = plist.ascii("name");
    const auto kList = plist.ascii("list");
    const auto kStamp = plist.ascii("stamp");
    // One string object referenced three times (the name's value and twice in the list), so the
    // reader must resolve shared references rather than expecting each index once.
    const auto value = plist.ascii("value");
    // The list also holds data, which the engine drops: ReadsEveryKindAsTheEngineKeepsIt expects
    // five texts from these six items.
    const auto list = plist.array({value, plist.integer(7, 0), plist.real(0.5),
                                   plist.boolean(true), plist.data(3), value});
    // The "stamp" entry holds a date, which is left out together with its key, so the read
    // dictionary has only the keys name and list.
    const auto root = plist.dictionary({kName, kList, kStamp}, {value, list, plist.date()});
    return plist.build(root);
}

// Collects the text of each direct child in order; for a dictionary these are the values, not the
// keys, and a nested container contributes its own text field.
std::vector<std::string> texts(const PropertyListValue& value) {
    std::vector<std::string> out;
    for (const auto& item : value.items) out.push_back(item.text);
    return out;
}

}  // namespace

// Every scalar comes back as Kind::String: string content is kept exactly, whitespace included,
// with entities decoded; integers are trimmed and lose leading zeros ("007" gives "7"); reals
// print in shortest form ("1.0" gives "1", "-2.25e2" gives "-225"); booleans become "1" and "0".
TEST(PropertyListXml, ScalarsBecomeTheirText) {
    const struct {
        const char* element;
        const char* text;
    } cases[] = {
        {"<string>hello</string>", "hello"},
        {"<string>  spaced\ttext </string>", "  spaced\ttext "},
        {"<string>a &amp; b &lt;c&gt; &#x263A;</string>", "a & b <c> \xE2\x98\xBA"},
        {"<string/>", ""},
        {"<integer>42</integer>", "42"},
        {"<integer> -7 </integer>", "-7"},
        {"<integer>007</integer>", "7"},
        {"<integer>18446744073709551615</integer>", "18446744073709551615"},
        {"<real>0.5</real>", "0.5"},
        {"<real>0.50</real>", "0.5"},
        {"<real>1.0</real>", "1"},
        {"<real>-2.25e2</real>", "-225"},
        {"<real>0.1</real>", "0.1"},
        {"<true/>", "1"},
        {"<false/>", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        // Each element sits inside an array, so the check reads it as that array's single item.
        const auto value = readXml(std::string("<array>") + c.element + "</array>");
        ASSERT_TRUE(value.has_value());
        ASSERT_EQ(value->items.size(), 1u);
        EXPECT_EQ(value->items[0].kind, Kind::String);
        EXPECT_EQ(value->items[0].text, c.text);
    }
}

// Keys keep file order (z before a). Data and dates vanish: the array's four children leave two
// texts, and "blob" disappears with its key, so items[2] is the empty nested dictionary.
TEST(PropertyListXml, ContainersKeepFileOrderAndLeaveDataAndDatesOut) {
    const auto value = readXml(
        "<dict><key>z</key><string>last?</string><key>a</key><array><integer>1</integer>"
        "<data>AAEC</data><date>2013-01-01T00:00:00Z</date><real>2.5</real></array>"
        "<key>blob</key><data>AAEC</data><key>nested</key><dict/></dict>");
    ASSERT_TRUE(value.has_value());
    ASSERT_EQ(value->kind, Kind::Dictionary);
    EXPECT_EQ(value->keys, (std::vector<std::string>{"z", "a", "nested"}));
    EXPECT_EQ(texts(value->items[1]), (std::vector<std::string>{"1", "2.5"}));
    EXPECT_EQ(value->items[2].kind, Kind::Dictionary);
    EXPECT_TRUE(value->items[2].items.empty());
}

TEST(PropertyListXml, BareRootElementAndWhitespaceAreAccepted) {
    // No declaration or plist wrapper: a bare dict root is accepted, and the whitespace between
    // elements is ignored.
    const auto value = read(toBytes("\n<dict>\n\t<key>k</key>\n\t<string>v</string>\n</dict>\n"));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->keys, std::vector<std::string>{"k"});
    EXPECT_EQ(value->items[0].text, "v");
}

TEST(PropertyListXml, MalformedDocumentsGiveNothing) {
    // Covers broken structure, scalar text that does not parse as its kind, unknown elements,
    // markup inside a string, an empty plist, and a root that would itself be dropped.
    const char* const cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key></dict></plist>",                       // key without value
        "<plist><dict><string>a</string><string>b</string></dict></plist>",  // value without key
        "<plist><dict><key>a</key><string>b</string>",                    // unclosed
        "<plist><integer>twelve</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><integer>1.5</integer></plist>",
        "<plist><real>half</real></plist>",
        "<plist><unknown/></plist>",
        "<plist><string><b>bold</b></string></plist>",
        "<plist></plist>",
        "<plist><data>AAEC</data></plist>",  // the root itself is left out
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(read(toBytes(text)).has_value());
    }
}

TEST(PropertyListXml, DeepNestingIsRefusedWithoutCrashing) {
    // Acceptance must match depth <= kMaxPropertyListDepth exactly; 5000 nested arrays checks that
    // very deep input is refused rather than overflowing the reader.
    for (int depth : {60, 70, 5000}) {
        SCOPED_TRACE(depth);
        std::string text = "<plist>";
        for (int i = 0; i < depth; ++i) text += "<array>";
        for (int i = 0; i < depth; ++i) text += "</array>";
        text += "</plist>";
        EXPECT_EQ(read(toBytes(text)).has_value(), depth <= kMaxPropertyListDepth);
    }
}

TEST(PropertyListBinary, ReadsEveryKindAsTheEngineKeepsIt) {
    const auto value = read(sampleBinaryPlist());
    ASSERT_TRUE(value.has_value());
    ASSERT_EQ(value->kind, Kind::Dictionary);
    // The date-valued "stamp" key is missing here, as in XML, and every scalar in the list is
    // flattened to text.
    EXPECT_EQ(value->keys, (std::vector<std::string>{"name", "list"}));
    EXPECT_EQ(value->items[0].text, "value");
    EXPECT_EQ(texts(value->items[1]),
              (std::vector<std::string>{"value", "7", "0.5", "1", "value"}));
}

TEST(PropertyListBinary, NumbersOfEveryWidth) {
    BinaryPlist plist;
    // Integers are stored in successively wider forms; the widest reads back as unsigned
    // 18446744073709551615 while -5 reads back signed, and the single-precision 0.1f prints as
    // "0.1", the same as the double.
    const auto root = plist.array({
        plist.integer(200, 0),
        plist.integer(40000, 1),
        plist.integer(3000000000u, 2),
        plist.integer(static_cast<std::uint64_t>(-5), 3),
        plist.integer(18446744073709551615u, 4),
        plist.real32(0.1f),
        plist.real(0.1),
        plist.real(3.0),
        plist.boolean(false),
    });
    const auto value = read(plist.build(root));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(texts(*value), (std::vector<std::string>{"200", "40000", "3000000000", "-5",
                                                       "18446744073709551615", "0.1", "0.1", "3",
                                                       "0"}));
}

TEST(PropertyListBinary, Utf16StringsBecomeUtf8) {
    BinaryPlist plist;
    // A surrogate pair joins into one four-byte UTF-8 character and a lone low surrogate becomes
    // U+FFFD (EF BF BD), so malformed UTF-16 still yields valid UTF-8.
    const auto root = plist.array({
        plist.utf16({0x4E2D, 0x6587}),          // two CJK ideographs
        plist.utf16({0xD83D, 0xDE00, 0x0041}),  // a surrogate pair, then "A"
        plist.utf16({0xDC00}),                  // a lone low surrogate
        plist.ascii(std::string(20, 'x')),      // long count form
    });
    const auto value = read(plist.build(root));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(texts(*value), (std::vector<std::string>{"\xE4\xB8\xAD\xE6\x96\x87",
                                                       "\xF0\x9F\x98\x80" "A", "\xEF\xBF\xBD",
                                                       std::string(20, 'x')}));
}

TEST(PropertyListBinary, WideReferencesAndOffsetsAreRead) {
    BinaryPlist plist;
    const auto root = plist.array({plist.ascii("a"), plist.ascii("b")});
    // build is given reference and offset widths wider than two objects need; the reader must
    // follow the trailer's widths rather than assume the smallest.
    const auto value = read(plist.build(root, 4, 8));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(texts(*value), (std::vector<std::string>{"a", "b"}));
}

TEST(PropertyListBinary, BrokenStructureGivesNothing) {
    const Bytes good = sampleBinaryPlist();
    // The trailer is the last 32 bytes; the cases patch its width bytes (6 and 7), and the low
    // bytes of the object count (15), the top object (23) and the offset-table position (31).
    const auto trailer = good.size() - 32;
    const auto withByte = [&](std::size_t at, unsigned char byte) {
        Bytes bytes = good;
        bytes[at] = byte;
        return bytes;
    };
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"header only", toBytes("bplist00")},
        {"other version", [&] { Bytes b = good; b[7] = '1'; return b; }()},
        {"no trailer", Bytes(good.begin(), good.end() - 32)},
        {"cut in the trailer", Bytes(good.begin(), good.end() - 1)},
        {"offset width 0", withByte(trailer + 6, 0)},
        {"offset width 9", withByte(trailer + 6, 9)},
        {"reference width 0", withByte(trailer + 7, 0)},
        {"top object out of range", withByte(trailer + 23, 200)},
        {"object count beyond the table", withByte(trailer + 15, 250)},
        {"table offset past the trailer", withByte(trailer + 31, 0xFF)},
        {"object offset into the trailer", withByte(good[trailer + 31] + 1, 0xFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(read(c.bytes).has_value());
    }
}

TEST(PropertyListBinary, CyclicReferencesGiveNothing) {
    BinaryPlist plist;
    const auto key = plist.ascii("self");
    // BinaryPlist's own objects start at index 0 (the key), so the array and dictionary take
    // indices 1 and 2 and point at each other.
    plist.add(BinaryPlist::marker(0xA, 1), {2});  // index 1: an array holding index 2
    plist.add(BinaryPlist::marker(0xD, 1), {key, 1});  // index 2: a dictionary holding index 1
    EXPECT_FALSE(read(plist.build(1)).has_value());

    BinaryPlist itself;
    // The smallest cycle: a one-element array at index 0 that refers to itself.
    itself.add(BinaryPlist::marker(0xA, 1), {0});
    EXPECT_FALSE(read(itself.build(0)).has_value());
}

TEST(PropertyListBinary, SharedReferencesThatWouldExplodeAreRefused) {
    // Each array holds the previous one twice: 2^60 leaves from a file of a few hundred bytes.
    BinaryPlist plist;
    auto previous = plist.ascii("x");
    // Sixty levels of doubling fully expand to 2^60 leaves; the reader must refuse this rather
    // than copy each shared child again.
    for (int i = 0; i < 60; ++i) previous = plist.array({previous, previous});
    EXPECT_FALSE(read(plist.build(previous)).has_value());
}

TEST(PropertyListBinary, DeepNestingIsRefused) {
    for (int depth : {kMaxPropertyListDepth, kMaxPropertyListDepth + 1, 1000}) {
        SCOPED_TRACE(depth);
        BinaryPlist plist;
        auto previous = plist.ascii("leaf");
        for (int i = 0; i < depth; ++i) previous = plist.array({previous});
        // depth arrays plus the leaf make depth+1 objects, over 255 at depth 1000, so two-byte
        // references and offsets are needed to address them.
        EXPECT_EQ(read(plist.build(previous, 2, 2)).has_value(), depth <= kMaxPropertyListDepth);
    }
}

TEST(PropertyListBinary, LengthsAndCountsBeyondTheFileGiveNothing) {
    const struct {
        const char* what;
        Bytes object;
    } cases[] = {
        {"string", {0x5F, 0x13, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}},
        {"utf-16 string", {0x6F, 0x13, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"data", {0x4F, 0x12, 0x10, 0, 0, 0}},
        {"array", {0xAF, 0x13, 0x10, 0, 0, 0, 0, 0, 0, 0}},
        {"dictionary", {0xDE}},
        {"count with a bad marker", {0x5F, 0x22, 0, 0, 0, 0}},
        {"integer cut short", {0x13, 0, 0}},
        {"unknown marker", {0x70}},
        {"real of width 2", {0x21, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BinaryPlist plist;
        // Each case is the only object, at index 0, whose declared length or count runs past the
        // file end, or whose marker or width is not a valid one.
        plist.add(c.object);
        EXPECT_FALSE(read(plist.build(0)).has_value());
    }
}

TEST(PropertyListBinary, NonStringKeysGiveNothing) {
    BinaryPlist plist;
    const auto key = plist.integer(1, 0);
    // A dictionary whose key is an integer is refused outright rather than having the key turned
    // into text.
    const auto root = plist.dictionary({key}, {plist.ascii("v")});
    EXPECT_FALSE(read(plist.build(root)).has_value());
}

TEST(PropertyListBinary, EveryTruncationAndByteFlipIsSurvived) {
    const Bytes good = sampleBinaryPlist();
    // Every proper prefix, from empty to one byte short, must be refused.
    for (std::size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(read(Bytes(good.begin(), good.begin() + length)).has_value()) << length;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Every position takes the values 0, 3, …, 255 (86 values); the result is ignored because
        // only crashes and sanitizer reports count here.
        for (unsigned byte = 0; byte < 256; byte += 3) {
            Bytes bytes = good;
            bytes[at] = static_cast<unsigned char>(byte);
            (void)read(bytes);  // any result but a crash or a sanitizer report
        }
    }
}

TEST(PropertyListWriter, WritesXmlThatReadsBackTheSame) {
    auto root = PropertyListValue::dictionary();
    root.keys = {"text", "list", "empty"};
    auto list = PropertyListValue::array();
    list.items = {PropertyListValue::string("a"), PropertyListValue::string("")};
    // The first string holds XML-special characters, CR LF, a tab and a CJK character; it must
    // survive escaping and reading back unchanged.
    root.items = {PropertyListValue::string("x & y < z > w\r\nline\ttab \xE4\xB8\xAD"), list,
                  PropertyListValue::dictionary()};

    std::string reason;
    const std::string xml = writeXmlPropertyList(root, reason).value();
    // rfind from position 0 only matches at the start, so this checks the document opens with the
    // declaration.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
    EXPECT_NE(xml.find("<plist version=\"1.0\">\n<dict>\n\t<key>text</key>\n"), std::string::npos);

    const auto back = read(toBytes(xml));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->keys, root.keys);
    EXPECT_EQ(back->items[0].text, root.items[0].text);
    EXPECT_EQ(texts(back->items[1]), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(back->items[2].kind, Kind::Dictionary);
}

// A binary list can hold strings that XML text cannot show as they are: only white space,
// control characters, or a NUL byte. What XML can hold comes back equal; a NUL is refused.
TEST(PropertyListWriter, BinaryStringsReadBackEqualFromXmlOrAreRefused) {
    // This local vector hides the texts helper inside the test; each string serves as both the key
    // and the value of a one-entry dictionary.
    const std::vector<std::string> texts = {" ", "\t\n\r ", "\r", " a ", "\x01\x1f\v\f", "a\rb"};
    for (const std::string& text : texts) {
        BinaryPlist plist;
        const auto root = plist.dictionary({plist.ascii(text)}, {plist.ascii(text)});
        const auto binary = read(plist.build(root));
        ASSERT_TRUE(binary.has_value());
        std::string reason;
        const auto xml = writeXmlPropertyList(*binary, reason);
        ASSERT_TRUE(xml.has_value());
        const auto back = read(toBytes(*xml));
        ASSERT_TRUE(back.has_value()) << *xml;
        EXPECT_EQ(back->keys, std::vector<std::string>{text});
        ASSERT_EQ(back->items.size(), 1u);
        EXPECT_EQ(back->items[0].text, text);
    }

    // One NUL inside a value and one NUL as the whole key; in both the writer returns nothing and
    // its reason names NUL.
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"k", std::string("a\0b", 3)},
                                     {std::string(1, '\0'), "v"}}) {
        BinaryPlist plist;
        const auto root = plist.dictionary({plist.ascii(key)}, {plist.ascii(value)});
        const auto binary = read(plist.build(root));
        ASSERT_TRUE(binary.has_value());
        std::string reason;
        EXPECT_FALSE(writeXmlPropertyList(*binary, reason).has_value());
        EXPECT_NE(reason.find("NUL"), std::string::npos) << reason;
    }
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    TempDirectory directory;
    const std::string path = (directory.path() / "file.plist").string();
    std::error_code error;
    ASSERT_TRUE(writeFileAtomically(path, "first", error));
    ASSERT_TRUE(writeFileAtomically(path, "second", error));
    EXPECT_FALSE(error);
    EXPECT_EQ(readBytes(path), toBytes("second"));
    std::size_t files = 0;
    // One entry left means the second write replaced the first and its temporary was renamed away,
    // not left beside the file.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory.path())) ++files;
    EXPECT_EQ(files, 1u);
}

TEST(AtomicFile, FailsWithTheReason) {
    TempDirectory directory;
    std::error_code error;
    EXPECT_FALSE(writeFileAtomically((directory.path() / "no" / "file").string(), "x", error));
    // error is overwritten by each call, so each check looks at the most recent failure only.
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(writeFileAtomically("", "x", error));
    EXPECT_EQ(error, std::errc::invalid_argument);

    // A directory in the way: the rename fails and the directory stays.
    fs::create_directory(directory.path() / "taken");
    // The target is an existing directory: the write fails, the directory stays, and the single
    // remaining entry shows the failed write left no temporary.
    EXPECT_FALSE(writeFileAtomically((directory.path() / "taken").string(), "x", error));
    EXPECT_EQ(error, std::errc::is_a_directory);
    EXPECT_TRUE(fs::is_directory(directory.path() / "taken"));
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 1);
}

// A writer killed in the middle of a save (here by exceeding a file-size limit) leaves its
// temporary beside the old file; start-up removes it and the old file is whole.
TEST(AtomicFile, AKilledSaveLeavesATemporaryThatStartUpRemoves) {
    TempDirectory directory;
    const std::string path = (directory.path() / "profile.dat").string();
    writeFile(path, "old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Core dumps are disabled so the killed child leaves no core file; the 100-byte size limit
        // makes the 1000-byte write raise SIGXFSZ, which kills the child midway.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const rlimit small{100, 100};
        setrlimit(RLIMIT_FSIZE, &small);
        std::error_code error;
        writeFileAtomically(path, std::string(1000, 'n'), error);
        // Only reached if the child was not killed, in which case the WIFSIGNALED check below
        // fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    // Two entries: the untouched old file and the partial temporary left by the killed write.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 2);

    // Returns how many files it removed, here the single temporary, after which the old contents
    // are still whole.
    EXPECT_EQ(removeStaleTemporaries(directory.str()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 1);
    EXPECT_EQ(readBytes(path), toBytes("old"));
}

TEST(AtomicFile, StartUpRemovesTheTemporariesOfKilledWritersOnly) {
    TempDirectory directory;
    const fs::path& dir = directory.path();
    // Left by writers killed during a save.
    writeFile(dir / "userdefaults.json.tmp-a1B2c3", "partial");
    writeFile(dir / "save.dat.tmp-ZZZZZZ", "");
    // Not temporaries of the writer.
    const std::vector<std::string> kept = {"save.dat",         "save.dat.backup", "notes.tmp-abc",
                                           "notes.tmp-abc_de", "a.tmp-abcdefg",   "held.tmp-000000"};
    for (const std::string& name : kept) writeFile(dir / name, "keep");
    // A directory, a symlink and a file in a subdirectory all match the pattern yet are expected
    // to stay: only regular files directly in the directory are removed.
    fs::create_directory(dir / "folder.tmp-abcdef");
    fs::create_symlink(dir / "save.dat", dir / "link.tmp-abcdef");
    writeFile(dir / "sub" / "deep.tmp-abcdef", "not looked at");

    // A live writer holds its temporary locked.
    const int held = ::open((dir / "held.tmp-000000").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_EQ(removeStaleTemporaries(dir.string()), 2);
    ::close(held);

    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_FALSE(fs::exists(dir / "userdefaults.json.tmp-a1B2c3"));
    EXPECT_FALSE(fs::exists(dir / "save.dat.tmp-ZZZZZZ"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.tmp-abcdef"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.tmp-abcdef"));
    EXPECT_TRUE(fs::exists(dir / "sub" / "deep.tmp-abcdef"));
    // A missing directory gives 0 rather than an error.
    EXPECT_EQ(removeStaleTemporaries((dir / "missing").string()), 0);
}
