#pragma once

#include <string>

namespace Brivel::content {

// The property list of a particle system, from settings written one to a line as "key value"
// with the list's own key names ('#' starts a comment). The four colours (startColor,
// startColorVariance, finishColor, finishColorVariance) take red, green, blue and alpha at once;
// rotationIsDir takes true or false; keys left out are 0. The texture is named as given, so it
// must lie in the list's folder. False, with error naming the line, on an unknown key or a bad
// number.
bool particleList(const std::string& settings, const std::string& textureFile, std::string& plist,
                  std::string& error);

}  // namespace Brivel::content
