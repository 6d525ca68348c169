// The XML export format (".xml"). Index: file structure; skeleton (armature, bone, display);
// animations (movement, track, key frame with colour and parent space); texture records.
//
// Unlike JSON files, XML files keep y pointing down and skews in degrees, store a child bone's
// frames in the armature's space, and name their position attributes by format version.
// Attributes read as numbers leave the field as it was when missing or not a number.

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
#include "engine/extension/armature/CCSpriteDisplayData.h"
#include "engine/extension/armature/CCTextureData.h"
#include "engine/extension/armature/CCTransformHelper.h"
#include "engine/extension/armature/CCTweenFunction.h"
#include "engine/extension/armature/FrameCount.h"

#include <tinyxml2.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine2d::extension {

namespace {

using tinyxml2::XMLElement;

// From this version on, positions and pivots are in the "engine2d_" attributes.
constexpr float kVersionWithEnginePositions = 2.0f;
// π / 180, for the skews the file stores in degrees.
constexpr float kRadiansPerDegree = 0.017453292f;

// Attribute names for x, y and the pivot, chosen by the file's XML version.
struct PositionNames {
    const char* x;
    const char* y;
    const char* pivotX;
    const char* pivotY;
};

// Example: version 2.0 or above reads "engine2d_x"; a file of version 1.5 reads "x".
PositionNames positionNames(const ArmatureReadState& state) {
    if (state.xmlDataVersion >= kVersionWithEnginePositions) {
        return {"engine2d_x", "engine2d_y", "engine2d_pX", "engine2d_pY"};
    }
    return {"x", "y", "pX", "pY"};
}

// A missing attribute gives an empty string.
std::string text(const XMLElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? value : std::string();
}

// Leaves the field untouched when the attribute is missing, so the record's default stays.
void readText(const XMLElement& element, const char* name, std::string& field) {
    if (const char* value = element.Attribute(name)) field = value;
}

// "NaN" means no easing was given; anything else is read as an integer.
void readEasing(const XMLElement& element, int& easing) {
    // Any other value goes to QueryIntAttribute, which leaves the easing as it was when the
    // attribute is missing or not an integer.
    const char* value = element.Attribute("twE");
    if (value && std::strcmp(value, "NaN") == 0) {
        easing = kTweenEasingNone;
    } else {
        element.QueryIntAttribute("twE", &easing);
    }
}

template <class Visit>
void forEachChild(const XMLElement* parent, const char* name, Visit&& visit) {
    // A null parent, such as a missing section or a bone without a parent track, visits nothing.
    if (!parent) return;
    for (const XMLElement* child = parent->FirstChildElement(name); child; child = child->NextSiblingElement(name)) {
        visit(*child);
    }
}

// The first child of that element name whose "name" attribute is the given one.
const XMLElement* childNamed(const XMLElement& parent, const char* element, const std::string& name) {
    // Children without a "name" attribute are passed over; the result is null when no child
    // matches.
    for (const XMLElement* child = parent.FirstChildElement(element); child;
         child = child->NextSiblingElement(element)) {
        const char* childName = child->Attribute("name");
        if (childName && name == childName) return child;
    }
    return nullptr;
}

// Colour as percentage multipliers ("aM"...) and offsets ("a"...), formed in double precision
// and cut toward zero. That loses a little (a full multiplier of 100 gives 254, not 255), but
// the colours of existing files were tuned against exactly this result.
void readColorTransform(const XMLElement& color, CCFrameData& frame) {
    // Example: aM of 50 and a of 10 give 50 × 2.55 + 10 = 137.5, cut to 137. A missing multiplier
    // counts as 0 and a missing offset as 100.
    auto component = [&color](const char* offsetName, const char* multiplierName) {
        int offset = 100;
        int multiplier = 0;
        color.QueryIntAttribute(offsetName, &offset);
        color.QueryIntAttribute(multiplierName, &multiplier);
        return FrameCount::toInt(static_cast<double>(multiplier) * 2.55 + static_cast<double>(offset));
    };
    frame.a = component("a", "aM");
    frame.r = component("r", "rM");
    frame.g = component("g", "gM");
    frame.b = component("b", "bM");
    // Set whenever a colorTransform element exists, even one with no attributes.
    frame.isUseColorInfo = true;
}

}  // namespace

