#include "engine/core/ccUTF8.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine2d {
namespace {

using Units = std::vector<unsigned short>;

TEST(NextPOT, RoundsUpToAPowerOfTwo) {
  struct Case {
    unsigned int in;
    unsigned int out;
  };
  const Case cases[] = {
      {0, 0},
      {1, 1},
      {2, 2},
      {3, 4},
      {1024, 1024},
      {1025, 2048},
      {0x80000000u, 0x80000000u},
      {0x80000001u, 0},  // no 32-bit power of two fits
  };
  for (const Case& c : cases) EXPECT_EQ(ccNextPOT(c.in), c.out) << c.in;
}

TEST(Utf8, LengthCountsCharactersEndingWithinTheLimit) {
  const std::string mixed = "a\u4E2Db";
  struct Case {
    std::string text;
    int limit;
    long count;
  };
  const Case cases[] = {
      {"", -1, 0},
      {"abc", -1, 3},
      {mixed, -1, 3},
      {mixed, 0, 0},
      {mixed, 1, 1},
      {mixed, 3, 1},  // the three-byte character does not end within 3 bytes
      {mixed, 4, 2},
      {mixed, 5, 3},
      {mixed, 50, 3},  // stops at the terminator
      {"\xF0\x9F\x98\x80", -1, 1},
      {"\x80\xFF", -1, 2},   // stray bytes count one each
      {"\xC3\x28", -1, 2},   // a broken sequence ends at the byte that breaks it
      {"a\xE4\xB8", -1, 1},  // a sequence cut by the terminator is not counted
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ccUtf8Length(c.text.c_str(), c.limit), c.count) << c.text << " limit " << c.limit;
  }
}

TEST(Utf8, ToUtf16DecodesCharactersAndMarksBrokenOnes) {
  struct Case {
    std::string text;
    int limit;
    Units units;
  };
  const Case cases[] = {
      {"", -1, {}},
      {"Az", -1, {'A', 'z'}},
      {"\xC3\xA9", -1, {0xE9}},
      {"a\u4E2Db", -1, {'a', 0x4E2D, 'b'}},
      {"a\u4E2Db", 2, {'a'}},
      {"\xF0\x9F\x98\x80", -1, {0xF600}},  // low 16 bits of U+1F600
      {"\xC3\x28", -1, {0xFFFF, 0x28}},
      {"\x80z", -1, {0xFFFF, 'z'}},
      {"\xFE\xFF", -1, {0xFFFF, 0xFFFF}},
      {"\xE4\xB8", -1, {}},
  };
  for (const Case& c : cases) {
    int size = -1;
    const std::unique_ptr<unsigned short[]> units(ccUtf8ToUtf16(c.text.c_str(), c.limit, &size));
    ASSERT_NE(units, nullptr) << c.text;
    EXPECT_EQ(size, static_cast<int>(c.units.size())) << c.text;
    EXPECT_EQ(units[c.units.size()], 0) << c.text << ": not terminated";
    EXPECT_EQ(Units(units.get(), units.get() + c.units.size()), c.units) << c.text;
  }
}

// The first `limit` bytes of text in a buffer of exactly that size, without a terminator, so a
// read past the limit is a heap overrun the sanitizer reports.
std::unique_ptr<char[]> exactBuffer(const std::string& text, std::size_t limit) {
  auto buffer = std::make_unique<char[]>(limit);
  text.copy(buffer.get(), limit);
  return buffer;
}

TEST(Utf8, CountAndConversionAgreeOnEveryPrefixOfMalformedText) {
  const std::string texts[] = {
      "a\xE4\xB8\xAD" "b",    // well formed
      "\xF0\x9F\x98\x80",       // four bytes
      "\xC3\x28\xE4\x28\x29",   // sequences broken by plain bytes
      "\x80\xBF\xFE\xFFz",       // stray bytes
      "\xFC\x80\x80\x80\x80",   // six-byte lead, one continuation short
      "\xF8\x88\x80\x80\x80",   // five bytes
      "x\xE4\xB8",              // cut at the end
  };
  for (const std::string& text : texts) {
    for (std::size_t limit = 0; limit <= text.size(); ++limit) {
      const auto buffer = exactBuffer(text, limit);
      const int maxBytes = static_cast<int>(limit);
      int size = -1;
      const std::unique_ptr<unsigned short[]> units(ccUtf8ToUtf16(buffer.get(), maxBytes, &size));
      ASSERT_NE(units, nullptr);
      EXPECT_EQ(ccUtf8Length(buffer.get(), maxBytes), size) << text << " limit " << limit;
      EXPECT_EQ(units[static_cast<std::size_t>(size)], 0);
    }
    int size = -1;
    const std::unique_ptr<unsigned short[]> units(ccUtf8ToUtf16(text.c_str(), -1, &size));
    EXPECT_EQ(ccUtf8Length(text.c_str()), size) << text;
  }
}

