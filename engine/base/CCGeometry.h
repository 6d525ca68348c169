#pragma once

#include <string>
#include <vector>

namespace engine2d {

class CCSize;

// A position or a 2-D vector, in points.
class CCPoint {
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr CCPoint() = default;
    constexpr CCPoint(float px, float py) : x(px), y(py) {}
    explicit CCPoint(const CCSize& size);

    CCPoint& operator=(const CCSize& size);
    void setPoint(float px, float py);

    CCPoint operator+(const CCPoint& right) const;
    CCPoint operator-(const CCPoint& right) const;
    CCPoint operator*(float factor) const;
    CCPoint operator/(float divisor) const;  // divisor 0 is outside the contract
    CCPoint negate() const;

    // Both components differ by less than FLT_EPSILON.
    bool equals(const CCPoint& target) const;
    // Rotated about the pivot by the angle in radians (counter-clockwise for positive angles).
    CCPoint rotateByAngle(const CCPoint& pivot, float angle) const;
};

class CCSize {
public:
    float width = 0.0f;
    float height = 0.0f;

    constexpr CCSize() = default;
    constexpr CCSize(float w, float h) : width(w), height(h) {}
    explicit CCSize(const CCPoint& point);

    CCSize& operator=(const CCPoint& point);
    void setSize(float w, float h);

    CCSize operator-(const CCSize& right) const;
    CCSize operator*(float factor) const;
    CCSize operator/(float divisor) const;  // divisor 0 is outside the contract

    // Both components differ by less than FLT_EPSILON.
    bool equals(const CCSize& target) const;
};

// Origin and size as given: a negative width or height is kept, not normalised.
class CCRect {
public:
    CCPoint origin;
    CCSize size;

    constexpr CCRect() = default;
    constexpr CCRect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

    void setRect(float x, float y, float width, float height);

    float getMinX() const;
    float getMidX() const;
    float getMaxX() const;
    float getMinY() const;
    float getMidY() const;
    float getMaxY() const;

    // All four components differ by less than FLT_EPSILON.
    bool equals(const CCRect& target) const;
    // Edges are inside.
    bool containsPoint(const CCPoint& point) const;
};

inline constexpr CCPoint CCPointZero{};
inline constexpr CCSize CCSizeZero{};
inline constexpr CCRect CCRectZero{};

// Reads the two comma-separated parts of "{a,b}" (text before the first "{" and after the
// first "}" is ignored; parts are not trimmed). False, with parts empty, for any other shape.
bool splitWithForm(const char* text, std::vector<std::string>& parts);

// "{x,y}"; the zero point when malformed.
CCPoint CCPointFromString(const char* text);
// "{w,h}"; the zero size when malformed.
CCSize CCSizeFromString(const char* text);
// "{{x,y},{w,h}}"; the zero rect when malformed.
CCRect CCRectFromString(const char* text);

}  // namespace engine2d