// The records are staged in the state's batch, as in the JSON reader. Any failure before the
// sections leaves the batch empty and the error in the state.
bool CCDataReaderHelper::addDataFromXml(const char* text, std::size_t length, ArmatureReadState& state) {
    if (!text || length == 0) {
        state.error = "no text";
        return false;
    }
    // Entities are processed and whitespace is kept as written.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text, length) != tinyxml2::XML_SUCCESS) {
        state.error = document.ErrorStr();
        return false;
    }
    // The first element is taken as the root, whatever its name.
    const XMLElement* root = document.FirstChildElement();
    if (!root) {
        state.error = "no root element";
        return false;
    }
    // Only a numeric "version" replaces the version carried from earlier files. It decides the
    // position attribute names for the rest of this file.
    root->QueryFloatAttribute("version", &state.xmlDataVersion);

    // Armatures first: the animations after them look up their bones.
    forEachChild(root->FirstChildElement("armatures"), "armature", [&](const XMLElement& element) {
        CCArmatureData* armature = decodeArmatureXml(element);
        state.batch.addArmatureData(armature->name, armature);
        armature->release();
    });
    forEachChild(root->FirstChildElement("animations"), "animation", [&](const XMLElement& element) {
        CCAnimationData* animation = decodeAnimationXml(element, state);
        state.batch.addAnimationData(animation->name, animation);
        animation->release();
    });
    // Texture records come from the atlas's "SubTexture" elements.
    forEachChild(root->FirstChildElement("TextureAtlas"), "SubTexture", [&](const XMLElement& element) {
        CCTextureData* texture = decodeTextureXml(element, state);
        state.batch.addTextureData(texture->name, texture);
        texture->release();
    });
    return true;
}

// XML armatures carry only a name and bones; no version is read here.
CCArmatureData* CCDataReaderHelper::decodeArmatureXml(const XMLElement& armatureElement) {
    auto* armature = new CCArmatureData();
    armature->name = text(armatureElement, "name");
    forEachChild(&armatureElement, "b", [&](const XMLElement& element) {
        CCBoneData* bone = decodeBoneXml(element);
        armature->addBoneData(bone);
        bone->release();
    });
    return armature;
}

// Only the name, parent, z and displays are read; the bone's transform keeps its defaults.
CCBoneData* CCDataReaderHelper::decodeBoneXml(const XMLElement& boneElement) {
    auto* bone = new CCBoneData();
    bone->init();
    bone->name = text(boneElement, "name");
    readText(boneElement, "parent", bone->parentName);
    boneElement.QueryIntAttribute("z", &bone->zOrder);
    forEachChild(&boneElement, "d", [&](const XMLElement& element) {
        CCDisplayData* display = decodeBoneDisplayXml(element);
        bone->addDisplayData(display);
        display->release();
    });
    return bone;
}

CCDisplayData* CCDataReaderHelper::decodeBoneDisplayXml(const XMLElement& displayElement) {
    int isArmature = 0;
    // A missing or non-integer "isArmature" leaves 0, so the display is a sprite.
    displayElement.QueryIntAttribute("isArmature", &isArmature);
    if (isArmature != 0) {
        auto* armature = new CCArmatureDisplayData();
        readText(displayElement, "name", armature->displayName);
        return armature;
    }
    auto* sprite = new CCSpriteDisplayData();
    readText(displayElement, "name", sprite->displayName);
    return sprite;
}

CCAnimationData* CCDataReaderHelper::decodeAnimationXml(const XMLElement& animationElement,
                                                        const ArmatureReadState& state) {
    auto* animation = new CCAnimationData();
    animation->name = text(animationElement, "name");
    forEachChild(&animationElement, "mov", [&](const XMLElement& element) {
        // The animation's name is passed as the armature's: a movement's tracks look up bones in
        // the armature named like the animation.
        CCMovementData* movement = decodeMovementXml(element, animation->name, state);
        animation->addMovement(movement);
        movement->release();
    });
    return animation;
}

