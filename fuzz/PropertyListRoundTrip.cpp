/*
 * Writes a parsed property list back out as XML, parses that XML again and compares the two trees
 * deeply, trapping on any difference.
 */
#include "fuzz/PropertyListRoundTrip.h"

#include "engine/platform/sdl/PropertyListReader.h"
#include "engine/platform/sdl/PropertyListWriter.h"

#include <string>

namespace brivelfuzz {
namespace {

using engine2d::platform::PropertyListValue;

// Equal means the same kind, text and keys, and equal children item by item in order.
bool samePropertyLists(const PropertyListValue& a, const PropertyListValue& b) {
    if (a.kind != b.kind || a.text != b.text || a.keys != b.keys ||
        a.items.size() != b.items.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        if (!samePropertyLists(a.items[i], b.items[i])) return false;
    }
    return true;
}

}  // namespace

void checkXmlRoundTrip(const PropertyListValue& value) {
    std::string reason;
    const auto xml = engine2d::platform::writeXmlPropertyList(value, reason);
    // A value the writer refuses is not a failure, and its reason is ignored.
    if (!xml) return;
    const auto back = engine2d::platform::readPropertyList(
        reinterpret_cast<const unsigned char*>(xml->data()), xml->size());
    if (!back || !samePropertyLists(value, *back)) __builtin_trap();
}

}  // namespace brivelfuzz
