// Every data table of the pack reads in the format the game reads it with, and holds what the
// game needs of it.
#include "engine/graphics/CCImage.h"
#include "tests/tools/content/ContentPackSupport.h"
#include "tests/tools/content/TalkReader.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace contenttest;

namespace {

// Splits on '\n' and drops one trailing '\r', so files with CRLF endings compare equal to LF ones.
// A final newline adds no empty line, and an empty text gives no lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Numbers of a pack-list line: each run of characters followed by a blank.
std::vector<int> packList(const std::string& line) {
    // Only a number followed by a blank is taken, so a field at the very end of the line without a
    // trailing blank is dropped: "3 5 9 " gives {3,5,9}, "3 5 9" gives {3,5}. Two blanks in a row
    // yield an empty field, which atoi reads as 0.
    std::vector<int> out;
    std::size_t start = 0;
    for (std::size_t blank; (blank = line.find(' ', start)) != std::string::npos; start = blank + 1) {
        out.push_back(std::atoi(line.substr(start, blank - start).c_str()));
    }
    return out;
}

// One object line of info.txt: the pack number from the "P<n>" prefix, the image name after the
// first '_', the tags before "|", and the last field as flags.
struct ObjectLine {
    int pack = 0;
    std::string image;
    std::set<std::string> firstTags;
    int flags = 0;
};

// Example: "P3_cat tagA tagB | tagC 5" gives pack 3, image "cat", flags 5 and tags {tagA, tagB}. A
// line without a blank yields only pack and image, and a rest without a blank yields only flags.
ObjectLine parseObjectLine(const std::string& line) {
    ObjectLine object;
    const std::size_t blank = line.find(' ');
    const std::string name = line.substr(0, blank);
    // A name not starting with 'P' and digits leaves pack at 0, which the ordering test then
    // rejects.
    std::sscanf(name.c_str(), "P%d", &object.pack);
    // With no '_', find gives npos and npos + 1 wraps to 0, so the whole name becomes the image.
    object.image = name.substr(name.find('_') + 1);
    if (blank == std::string::npos) return object;
    const std::string rest = line.substr(blank + 1);
    const std::size_t last = rest.rfind(' ');
    object.flags = std::atoi(rest.substr(last == std::string::npos ? 0 : last + 1).c_str());
    if (last == std::string::npos) return object;
    std::istringstream tags(rest.substr(0, last));
    // Consecutive blanks make getline return an empty tag, which is inserted like any other.
    for (std::string tag; std::getline(tags, tag, ' ');) {
        if (tag == "|") break;
        object.firstTags.insert(tag);
    }
    return object;
}

class ContentTablesTest : public PackTest {
protected:
    // Reads up to the "End" line and skips blank lines; anything after "End" is ignored. An
    // unreadable entry yields an empty list.
    std::vector<ObjectLine> objects() {
        std::vector<ObjectLine> out;
        for (const std::string& line : lines(entry("data/ios/info.txt"))) {
            if (line == "End") break;
            if (!line.empty()) out.push_back(parseObjectLine(line));
        }
        return out;
    }
    // The theme packs are the second line of special.txt; a file with fewer than two lines gives
    // an empty list.
    std::vector<int> themePacks() {
        const auto text = lines(entry("data/ios/special.txt"));
        return text.size() > 1 ? packList(text[1]) : std::vector<int>();
    }
};

}  // namespace

// special.txt's first line lists the general packs and its second the theme packs, one per theme.
// Both lists are zero-based, while object names count packs from P1.
TEST_F(ContentTablesTest, PackListsNameGeneralPacksAndOneThemePackPerTheme) {
    const auto text = lines(entry("data/ios/special.txt"));
    ASSERT_GE(text.size(), 2u);
    const std::vector<int> general = packList(text[0]);
    const std::vector<int> themes = packList(text[1]);
    EXPECT_GE(general.size(), 8u);
    ASSERT_EQ(themes.size(), 7u);
    std::set<int> packsWithObjects;
    // Shifts each object's one-based P number to the zero-based numbering of the pack lists, so an
    // object named P3_… counts for list entry 2.
    for (const ObjectLine& object : objects()) packsWithObjects.insert(object.pack - 1);
    for (int pack : general) EXPECT_TRUE(packsWithObjects.count(pack)) << "empty general pack " << pack;
    for (int pack : themes) {
        EXPECT_NE(pack, 0);  // pack 0 would leave the built-ins on their first sheet
        EXPECT_TRUE(packsWithObjects.count(pack)) << "empty theme pack " << pack;
    }
}

