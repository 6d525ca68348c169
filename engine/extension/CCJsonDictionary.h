#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Json {
class Value;
}

namespace engine2d::extension {

// One parsed JSON document, or one sub-tree of it, answering typed questions by key. No getter
// throws or fails: a missing key, a member of the wrong kind or a root that is not an object
// gives the getter's default. Numbers are integers, reals and booleans. Strings returned point
// into this dictionary and live as long as it does. A sub-dictionary shares the parsed document
// instead of copying it, and keeps it alive on its own. A dictionary belongs to one thread at a
// time.
class CCJsonDictionary {
public:
    CCJsonDictionary();
    CCJsonDictionary(const CCJsonDictionary&) = delete;
    CCJsonDictionary& operator=(const CCJsonDictionary&) = delete;
    ~CCJsonDictionary();

    // Replaces the value with the parsed text; comments are allowed and dropped. Null or empty
    // text, and text that does not parse (syntax, or nesting deeper than 1000 levels), leave the
    // value null and return false; getParseError then says why, for the caller's log line.
    bool parse(const char* text);
    bool parse(const char* text, std::size_t length);  // the text needs no terminating zero
    const std::string& getParseError() const { return m_parseError; }

    // A real is truncated toward zero, a boolean gives 1 or 0; a number outside the int range
    // gives the default.
    int getIntValue(const char* key, int defaultValue = 0) const;
    double getFloatValue(const char* key, double defaultValue = 0.0) const;  // a boolean: 1.0 or 0.0
    const char* getStringValue(const char* key) const;                       // null unless a string
    bool getBoolValue(const char* key, bool defaultValue = false) const;     // numbers do not count
    // An array, object or null member; null for anything else.
    std::unique_ptr<CCJsonDictionary> getSubDictionary(const char* key) const;
    // Elements of an array, members of an object; 0 for null and everything else.
    int getArrayItemCount(const char* key) const;
    // The element at index of an array member, when it is a string.
    const char* getStringValueFromArray(const char* key, int index) const;
    // The element at index of an array member, when it is an array, object or null.
    std::unique_ptr<CCJsonDictionary> getSubDictionaryFromArray(const char* key, int index) const;
    bool hasKey(const char* key) const;
    bool isObject() const;  // whether this dictionary's value is a JSON object

private:
    CCJsonDictionary(std::shared_ptr<const Json::Value> document, const Json::Value* value);

    const Json::Value* findMember(const char* key) const;
    // The member when it is an array holding more than index elements.
    const Json::Value* findArrayValue(const char* key, int index) const;

    std::shared_ptr<const Json::Value> m_document;  // null before a successful parse
    const Json::Value* m_value;  // this dictionary's part of the document, or a null value
    std::string m_parseError;
};

}  // namespace engine2d::extension
