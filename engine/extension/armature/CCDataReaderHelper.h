#pragma once

#include "engine/base/CCObject.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace engine2d::extension {

class ArmatureLoader;
class ArmatureReadState;
class CCAnimationData;
class CCArmatureData;
class CCBaseData;
class CCBoneData;
class CCContourData;
class CCDisplayData;
class CCFrameData;
class CCJsonDictionary;
class CCMovementBoneData;
class CCMovementData;
class CCTextureData;
struct ArmatureLoadRequest;

// Reads the armature export files of the animation editor (".json" and ".ExportJson", or
// ".xml") into the armature data manager, each path once, on the main thread or on a
// background loader thread.
//
// A file is read whole or not at all: its records are staged in its own read state and handed
// to the manager only when the text parsed; a file that is missing or does not parse stores
// nothing, logs one line and is not remembered as loaded, so it may be asked for again.
//
// The record builders are static and touch nothing but their arguments, so the loader thread
// runs them with a request's read state while the main thread goes on. Everything else is for
// the main thread. Each builder returns a new record with a reference count of one. Records
// are made with new, never autoreleased: the loader thread has no autorelease pool. The loader
// thread starts with the first queued file and is joined when the reader is purged, or at exit.
class CCDataReaderHelper : public CCObject {
public:
    static CCDataReaderHelper* sharedDataReaderHelper();  // made on first use
    // Stops the loader thread (after the file it is reading), drops the files still queued
    // without telling their requesters, and ends the singleton.
    static void purgeDataReaderHelper();

    ~CCDataReaderHelper() override;

    // Reads one export file on this thread, once per path (exact comparison). Sprite sheets the
    // file lists are loaded when the manager's auto-load flag is set. False when the file cannot
    // be read or does not parse; true also for a path read before and for an extension neither
    // reader takes (such a path counts as read).
    bool addDataFromFile(const char* filePath);
    void clearLoadedFiles();  // every path may then be read again

    // Queues a file for the loader thread; its records reach the manager one file per frame, on
    // the main thread, and then the target's selector is told the progress (0 to 1) of the
    // files queued since the loader was last idle. A path read before reports the progress at
    // once. Extensions other than ".json" and ".ExportJson" are read as XML. A queued file is
    // read with the format versions the reader had when it was queued, and XML tracks find the
    // armatures stored by then (besides those of the file itself).
    void addDataFromFileAsync(const char* filePath, CCObject* target, CCScheduleSelector selector);
    // The main-thread step, scheduled while files are queued: hands over one read file.
    void addDataAsyncCallback(float dt);
    // Blocks until the loader thread has read every queued file; their results still wait for
    // the main-thread step. Returns at once when nothing was queued.
    void waitForLoaderIdle();

    // Read a whole export text (length bytes, no terminating zero needed) into the state. False
    // when the text does not parse; the state's error then says why and its batch stays empty.
    static bool addDataFromJson(const char* text, std::size_t length, ArmatureReadState& state);
    static bool addDataFromXml(const char* text, std::size_t length, ArmatureReadState& state);

    // JSON record builders, each given one object of the file.
    static CCArmatureData* decodeArmatureJson(const CCJsonDictionary& json, ArmatureReadState& state);
    static CCBoneData* decodeBoneJson(const CCJsonDictionary& json, const ArmatureReadState& state);
    static CCDisplayData* decodeBoneDisplayJson(const CCJsonDictionary& json, const ArmatureReadState& state);
    static CCAnimationData* decodeAnimationJson(const CCJsonDictionary& json, const ArmatureReadState& state);
    static CCMovementData* decodeMovementJson(const CCJsonDictionary& json, const ArmatureReadState& state);
    static CCMovementBoneData* decodeMovementBoneJson(const CCJsonDictionary& json, const ArmatureReadState& state);
    static CCFrameData* decodeFrameJson(const CCJsonDictionary& json, const ArmatureReadState& state);
    static CCTextureData* decodeTextureJson(const CCJsonDictionary& json);
    static CCContourData* decodeContourJson(const CCJsonDictionary& json);
    static void decodeNodeJson(CCBaseData& node, const CCJsonDictionary& json);  // fills in place

    // XML record builders, each given one element of the file.
    static CCArmatureData* decodeArmatureXml(const tinyxml2::XMLElement& armatureElement);
    static CCBoneData* decodeBoneXml(const tinyxml2::XMLElement& boneElement);
    static CCDisplayData* decodeBoneDisplayXml(const tinyxml2::XMLElement& displayElement);
    static CCAnimationData* decodeAnimationXml(const tinyxml2::XMLElement& animationElement,
                                               const ArmatureReadState& state);
    // Tracks find their bones' parents in the named armature (an unknown one has none).
    static CCMovementData* decodeMovementXml(const tinyxml2::XMLElement& movementElement,
                                             std::string_view armatureName, const ArmatureReadState& state);
    // The parent track may be null: the bone has no parent, or its parent has no track here.
    static CCMovementBoneData* decodeMovementBoneXml(const tinyxml2::XMLElement& trackElement,
                                                     const tinyxml2::XMLElement* parentTrackElement,
                                                     const ArmatureReadState& state);
    // With a parent frame, the key is moved from the armature's space into the parent bone's.
    static CCFrameData* decodeFrameXml(const tinyxml2::XMLElement& frameElement,
                                       const tinyxml2::XMLElement* parentFrameElement, const ArmatureReadState& state);
    static CCTextureData* decodeTextureXml(const tinyxml2::XMLElement& textureElement, const ArmatureReadState& state);
    static CCContourData* decodeContourXml(const tinyxml2::XMLElement& contourElement);

    // Positions in files are multiplied by this.
    static constexpr float kPositionScale = 1.0f;

private:
    CCDataReaderHelper();

    void checkMainThread() const;
    bool isLoaded(const std::string& filePath) const;
    void forgetLoadedFile(const std::string& filePath);
    // After a read on the main thread failed.
    void forgetFailedRead(const std::string& filePath);
    // A read state for the file, carrying the versions of the files read before it.
    ArmatureReadState makeReadState(const std::string& filePath) const;
    // Main thread, after a file was read: stores its records, keeps its versions for the next
    // file and loads the sprite sheets it lists.
    void finishRead(ArmatureReadState& state);
    // Either reader on the text; any thread. An exception (out of memory) fails the file.
    static bool readExportText(const char* text, std::size_t length, bool json, ArmatureReadState& state);
    static bool readLoadRequest(ArmatureLoadRequest& request);  // on the loader thread
    void startLoader();
    // Unschedules the main-thread step and ends the loader thread; queued files are dropped.
    void stopLoader();
    // At exit: ends and joins the loader thread, leaving everything else to the process's end.
    static void joinLoaderAtExit();
    float asyncProgress() const;

    std::thread::id m_mainThread;  // the thread that made the reader
    std::vector<std::string> m_loadedFiles;  // in the order first asked for
    std::set<std::string> m_queuedFiles;      // handed to the loader, not yet back
    std::set<std::string> m_readWhileQueued;  // of those, read on the main thread meanwhile
    float m_dataVersion = 0.3f;  // carried from file to file, see ArmatureReadState
    float m_xmlDataVersion = 2.0f;
    std::unique_ptr<ArmatureLoader> m_loader;  // made with the first queued file
    unsigned int m_asyncRequestTotal = 0;  // files queued since the loader was last idle
    unsigned int m_asyncRequestPending = 0;  // of those, not yet handed over
};

}  // namespace engine2d::extension
