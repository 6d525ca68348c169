#pragma once

#include <string>
#include <string_view>

namespace engine2d::extension {

// The parts of an export file's path the readers go by. The extension is everything from the
// last "." on, compared case-sensitively.
class ExportFileName {
public:
    explicit ExportFileName(std::string_view path) : m_path(path) {}

    std::string directory() const;  // up to and including the last "/", or empty
    std::string_view extension() const;  // empty without a "."
    bool isJson() const { return extension() == ".json" || extension() == ".ExportJson"; }
    bool isXml() const { return extension() == ".xml"; }

    // A sprite-sheet name a file lists, cut at its last "." ("hero.png" -> "hero"); a name
    // without "." is used whole.
    static std::string_view stem(std::string_view name);

private:
    std::string_view m_path;
};

}  // namespace engine2d::extension