namespace {

// Caption 2 is "a"/"an" and a countable noun ("Find a pair of scissors"), caption 3 its plural.
// The article goes by sound; words whose first letter misleads are listed.
void expectSingularAndPlural(const std::string& tag, const std::string& singular,
                             const std::string& plural) {
    static const std::set<std::string> soundsLikeConsonant = {"UFO", "unicorn", "one-humped", "European"};
    static const std::set<std::string> soundsLikeVowel = {"hour", "honest", "heir"};
    // Plural-only or uncountable nouns, and sports, never stand alone after the article.
    static const std::set<std::string> notAfterArticle = {
        "scissors", "glasses", "sunglasses", "jeans", "gloves", "socks", "goggles", "skis", "skates",
        "boots", "chopsticks", "grapes", "blueberries", "fries", "books", "dice", "bread", "butter",
        "cheese", "milk", "salt", "garlic", "broccoli", "corn", "honey", "popcorn", "wheat", "soap",
        "coffee", "tea", "parchment", "tennis", "boxing", "bowling", "rugby", "cricket", "earth", "dna", "ufo"};
    static const std::set<std::string> misspeltPlurals = {"knifes", "leafs", "loafs", "wolfs", "mouses"};
    std::smatch parts;
    // The singular must be the article, '_', one word, and optionally more '_'-joined words.
    // "a_pair_of_scissors" gives article "a", word "pair" and rest "_of_scissors".
    ASSERT_TRUE(std::regex_match(singular, parts, std::regex("(a|an)_([^_]+)(_.*)?"))) << tag << ": " << singular;
    const std::string word = parts[2];
    // An exception list decides first, and otherwise the first letter decides. "hour" wants "an",
    // "unicorn" wants "a", "apple" wants "an". The regex guarantees the word is not empty, so
    // word[0] exists.
    const bool vowelSound = soundsLikeVowel.count(word) != 0 ||
        (soundsLikeConsonant.count(word) == 0 && std::string("aeiouAEIOU").find(word[0]) != std::string::npos);
    EXPECT_EQ(parts[1].str(), vowelSound ? "an" : "a") << tag << ": " << singular;
    // These nouns may follow the article only when more words come after them. "a_scissors" fails,
    // while "a_pair_of_scissors" passes because its word is "pair".
    EXPECT_FALSE(parts[3].length() == 0 && notAfterArticle.count(word) != 0) << tag << ": " << singular;
    EXPECT_FALSE(std::regex_search(plural, std::regex("^(a|an)_"))) << tag << ": " << plural;
    EXPECT_NE(plural, singular) << tag;
    // A substring search, so a misspelling inside a longer plural is caught too.
    for (const std::string& misspelt : misspeltPlurals) {
        EXPECT_EQ(plural.find(misspelt), std::string::npos) << tag << ": " << plural;
    }
}

}  // namespace

TEST_F(ContentTablesTest, ObjectsComeGroupedByPackAndEveryTagHasACaption) {
    const std::vector<ObjectLine> list = objects();
    ASSERT_GT(list.size(), 200u);
    std::map<std::string, std::vector<std::string>> captions;
    std::istringstream lc(entry("data/ios/lc.txt"));
    // lc.txt is read as blank-separated tokens: a key and then exactly three captions, until the
    // "End" token.
    for (std::string key; lc >> key && key != "End";) {
        std::vector<std::string> three(3);
        ASSERT_TRUE(lc >> three[0] >> three[1] >> three[2]) << key;
        // emplace keeps the first captions when a key appears twice.
        captions.emplace(key, three);
    }
    // Starting at 2 bars objects from P1, which holds the built-ins checked in the image-set test.
    // After that, packs may repeat or rise but never fall.
    int previousPack = 2;
    for (const ObjectLine& object : list) {
        EXPECT_GE(object.pack, previousPack) << object.image;
        EXPECT_LE(object.pack, 16) << object.image;
        previousPack = object.pack;
        EXPECT_FALSE(object.firstTags.empty()) << object.image;
        for (const std::string& tag : object.firstTags) {
            ASSERT_TRUE(captions.count(tag)) << "no caption for " << tag;
            // Singular with its article and a plural, as the board shows them.
            expectSingularAndPlural(tag, captions[tag][1], captions[tag][2]);
        }
    }
}

