#pragma once

#include <stdexcept>
#include <string>

namespace testsupport {

// What a test helper hands back and its test cannot go on without. A null one ends the test
// there, failed with `why` (GoogleTest reports the exception and still tears the fixture down),
// before anything dereferences it.
template <class T>
T* required(T* value, const std::string& why) {
    if (value == nullptr) throw std::runtime_error(why);
    return value;
}

}  // namespace testsupport
