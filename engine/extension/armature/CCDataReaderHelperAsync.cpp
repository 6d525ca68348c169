// The background loader: files are read into memory on the main thread, parsed into records on
// the loader thread, and handed to the manager on the main thread, one file per frame.

#include "engine/base/CCLog.h"
#include "engine/base/CCRetained.h"
#include "engine/base/FileSource.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/extension/CCJsonDictionary.h"
#include "engine/extension/armature/ArmatureLoadRequest.h"
#include "engine/extension/armature/ArmatureLoadResult.h"
#include "engine/extension/armature/ArmatureLoader.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/extension/armature/ExportFileName.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace engine2d::extension {

namespace {

CCScheduler* scheduler() { return CCDirector::sharedDirector()->getScheduler(); }

}  // namespace

// Nothing is read twice: a path counts as loaded as soon as it is queued, so asking again while it
// is still queued only reports progress. The bytes are read here on the main thread, and only the
// parsing is left to the loader thread. A null path still makes a request, which fails and reports
// to its requester like any unreadable file.
void CCDataReaderHelper::addDataFromFileAsync(const char* filePath, CCObject* target, CCScheduleSelector selector) {
    checkMainThread();
    const std::string path = filePath ? filePath : "";
    // Progress is reported with the counters unchanged; with nothing queued it is 1.
    if (filePath && isLoaded(path)) {
        if (target && selector) (target->*selector)(asyncProgress());
        return;
    }
    // Recorded now so that repeated requests are answered from the list; a failed read removes the
    // path again in the main-thread step.
    if (filePath) {
        m_loadedFiles.push_back(path);
        m_queuedFiles.insert(path);
    }
    if (!m_loader) startLoader();
    // The step is scheduled when the first pending file arrives and unscheduled when the last one
    // is handed over.
    if (m_asyncRequestPending == 0) {
        scheduler()->scheduleSelector(scheduleSelector(&CCDataReaderHelper::addDataAsyncCallback), this, 0.0f, false);
    }
    ++m_asyncRequestPending;
    ++m_asyncRequestTotal;

    auto request = std::make_unique<ArmatureLoadRequest>();
    request->filename = path;
    request->target.reset(target);
    request->selector = selector;
    // Made now, so the file is read with the versions the reader has at this moment, not when the
    // loader gets to it.
    request->state = makeReadState(path);
    const ExportFileName name(path);
    request->configType = name.isJson() ? ArmatureLoadRequest::kJson : ArmatureLoadRequest::kXml;

    if (filePath) {
        unsigned long size = 0;
        FileSource* files = FileSource::shared();
        const std::unique_ptr<unsigned char[]> bytes(
            files->getFileData(files->fullPathForFilename(filePath).c_str(), "r", &size));
        if (bytes) {
            request->fileContent.assign(reinterpret_cast<const char*>(bytes.get()), size);
            request->fileRead = true;
        }
    }
    // readLoadRequest fails such a request without parsing, and the main-thread step logs this
    // error.
    if (!request->fileRead) request->state.error = filePath ? "no such file" : "no path given";
    m_loader->push(std::move(request));
}

void CCDataReaderHelper::addDataAsyncCallback(float) {
    checkMainThread();
    if (!m_loader) return;
    // Null while the loader has finished no file; at most one file is handed over per call.
    const std::unique_ptr<ArmatureLoadResult> result = m_loader->popResult();
    if (!result) return;
    ArmatureLoadRequest& request = *result->request;
    m_queuedFiles.erase(request.filename);
    // A file read on the main thread meanwhile has its records in: its request only reports.
    if (!m_readWhileQueued.erase(request.filename)) {
        if (result->succeeded) {
            finishRead(request.state);
        } else {
            ccLog(LogLevel::Warning, "armature", "cannot read '%s': %s", request.filename.c_str(),
                  request.state.error.c_str());
            // Removed from the loaded paths so the file may be asked for again.
            forgetLoadedFile(request.filename);
        }
    }

    // Example: three files queued; after the first is handed over, pending is 2 and progress is (3
    // - 2) / 3, about 0.33. The third gives 1, and the total is cleared for the next batch.
    --m_asyncRequestPending;
    const float progress = asyncProgress();
    if (m_asyncRequestPending == 0) {
        m_asyncRequestTotal = 0;
        scheduler()->unscheduleSelector(scheduleSelector(&CCDataReaderHelper::addDataAsyncCallback), this);
    }
    if (request.target && request.selector) {
        const CCScopedHold hold(this);  // the handler may purge the reader
        (request.target.get()->*request.selector)(progress);
    }
}

void CCDataReaderHelper::waitForLoaderIdle() {
    checkMainThread();
    if (m_loader) m_loader->waitUntilIdle();
}

bool CCDataReaderHelper::readLoadRequest(ArmatureLoadRequest& request) {
    // A file that could not be read fails here; its error was set when it was queued.
    if (!request.fileRead) return false;
    return readExportText(request.fileContent.data(), request.fileContent.size(),
                          request.configType == ArmatureLoadRequest::kJson, request.state);
}

void CCDataReaderHelper::startLoader() {
    // Runs once per process, so restarting the loader after a purge registers no second exit
    // handler.
    static const bool joinAtExit = [] {
        // The loader thread is joined at exit, after statics made later than this are gone;
        // the JSON parser's are made here so that a file being read then still finds them.
        CCJsonDictionary().parse("{}");
        // std::atexit returns zero when the handler was registered.
        return std::atexit(&CCDataReaderHelper::joinLoaderAtExit) == 0;
    }();
    if (!joinAtExit) ccLog(LogLevel::Warning, "armature", "the loader thread cannot be stopped at exit");
    m_loader = std::make_unique<ArmatureLoader>(&CCDataReaderHelper::readLoadRequest);
}

void CCDataReaderHelper::stopLoader() {
    // The step is only scheduled while files are pending.
    if (m_asyncRequestPending > 0) {
        scheduler()->unscheduleSelector(scheduleSelector(&CCDataReaderHelper::addDataAsyncCallback), this);
    }
    // Destroying the loader ends its thread; the queued requests go with it, and their requesters
    // hear nothing.
    m_loader.reset();
    m_queuedFiles.clear();
    m_readWhileQueued.clear();
    m_asyncRequestPending = 0;
    m_asyncRequestTotal = 0;
}

float CCDataReaderHelper::asyncProgress() const {
    // With nothing queued since the loader was last idle, progress is complete.
    if (m_asyncRequestTotal == 0) return 1.0f;
    return static_cast<float>(m_asyncRequestTotal - m_asyncRequestPending) / static_cast<float>(m_asyncRequestTotal);
}

}  // namespace engine2d::extension
