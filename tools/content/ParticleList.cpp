/*
 * Turns a plain "key value" settings text into an XML property list for the particle loader. It
 * reads every line into a map keyed by name, checking each against the key table for its type and
 * word count, and stops at the first bad line. It then writes the plist by walking the same table,
 * so the output order follows the table whatever order the input used, and any key left out is
 * written as 0 or false. The escaped texture name is appended last.
 */
#include "tools/content/ParticleList.h"

#include "tools/content/SheetFiles.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace Brivel::content {
namespace {

// Real and Integer take one number, Colour takes four numbers, and Boolean takes the word true or
// false.
enum class KeyType { Real, Integer, Colour, Boolean };

// Every key the particle loader reads, in the order the list is written.
const std::vector<std::pair<std::string, KeyType>>& keys() {
    // Both the reading check and the writing loop use this table, so adding a key here is enough
    // for it to be accepted and written out.
    static const std::vector<std::pair<std::string, KeyType>> all = {
        {"maxParticles", KeyType::Integer},        {"emitterType", KeyType::Integer},
        {"duration", KeyType::Real},               {"particleLifespan", KeyType::Real},
        {"particleLifespanVariance", KeyType::Real}, {"angle", KeyType::Real},
        {"angleVariance", KeyType::Real},          {"speed", KeyType::Real},
        {"speedVariance", KeyType::Real},          {"gravityx", KeyType::Real},
        {"gravityy", KeyType::Real},               {"radialAcceleration", KeyType::Real},
        {"radialAccelVariance", KeyType::Real},    {"tangentialAcceleration", KeyType::Real},
        {"tangentialAccelVariance", KeyType::Real}, {"rotationIsDir", KeyType::Boolean},
        {"maxRadius", KeyType::Real},              {"maxRadiusVariance", KeyType::Real},
        {"minRadius", KeyType::Real},              {"rotatePerSecond", KeyType::Real},
        {"rotatePerSecondVariance", KeyType::Real}, {"sourcePositionx", KeyType::Real},
        {"sourcePositiony", KeyType::Real},        {"sourcePositionVariancex", KeyType::Real},
        {"sourcePositionVariancey", KeyType::Real}, {"startParticleSize", KeyType::Real},
        {"startParticleSizeVariance", KeyType::Real}, {"finishParticleSize", KeyType::Real},
        {"finishParticleSizeVariance", KeyType::Real}, {"rotationStart", KeyType::Real},
        {"rotationStartVariance", KeyType::Real},  {"rotationEnd", KeyType::Real},
        {"rotationEndVariance", KeyType::Real},    {"startColor", KeyType::Colour},
        {"startColorVariance", KeyType::Colour},   {"finishColor", KeyType::Colour},
        {"finishColorVariance", KeyType::Colour},  {"blendFuncSource", KeyType::Integer},
        {"blendFuncDestination", KeyType::Integer},
    };
    return all;
}

// The empty check matters because strtod on "" stops at once on the terminator, which would
// otherwise count as a full match. Words come from >> and carry no whitespace, so end must reach
// the terminator for the whole word to be a number: "1.5" passes, while "1.5x" and "abc" fail.
bool numberOf(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == '\0';
}

}  // namespace

bool particleList(const std::string& settings, const std::string& textureFile, std::string& plist,
                  std::string& error) {
    std::map<std::string, std::vector<std::string>> values;
    std::istringstream in(settings);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string key;
        // Blank lines are skipped. A comment only counts when the first word starts with '#'; a
        // '#' after a value is just another word and makes the count wrong.
        if (!(words >> key) || key[0] == '#') continue;
        KeyType type = KeyType::Real;
        bool known = false;
        // Searches the whole table. An unknown key keeps the Real default, but known stays false,
        // so the line is rejected below.
        for (const auto& [name, keyType] : keys()) {
            if (name == key) {
                type = keyType;
                known = true;
            }
        }
        std::vector<std::string> given;
        for (std::string word; words >> word;) given.push_back(word);
        double unused = 0;
        // A colour wants exactly four words, red, green, blue and alpha; every other type wants
        // one, so "speed 1 2" is rejected.
        const std::size_t wanted = type == KeyType::Colour ? 4 : 1;
        bool good = known && given.size() == wanted;
        for (const std::string& word : given) {
            good = good && (type == KeyType::Boolean ? word == "true" || word == "false" : numberOf(word, unused));
            // Integers must not contain a point or an exponent: "100" passes, but "100.0" and
            // "1e2" are rejected, even though strtod reads all three.
            good = good && (type != KeyType::Integer || word.find_first_of(".eE") == std::string::npos);
        }
        if (!good) {
            // Reports the line number counted from 1 (blank and comment lines included) and the
            // raw line; plist is left untouched.
            error = "line " + std::to_string(number) + ": cannot read '" + line + "'";
            return false;
        }
        // A key given twice keeps its last line.
        values[key] = given;
    }

    std::ostringstream out;
    // The fixed XML prologue and the root dict that every entry below goes into.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    // Walking the table rather than the map writes every key, given or not, in the table's order.
    for (const auto& [key, type] : keys()) {
        const auto given = values.find(key);
        if (type == KeyType::Colour) {
            static const char* const kChannels[] = {"Red", "Green", "Blue", "Alpha"};
            for (int i = 0; i < 4; ++i) {
                // Each colour becomes four keys with the channel name appended, e.g. startColor 1
                // 0.5 0 1 writes startColorRed 1, startColorGreen 0.5, startColorBlue 0,
                // startColorAlpha 1; missing colours write 0 for each channel.
                const std::string value = given == values.end() ? "0" : given->second[static_cast<std::size_t>(i)];
                out << "\t<key>" << key << kChannels[i] << "</key>\n\t<real>" << value << "</real>\n";
            }
        } else if (type == KeyType::Boolean) {
            // A boolean is written as an empty tag, <true/> or <false/>, and defaults to false.
            out << "\t<key>" << key << "</key>\n\t<" << (given != values.end() ? given->second[0] : "false")
                << "/>\n";
        } else {
            // The value is written exactly as typed, so "1.50" stays "1.50"; a missing key gives
            // "0".
            const std::string value = given == values.end() ? "0" : given->second[0];
            const char* tag = type == KeyType::Integer ? "integer" : "real";
            out << "\t<key>" << key << "</key>\n\t<" << tag << ">" << value << "</" << tag << ">\n";
        }
    }
    // The texture name is escaped for XML but otherwise written as given, with no path added.
    out << "\t<key>textureFileName</key>\n\t<string>" << escapeXml(textureFile) << "</string>\n"
        << "</dict>\n</plist>\n";
    // plist is assigned only here, after every line has passed.
    plist = out.str();
    return true;
}

}  // namespace Brivel::content
