#pragma once

#include "engine/base/CCObject.h"

#include <string>

namespace engine2d {

// Immutable text object (bytes, UTF-8 by convention) for engine containers.
class CCString : public CCObject {
public:
    CCString() = default;
    explicit CCString(const char* text);  // null counts as empty
    explicit CCString(std::string text);

    CCObject* copyWithZone(CCZone* zone) override;  // owned by the caller
    bool isEqual(const CCObject* object) override;  // another CCString with identical text
    void acceptVisitor(CCDataVisitor& visitor) override;

    static CCString* create(const std::string& text);
    // The bytes up to the first zero byte (or all of them); null for a null pointer.
    static CCString* createWithData(const unsigned char* bytes, unsigned long length);
    // The whole file read through the file utilities (from the resource archive), as
    // createWithData; null when the file cannot be read.
    static CCString* createWithContentsOfFile(const char* path);

    const char* getCString() const { return m_sString.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(m_sString.size()); }  // bytes

    int intValue() const;        // leading integer as atoi reads it; 0 when empty
    float floatValue() const;    // atof narrowed; 0 when empty
    double doubleValue() const;  // atof; 0 when empty
    bool boolValue() const;      // false only for "", "0" and "false" (exact, case-sensitive)

private:
    std::string m_sString;
};

}  // namespace engine2d
