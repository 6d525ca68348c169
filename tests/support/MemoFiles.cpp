/*
 * A folder object, made on first use by any of the three functions, locates or creates the run's
 * folder. Reads and writes go to files inside it, named by their key. Both functions do nothing
 * and report nothing when no folder could be found or made.
 */
#include "tests/support/MemoFiles.h"

#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace testsupport {
namespace {

constexpr const char* kVariable = "BRIVEL_TEST_MEMO_DIR";

// The run's folder; made, and removed at the end, by the first process that asks.
class MemoFolder {
public:
    static MemoFolder& shared() {
        static MemoFolder folder;
        return folder;
    }
    ~MemoFolder() {
        std::error_code ignored;
        if (made_) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    MemoFolder() {
        // A non-empty value means a parent process already made the folder, so this process leaves
        // made_ false and never removes it.
        if (const char* given = std::getenv(kVariable); given != nullptr && *given != '\0') {
            path_ = given;
            return;
        }
        std::error_code failure;
        std::string pattern = (std::filesystem::temp_directory_path(failure) / "brivel-memo-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so pattern holds the real name afterwards. On
        // failure path_ stays empty, and every later read returns nullopt and every write does
        // nothing.
        if (failure || mkdtemp(pattern.data()) == nullptr) return;
        path_ = pattern;
        made_ = true;
        // Overwriting is allowed so that every child started after this point inherits this
        // folder.
        setenv(kVariable, pattern.c_str(), 1);
    }

    std::filesystem::path path_;
    bool made_ = false;
};

}  // namespace

void prepareMemoFiles() { MemoFolder::shared(); }

std::optional<std::string> readMemoFile(std::string_view key) {
    const std::filesystem::path& folder = MemoFolder::shared().path();
    if (folder.empty()) return std::nullopt;
    // Opening at the end lets tellg give the file's size; the seek back to 0 before the read is
    // needed for that reason.
    std::ifstream file(folder / std::string(key), std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff size = file.tellg();
    if (size < 0) return std::nullopt;
    // One read: the test code is built without optimisation, where a byte-wise copy crawls.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!file.seekg(0) || !file.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

void writeMemoFile(std::string_view key, std::string_view bytes) {
    const std::filesystem::path& folder = MemoFolder::shared().path();
    if (folder.empty()) return;
    const std::filesystem::path target = folder / std::string(key);
    // The part name joins the process id with a counter per process, so two threads or two
    // processes writing one key never share a part file: key "k" in process 42 gives "k.part42-0",
    // then "k.part42-1".
    static std::atomic<unsigned> parts{0};
    const std::filesystem::path part =
        folder / (std::string(key) + ".part" + std::to_string(getpid()) + "-" + std::to_string(parts++));
    {
        // The inner scope closes and flushes the stream before the rename. A failed write returns
        // before renaming, so the target keeps whatever it held.
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return;
    }
    std::error_code ignored;
    // The rename replaces an existing target in one step; when it fails, the part file is removed
    // instead of being left behind.
    std::filesystem::rename(part, target, ignored);
    if (ignored) std::filesystem::remove(part, ignored);
}

}  // namespace testsupport
