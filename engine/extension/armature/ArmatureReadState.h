#pragma once

#include "engine/extension/armature/ArmatureDataBatch.h"
#include "engine/extension/armature/BoneParentNames.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine2d::extension {

// Everything the export readers use and produce while reading one file. Each file read has its
// own, so a file read on the loader thread shares nothing with reads on the main thread: the
// readers take their versions and base path from here and stage their records here, and the
// main thread hands the batch to the data manager and loads the listed sprite sheets afterwards.
class ArmatureReadState {
public:
    ArmatureReadState() = default;
    ArmatureReadState(ArmatureReadState&&) noexcept = default;
    ArmatureReadState& operator=(ArmatureReadState&&) noexcept = default;

    // The bone's parent in the armature staged last under that name, else in the known
    // armatures; empty for a root bone or an unknown bone or armature.
    std::string boneParentName(std::string_view armature, std::string_view bone) const;

    std::string baseFilePath;  // the file's directory with its "/", or empty
    // JSON: the version of the armature read last; animations read below 0.3 carry durations
    // instead of frame indices. A file without armatures keeps the version it was given.
    float dataVersion = 0.3f;
    // XML: the root element's version (the previous file's when the root names none); from 2.0
    // on, positions are read from the "engine2d_" attributes.
    float xmlDataVersion = 2.0f;
    bool autoLoadSpriteFile = false;  // collect the sprite sheets a JSON file lists
    // The bones of the armatures stored before this file was read (XML tracks look up their
    // bones' parents there).
    BoneParentNames knownBones;

    ArmatureDataBatch batch;  // the file's records, in the order they were read
    std::vector<std::string> configFileQueue;  // sprite-sheet stems to load, in file order
    std::string error;  // why the file could not be read, for the caller's log line
};

}  // namespace engine2d::extension