CCMovementData* CCDataReaderHelper::decodeMovementXml(const XMLElement& movementElement,
                                                      std::string_view armatureName,
                                                      const ArmatureReadState& state) {
    auto* movement = new CCMovementData();
    movement->name = text(movementElement, "name");
    movementElement.QueryIntAttribute("dr", &movement->duration);
    movementElement.QueryIntAttribute("to", &movement->durationTo);
    movementElement.QueryIntAttribute("drTW", &movement->durationTween);
    int loop = 1;
    // Looping changes only when "lp" is an integer: 0 turns it off, and any other value turns it
    // on.
    if (movementElement.QueryIntAttribute("lp", &loop) == tinyxml2::XML_SUCCESS) movement->loop = loop != 0;
    readEasing(movementElement, movement->tweenEasing);

    forEachChild(&movementElement, "b", [&](const XMLElement& element) {
        const std::string boneName = text(element, "name");
        if (movement->getMovementBoneData(boneName)) return;  // the first track of a bone counts
        // Empty for a root bone or for an armature the state does not know; the track then has no
        // parent track.
        const std::string parentName = state.boneParentName(armatureName, boneName);
        // The parent's track is the first "b" of this movement with that name; a parent without a
        // track leaves it null.
        const XMLElement* parentTrack = !parentName.empty() ? childNamed(movementElement, "b", parentName) : nullptr;
        CCMovementBoneData* track = decodeMovementBoneXml(element, parentTrack, state);
        movement->addMovementBoneData(track);
        track->release();
    });
    return movement;
}

CCMovementBoneData* CCDataReaderHelper::decodeMovementBoneXml(const XMLElement& trackElement,
                                                              const XMLElement* parentTrackElement,
                                                              const ArmatureReadState& state) {
    auto* track = new CCMovementBoneData();
    track->init();
    // A missing scale keeps the record's default.
    trackElement.QueryFloatAttribute("sc", &track->scale);
    float delay = 0.0f;
    // A positive delay is lowered by one, and zero or negative delays are kept. Example: dl of 3
    // gives 2, and dl of 0.5 gives -0.5.
    if (trackElement.QueryFloatAttribute("dl", &delay) == tinyxml2::XML_SUCCESS) {
        track->delay = delay > 0.0f ? delay - 1.0f : delay;
    }
    track->name = text(trackElement, "name");

    // Empty when there is no parent track, so every key is then decoded without a parent frame.
    std::vector<const XMLElement*> parentFrames;
    forEachChild(parentTrackElement, "f", [&](const XMLElement& frame) { parentFrames.push_back(&frame); });

    // The parent frame shown at frame `total`: the one whose span covers it, else the last.
    int total = 0;
    const XMLElement* parentFrame = nullptr;
    std::size_t parentIndex = 0;
    long long parentStart = 0;
    int parentLength = 0;
    // Example: parent keys last 4 and 6 frames, and child keys last 3, 3 and 5. At total 0 the
    // first parent key (span 0 to 3) is taken, and at 3 it still covers. At 6 the second (span 4
    // to 9) is taken. The child keys get frame IDs 0, 3 and 6, and the track lasts 11.
    forEachChild(&trackElement, "f", [&](const XMLElement& element) {
        // Advances only while the current parent key does not cover total, and stops once the
        // parent keys run out.
        while (parentIndex < parentFrames.size() &&
               !(parentFrame && parentStart <= total && total < parentStart + parentLength)) {
            parentFrame = parentFrames[parentIndex++];
            // Each parent key starts where the one before it ended; the first starts at 0 because
            // the length is still 0.
            parentStart += parentLength;
            parentFrame->QueryIntAttribute("dr", &parentLength);
        }
        CCFrameData* frame = decodeFrameXml(element, parentFrame, state);
        frame->frameID = total;
        // total is where the next key starts, and the track's duration follows it after each key.
        total = FrameCount::add(total, frame->duration);
        track->duration = static_cast<float>(total);
        track->addFrameData(frame);
        frame->release();
    });

    // The track ends with a copy of its last key at the track's end.
    if (track->frameList.count() > 0) {
        auto* closing = new CCFrameData();
        closing->copy(track->getFrameData(static_cast<int>(track->frameList.count()) - 1));
        // In the example above, the closing key sits at 11.
        closing->frameID = total;
        track->addFrameData(closing);
        closing->release();
    }
    return track;
}

