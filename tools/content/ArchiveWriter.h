#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Brivel::content {

// Writes a ZIP whose entries carry the traditional PKWARE encryption under one password.
// Entries are stored or deflated by the caller's choice; names are kept exactly.
class ArchiveWriter {
public:
    ArchiveWriter() = default;
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    // False, with one log line, when the file cannot be created.
    bool open(const std::string& path, std::string password);
    bool add(const std::string& name, const std::vector<std::uint8_t>& data, bool deflate);
    bool close();

private:
    void* zip_ = nullptr;  // minizip's zipFile
    std::string path_;
    std::string password_;
};

}  // namespace Brivel::content
