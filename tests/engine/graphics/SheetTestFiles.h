#pragma once

// Fixtures for the texture-cache and sprite-sheet tests: property-list texts, and a resource
// directory whose "game.res" holds them (the engine reads resources from there) with a real GL
// context, as textures need one.

#include "engine/base/CCConfiguration.h"
#include "tests/support/Compression.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/ImageEncoders.h"
#include "tests/support/ResourceFixture.h"

#include <string>

namespace sheettest {

using testsupport::Bytes;
using testsupport::solidPng;
using testsupport::ZipEntry;

// An XML property list whose top-level dictionary holds the given "<key>..." body.
inline Bytes plist(const std::string& body) {
    return testsupport::toBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
                                "</dict></plist>\n");
}

inline std::string key(const std::string& name) { return "<key>" + name + "</key>"; }
inline std::string text(const std::string& name, const std::string& value) {
    return key(name) + "<string>" + value + "</string>";
}
inline std::string integer(const std::string& name, int value) {
    return key(name) + "<integer>" + std::to_string(value) + "</integer>";
}
inline std::string real(const std::string& name, double value) {
    return key(name) + "<real>" + std::to_string(value) + "</real>";
}
inline std::string boolean(const std::string& name, bool value) {
    return key(name) + (value ? "<true/>" : "<false/>");
}
inline std::string dict(const std::string& name, const std::string& body) {
    return key(name) + "<dict>" + body + "</dict>";
}

// The resource fixture with the GPU limits gathered.
class ResourceTest : public testsupport::ResourceFixture {
protected:
    void SetUp() override {
        testsupport::GLTestContext::shared();
        ResourceFixture::SetUp();
        engine2d::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    }
};

}  // namespace sheettest
