/*
 * Writes a PropertyListValue as an XML property list: the header, then the value walked
 * recursively with one tab per nesting level, then the closing plist tag. Writer gathers text in
 * out and stops at the first string or key that holds a NUL, leaving the reason for
 * writeXmlPropertyList to hand back.
 */
#include "engine/platform/sdl/PropertyListWriter.h"

#include <algorithm>

namespace engine2d::platform {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Decimal character reference, so a tab becomes "&#9;".
void appendReference(std::string& out, char c) {
    out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
}

void appendEscaped(std::string& out, const std::string& text) {
    // A reader drops text that is only white space, so such text goes out as references.
    if (std::all_of(text.begin(), text.end(), isBlank)) {
        for (char c : text) appendReference(out, c);
        return;
    }
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\t':
        // Tab and LF go out raw; among the blanks only CR needs a reference inside ordinary text.
        case '\n': out += c; break;
        default:
            // A raw CR would read back as LF; other control characters are kept as references.
            if (static_cast<unsigned char>(c) < 0x20) {
                appendReference(out, c);
            } else {
                out += c;
            }
        }
    }
}

class Writer {
public:
    // False only when element meets a NUL; every enclosing container passes that false straight
    // up.
    bool write(const PropertyListValue& value, int depth) {
        switch (value.kind) {
        case PropertyListValue::Kind::String:
            return element("string", value.text, depth);
        case PropertyListValue::Kind::Array:
        case PropertyListValue::Kind::Dictionary:
            return container(value, depth);
        }
        return false;
    }

    std::string out;
    std::string reason;

private:
    bool element(const char* name, const std::string& text, int depth) {
        if (text.find('\0') != std::string::npos) {
            // For example, "a key holds a NUL byte, which XML cannot hold".
            reason = std::string(name) == "key" ? "a key" : "a string";
            reason += " holds a NUL byte, which XML cannot hold";
            return false;
        }
        out.append(depth, '\t');
        out += '<';
        out += name;
        out += '>';
        appendEscaped(out, text);
        out += "</";
        out += name;
        out += ">\n";
        return true;
    }

    bool container(const PropertyListValue& value, int depth) {
        const bool isDictionary = value.kind == PropertyListValue::Kind::Dictionary;
        const std::string name = isDictionary ? "dict" : "array";
        out.append(depth, '\t');
        // An empty array or dictionary is one self-closing line, such as "<dict/>".
        if (value.items.empty()) {
            out += "<" + name + "/>\n";
            return true;
        }
        out += "<" + name + ">\n";
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            // Each dictionary value follows its key at the same depth, so keys must hold one entry
            // per item.
            if (isDictionary && !element("key", value.keys[i], depth + 1)) return false;
            if (!write(value.items[i], depth + 1)) return false;
        }
        out.append(depth, '\t');
        out += "</" + name + ">\n";
        return true;
    }
};

}  // namespace

std::optional<std::string> writeXmlPropertyList(const PropertyListValue& value,
                                                std::string& reason) {
    Writer writer;
    writer.out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    // On failure the partly written text is dropped and only the reason leaves; on success reason
    // is not touched.
    if (!writer.write(value, 0)) {
        reason = writer.reason;
        return std::nullopt;
    }
    writer.out += "</plist>\n";
    return std::move(writer.out);
}

}  // namespace engine2d::platform
