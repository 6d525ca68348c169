/*
 * Builds property list seeds. Small helpers concatenate a key element with a typed value, and
 * xmlPropertyList wraps a body in the XML header and plist element. The sprite sheet and particle
 * seeds assemble their dictionaries from those pieces. The binary sample instead goes through
 * testsupport::BinaryPlist: each call returns an object reference, the references are passed into
 * arrays and dictionaries, and build writes the whole document from the root reference.
 */
#include "fuzz/SeedPropertyLists.h"

#include "fuzz/SeedEncoders.h"
#include "tests/support/BinaryPlistBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brivelfuzz {
namespace {

// Names and values are inserted unescaped, so every name used here is plain text without markup
// characters.
std::string key(const std::string& name) { return "<key>" + name + "</key>"; }
std::string text(const std::string& name, const std::string& value) {
    return key(name) + "<string>" + value + "</string>";
}
std::string real(const std::string& name, double value) {
    // std::to_string prints six decimals, so 3.5 becomes 3.500000 and -1 becomes -1.000000.
    return key(name) + "<real>" + std::to_string(value) + "</real>";
}
std::string integer(const std::string& name, long long value) {
    return key(name) + "<integer>" + std::to_string(value) + "</integer>";
}
std::string flag(const std::string& name, bool value) {
    return key(name) + (value ? "<true/>" : "<false/>");
}
std::string dict(const std::string& name, const std::string& body) {
    return key(name) + "<dict>" + body + "</dict>";
}

}  // namespace

// body sits on its own line between the opening and closing plist tags.
Seed xmlPropertyList(const std::string& body) {
    return bytesOf(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n" +
        body + "\n</plist>\n");
}

Seed binaryPropertyListSample() {
    testsupport::BinaryPlist plist;
    // shared is referenced by the list, by name and by again, so one object is reached three
    // times.
    const auto shared = plist.ascii("shared");
    const auto list = plist.array({shared, plist.integer(7, 0), plist.integer(70000, 2), plist.real(0.5),
                                   plist.boolean(true), plist.boolean(false)});
    // inner maps k to a two-unit UTF-16 string, the string kind that ascii does not produce.
    const auto inner = plist.dictionary({plist.ascii("k")}, {plist.utf16({0x4E2D, 0x6587})});
    const std::vector<std::uint64_t> keys = {plist.ascii("name"), plist.ascii("list"), plist.ascii("inner"),
                                             plist.ascii("data"), plist.ascii("date"), plist.ascii("again")};
    // Keys and values pair by position: name to shared, list to the array, inner to the nested
    // dictionary, data, date, and again to shared once more.
    const auto root = plist.dictionary(keys, {shared, list, inner, plist.data(3), plist.date(), shared});
    return plist.build(root);
}

std::vector<Seed> spriteSheetSeeds() {
    // Each sheet gets metadata with its format number and texture name, plus a frames dictionary
    // of one frame.
    const auto sheet = [](int format, const std::string& frames) {
        return xmlPropertyList(
            "<dict>" + dict("metadata", integer("format", format) + text("textureFileName", "sheet.png")) +
            dict("frames", frames) + "</dict>");
    };
    return {
        sheet(0, dict("zero.png", real("x", 1) + real("y", 2) + real("width", 3.5) +
                                      real("height", 4) + real("offsetX", -1.5) +
                                      real("offsetY", 2) + integer("originalWidth", -40) +
                                      integer("originalHeight", 30))),
        sheet(1, dict("one.png", text("frame", "{{2,4},{10,12}}") + text("offset", "{1,-1}") +
                                     text("sourceSize", "{14,16}"))),
        sheet(2, dict("two.png", text("frame", "{{0,0},{8,6}}") + text("offset", "{0.5,0}") +
                                     text("sourceSize", "{9,6}") + flag("rotated", true))),
        sheet(3, dict("three.png", text("textureRect", "{{2,4},{100,100}}") +
                                       text("spriteSize", "{30,20}") +
                                       text("spriteOffset", "{3,-2}") +
                                       text("spriteSourceSize", "{36,24}") +
                                       flag("textureRotated", true) + key("aliases") +
                                       "<array><string>alias</string><string>a.png</string></array>")),
    };
}

std::vector<Seed> particleSeeds(const std::string& embeddedImageBase64) {
    // Keys shared by both particle seeds. Some values are negative or fractional, such as a
    // duration of -1 and a lifespan of 1.5.
    const std::string common =
        integer("maxParticles", 40) + real("angle", 90) + real("angleVariance", 10) +
        real("duration", -1) + integer("blendFuncSource", 1) +
        integer("blendFuncDestination", 771) + real("startColorRed", 1) +
        real("startColorGreen", 0.5) + real("startColorBlue", 0.2) + real("startColorAlpha", 1) +
        real("finishColorAlpha", 0) + real("startParticleSize", 16) +
        real("finishParticleSize", -1) + real("sourcePositionx", 10) +
        real("sourcePositiony", 20) + real("sourcePositionVariancex", 5) +
        real("rotationStart", 0) + real("rotationEnd", 180) + real("particleLifespan", 1.5) +
        real("particleLifespanVariance", 0.5);
    // emitterType 0 with gravity, speed and acceleration keys.
    const std::string gravity = integer("emitterType", 0) + real("gravityx", 0) +
                                real("gravityy", -100) + real("speed", 60) +
                                real("speedVariance", 20) + real("radialAcceleration", 5) +
                                real("tangentialAcceleration", 3) + flag("rotationIsDir", true);
    // emitterType 1 with radius and rotation keys.
    const std::string radius = integer("emitterType", 1) + real("maxRadius", 80) +
                               real("maxRadiusVariance", 10) + real("minRadius", 0) +
                               real("rotatePerSecond", 90) + real("rotatePerSecondVariance", 20);
    // The first seed embeds the caller's base64 image data. The second only names a texture file
    // and embeds no data.
    return {
        xmlPropertyList("<dict>" + common + gravity + text("textureFileName", "spark.png") +
                        text("textureImageData", embeddedImageBase64) + "</dict>"),
        xmlPropertyList("<dict>" + common + radius + text("textureFileName", "missing.png") +
                        "</dict>"),
    };
}

}  // namespace brivelfuzz
