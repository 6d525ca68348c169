/*
 * Times the engine's JSON dictionary on a generated export of about 1 MB. One benchmark parses the
 * text and then reads it as the armature reader does, and the other only parses it. exportText
 * builds the text once per benchmark, outside the timed loop. readExport walks the armature,
 * animation and texture arrays and then the config string list, and it adds every value it reads
 * to a running sum. Because that sum is passed to DoNotOptimize, none of the reads can be dropped.
 * readNode holds the transform and colour keys that bones, skins and key frames share.
 */
#include "engine/extension/CCJsonDictionary.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

using engine2d::extension::CCJsonDictionary;

namespace {

// An export file of about 1 MB shaped like the editor's: armatures with bones and displays,
// animations with movements, tracks and key frames, texture records with contours.
std::string exportText() {
    // The sizes are 20 armatures of 20 bones each; 20 animations × 4 movements × 20 tracks × 3
    // frames, which is 4,800 key frames; and 900 textures.
    std::string text = "{\"armature_data\": [";
    for (int armature = 0; armature < 20; ++armature) {
        // Only the later elements of each list get a leading comma, which keeps the text valid
        // JSON.
        if (armature) text += ",";
        text += "{\"name\": \"armature" + std::to_string(armature) + "\", \"version\": 0.3, \"bone_data\": [";
        for (int bone = 0; bone < 20; ++bone) {
            if (bone) text += ",";
            // Every bone has an empty parent, a z equal to its index, and one display that holds
            // one skin.
            text += "{\"name\": \"bone" + std::to_string(bone) + "\", \"parent\": \"\", \"x\": 12.5, \"y\": -4.25, "
                    "\"z\": " + std::to_string(bone) + ", \"kX\": 0.1, \"kY\": 0.1, \"cX\": 1, \"cY\": 1, "
                    "\"display_data\": [{\"displayType\": 0, \"name\": \"part" + std::to_string(bone) +
                    ".png\", \"skin_data\": [{\"x\": 1, \"y\": 2, \"cX\": 1, \"cY\": 1, \"kX\": 0, \"kY\": 0}]}]}";
        }
        text += "]}";
    }
    text += "], \"animation_data\": [";
    for (int animation = 0; animation < 20; ++animation) {
        if (animation) text += ",";
        text += "{\"name\": \"armature" + std::to_string(animation) + "\", \"mov_data\": [";
        for (int movement = 0; movement < 4; ++movement) {
            if (movement) text += ",";
            text += "{\"name\": \"move" + std::to_string(movement) +
                    "\", \"dr\": 24, \"lp\": true, \"to\": 4, \"drTW\": 24, \"sc\": 1, \"twE\": 0, \"mov_bone_data\": [";
            for (int track = 0; track < 20; ++track) {
                if (track) text += ",";
                text += "{\"name\": \"bone" + std::to_string(track) + "\", \"dl\": 0, \"frame_data\": [";
                // The frame indices are 0, 12 and 24.
                for (int frame = 0; frame < 3; ++frame) {
                    if (frame) text += ",";
                    text += "{\"fi\": " + std::to_string(frame * 12) +
                            ", \"x\": 3.5, \"y\": 1.25, \"kX\": 0.2, \"kY\": 0.2, \"cX\": 1, \"cY\": 1, \"twE\": 0, "
                            "\"dI\": 0, \"color\": [{\"a\": 255, \"r\": 255, \"g\": 200, \"b\": 100}]}";
                }
                text += "]}";
            }
            text += "]}";
        }
        text += "]}";
    }
    text += "], \"texture_data\": [";
    for (int texture = 0; texture < 900; ++texture) {
        if (texture) text += ",";
        // Every texture carries one contour of three vertices.
        text += "{\"name\": \"part" + std::to_string(texture) +
                "\", \"width\": 64, \"height\": 32, \"pX\": 0.5, \"pY\": 0.5, \"contour_data\": "
                "[{\"vertex\": [{\"x\": 0, \"y\": 0}, {\"x\": 64, \"y\": 0}, {\"x\": 64, \"y\": 32}]}]}";
    }
    // The root closes with config_file_path, a list of two strings.
    text += "], \"config_file_path\": [\"sheet0.png\", \"sheet1.png\"]}";
    return text;
}

// Keys that are absent fall back to the given defaults. For example, a bone's skin has no "z", so
// it adds 0.
double readNode(const CCJsonDictionary& node) {
    double sum = node.getFloatValue("x", 0.0) + node.getFloatValue("y", 0.0) + node.getIntValue("z", 0) +
                 node.getFloatValue("kX", 0.0) + node.getFloatValue("kY", 0.0) + node.getFloatValue("cX", 1.0) +
                 node.getFloatValue("cY", 1.0);
    // Only key frames carry a colour array, so bones and skins add no channels here.
    if (const auto color = node.getSubDictionaryFromArray("color", 0)) {
        sum += color->getIntValue("a", 255) + color->getIntValue("r", 255) + color->getIntValue("g", 255) +
               color->getIntValue("b", 255);
    }
    return sum;
}

// Every key the armature reader asks for, with a sub-dictionary per record as it makes them.
double readExport(const CCJsonDictionary& root) {
    double sum = 0.0;
    for (int a = 0; a < root.getArrayItemCount("armature_data"); ++a) {
        const auto armature = root.getSubDictionaryFromArray("armature_data", a);
        // Comparing with nullptr turns a present name into 1, so string reads count toward the sum
        // without adding pointers.
        sum += armature->getFloatValue("version", 0.1) + (armature->getStringValue("name") != nullptr);
        for (int b = 0; b < armature->getArrayItemCount("bone_data"); ++b) {
            const auto bone = armature->getSubDictionaryFromArray("bone_data", b);
            sum += readNode(*bone) + (bone->getStringValue("name") != nullptr) + (bone->getStringValue("parent") != nullptr);
            for (int d = 0; d < bone->getArrayItemCount("display_data"); ++d) {
                const auto display = bone->getSubDictionaryFromArray("display_data", d);
                sum += display->getIntValue("displayType", 0) + (display->getStringValue("name") != nullptr);
                // Only the first skin entry of each display is read.
                if (const auto skin = display->getSubDictionaryFromArray("skin_data", 0)) sum += readNode(*skin);
            }
        }
    }
    for (int a = 0; a < root.getArrayItemCount("animation_data"); ++a) {
        const auto animation = root.getSubDictionaryFromArray("animation_data", a);
        sum += animation->getStringValue("name") != nullptr;
        for (int m = 0; m < animation->getArrayItemCount("mov_data"); ++m) {
            const auto movement = animation->getSubDictionaryFromArray("mov_data", m);
            sum += movement->getBoolValue("lp", true) + movement->getIntValue("drTW", 0) + movement->getIntValue("to", 0) +
                   movement->getIntValue("dr", 0) + movement->getIntValue("sc", 1) + movement->getIntValue("twE", 0) +
                   (movement->getStringValue("name") != nullptr);
            for (int t = 0; t < movement->getArrayItemCount("mov_bone_data"); ++t) {
                const auto track = movement->getSubDictionaryFromArray("mov_bone_data", t);
                sum += track->getFloatValue("dl", 0.0) + (track->getStringValue("name") != nullptr);
                for (int f = 0; f < track->getArrayItemCount("frame_data"); ++f) {
                    const auto frame = track->getSubDictionaryFromArray("frame_data", f);
                    // The generated text has no "evt" key, so every frame also asks for a key that
                    // is absent.
                    sum += readNode(*frame) + frame->getIntValue("twE", 0) + frame->getIntValue("dI", 0) +
                           frame->getIntValue("fi", 0) + (frame->getStringValue("evt") != nullptr);
                }
            }
        }
    }
    for (int t = 0; t < root.getArrayItemCount("texture_data"); ++t) {
        const auto texture = root.getSubDictionaryFromArray("texture_data", t);
        sum += texture->getFloatValue("width", 0.0) + texture->getFloatValue("height", 0.0) +
               texture->getFloatValue("pX", 0.0) + texture->getFloatValue("pY", 0.0) +
               (texture->getStringValue("name") != nullptr);
        for (int c = 0; c < texture->getArrayItemCount("contour_data"); ++c) {
            const auto contour = texture->getSubDictionaryFromArray("contour_data", c);
            // Vertices are walked from the last one to the first.
            for (int v = contour->getArrayItemCount("vertex") - 1; v >= 0; --v) {
                const auto vertex = contour->getSubDictionaryFromArray("vertex", v);
                sum += vertex->getFloatValue("x", 0.0) + vertex->getFloatValue("y", 0.0);
            }
        }
    }
    // The loop stops at the first index where getStringValueFromArray yields null. That happens
    // after two entries here, which adds 2.0.
    for (int p = 0; root.getStringValueFromArray("config_file_path", p); ++p) sum += 1.0;
    return sum;
}

void BM_JsonDictionaryParseAndReadExport(benchmark::State& state) {
    const std::string text = exportText();
    for (auto _ : state) {
        // The dictionary is built and destroyed inside each iteration, so its teardown is timed
        // along with the parse.
        CCJsonDictionary root;
        if (!root.parse(text.data(), text.size())) state.SkipWithError("the export text does not parse");
        benchmark::DoNotOptimize(readExport(root));
    }
    // Bytes are iterations × text length, so the report gives JSON throughput.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    // This records the actual input size, which is about 1 MB, next to the timings.
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonDictionaryParseAndReadExport)->Unit(benchmark::kMillisecond);

// The parse alone, to tell the JSON library's share from the dictionary's.
void BM_JsonDictionaryParseExport(benchmark::State& state) {
    const std::string text = exportText();
    for (auto _ : state) {
        CCJsonDictionary root;
        benchmark::DoNotOptimize(root.parse(text.data(), text.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_JsonDictionaryParseExport)->Unit(benchmark::kMillisecond);

}  // namespace
