#pragma once

// Files for tests: byte buffers, reading and writing whole files, a temporary directory and a
// scoped environment variable.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

inline Bytes toBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Creates the parent directories as needed.
inline void writeFile(const fs::path& path, const std::string& contents) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

inline void writeBytes(const fs::path& path, const Bytes& contents) {
    writeFile(path, std::string(contents.begin(), contents.end()));
}

// Empty when the file cannot be read.
inline Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh directory, removed with its contents: under parent, or the system's temporary
// directory when parent is empty; its name starts with prefix. path() is empty when it could
// not be made.
class TempDirectory {
public:
    explicit TempDirectory(const fs::path& parent = fs::path(), const std::string& prefix = "brivel-test") {
        std::error_code error;
        const fs::path under = parent.empty() ? fs::temp_directory_path(error) : parent;
        if (error) return;
        std::string pattern = (under / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory() {
        std::error_code error;
        if (!path_.empty()) fs::remove_all(path_, error);
    }

    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Sets (or, with nullopt, unsets) an environment variable for the scope and restores it.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        apply(value);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { apply(old_); }

private:
    void apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace testsupport
