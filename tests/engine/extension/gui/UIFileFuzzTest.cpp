#include "engine/extension/gui/UILayer.h"
#include "tests/engine/extension/gui/UIFileTestSupport.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

// Damaged copies of the hand-written UI files are read and drawn: every kind of value put in
// place of another anywhere in the file, members removed, the text cut short and bytes changed.
// Each must load what it can, or nothing, without a crash; the sanitizer build checks that no
// widget, track or picture is used after its end, read outside its buffer or left behind.

namespace {

constexpr int kValueChangesPerFile = 150;
constexpr int kCutsPerFile = 24;
constexpr int kByteChangesPerFile = 16;

// Values put in place of others: wrong kinds, out-of-range numbers and records of other places.
std::vector<Json::Value> replacementValues() {
    std::vector<Json::Value> values{Json::Value(),       Json::Value(-1),          Json::Value(0),
                                    Json::Value(1),      Json::Value(1000000000),  Json::Value(-1000000000),
                                    Json::Value(2.5),    Json::Value(-1e30),       Json::Value(1e30),
                                    Json::Value(true),   Json::Value(false),       Json::Value(""),
                                    Json::Value("x"),    Json::Value("red.png"),   Json::Value("0.2.5.0"),
                                    Json::Value(Json::arrayValue), Json::Value(Json::objectValue)};
    Json::Value reference(Json::objectValue);
    reference["resourceType"] = 1;
    reference["path"] = "sheet-red";
    values.push_back(reference);
    Json::Value widget(Json::objectValue);
    widget["classname"] = "ScrollView";
    widget["children"].append(reference);
    values.push_back(widget);
    Json::Value list(Json::arrayValue);
    list.append(widget);
    list.append(7);
    values.push_back(list);
    return values;
}

// Every value of the document, containers included (the root excluded), for picking one.
void collectValues(Json::Value& value, std::vector<Json::Value*>& values) {
    if (!value.isArray() && !value.isObject()) return;
    for (Json::Value& element : value) {
        values.push_back(&element);
        collectValues(element, values);
    }
}

std::string write(const Json::Value& document) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, document);
}

std::vector<std::string> damagedCopies(const std::string& text, std::mt19937& random) {
    std::vector<std::string> copies;
    Json::Value original;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &original, &errors)) << errors;
    const std::vector<Json::Value> replacements = replacementValues();
    for (int i = 0; i < kValueChangesPerFile; ++i) {
        Json::Value document = original;
        std::vector<Json::Value*> values;
        collectValues(document, values);
        // One to three changes a copy, so that sibling keys are damaged together too.
        for (int change = 0; change < 1 + i % 3; ++change) {
            Json::Value* target = values[random() % values.size()];
            *target = replacements[random() % replacements.size()];
            values.clear();
            collectValues(document, values);
        }
        copies.push_back(write(document));
    }
    for (int i = 0; i < kCutsPerFile; ++i) copies.push_back(text.substr(0, text.size() * i / kCutsPerFile));
    for (int i = 0; i < kByteChangesPerFile; ++i) {
        std::string copy = text;
        copy[random() % copy.size()] = static_cast<char>(random() % 256);
        copies.push_back(copy);
    }
    return copies;
}

class UIFileFuzzTest : public UIFileStage {
protected:
    UIFileFuzzTest() {
        std::mt19937 random(20240611);
        for (const char* fixture : {"current.json", "older.json"}) {
            for (const std::string& copy : damagedCopies(fixtureText(fixture), random)) {
                files.push_back("ui/damaged-" + std::to_string(files.size()) + ".json");
                extraEntries.push_back({files.back(), platformtest::toBytes(copy)});
            }
        }
    }

    std::vector<std::string> files;
};

}  // namespace

TEST_F(UIFileFuzzTest, DamagedFilesLoadWhatTheyCanAndDraw) {
    int loaded = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        UIWidget* root = load(files[i].c_str());
        if (root) ++loaded;
        if (i % 4 == 0) frame();
        layer->clear();
    }
    // Most value changes leave a tree; most cut or changed texts do not parse.
    EXPECT_GT(loaded, kValueChangesPerFile);
}