TEST(Utf8, SequenceCutByTheLimitOrTheTerminatorIsNotReadPast) {
  struct Case {
    std::string bytes;  // the whole buffer, embedded zeros included
    int limit;
    Units units;
  };
  const Case cases[] = {
      {"a\xF0\x9F\x98", 4, {'a'}},                         // lead says 4, 3 remain
      {"\xC3", 1, {}},                                      // lead alone at the limit
      {"\xC3" "A", 1, {}},                                  // breaking byte beyond the limit
      {"\xC3" "A", 2, {0xFFFF, 'A'}},                       // within it
      {std::string("\xE4\xB8\0\x80", 4), 4, {}},           // the terminator cuts it
      {std::string("b\xFC\x80\0\x80\x80\x80", 7), 7, {'b'}},
  };
  for (const Case& c : cases) {
    const auto buffer = exactBuffer(c.bytes, c.bytes.size());
    int size = -1;
    const std::unique_ptr<unsigned short[]> units(ccUtf8ToUtf16(buffer.get(), c.limit, &size));
    EXPECT_EQ(ccUtf8Length(buffer.get(), c.limit), static_cast<long>(c.units.size()));
    ASSERT_EQ(size, static_cast<int>(c.units.size())) << c.bytes;
    EXPECT_EQ(Units(units.get(), units.get() + size), c.units) << c.bytes;
  }
}

TEST(Utf8, ToUtf16OfNullIsNull) {
  int size = -1;
  EXPECT_EQ(ccUtf8ToUtf16(nullptr, -1, &size), nullptr);
  EXPECT_EQ(size, 0);
}

TEST(Utf16, LengthAndVectorStopAtTheTerminator) {
  const unsigned short text[] = {'a', 0x4E2D, 0x3000, 0, 'x'};
  EXPECT_EQ(ccUtf16Length(text), 3);
  EXPECT_EQ(ccUtf16ToVector(text), (Units{'a', 0x4E2D, 0x3000}));
  EXPECT_EQ(ccUtf16Length(nullptr), 0);
  EXPECT_TRUE(ccUtf16ToVector(nullptr).empty());
}

TEST(Utf16, LastIndexNotChar) {
  struct Case {
    Units text;
    int index;
  };
  const Case cases[] = {
      {{}, -1}, {{' ', ' '}, -1}, {{'a'}, 0}, {{'a', ' ', ' '}, 0}, {{' ', 'a', ' '}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ccUtf16LastIndexNotChar(c.text, ' '), c.index);
}

TEST(Utf16, UnicodeSpacesAreTheListedUnits) {
  const unsigned short spaces[] = {0x09,   0x0A,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
                                   0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  const unsigned short others[] = {0x00,   0x08,   0x0E,   'a',    0x1F,   0x21,   0x84,  0x1FFF,
                                   0x200B, 0x2027, 0x202A, 0x2060, 0x3001, 0xFEFF, 0xFFFF};
  for (const unsigned short ch : spaces) EXPECT_TRUE(ccIsUnicodeSpace(ch)) << std::hex << ch;
  for (const unsigned short ch : others) EXPECT_FALSE(ccIsUnicodeSpace(ch)) << std::hex << ch;
}

TEST(Utf16, TrimTrailingUnicodeSpacesRemovesTheWholeRun) {
  struct Case {
    Units text;
    Units trimmed;
  };
  const Case cases[] = {
      {{}, {}},
      {{' ', 0x3000, '\t'}, {}},
      {{'a', 'b'}, {'a', 'b'}},
      {{' ', 'a'}, {' ', 'a'}},
      {{'a', ' ', 'b', ' ', 0x3000, '\n'}, {'a', ' ', 'b'}},
  };
  for (Case c : cases) {
    ccTrimTrailingUnicodeSpaces(c.text);
    EXPECT_EQ(c.text, c.trimmed);
  }
}

}  // namespace
}  // namespace engine2d
