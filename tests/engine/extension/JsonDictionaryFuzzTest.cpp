/*
 * Parses the export-like document whole, then each of its prefixes, then 2000 randomly damaged
 * copies, and walks whatever parsed through every getter down to six levels. parseAndWalk hands
 * the parser a copy whose length is passed explicitly and where no terminator is written, so a
 * read past that length shows up under the sanitizer build. A failed parse must leave a non-empty
 * error, and the dictionary is walked anyway, so getters must answer on a failed state too. The
 * fixed seed makes every run apply the same damage.
 */
#include "engine/extension/CCJsonDictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

using engine2d::extension::CCJsonDictionary;

// Every prefix of an export-like document and randomly damaged copies of it are parsed, and
// whatever parsed is walked with every getter; nothing may throw or read outside the text (the
// sanitizer build checks the latter).

namespace {

// Nested arrays of objects reach four levels below the root (armature_data, bone_data,
// display_data, skin_data), and config_file_path mixes a string with a number, so the walk meets
// every kind of value under one key or another.
constexpr const char* kExport = R"({
  "armature_data": [{"name": "hero", "version": 0.3, "bone_data": [
    {"name": "arm", "parent": "", "x": 1.5, "y": -2, "z": 1, "kX": 0.1, "kY": 0.2, "cX": 1, "cY": 1,
     "color": [{"a": 255, "r": 10, "g": 20, "b": 30}],
     "display_data": [{"displayType": 0, "name": "arm.png", "skin_data": [{"x": 0, "y": 1}]}]}]}],
  "animation_data": [{"name": "hero", "mov_data": [{"name": "walk", "dr": 20, "lp": true, "to": 4,
    "drTW": 20, "sc": 1, "twE": 0, "mov_bone_data": [{"name": "arm", "dl": 0,
      "frame_data": [{"fi": 0, "twE": 10000, "dI": 0, "evt": "step"}, {"fi": 10, "x": 3}]}]}]}],
  "texture_data": [{"name": "arm", "width": 32, "height": 16, "pX": 0.5, "pY": 0.5,
    "contour_data": [{"vertex": [{"x": 0, "y": 0}, {"x": 1, "y": 2}]}]}],
  "config_file_path": ["hero0.png", 7]
})";

// Container names and leaf names are mixed, and walk asks all of them at every level, so most
// queries are about keys that are missing or hold the wrong kind.
const char* const kKeys[] = {"armature_data", "animation_data", "texture_data", "config_file_path", "bone_data",
                             "display_data", "skin_data", "color", "mov_data", "mov_bone_data", "frame_data",
                             "contour_data", "vertex", "name", "version", "x", "y", "dr", "lp", "twE", "evt", "fi"};

// Asks every getter about every key, and walks into every container element, to a fixed depth.
void walk(const CCJsonDictionary& dictionary, int depth) {
    for (const char* key : kKeys) {
        dictionary.getIntValue(key, 0);
        dictionary.getFloatValue(key, 0.0);
        dictionary.getStringValue(key);
        dictionary.getBoolValue(key, false);
        dictionary.hasKey(key);
        if (depth == 0) continue;
        // The depth argument bounds the recursion, so damaged text that nests deeper than the
        // document still ends the walk after six levels.
        if (const auto sub = dictionary.getSubDictionary(key)) walk(*sub, depth - 1);
        const int count = dictionary.getArrayItemCount(key);
        // The index runs from -1 to count inclusive, so one position before the first element and
        // one past the last are asked as well.
        for (int index = -1; index <= count; ++index) {
            dictionary.getStringValueFromArray(key, index);
            if (const auto element = dictionary.getSubDictionaryFromArray(key, index)) walk(*element, depth - 1);
        }
    }
}

void parseAndWalk(const std::string& text) {
    CCJsonDictionary dictionary;
    const std::unique_ptr<char[]> exact(new char[text.size() + 1]);  // sized to the text
    text.copy(exact.get(), text.size());
    // The explicit length is the only bound the parser gets, since the copy carries no terminator
    // that was written.
    if (!dictionary.parse(exact.get(), text.size())) {
        EXPECT_FALSE(dictionary.getParseError().empty());
    }
    walk(dictionary, 6);
}

}  // namespace

TEST(JsonDictionaryFuzz, TheWholeDocumentParses) {
    CCJsonDictionary dictionary;
    // This overload takes no length and relies on the literal's terminator.
    ASSERT_TRUE(dictionary.parse(kExport)) << dictionary.getParseError();
    EXPECT_EQ(dictionary.getArrayItemCount("armature_data"), 1);
    walk(dictionary, 6);
}

TEST(JsonDictionaryFuzz, EveryPrefixParsesOrFailsCleanly) {
    const std::string text(kExport);
    // Lengths run from 0, the empty text, up to one short of the whole document, which the
    // previous test already covers.
    for (std::size_t length = 0; length < text.size(); ++length) parseAndWalk(text.substr(0, length));
}

TEST(JsonDictionaryFuzz, DamagedDocumentsNeverThrow) {
    const std::string text(kExport);
    // JSON punctuation, digits, the letters of true, false and null, a backslash, slash, star and
    // u are used, so the damage tends to form near-valid tokens, escapes and comment openers
    // rather than plain noise.
    const std::string alphabet = "{}[]\",:0123456789.eE-+truefalsn \\/*u";
    std::mt19937 random(31);
    for (int round = 0; round < 2000; ++round) {
        std::string damaged = text;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int change = 0; change < changes; ++change) {
            // Each change either overwrites one character, erases one to eight characters
            // (std::string::erase clips at the end), or inserts one.
            const std::size_t at = random() % damaged.size();
            switch (random() % 3) {
                case 0: damaged[at] = alphabet[random() % alphabet.size()]; break;
                case 1: damaged.erase(at, 1 + random() % 8); break;
                default: damaged.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            }
        }
        parseAndWalk(damaged);
    }
}