// The board names what to find by these captions: none may be a word the game uses for the
// search itself or a stand-in left for a name ("1 target").
TEST_F(ContentTablesTest, NoObjectIsNamedByAPlaceholder) {
    static const std::set<std::string> placeholders = {
        "target", "targets", "object", "objects", "item", "items", "thing", "things", "find",
        "placeholder", "todo", "tbd", "unknown", "untitled", "unnamed", "dummy", "none", "null", "xxx"};
    std::istringstream lc(entry("data/ios/lc.txt"));
    int entries = 0;
    // Counts one entry per key read, so the final check demands more than 200 keys.
    for (std::string key; lc >> key && key != "End"; ++entries) {
        std::string captions[3];
        ASSERT_TRUE(lc >> captions[0] >> captions[1] >> captions[2]) << key;
        for (const std::string& text : {key, captions[0], captions[1], captions[2]}) {
            // Words are joined by '_' or a no-break space.
            std::string words = std::regex_replace(text, std::regex("_|\xC2\xA0"), "\n");
            std::transform(words.begin(), words.end(), words.begin(), [](unsigned char c) { return std::tolower(c); });
            for (const std::string& word : lines(words)) {
                // Only whole words match, so a caption such as "targeted_bird" passes while
                // "target" alone fails.
                EXPECT_EQ(placeholders.count(word), 0u) << key << ": \"" << text << "\"";
            }
        }
    }
    EXPECT_GT(entries, 200);
}

TEST_F(ContentTablesTest, ImageSetsCoverTheBuiltInsAndEveryObject) {
    tinyxml2::XMLDocument document;
    const std::string text = entry("image.xml");
    ASSERT_EQ(document.Parse(text.c_str(), text.size()), tinyxml2::XML_SUCCESS);
    std::map<std::string, std::set<std::string>> sets;
    for (auto* set = document.RootElement()->FirstChildElement("Imageset"); set; set = set->NextSiblingElement("Imageset")) {
        const std::string name = set->Attribute("Name");
        const std::string file = set->Attribute("Imagefile");
        const int width = set->IntAttribute("Width"), height = set->IntAttribute("Height");
        // Natural sizes are read as fractions of 256 (pack 1) or 1024.
        const int side = name == "P1" ? 256 : 1024;
        EXPECT_EQ(width, side) << name;
        EXPECT_EQ(height, side) << name;
        // P1's sheets are "tex/s_<digit>.png" and the others "tex/<number>_<digit>.png". The
        // single digit is the sheet variant that the decode test later rewrites.
        const std::regex sheetName(name == "P1" ? "tex/s_[0-9]\\.png" : "tex/[0-9]+_[0-9]\\.png");
        EXPECT_TRUE(std::regex_match(file, sheetName)) << file;
        for (auto* image = set->FirstChildElement("Image"); image; image = image->NextSiblingElement("Image")) {
            sets[name].insert(image->Attribute("Name"));
            // Each image's rectangle must lie wholly inside its sheet.
            EXPECT_LE(image->IntAttribute("XPos") + image->IntAttribute("Width"), width) << image->Attribute("Name");
            EXPECT_LE(image->IntAttribute("YPos") + image->IntAttribute("Height"), height) << image->Attribute("Name");
        }
    }
    for (const char* builtIn : {"coin", "shit", "bomb", "box", "time", "bean"}) EXPECT_TRUE(sets["P1"].count(builtIn)) << builtIn;
    for (const ObjectLine& object : objects()) {
        // operator[] gives an empty set for a pack with no image set, so a missing set fails this
        // check.
        EXPECT_TRUE(sets["P" + std::to_string(object.pack)].count(object.image)) << object.image;
    }
}

