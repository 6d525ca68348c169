/*
 * Reads armature export files into the shared armature data manager on the main thread.
 * addDataFromFile records the path, reads it through FileSource and parses JSON or XML into a
 * fresh read state. Only on success does the state's batch reach the manager and its sprite sheets
 * get loaded. A failed read takes the path back out so a later call retries it, and the data
 * versions found in one file carry into the next read.
 */
#include "engine/extension/armature/CCDataReaderHelper.h"

#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/FileSource.h"
#include "engine/extension/armature/ArmatureLoader.h"
#include "engine/extension/armature/ArmatureReadState.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/ExportFileName.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <memory>

namespace engine2d::extension {

namespace {

// Made by the first sharedDataReaderHelper call and cleared by purgeDataReaderHelper.
CCDataReaderHelper* s_sharedReader = nullptr;

}  // namespace

CCDataReaderHelper* CCDataReaderHelper::sharedDataReaderHelper() {
    if (!s_sharedReader) s_sharedReader = new CCDataReaderHelper();
    return s_sharedReader;
}

void CCDataReaderHelper::purgeDataReaderHelper() {
    if (!s_sharedReader) return;
    CCDataReaderHelper* reader = s_sharedReader;
    // Cleared first, so nothing reached while the loader stops or the reader is released is handed
    // this reader again.
    s_sharedReader = nullptr;
    reader->stopLoader();
    reader->release();
}

void CCDataReaderHelper::joinLoaderAtExit() {
    if (s_sharedReader && s_sharedReader->m_loader) s_sharedReader->m_loader->stop();
}

// The constructing thread counts as the main thread for every later checkMainThread.
CCDataReaderHelper::CCDataReaderHelper() : m_mainThread(std::this_thread::get_id()) {}

CCDataReaderHelper::~CCDataReaderHelper() = default;

void CCDataReaderHelper::checkMainThread() const {
    assert(std::this_thread::get_id() == m_mainThread &&
           "CCDataReaderHelper: main thread only; the loader thread runs only the static readers");
}

bool CCDataReaderHelper::addDataFromFile(const char* filePath) {
    checkMainThread();
    if (!filePath) {
        ccLog(LogLevel::Warning, "armature", "cannot read an export file: no path given");
        return false;
    }
    const std::string path = filePath;
    // Example: for a path that is both loaded and queued, the first call inserts it into
    // m_readWhileQueued and reads it, and a second call finds it there and returns true unread. A
    // loaded path that is not queued returns true at once.
    if (isLoaded(path)) {
        // A file still queued for the loader is wanted now: read it here, and let the loader's
        // copy only report when it arrives.
        if (!m_queuedFiles.count(path) || !m_readWhileQueued.insert(path).second) return true;
    } else {
        m_loadedFiles.push_back(path);
    }

    const ExportFileName name(path);
    // Other file types count as loaded and succeed without being read.
    if (!name.isJson() && !name.isXml()) return true;

    unsigned long size = 0;
    FileSource* files = FileSource::shared();
    const std::unique_ptr<unsigned char[]> bytes(
        files->getFileData(files->fullPathForFilename(filePath).c_str(), "r", &size));
    if (!bytes) {
        ccLog(LogLevel::Warning, "armature", "cannot read '%s': no such file", filePath);
        forgetFailedRead(path);
        return false;
    }
    ArmatureReadState state = makeReadState(path);
    const char* text = reinterpret_cast<const char*>(bytes.get());
    if (!readExportText(text, size, name.isJson(), state)) {
        ccLog(LogLevel::Warning, "armature", "cannot read '%s': %s", filePath, state.error.c_str());
        forgetFailedRead(path);
        return false;
    }
    finishRead(state);
    return true;
}

void CCDataReaderHelper::forgetFailedRead(const std::string& filePath) {
    // The loader's copy of a queued file is still on its way and settles the file when it arrives.
    if (m_queuedFiles.count(filePath)) {
        m_readWhileQueued.erase(filePath);
    } else {
        // A path read only here is removed, so the next addDataFromFile reads it again.
        forgetLoadedFile(filePath);
    }
}

void CCDataReaderHelper::clearLoadedFiles() {
    checkMainThread();
    // Only the loaded list is emptied, so every path is read again on its next request, while the
    // queued sets stay as they are.
    m_loadedFiles.clear();
}

bool CCDataReaderHelper::readExportText(const char* text, std::size_t length, bool json, ArmatureReadState& state) {
    // A parser exception becomes a false return with its message in state.error, so
    // addDataFromFile logs and forgets the path instead of unwinding.
    try {
        return json ? addDataFromJson(text, length, state) : addDataFromXml(text, length, state);
    } catch (const std::exception& error) {
        state.error = error.what();
        return false;
    }
}

bool CCDataReaderHelper::isLoaded(const std::string& filePath) const {
    return std::find(m_loadedFiles.begin(), m_loadedFiles.end(), filePath) != m_loadedFiles.end();
}

void CCDataReaderHelper::forgetLoadedFile(const std::string& filePath) {
    const auto found = std::find(m_loadedFiles.begin(), m_loadedFiles.end(), filePath);
    if (found != m_loadedFiles.end()) m_loadedFiles.erase(found);
}

ArmatureReadState CCDataReaderHelper::makeReadState(const std::string& filePath) const {
    ArmatureReadState state;
    state.baseFilePath = ExportFileName(filePath).directory();
    state.dataVersion = m_dataVersion;
    state.xmlDataVersion = m_xmlDataVersion;
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    state.autoLoadSpriteFile = manager->isAutoLoadSpriteFile();
    state.knownBones = BoneParentNames(manager->getArmatureDatas());
    return state;
}

void CCDataReaderHelper::finishRead(ArmatureReadState& state) {
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    manager->addDataBatch(state.batch);
    m_dataVersion = state.dataVersion;
    m_xmlDataVersion = state.xmlDataVersion;
    // Each stem names a plist and png pair beside the export file: with a base of anim/ and a stem
    // of hero, the files are anim/hero.plist and anim/hero.png.
    for (const std::string& stem : state.configFileQueue) {
        const std::string sheet = state.baseFilePath + stem;
        manager->addSpriteFrameFromFile((sheet + ".plist").c_str(), (sheet + ".png").c_str());
    }
}

}  // namespace engine2d::extension