// Values are converted from the file's space: y is negated, and skews go from degrees to radians
// with kY negated, so a kY of 90 gives about -1.5708. Scale and the integer fields are taken as
// written. With a parent key, the same conversions are applied to its position and skew before
// transformFromParent.
CCFrameData* CCDataReaderHelper::decodeFrameXml(const XMLElement& frameElement, const XMLElement* parentFrameElement,
                                                const ArmatureReadState& state) {
    const PositionNames names = positionNames(state);
    auto* frame = new CCFrameData();
    readText(frameElement, "mov", frame->strMovement);
    readText(frameElement, "evt", frame->strEvent);
    readText(frameElement, "sd", frame->strSound);
    readText(frameElement, "sdE", frame->strSoundEffect);

    float value = 0.0f;
    if (frameElement.QueryFloatAttribute(names.x, &value) == tinyxml2::XML_SUCCESS) frame->x = value * kPositionScale;
    if (frameElement.QueryFloatAttribute(names.y, &value) == tinyxml2::XML_SUCCESS) {
        frame->y = -(value * kPositionScale);
    }
    frameElement.QueryFloatAttribute("cX", &frame->scaleX);
    frameElement.QueryFloatAttribute("cY", &frame->scaleY);
    if (frameElement.QueryFloatAttribute("kX", &value) == tinyxml2::XML_SUCCESS) frame->skewX = value * kRadiansPerDegree;
    if (frameElement.QueryFloatAttribute("kY", &value) == tinyxml2::XML_SUCCESS) {
        frame->skewY = value * -kRadiansPerDegree;
    }
    // Integer reads: a fractional "dr" in a file is cut to its integer part, as files expect.
    frameElement.QueryIntAttribute("dr", &frame->duration);
    frameElement.QueryIntAttribute("dI", &frame->displayIndex);
    frameElement.QueryIntAttribute("z", &frame->zOrder);
    readEasing(frameElement, frame->tweenEasing);

    // Only the first colorTransform child is read.
    if (const XMLElement* color = frameElement.FirstChildElement("colorTransform")) readColorTransform(*color, *frame);

    if (parentFrameElement) {
        // Only the parent key's position and skew are read; its other values, and a missing
        // position, keep CCBaseData's defaults.
        CCBaseData parent;
        parentFrameElement->QueryFloatAttribute(names.x, &parent.x);
        parentFrameElement->QueryFloatAttribute(names.y, &parent.y);
        parent.y = -parent.y;
        if (parentFrameElement->QueryFloatAttribute("kX", &value) == tinyxml2::XML_SUCCESS) {
            parent.skewX = value * kRadiansPerDegree;
        }
        if (parentFrameElement->QueryFloatAttribute("kY", &value) == tinyxml2::XML_SUCCESS) {
            parent.skewY = value * -kRadiansPerDegree;
        }
        CCTransformHelper::transformFromParent(*frame, parent);
    }
    return frame;
}

// Example: width 100 and pX 25 give pivotX 0.25; height 200 and pY 50 give pivotY (200 - 50) / 200
// = 0.75, which turns the top-left pixel origin into a fraction measured from the bottom.
CCTextureData* CCDataReaderHelper::decodeTextureXml(const XMLElement& textureElement, const ArmatureReadState& state) {
    const PositionNames names = positionNames(state);
    auto* texture = new CCTextureData();
    texture->init();
    readText(textureElement, "name", texture->name);
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Pivot attribute names follow the version, as in frames; width and height do not.
    textureElement.QueryFloatAttribute(names.pivotX, &pivotX);
    textureElement.QueryFloatAttribute(names.pivotY, &pivotY);
    textureElement.QueryFloatAttribute("width", &width);
    textureElement.QueryFloatAttribute("height", &height);
    // The pivot is stored in pixels from the top left; an image without a size keeps the
    // centre rather than a pivot of infinity or NaN. The record's own size stays 0.
    if (width != 0.0f) texture->pivotX = pivotX / width;
    if (height != 0.0f) texture->pivotY = (height - pivotY) / height;
    forEachChild(&textureElement, "con", [&](const XMLElement& element) {
        CCContourData* contour = decodeContourXml(element);
        texture->addContourData(contour);
        contour->release();
    });
    return texture;
}

// Each vertex's y is negated and the file's order is kept, unlike JSON contours, which are
// reversed. A missing coordinate is 0.
CCContourData* CCDataReaderHelper::decodeContourXml(const XMLElement& contourElement) {
    auto* contour = new CCContourData();
    contour->init();
    forEachChild(&contourElement, "con_vt", [&](const XMLElement& element) {
        float x = 0.0f;
        float y = 0.0f;
        element.QueryFloatAttribute("x", &x);
        element.QueryFloatAttribute("y", &y);
        auto* vertex = new CCContourVertex2(x, -y);
        contour->vertexList.addObject(vertex);
        vertex->release();
    });
    return contour;
}

}  // namespace engine2d::extension
