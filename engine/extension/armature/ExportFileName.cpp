/*
 * Splits a stored path by reverse search for the last "/" or "."; "assets/hero.json" gives
 * directory "assets/" and extension ".json".
 */
#include "engine/extension/armature/ExportFileName.h"

namespace engine2d::extension {

std::string ExportFileName::directory() const {
    const auto slash = m_path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(m_path.substr(0, slash + 1));
}

std::string_view ExportFileName::extension() const {
    const auto dot = m_path.rfind('.');
    // The view points into the caller's path string, which must outlive it.
    return dot == std::string_view::npos ? std::string_view() : m_path.substr(dot);
}

std::string_view ExportFileName::stem(std::string_view name) {
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

}  // namespace engine2d::extension
