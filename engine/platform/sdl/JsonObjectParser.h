#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

namespace engine2d::platform {

// The JSON object that text holds, nothing else around it. False with a one-line reason ("not
// a JSON object", "Missing ',' or '}' in object declaration at line 2, column 1") for anything
// else, including nesting deep enough to make jsoncpp throw: nothing escapes.
bool parseJsonObject(std::string_view text, Json::Value& root, std::string& reason);

}  // namespace engine2d::platform
