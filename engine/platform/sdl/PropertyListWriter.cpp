#include "engine/platform/sdl/PropertyListWriter.h"

namespace engine2d::platform {
namespace {

void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;  // a raw CR would read back as LF
        default: out += c;
        }
    }
}

void appendElement(std::string& out, const char* name, const std::string& text, int depth) {
    out.append(depth, '\t');
    out += '<';
    out += name;
    out += '>';
    appendEscaped(out, text);
    out += "</";
    out += name;
    out += ">\n";
}

void appendValue(std::string& out, const PropertyListValue& value, int depth) {
    switch (value.kind) {
    case PropertyListValue::Kind::String:
        appendElement(out, "string", value.text, depth);
        return;
    case PropertyListValue::Kind::Array:
    case PropertyListValue::Kind::Dictionary: {
        const bool isDictionary = value.kind == PropertyListValue::Kind::Dictionary;
        const char* name = isDictionary ? "dict" : "array";
        out.append(depth, '\t');
        if (value.items.empty()) {
            out += "<" + std::string(name) + "/>\n";
            return;
        }
        out += "<" + std::string(name) + ">\n";
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            if (isDictionary) appendElement(out, "key", value.keys[i], depth + 1);
            appendValue(out, value.items[i], depth + 1);
        }
        out.append(depth, '\t');
        out += "</" + std::string(name) + ">\n";
        return;
    }
    }
}

}  // namespace

std::string writeXmlPropertyList(const PropertyListValue& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    appendValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine2d::platform
