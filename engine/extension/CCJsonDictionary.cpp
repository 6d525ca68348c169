/*
 * Parses text with jsoncpp into a shared document and answers lookups on the value this dictionary
 * points at. Every getter goes through findMember, which searches only objects, and then converts
 * by the member's jsoncpp type. A sub-dictionary holds the same shared_ptr and a pointer into the
 * tree, so it stays valid after its parent is destroyed, and a later parse on the parent leaves it
 * untouched.
 */
#include "engine/extension/CCJsonDictionary.h"

#include <json/json.h>

#include <climits>
#include <cstring>
#include <exception>

namespace engine2d::extension {

namespace {

// These are the kinds a sub-dictionary may wrap and whose size() the item count reports.
bool isContainerOrNull(const Json::Value& value) {
    return value.isNull() || value.isArray() || value.isObject();
}

// jsoncpp reports errors over several indented lines; the caller logs one.
std::string oneLine(const std::string& text) {
    std::string line;
    bool space = false;
    for (char c : text) {
        if (c == '\n' || c == '\t' || c == ' ') {
            // A space is pending only after some text, so leading whitespace drops, each run
            // collapses to one space and trailing whitespace adds nothing: " \n a\n\tb \n" gives
            // "a b".
            space = !line.empty();
            continue;
        }
        if (space) line += ' ';
        space = false;
        line += c;
    }
    return line;
}

}  // namespace

// Pointing at jsoncpp's shared null keeps m_value non-null, so getters never check it.
CCJsonDictionary::CCJsonDictionary() : m_value(&Json::Value::nullSingleton()) {}

CCJsonDictionary::CCJsonDictionary(std::shared_ptr<const Json::Value> document, const Json::Value* value)
    : m_document(std::move(document)), m_value(value) {}

CCJsonDictionary::~CCJsonDictionary() = default;

bool CCJsonDictionary::parse(const char* text) { return parse(text, text ? std::strlen(text) : 0); }

bool CCJsonDictionary::parse(const char* text, std::size_t length) {
    // The reset comes first, so every failure path below leaves the null value and no document.
    m_document.reset();
    m_value = &Json::Value::nullSingleton();
    m_parseError.clear();
    if (!text || length == 0) {
        m_parseError = "no text";
        return false;
    }
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // The depth limit makes a too deeply nested text a parse error (thrown, caught below) rather
    // than a stack overflow.
    builder["stackLimit"] = 1000;
    // The new document is built in its own value and published only on success.
    auto parsed = std::make_shared<Json::Value>();
    std::string errors;
    try {
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (reader->parse(text, text + length, parsed.get(), &errors)) {
            // m_value is taken before the move, which leaves parsed empty.
            m_value = parsed.get();
            m_document = std::move(parsed);
            return true;
        }
    } catch (const std::exception& error) {
        errors = error.what();
    }
    // What the parser built before it stopped is not kept: a half-read file is not data.
    m_parseError = oneLine(errors);
    // A failure that carries no message still gives the caller a reason.
    if (m_parseError.empty()) m_parseError = "not JSON";
    return false;
}

const Json::Value* CCJsonDictionary::findMember(const char* key) const {
    // A null key or a root that is not an object finds nothing, so every getter falls back to its
    // default.
    if (!key || !m_value->isObject()) return nullptr;
    return m_value->find(key, key + std::strlen(key));
}

const Json::Value* CCJsonDictionary::findArrayValue(const char* key, int index) const {
    const Json::Value* member = findMember(key);
    // The signed check comes first, so -1 never turns into a huge unsigned index; the size check
    // then keeps the later operator[] in range.
    if (!member || !member->isArray() || index < 0 || static_cast<Json::ArrayIndex>(index) >= member->size()) {
        return nullptr;
    }
    // The array itself is returned; callers index it, knowing the index is valid.
    return member;
}

int CCJsonDictionary::getIntValue(const char* key, int defaultValue) const {
    const Json::Value* member = findMember(key);
    if (!member) return defaultValue;
    switch (member->type()) {
        case Json::intValue: {
            const Json::LargestInt value = member->asLargestInt();
            // A 64-bit value such as 3000000000 is outside the range and gives the default.
            return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : defaultValue;
        }
        case Json::uintValue: {
            const Json::LargestUInt value = member->asLargestUInt();
            return value <= static_cast<Json::LargestUInt>(INT_MAX) ? static_cast<int>(value) : defaultValue;
        }
        // For example, -2147483648.9 truncates to INT_MIN and 2147483647.5 to INT_MAX, while
        // 2147483648.0 gives the default; NaN fails both comparisons and also gives the default.
        case Json::realValue: {
            // Truncation toward zero is defined exactly for the reals strictly between these.
            const double value = member->asDouble();
            return value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0
                       ? static_cast<int>(value)
                       : defaultValue;
        }
        case Json::booleanValue:
            // Booleans count as numbers here.
            return member->asBool() ? 1 : 0;
        default:
            // Strings, null, arrays and objects give the default.
            return defaultValue;
    }
}

double CCJsonDictionary::getFloatValue(const char* key, double defaultValue) const {
    const Json::Value* member = findMember(key);
    if (!member) return defaultValue;
    switch (member->type()) {
        case Json::intValue:
            // Integers convert exactly only up to 2^53 in magnitude.
            return static_cast<double>(member->asLargestInt());
        case Json::uintValue:
            return static_cast<double>(member->asLargestUInt());
        case Json::realValue:
            return member->asDouble();
        case Json::booleanValue:
            return member->asBool() ? 1.0 : 0.0;
        default:
            return defaultValue;
    }
}

const char* CCJsonDictionary::getStringValue(const char* key) const {
    const Json::Value* member = findMember(key);
    // The pointer refers into the document, which m_document keeps alive.
    return member && member->isString() ? member->asCString() : nullptr;
}

bool CCJsonDictionary::getBoolValue(const char* key, bool defaultValue) const {
    const Json::Value* member = findMember(key);
    return member && member->isBool() ? member->asBool() : defaultValue;
}

std::unique_ptr<CCJsonDictionary> CCJsonDictionary::getSubDictionary(const char* key) const {
    const Json::Value* member = findMember(key);
    if (!member || !isContainerOrNull(*member)) return nullptr;
    return std::unique_ptr<CCJsonDictionary>(new CCJsonDictionary(m_document, member));
}

int CCJsonDictionary::getArrayItemCount(const char* key) const {
    const Json::Value* member = findMember(key);
    if (!member || !isContainerOrNull(*member)) return 0;
    // A null member has size 0, so a null member and a missing key both count 0.
    return static_cast<int>(member->size());
}

const char* CCJsonDictionary::getStringValueFromArray(const char* key, int index) const {
    const Json::Value* array = findArrayValue(key, index);
    if (!array) return nullptr;
    // The index was checked against the size, so this reads an existing element.
    const Json::Value& element = (*array)[static_cast<Json::ArrayIndex>(index)];
    return element.isString() ? element.asCString() : nullptr;
}

std::unique_ptr<CCJsonDictionary> CCJsonDictionary::getSubDictionaryFromArray(const char* key, int index) const {
    const Json::Value* array = findArrayValue(key, index);
    if (!array) return nullptr;
    const Json::Value& element = (*array)[static_cast<Json::ArrayIndex>(index)];
    if (!isContainerOrNull(element)) return nullptr;
    // The child points at the element inside the shared tree and does not copy it.
    return std::unique_ptr<CCJsonDictionary>(new CCJsonDictionary(m_document, &element));
}

// Any member counts, even one whose value is null.
bool CCJsonDictionary::hasKey(const char* key) const { return findMember(key) != nullptr; }

bool CCJsonDictionary::isObject() const { return m_value->isObject(); }

}  // namespace engine2d::extension
