/*
 * Turns an XML property list into a PropertyListValue tree with tinyxml2. readXmlPropertyList
 * parses the text, unwraps a plist root and hands its first child element to readElement, which
 * recurses through readDictionary and readArray with a depth counter. Each reader returns an
 * outcome: Value is kept, LeftOut (data and date) is dropped from its container, and Invalid stops
 * the whole read.
 */
#include "engine/platform/sdl/XmlPropertyListReader.h"

#include "engine/platform/sdl/PropertyListOutcome.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstring>
#include <string_view>

namespace engine2d::platform {
namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

bool isName(const XMLElement& element, const char* name) {
    return std::strcmp(element.Name(), name) == 0;
}

// The element's text (all text and CDATA children); false when it holds elements.
bool leafText(const XMLElement& element, std::string& text) {
    text.clear();
    for (const XMLNode* child = element.FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        if (child->ToElement() != nullptr) return false;
        if (const auto* piece = child->ToText()) text += piece->Value();
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // A text of only blanks gives an empty view, which no number parser accepts.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string_view withoutPlus(std::string_view text) {
    // "+5" becomes "5"; "+-5" and a lone "+" keep the plus and fail to parse.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <class Number>
bool parseWhole(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12abc" and "0x10" fail.
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

PropertyListOutcome readInteger(std::string_view text, PropertyListValue& out) {
    text = withoutPlus(trimmed(text));
    long long value = 0;
    if (parseWhole(text, value)) {
        out = PropertyListValue::integer(value);
        return PropertyListOutcome::Value;
    }
    unsigned long long large = 0;
    // Values above LLONG_MAX, up to 18446744073709551615, become unsigned; a negative number out
    // of range fails both.
    if (parseWhole(text, large)) {
        out = PropertyListValue::unsignedInteger(large);
        return PropertyListOutcome::Value;
    }
    return PropertyListOutcome::Invalid;
}

PropertyListOutcome readReal(std::string_view text, PropertyListValue& out) {
    text = withoutPlus(trimmed(text));
    double value = 0;
    if (!parseWhole(text, value)) return PropertyListOutcome::Invalid;
    out = PropertyListValue::real(value);
    return PropertyListOutcome::Value;
}

PropertyListOutcome readElement(const XMLElement& element, int depth, PropertyListValue& out);

PropertyListOutcome readArray(const XMLElement& element, int depth, PropertyListValue& out) {
    out = PropertyListValue::array();
    for (const XMLElement* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        PropertyListValue item;
        const PropertyListOutcome outcome = readElement(*child, depth + 1, item);
        if (outcome == PropertyListOutcome::Invalid) return outcome;
        // A LeftOut item is dropped, and later items move up.
        if (outcome == PropertyListOutcome::Value) out.items.push_back(std::move(item));
    }
    return PropertyListOutcome::Value;
}

PropertyListOutcome readDictionary(const XMLElement& element, int depth, PropertyListValue& out) {
    out = PropertyListValue::dictionary();
    for (const XMLElement* key = element.FirstChildElement(); key != nullptr;
         key = key->NextSiblingElement()) {
        std::string name;
        if (!isName(*key, "key") || !leafText(*key, name)) return PropertyListOutcome::Invalid;
        const XMLElement* valueElement = key->NextSiblingElement();
        // A trailing key with no value is invalid.
        if (valueElement == nullptr) return PropertyListOutcome::Invalid;
        PropertyListValue value;
        const PropertyListOutcome outcome = readElement(*valueElement, depth + 1, value);
        if (outcome == PropertyListOutcome::Invalid) return outcome;
        if (outcome == PropertyListOutcome::Value) {
            // Duplicate keys are both appended, in document order.
            out.keys.push_back(std::move(name));
            out.items.push_back(std::move(value));
        }
        key = valueElement;
    }
    return PropertyListOutcome::Value;
}

PropertyListOutcome readElement(const XMLElement& element, int depth, PropertyListValue& out) {
    // Depth counts nesting, starting from 0 at the root value.
    if (depth > kMaxPropertyListDepth) return PropertyListOutcome::Invalid;
    if (isName(element, "dict")) return readDictionary(element, depth, out);
    if (isName(element, "array")) return readArray(element, depth, out);
    // Anything inside true or false is not looked at.
    if (isName(element, "true") || isName(element, "false")) {
        out = PropertyListValue::boolean(isName(element, "true"));
        return PropertyListOutcome::Value;
    }
    std::string text;
    if (!leafText(element, text)) return PropertyListOutcome::Invalid;
    if (isName(element, "string")) {
        out = PropertyListValue::string(std::move(text));
        return PropertyListOutcome::Value;
    }
    if (isName(element, "integer")) return readInteger(text, out);
    if (isName(element, "real")) return readReal(text, out);
    // The contents of data and date are not read.
    if (isName(element, "data") || isName(element, "date")) return PropertyListOutcome::LeftOut;
    return PropertyListOutcome::Invalid;
}

}  // namespace

std::optional<PropertyListValue> readXmlPropertyList(const unsigned char* bytes, std::size_t size) {
    if (bytes == nullptr || size == 0) return std::nullopt;
    // Whitespace is kept, so string values keep their spaces; entities are processed.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(reinterpret_cast<const char*>(bytes), size) != tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    const XMLElement* root = document.RootElement();
    // Only the first element inside plist is read; later siblings are ignored.
    if (root != nullptr && isName(*root, "plist")) root = root->FirstChildElement();
    if (root == nullptr) return std::nullopt;
    PropertyListValue value;
    // A root of data or date also yields nothing.
    if (readElement(*root, 0, value) != PropertyListOutcome::Value) return std::nullopt;
    return value;
}

}  // namespace engine2d::platform