// Every object sheet decodes with the engine's image loader in the side its image set gives, since
// the set's positions are read as fractions of that side. Sprites of packs that are not theme packs
// use the variant sheets 2 and 3 as well; the pack holds no other sheet.
TEST_F(ContentTablesTest, ObjectSheetsDecodeInTheSideOfTheirImageSets) {
    tinyxml2::XMLDocument document;
    const std::string text = entry("image.xml");
    ASSERT_EQ(document.Parse(text.c_str(), text.size()), tinyxml2::XML_SUCCESS);
    const std::vector<int> themes = themePacks();
    std::set<std::string> expected;
    for (auto* set = document.RootElement()->FirstChildElement("Imageset"); set; set = set->NextSiblingElement("Imageset")) {
        const std::string name = set->Attribute("Name");
        // "P5" gives atoi("5") - 1 = 4, the zero-based number used in the theme list.
        const bool theme = std::find(themes.begin(), themes.end(), std::atoi(name.c_str() + 1) - 1) != themes.end();
        // Theme-pack sets use only sheet 1, and the others use variants 1, 2 and 3.
        for (int variant = 1; variant <= (theme ? 1 : 3); ++variant) {
            std::string sheet = set->Attribute("Imagefile");
            // Overwrites the digit just before ".png": in "tex/4_1.png" (11 characters), index 6
            // holds '1', so variant 2 gives "tex/4_2.png". This relies on the single-digit variant
            // that the image-set test requires.
            sheet.replace(sheet.size() - 5, 1, std::to_string(variant));
            expected.insert(sheet);
            const std::string bytes = entry(sheet);
            engine2d::CCImage image;
            ASSERT_TRUE(image.initWithImageData(bytes.data(), static_cast<long>(bytes.size()))) << sheet;
            EXPECT_EQ(image.getWidth(), set->IntAttribute("Width")) << sheet;
            EXPECT_EQ(image.getHeight(), set->IntAttribute("Height")) << sheet;
        }
    }
    std::set<std::string> present;
    // Scans variants 1–9 of the "s" sheets (pack -1) and of packs 0–20. Any sheet found there but
    // not expected, or expected but absent, makes the sets differ.
    for (int variant = 1; variant <= 9; ++variant) {
        for (int pack = -1; pack <= 20; ++pack) {
            const std::string sheet = "tex/" + (pack < 0 ? std::string("s") : std::to_string(pack)) + "_" +
                                      std::to_string(variant) + ".png";
            if (!entry(sheet).empty()) present.insert(sheet);
        }
    }
    EXPECT_EQ(present, expected);
    // For example, 16 sets of which 7 are theme packs would give 7 × 1 + 9 × 3 = 34 sheets.
    EXPECT_EQ(expected.size(), 34u);
}

