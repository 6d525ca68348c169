// The JSON export format (".json", ".ExportJson"). Index: file structure; skeleton (armature,
// bone, node values, displays); animations (movement, track, key frame); texture records.

#include "engine/extension/CCJsonDictionary.h"
#include "engine/extension/armature/ArmatureReadState.h"
#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCArmatureDisplayData.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCContourData.h"
#include "engine/extension/armature/CCContourVertex2.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCMovementBoneData.h"
#include "engine/extension/armature/CCMovementData.h"
#include "engine/extension/armature/CCParticleDisplayData.h"
#include "engine/extension/armature/CCShaderDisplayData.h"
#include "engine/extension/armature/CCSpriteDisplayData.h"
#include "engine/extension/armature/CCTextureData.h"
#include "engine/extension/armature/ExportFileName.h"
#include "engine/extension/armature/FrameCount.h"

#include <memory>
#include <string>

namespace engine2d::extension {

namespace {

// Files written before this version give each key frame a duration instead of a start frame.
constexpr float kVersionWithFrameIndices = 0.3f;

// When getStringValue gives null, the result is an empty string.
std::string stringValue(const CCJsonDictionary& json, const char* key) {
    const char* value = json.getStringValue(key);
    return value ? value : std::string();
}

// The default goes to getFloatValue, which decides when it applies; the double result is narrowed
// to float.
float floatValue(const CCJsonDictionary& json, const char* key, double defaultValue = 0.0) {
    return static_cast<float>(json.getFloatValue(key, defaultValue));
}

// The object at index of an array member, or null: elements that are not objects are skipped.
std::unique_ptr<CCJsonDictionary> objectAt(const CCJsonDictionary& json, const char* key, int index) {
    // Null both when getSubDictionaryFromArray finds nothing and when the element is not an
    // object.
    std::unique_ptr<CCJsonDictionary> element = json.getSubDictionaryFromArray(key, index);
    return element && element->isObject() ? std::move(element) : nullptr;
}

// Calls build with each object of an array member, in order.
template <class Build>
void forEachObject(const CCJsonDictionary& json, const char* key, Build&& build) {
    // Indices run over the whole array, so a skipped element does not shift the ones after it.
    const int count = json.getArrayItemCount(key);
    for (int index = 0; index < count; ++index) {
        if (const std::unique_ptr<CCJsonDictionary> element = objectAt(json, key, index)) build(*element);
    }
}

}  // namespace

// Records are only staged in the state's batch, and the manager gets them later in finishRead, so
// a parse failure leaves nothing behind. Each builder returns a record with a count of one. The
// release after each add gives up that reference and leaves the record to the batch.
bool CCDataReaderHelper::addDataFromJson(const char* text, std::size_t length, ArmatureReadState& state) {
    CCJsonDictionary json;
    if (!json.parse(text, length)) {
        state.error = json.getParseError();
        return false;
    }
    // Armatures come first: their version governs how the animations after them are read.
    forEachObject(json, "armature_data", [&](const CCJsonDictionary& element) {
        CCArmatureData* armature = decodeArmatureJson(element, state);
        state.batch.addArmatureData(armature->name, armature);
        armature->release();
    });
    forEachObject(json, "animation_data", [&](const CCJsonDictionary& element) {
        CCAnimationData* animation = decodeAnimationJson(element, state);
        state.batch.addAnimationData(animation->name, animation);
        animation->release();
    });
    forEachObject(json, "texture_data", [&](const CCJsonDictionary& element) {
        CCTextureData* texture = decodeTextureJson(element);
        state.batch.addTextureData(texture->name, texture);
        texture->release();
    });
    // Sheets are listed only when the state's auto-load flag is set. Each is queued by its stem,
    // and the listing stops at the first entry for which getStringValueFromArray gives null,
    // dropping the entries after it.
    if (state.autoLoadSpriteFile) {
        const int count = json.getArrayItemCount("config_file_path");
        for (int index = 0; index < count; ++index) {
            const char* sheet = json.getStringValueFromArray("config_file_path", index);
            if (!sheet) break;
            state.configFileQueue.emplace_back(ExportFileName::stem(sheet));
        }
    }
    return true;
}

// The armature's version, 0.1 when the file gives none, also becomes the state's version. The last
// armature of a file therefore decides how its animations are read and what the next file starts
// with. Example: an armature without "version" gives 0.1, below 0.3, so its animations' keys are
// read as durations.
CCArmatureData* CCDataReaderHelper::decodeArmatureJson(const CCJsonDictionary& json, ArmatureReadState& state) {
    auto* armature = new CCArmatureData();
    armature->name = stringValue(json, "name");
    armature->dataVersion = floatValue(json, "version", 0.1);
    state.dataVersion = armature->dataVersion;
    forEachObject(json, "bone_data", [&](const CCJsonDictionary& element) {
        CCBoneData* bone = decodeBoneJson(element, state);
        armature->addBoneData(bone);
        bone->release();
    });
    return armature;
}

// Node values are read first; the name and parent follow, and the displays are appended in the
// file's order.
CCBoneData* CCDataReaderHelper::decodeBoneJson(const CCJsonDictionary& json, const ArmatureReadState& state) {
    auto* bone = new CCBoneData();
    bone->init();
    decodeNodeJson(*bone, json);
    bone->name = stringValue(json, "name");
    bone->parentName = stringValue(json, "parent");
    forEachObject(json, "display_data", [&](const CCJsonDictionary& element) {
        CCDisplayData* display = decodeBoneDisplayJson(element, state);
        bone->addDisplayData(display);
        display->release();
    });
    return bone;
}

// Missing members give 0 for position, skew and z, and 1 for scale. Colour is taken only from the
// first element of "color" when it is an object. Each missing component is then 255 and the colour
// flag is set; otherwise the flag and colour keep the record's values.
void CCDataReaderHelper::decodeNodeJson(CCBaseData& node, const CCJsonDictionary& json) {
    node.x = floatValue(json, "x") * kPositionScale;
    node.y = floatValue(json, "y") * kPositionScale;
    node.zOrder = json.getIntValue("z");
    node.skewX = floatValue(json, "kX");
    node.skewY = floatValue(json, "kY");
    node.scaleX = floatValue(json, "cX", 1.0);
    node.scaleY = floatValue(json, "cY", 1.0);
    if (const std::unique_ptr<CCJsonDictionary> color = objectAt(json, "color", 0)) {
        node.a = color->getIntValue("a", 255);
        node.r = color->getIntValue("r", 255);
        node.g = color->getIntValue("g", 255);
        node.b = color->getIntValue("b", 255);
        node.isUseColorInfo = true;
    }
}

CCDisplayData* CCDataReaderHelper::decodeBoneDisplayJson(const CCJsonDictionary& json,
                                                         const ArmatureReadState& state) {
    // A display without a type is read as a sprite.
    const int displayType = json.getIntValue("displayType", kDisplaySprite);
    CCDisplayData* display = nullptr;
    switch (displayType) {
        case kDisplaySprite: {
            auto* sprite = new CCSpriteDisplayData();
            sprite->displayName = stringValue(json, "name");
            // Only the first element of "skin_data" is read; without it the skin keeps its
            // defaults.
            if (const std::unique_ptr<CCJsonDictionary> skin = objectAt(json, "skin_data", 0)) {
                sprite->skinData.x = floatValue(*skin, "x") * kPositionScale;
                sprite->skinData.y = floatValue(*skin, "y") * kPositionScale;
                sprite->skinData.scaleX = floatValue(*skin, "cX", 1.0);
                sprite->skinData.scaleY = floatValue(*skin, "cY", 1.0);
                sprite->skinData.skewX = floatValue(*skin, "kX");
                sprite->skinData.skewY = floatValue(*skin, "kY");
            }
            display = sprite;
            break;
        }
        case kDisplayArmature: {
            auto* armature = new CCArmatureDisplayData();
            armature->displayName = stringValue(json, "name");
            display = armature;
            break;
        }
        case kDisplayParticle: {
            auto* particle = new CCParticleDisplayData();
            // The plist name is prefixed with the state's base path; without one the field stays
            // empty.
            if (const char* plist = json.getStringValue("plist")) particle->plist = state.baseFilePath + plist;
            display = particle;
            break;
        }
        case kDisplayShader: {
            auto* shader = new CCShaderDisplayData();
            shader->vert = stringValue(json, "vert");
            shader->frag = stringValue(json, "frag");
            display = shader;
            break;
        }
        default:
            // A type this runtime does not know keeps its number; consumers go by it.
            display = new CCSpriteDisplayData();
            break;
    }
    // Set after every branch, so an unknown type keeps its number on a sprite record.
    display->displayType = displayType;
    return display;
}

CCAnimationData* CCDataReaderHelper::decodeAnimationJson(const CCJsonDictionary& json,
                                                         const ArmatureReadState& state) {
    auto* animation = new CCAnimationData();
    animation->name = stringValue(json, "name");
    forEachObject(json, "mov_data", [&](const CCJsonDictionary& element) {
        CCMovementData* movement = decodeMovementJson(element, state);
        animation->addMovement(movement);
        movement->release();
    });
    return animation;
}

CCMovementData* CCDataReaderHelper::decodeMovementJson(const CCJsonDictionary& json, const ArmatureReadState& state) {
    auto* movement = new CCMovementData();
    // A movement loops unless "lp" says otherwise.
    movement->loop = json.getBoolValue("lp", true);
    movement->durationTween = json.getIntValue("drTW");
    movement->durationTo = json.getIntValue("to");
    movement->duration = json.getIntValue("dr");
    // Read as an integer, so a speed of 0.5 in a file becomes 0; the movements written so far
    // play at the speeds this gives them.
    movement->scale = static_cast<float>(json.getIntValue("sc", 1));
    movement->tweenEasing = json.getIntValue("twE");
    movement->name = stringValue(json, "name");
    forEachObject(json, "mov_bone_data", [&](const CCJsonDictionary& element) {
        CCMovementBoneData* track = decodeMovementBoneJson(element, state);
        movement->addMovementBoneData(track);
        track->release();
    });
    return movement;
}

CCMovementBoneData* CCDataReaderHelper::decodeMovementBoneJson(const CCJsonDictionary& json,
                                                               const ArmatureReadState& state) {
    auto* track = new CCMovementBoneData();
    track->init();
    track->delay = floatValue(json, "dl");
    track->name = stringValue(json, "name");
    // Example for an old file: keys lasting 2 and 3 frames get frame IDs 0 and 2, the track lasts
    // 5, and a closing copy of the last key is added at 5.
    const bool keysCarryDurations = state.dataVersion < kVersionWithFrameIndices;
    forEachObject(json, "frame_data", [&](const CCJsonDictionary& element) {
        CCFrameData* frame = decodeFrameJson(element, state);
        if (keysCarryDurations) {
            // The key starts where the track's running duration has reached so far, so its own
            // duration must be added after this line.
            frame->frameID = FrameCount::toInt(track->duration);
            track->duration += static_cast<float>(frame->duration);
        }
        track->addFrameData(frame);
        frame->release();
    });
    // Old files end each track with a copy of its last key at the track's end.
    if (keysCarryDurations && track->frameList.count() > 0) {
        auto* closing = new CCFrameData();
        // Copies the key added last, the final one in the list.
        closing->copy(track->getFrameData(static_cast<int>(track->frameList.count()) - 1));
        closing->frameID = FrameCount::toInt(track->duration);
        track->addFrameData(closing);
        closing->release();
    }
    return track;
}

// Decided per key by the state's version: an old file gives each key a duration ("dr", default 1),
// and a newer one gives a start frame ("fi", default 0). The other field keeps the record's
// default.
CCFrameData* CCDataReaderHelper::decodeFrameJson(const CCJsonDictionary& json, const ArmatureReadState& state) {
    auto* frame = new CCFrameData();
    decodeNodeJson(*frame, json);
    frame->tweenEasing = json.getIntValue("twE");
    frame->displayIndex = json.getIntValue("dI");
    // An event is stored only when the key names one.
    if (const char* event = json.getStringValue("evt")) frame->strEvent = event;
    if (state.dataVersion < kVersionWithFrameIndices) {
        frame->duration = json.getIntValue("dr", 1);
    } else {
        frame->frameID = json.getIntValue("fi");
    }
    return frame;
}

// Size and pivot are taken as written, with no conversion, unlike the XML reader.
CCTextureData* CCDataReaderHelper::decodeTextureJson(const CCJsonDictionary& json) {
    auto* texture = new CCTextureData();
    texture->init();
    texture->name = stringValue(json, "name");
    texture->width = floatValue(json, "width");
    texture->height = floatValue(json, "height");
    texture->pivotX = floatValue(json, "pX");
    texture->pivotY = floatValue(json, "pY");
    forEachObject(json, "contour_data", [&](const CCJsonDictionary& element) {
        CCContourData* contour = decodeContourJson(element);
        texture->addContourData(contour);
        contour->release();
    });
    return texture;
}

// Example: vertices A, B, C in the file become C, B, A in the list; a count of zero leaves the
// list empty.
CCContourData* CCDataReaderHelper::decodeContourJson(const CCJsonDictionary& json) {
    auto* contour = new CCContourData();
    contour->init();
    // The editor writes outlines the other way round; the list holds them reversed.
    for (int index = json.getArrayItemCount("vertex") - 1; index >= 0; --index) {
        if (const std::unique_ptr<CCJsonDictionary> element = objectAt(json, "vertex", index)) {
            // Contour vertices are not multiplied by kPositionScale.
            auto* vertex = new CCContourVertex2(floatValue(*element, "x"), floatValue(*element, "y"));
            contour->vertexList.addObject(vertex);
            vertex->release();
        }
    }
    return contour;
}

}  // namespace engine2d::extension
