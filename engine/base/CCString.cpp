/*
 * Wraps a std::string as an engine object and builds instances from text, raw bytes or a whole
 * file read through the installed file source. Numeric and boolean readings go through atoi and
 * atof, with an empty string short-circuited to zero.
 */
#include "engine/base/CCString.h"

#include "engine/base/CCDataVisitor.h"
#include "engine/base/FileSource.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace engine2d {

CCString::CCString(const char* text) : m_sString(text ? text : "") {}

CCString::CCString(std::string text) : m_sString(std::move(text)) {}

CCObject* CCString::copyWithZone(CCZone*) { return new CCString(m_sString); }

bool CCString::isEqual(const CCObject* object) {
    // A null object, or one of another class, casts to null, so the comparison is false.
    const auto* other = dynamic_cast<const CCString*>(object);
    return other && other->m_sString == m_sString;
}

void CCString::acceptVisitor(CCDataVisitor& visitor) { visitor.visit(this); }

CCString* CCString::create(const std::string& text) {
    auto* string = new CCString(text);
    string->autorelease();
    return string;
}

CCString* CCString::createWithData(const unsigned char* bytes, unsigned long length) {
    if (!bytes) return nullptr;
    // The data is read as zero-terminated text, so it ends at the first zero byte.
    const void* zero = std::memchr(bytes, 0, length);
    // Example: bytes "ab", a zero, then "cd" with length 5 keep 2 bytes; with no zero all 5 are
    // kept.
    const std::size_t textLength =
        zero ? static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - bytes) : length;
    try {
        return create(std::string(reinterpret_cast<const char*>(bytes), textLength));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CCString* CCString::createWithContentsOfFile(const char* path) {
    unsigned long size = 0;
    // The buffer is delete[]'d here either way; a failed read gives null, which createWithData
    // turns into a null result.
    const std::unique_ptr<unsigned char[]> data(
        FileSource::shared()->getFileData(path, "rb", &size));
    return createWithData(data.get(), size);
}

int CCString::intValue() const { return m_sString.empty() ? 0 : std::atoi(m_sString.c_str()); }

float CCString::floatValue() const {
    return m_sString.empty() ? 0.0f : static_cast<float>(std::atof(m_sString.c_str()));
}

double CCString::doubleValue() const { return m_sString.empty() ? 0.0 : std::atof(m_sString.c_str()); }

bool CCString::boolValue() const { return !(m_sString.empty() || m_sString == "0" || m_sString == "false"); }

}  // namespace engine2d