TEST_F(ContentTablesTest, LevelTableHoldsTheSevenBigLevels) {
    std::istringstream in(entry("map/levelInfo.txt"));
    const std::set<std::string> words = {"Egypt", "Ocean", "Universe", "Fairy", "City", "Forest", "West"};
    std::set<int> ids;
    // Each record is an id, a boss number and a theme word. A non-positive id or a failed read
    // ends the table.
    for (int id; in >> id && id > 0;) {
        int boss = 0;
        std::string theme;
        ASSERT_TRUE(in >> boss >> theme);
        EXPECT_TRUE(words.count(theme)) << theme;
        EXPECT_GE(boss, 1);
        EXPECT_LE(boss, 7);
        int waypoints = 0;
        // Points come as x, y and a kind, and a negative x ends a level's list. The terminator's y
        // is consumed with it.
        for (float x, y; in >> x >> y && x >= 0;) {
            int kind = 0;
            ASSERT_TRUE(in >> kind);
            EXPECT_TRUE(std::set<int>({0, 1, 2, 3, 4, 5}).count(kind)) << kind;
            // Points must lie within the 480×320 design area.
            EXPECT_LE(x, 480);
            EXPECT_LE(y, 320);
            // Points of kind 4 do not count toward the minimum of two waypoints.
            if (kind != 4) ++waypoints;
        }
        EXPECT_GE(waypoints, 2) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids, std::set<int>({1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ContentTablesTest, SkillsStayInsideTheirRequirementLists) {
    // Caps on the highest level per skill id. Ids not listed need only reach level 1.
    const std::map<int, int> limits = {{0, 8}, {2, 5}, {8, 6}, {4, 8}, {6, 5}, {7, 8}, {10, 8},
                                       {11, 8}, {12, 5}, {9, 5}, {13, 5}, {5, 6}};
    std::istringstream in(entry("localeRes/cn/skillInfo.txt"));
    std::set<int> ids;
    // A negative id or a failed read ends the table.
    for (int id; in >> id && id >= 0;) {
        std::string name, description, format;
        int values[5];
        // Each record is three tokens and five integers. The fifth integer is the highest level
        // and the second is the upgrade price.
        ASSERT_TRUE(in >> name >> description >> format >> values[0] >> values[1] >> values[2] >> values[3] >> values[4]) << id;
        const int maxLevel = values[4];
        EXPECT_GE(maxLevel, 1) << id;
        if (limits.count(id)) {
            EXPECT_LE(maxLevel, limits.at(id)) << id;
        }
        EXPECT_GT(values[1], 0) << "upgrade price of " << id;
        // The panel formats it with three integers: at most three placeholders, all "%d".
        EXPECT_LE(std::count(format.begin(), format.end(), '%'), 3) << id;
        // Once every "%d" is removed, any '%' left means another placeholder such as "%s" or "%%",
        // which fails.
        EXPECT_EQ(std::regex_replace(format, std::regex("%d"), "").find('%'), std::string::npos) << id;
        ids.insert(id);
    }
    // A duplicate id would shrink the set below 15 and fail here.
    EXPECT_EQ(ids.size(), 15u);
}

TEST_F(ContentTablesTest, CharactersHaveANameAndFourLinesEach) {
    const auto text = lines(entry("localeRes/cn/charInfo.txt"));
    std::set<int> ids;
    for (std::size_t i = 0; i < text.size();) {
        const int id = std::atoi(text[i].c_str());
        // A line whose atoi is not positive, such as "End" or a blank line, ends the records.
        if (id <= 0) break;
        // The record's five lines must exist with at least one more line after them. For example,
        // with 12 lines and i = 6, 11 ≤ 11 holds.
        ASSERT_LE(i + 5, text.size() - 1) << id;
        for (std::size_t k = 1; k <= 5; ++k) EXPECT_FALSE(text[i + k].empty()) << id;
        ids.insert(id);
        // Each record takes six lines: the id and then five non-empty lines.
        i += 6;
    }
    EXPECT_EQ(ids, std::set<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(ContentTablesTest, TipsTeamTextAndLocaleRead) {
    int tips = 0;
    for (const std::string& line : lines(entry("localeRes/cn/tips.txt"))) {
        if (line.empty() || line == "End") break;
        // size() counts bytes, so a line of multi-byte characters reaches the 80 limit sooner.
        EXPECT_LE(line.size(), 80u) << line;
        ++tips;
    }
    EXPECT_GE(tips, 10);
    EXPECT_NE(entry("localeRes/cn/team.txt").find("Brivel"), std::string::npos);
    std::set<std::string> keys;
    for (const std::string& line : lines(entry("data/chs.locale"))) {
        // The first blank line, "End" line or line without a quote ends the locale table.
        if (line.empty() || line == "End" || line.find('"') == std::string::npos) break;
        std::vector<std::size_t> quotes;
        for (std::size_t q = line.find('"'); q != std::string::npos; q = line.find('"', q + 1)) quotes.push_back(q);
        ASSERT_GE(quotes.size(), 4u) << line;
        // The key is the text between the first pair of quotes and the value the text between the
        // second pair.
        const std::string key = line.substr(quotes[0] + 1, quotes[1] - quotes[0] - 1);
        const std::string value = line.substr(quotes[2] + 1, quotes[3] - quotes[2] - 1);
        EXPECT_TRUE(keys.insert(key).second) << key;
        // Key and value must hold the same number of '%', so the arguments passed for a key also
        // fit its translation.
        EXPECT_EQ(std::count(key.begin(), key.end(), '%'), std::count(value.begin(), value.end(), '%')) << key;
    }
}

TEST_F(ContentTablesTest, MissionsOneToFifteenReadAsKeywordStreams) {
    std::istringstream in(entry("talk/mission_Info.txt"));
    const std::set<std::string> talkWords = {"single", "item", "person", "level", "skill", "friend", "multy", "coin", "gambling"};
    std::set<int> ids;
    // Stays -1 until the first missionID, so a description before any id would record -1 and fail
    // the final comparison.
    int id = -1;
    for (std::string word; in >> word && word != "End";) {
        std::string value;
        // Every keyword takes exactly one blank-free token as its value.
        ASSERT_TRUE(in >> value) << word;
        if (word == "missionID") id = std::atoi(value.c_str());
        else if (word == "talkId") EXPECT_TRUE(talkWords.count(value)) << value;
        else if (word == "description") {
            // One integer placeholder: the target.
            EXPECT_EQ(std::regex_search(value, std::regex("%d")), true) << value;
            // Counting '%' also rejects a second placeholder or a literal "%%".
            EXPECT_EQ(std::count(value.begin(), value.end(), '%'), 1) << value;
            // A mission counts only once its description is seen, under the most recent missionID.
            ids.insert(id);
        } else {
            // Any keyword outside these and the three handled above fails.
            const std::set<std::string> keys = {"possible", "maxLevel", "paramBase", "paramDt", "ParamFlag", "rewardCoinBase",
                                                "rewardCoinDt", "rewardExpBase", "rewardExpDt", "title"};
            EXPECT_TRUE(keys.count(word)) << word;
        }
    }
    std::set<int> expected;
    for (int i = 1; i <= 15; ++i) expected.insert(i);
    EXPECT_EQ(ids, expected);
}

TEST_F(ContentTablesTest, TalkFilesHoldTheDialoguesTheScreensAsk) {
    TalkLibrary talks;
    talks.readLevelFile(entry("talk/story_talk.txt"));
    talks.readStartFile(entry("talk/start_talk.txt"));
    talks.readBossFile(entry("talk/boss_talk.txt"));
    talks.readMissionFile(entry("talk/mission_talk.txt"));
    // The tutorial file is read with the same reader as the story file.
    talks.readLevelFile(entry("talk/tutoral_talk.txt"));
    talks.readGuideFile(entry("talk/guide_talk.txt"));
    EXPECT_FALSE(talks.failed);
    for (int a = 1; a <= 7; ++a) {
        // operator[] gives an empty talk for a missing key, so the check fails instead of
        // throwing.
        EXPECT_FALSE(talks.start[TalkLibrary::key(a, 0, 0)].lines.empty()) << "start talk of land " << a;
        EXPECT_FALSE(talks.result[TalkLibrary::key(a, 0, 0)].lines.empty()) << "win talk of land " << a;
        EXPECT_FALSE(talks.result[TalkLibrary::key(a, 0, 1)].lines.empty()) << "fail talk of land " << a;
    }
    // Boss talks are keyed boss × 100 + 1, so boss 3 is at 301.
    for (int boss = 1; boss <= 11; ++boss) EXPECT_TRUE(talks.boss.count(boss * 100 + 1)) << "boss " << boss;
    for (int id = 1; id <= 18; ++id) EXPECT_TRUE(talks.mission.count(id)) << "mission talk " << id;
    for (int c : {1, 2, 3, 4, 5, 6, 29, 49}) {
        EXPECT_FALSE(talks.guide[TalkLibrary::key(1, 100, c)].lines.empty()) << "guide talk " << c;
    }
    EXPECT_FALSE(talks.guide[TalkLibrary::key(1, 102, 1)].lines.empty());
    // The tutorial: talks and steps for positions 1-4 of big level 1, level 0.
    std::set<std::string> tutorialTags;
    for (const ObjectLine& object : objects()) {
        // Tutorial tags are the first tags of objects in the first theme pack, using the same
        // minus-one shift as the pack lists. at(0) throws when special.txt lists no theme pack.
        if (object.pack - 1 == themePacks().at(0)) tutorialTags.insert(object.firstTags.begin(), object.firstTags.end());
    }
    const std::set<std::string> hud = {"timeLabel", "eyeItem", "clockItem", "cleanItem", "bomb", "0"};
    int steps = 0;
    for (const StepGroup& group : talks.groups) {
        // Only step groups of big level 1 with b equal to 0 are checked. Each must have a level
        // talk under key(1, 0, c).
        if (group.a != 1 || group.b != 0) continue;
        EXPECT_FALSE(talks.level[TalkLibrary::key(1, 0, group.c)].lines.empty()) << group.c;
        for (const GuideStep& step : group.steps) {
            // A step must point at a HUD element or at an object tag from the tutorial pack.
            EXPECT_TRUE(hud.count(step.target) || tutorialTags.count(step.target)) << step.target;
            ++steps;
        }
    }
    EXPECT_GE(steps, 4);
    // Every speaker has a portrait, and every line a speaker.
    const std::set<std::string> speakers = {"player", "assistant", "boss"};
    for (const auto* map : {&talks.level, &talks.result, &talks.start, &talks.boss, &talks.mission, &talks.guide}) {
        for (const auto& [key, talk] : *map) {
            for (const std::string& speaker : talk.speakers) EXPECT_TRUE(speakers.count(speaker)) << speaker;
            // No line's speaker number may exceed the number of speakers its talk lists.
            for (const auto& line : talk.lines) EXPECT_LE(line.speaker, static_cast<int>(talk.speakers.size())) << key;
        }
    }
}
