/*
 * Checks the base64 decoder through a helper that takes ownership of the buffer it returns. Cases
 * cover padded, unpadded and whitespace-broken input, text after padding, malformed padding, the
 * variant that writes into a caller's buffer, and a large input that tests the output size
 * estimate. base64Decode hands back its output through an out-pointer together with the decoded
 * length. The helper wraps that output in a unique_ptr and reports a call that never sets the
 * pointer.
 */
#include "engine/base/base64.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine2d {
namespace {

struct Decoded {
  int length;
  std::unique_ptr<unsigned char[]> bytes;

  std::string text() const {
    // The length comes from the decoder rather than from a terminator, so the bytes need not end
    // in zero; a null buffer reads as empty text.
    return bytes ? std::string(reinterpret_cast<const char*>(bytes.get()), length) : std::string();
  }
};

Decoded decode(const std::string& text) {
  // The pointer starts at a local sentinel, so a decoder that returns without assigning it can be
  // told apart from one that assigns null.
  unsigned char sentinel = 0;
  unsigned char* out = &sentinel;
  const int length = base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<unsigned int>(text.size()), &out);
  if (out == &sentinel) {
    ADD_FAILURE() << "output left unset for '" << text << "'";
    out = nullptr;
  }
  return {length, std::unique_ptr<unsigned char[]>(out)};
}

TEST(Base64, DecodesPaddedUnpaddedAndSpacedText) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"", ""},
      {"TWFu", "Man"},
      {"TWE=", "Ma"},
      {"TQ==", "M"},
      {"TWF", ""},  // an incomplete group without "=" is dropped silently
      {"TWFuTW", "Man"},
      {"TW\nFu", "Man"},
      {"T W F u\r\n", "Man"},
      {"TQ==TWFu", "M"},  // "=" ends the text
      {"aGVsbG8gd29ybGQ=", "hello world"},
      {"//79", "\xFF\xFE\xFD"},
      {"+/+/", "\xFB\xFF\xBF"},
  };
  for (const Case& c : cases) {
    const Decoded decoded = decode(c.in);
    ASSERT_NE(decoded.bytes, nullptr) << "'" << c.in << "'";
    EXPECT_EQ(decoded.length, static_cast<int>(c.out.size())) << "'" << c.in << "'";
    EXPECT_EQ(decoded.text(), c.out) << "'" << c.in << "'";
  }
}

TEST(Base64, LoneCharacterBeforePaddingIsAnErrorWithoutBuffer) {
  // A single character in a final group carries fewer than 8 bits, so these inputs are errors,
  // giving length 0 and no buffer.
  for (const std::string in : {"T===", "T=", "TWFuT="}) {
    const Decoded decoded = decode(in);
    EXPECT_EQ(decoded.length, 0) << in;
    EXPECT_EQ(decoded.bytes, nullptr) << in;
  }
}

TEST(Base64, DecodeIntoCountsErrorsAndWrittenBytes) {
  unsigned char buffer[8] = {};
  unsigned int length = 99;
  EXPECT_EQ(base64DecodeInto(reinterpret_cast<const unsigned char*>("TWE="), 4, buffer, &length),
            0);
  EXPECT_EQ(length, 2u);
  // The return value counts errors, here the lone T before padding, while length reports the 3
  // bytes written for the complete group before it.
  EXPECT_EQ(
      base64DecodeInto(reinterpret_cast<const unsigned char*>("TWFuT==="), 8, buffer, &length), 1);
  EXPECT_EQ(length, 3u);
}

// Large enough that a single-precision size estimate falls one byte short.
TEST(Base64, LongTextDecodesToItsFullLength) {
  const std::size_t groups = 5592407;
  std::string text;
  text.reserve(groups * 4);
  // Each group of four characters decodes to three bytes, so the expected length is groups * 3.
  for (std::size_t i = 0; i < groups; ++i) text += "TWFu";
  const Decoded decoded = decode(text);
  ASSERT_EQ(decoded.length, static_cast<int>(groups * 3));
  const std::string out = decoded.text();
  EXPECT_EQ(out.substr(0, 6), "ManMan");
  EXPECT_EQ(out.substr(out.size() - 3), "Man");
}

}  // namespace
}  // namespace engine2d
