#pragma once

// A file source that passes every call on to another, the one it was installed over: a test's
// source overrides only the reads it changes or watches.

#include "engine/base/FileSource.h"

#include <atomic>
#include <string>

namespace testsupport {

class ForwardingFileSource : public engine2d::FileSource {
public:
    unsigned char* getFileData(const char* name, const char* mode, unsigned long* size) override {
        return forwarded()->getFileData(name, mode, size);
    }
    unsigned char* getLooseFileData(const std::string& path, unsigned long* size) override {
        return forwarded()->getLooseFileData(path, size);
    }
    std::string fullPathForFilename(const char* name) override { return forwarded()->fullPathForFilename(name); }
    const char* fullPathFromRelativeFile(const char* name, const char* relativeFile) override {
        return forwarded()->fullPathFromRelativeFile(name, relativeFile);
    }
    engine2d::CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& path) override {
        return forwarded()->createCCDictionaryWithContentsOfFile(path);
    }
    void purgeCachedEntries() override { forwarded()->purgeCachedEntries(); }
    BackgroundRead backgroundReader(const char* name) override { return forwarded()->backgroundReader(name); }

protected:
    // Where the calls go from now on; read on any thread.
    void forwardTo(Provider provider) { provider_.store(provider); }
    FileSource* forwarded() const { return provider_.load()(); }

private:
    std::atomic<Provider> provider_{nullptr};
};

}  // namespace testsupport
