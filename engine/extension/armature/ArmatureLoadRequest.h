#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"
#include "engine/extension/armature/ArmatureReadState.h"

#include <string>

namespace engine2d::extension {

// One export file queued for the loader thread. Made on the main thread with the file's text
// already read; the loader thread fills its read state; destroyed on the main thread after the
// result is handled. One thread holds it at a time: it passes between them only through the
// loader's locked queues.
struct ArmatureLoadRequest {
    enum ConfigType { kXml = 0, kJson = 1 };

    ArmatureLoadRequest() = default;
    ArmatureLoadRequest(const ArmatureLoadRequest&) = delete;
    ArmatureLoadRequest& operator=(const ArmatureLoadRequest&) = delete;
    ~ArmatureLoadRequest();  // releases the target; main thread only

    std::string filename;  // the path asked for
    std::string fileContent;  // the whole file; empty when it could not be read
    bool fileRead = false;  // false: nothing to parse, the request only reports progress
    ConfigType configType = kXml;
    CCRetained<CCObject> target;  // told of the progress; may be null
    CCScheduleSelector selector = nullptr;  // may be null
    ArmatureReadState state;
};

}  // namespace engine2d::extension
