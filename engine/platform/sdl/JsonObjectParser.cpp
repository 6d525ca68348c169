/*
 * Parses text as exactly one JSON object with jsoncpp, rejecting trailing content, non-object
 * roots and reader exceptions. Each failure is reduced to one readable line.
 */
#include "engine/platform/sdl/JsonObjectParser.h"

#include <json/reader.h>

#include <exception>
#include <memory>

namespace engine2d::platform {
namespace {

// jsoncpp reports "* Line 2, Column 1\n  Message.\n" per error; the first one, on one line.
std::string firstError(const std::string& errors) {
    const auto lineStart = errors.find("Line ");
    const auto messageStart = errors.find('\n');
    if (lineStart == std::string::npos || messageStart == std::string::npos) return "not valid JSON";
    std::string position = errors.substr(lineStart, messageStart - lineStart);
    // Lowercases the 'L' of "Line" and then the 'C' of "Column", so the position reads
    // mid-sentence.
    position[0] = 'l';
    if (const auto column = position.find("Column"); column != std::string::npos) position[column] = 'c';
    std::string message = errors.substr(messageStart + 1);
    message = message.substr(0, message.find('\n'));
    const auto first = message.find_first_not_of(' ');
    // An all-space message line falls back to the generic reason.
    message = first == std::string::npos ? "not valid JSON" : message.substr(first);
    if (!message.empty() && message.back() == '.') message.pop_back();
    return message + " at " + position;
}

}  // namespace

bool parseJsonObject(std::string_view text, Json::Value& root, std::string& reason) {
    Json::CharReaderBuilder builder;
    // Any text after the value counts as an error instead of being ignored.
    builder["failIfExtra"] = true;
    std::string errors;
    try {
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            reason = firstError(errors);
            return false;
        }
    } catch (const std::exception&) {
        // The reader's own depth limit throws instead of failing.
        reason = "nested too deeply or too large";
        return false;
    }
    // Valid JSON whose root is an array or scalar is still refused.
    if (!root.isObject()) {
        reason = "not a JSON object";
        return false;
    }
    return true;
}

}  // namespace engine2d::platform
