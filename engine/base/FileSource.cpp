/*
 * Routes every resource read through a provider function the platform installs. Until one is
 * installed, shared falls back to a placeholder source that fails each load and logs only the
 * first failure. backgroundReader is the default that reads on the calling thread and wraps the
 * result for later collection.
 */
#include "engine/base/FileSource.h"

#include "engine/base/CCLog.h"

#include <atomic>
#include <utility>

namespace engine2d {
namespace {

// Atomic, so install may swap the pointer while shared reads it.
std::atomic<FileSource::Provider> g_provider{nullptr};

// Stands in until the platform installs its source, so a program that forgot to install one
// fails its loads with one line instead of crashing.
class NoFileSource final : public FileSource {
public:
    unsigned char* getFileData(const char* name, const char*, unsigned long* size) override {
        if (size != nullptr) *size = 0;
        complain(name);
        return nullptr;
    }
    unsigned char* getLooseFileData(const std::string& path, unsigned long* size) override {
        return getFileData(path.c_str(), "rb", size);
    }
    std::string fullPathForFilename(const char* name) override { return name != nullptr ? name : ""; }
    const char* fullPathFromRelativeFile(const char* name, const char*) override {
        return name != nullptr ? name : "";
    }
    CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& path) override {
        complain(path.c_str());
        return nullptr;
    }
    void purgeCachedEntries() override {}

private:
    void complain(const char* name) {
        // exchange returns the old flag, so only the first caller sees false and logs.
        if (complained_.exchange(true)) return;
        ccLog(LogLevel::Error, "files", "cannot read '%s': no platform file source is installed",
              name != nullptr ? name : "");
    }

    std::atomic<bool> complained_{false};
};

}  // namespace

FileSource::BackgroundRead FileSource::backgroundReader(const char* name) {
    auto read = std::make_shared<FileRead>();
    read->bytes.reset(getFileData(name, "rb", &read->size));
    // The lambda shares ownership of the result and moves the bytes out, so a second call yields
    // an empty read.
    return [read] { return std::move(*read); };
}

FileSource::Provider FileSource::install(Provider provider) {
    return g_provider.exchange(provider);
}

FileSource* FileSource::shared() {
    if (const Provider provider = g_provider.load()) return provider();
    static NoFileSource none;
    return &none;
}

}  // namespace engine2d
