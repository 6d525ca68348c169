/*
 * Value arithmetic for points, sizes and rectangles, plus parsers for their brace text forms. All
 * comparisons share one absolute tolerance through nearlyEqual. Each parser relies on
 * splitWithForm to check one "{a,b}" pair and split it. CCRectFromString first cuts out the outer
 * braces and divides the inner text into a point pair and a size pair before passing each one on.
 * Every malformed input yields the matching zero value.
 */
#include "engine/base/CCGeometry.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace engine2d {

namespace {

// The tolerance is absolute. At magnitudes of 2 and above, adjacent floats are already FLT_EPSILON
// or more apart, so only identical values compare equal there.
bool nearlyEqual(float a, float b) {
    return std::fabs(a - b) < FLT_EPSILON;
}

// atof skips leading whitespace, stops at the first character that cannot continue a number, and
// gives 0 when the text starts with none. So " 3" reads 3 and "x" reads 0.
float parseFloat(const std::string& text) {
    return static_cast<float>(std::atof(text.c_str()));
}

}  // namespace

CCPoint::CCPoint(const CCSize& size) : x(size.width), y(size.height) {}

CCPoint& CCPoint::operator=(const CCSize& size) {
    setPoint(size.width, size.height);
    return *this;
}

void CCPoint::setPoint(float px, float py) {
    x = px;
    y = py;
}

CCPoint CCPoint::operator+(const CCPoint& right) const {
    return CCPoint(x + right.x, y + right.y);
}

CCPoint CCPoint::operator-(const CCPoint& right) const {
    return CCPoint(x - right.x, y - right.y);
}

CCPoint CCPoint::operator*(float factor) const {
    return CCPoint(x * factor, y * factor);
}

CCPoint CCPoint::operator/(float divisor) const {
    return CCPoint(x / divisor, y / divisor);
}

CCPoint CCPoint::negate() const {
    return CCPoint(-x, -y);
}

bool CCPoint::equals(const CCPoint& target) const {
    return nearlyEqual(x, target.x) && nearlyEqual(y, target.y);
}

// Moves the point so the pivot is the origin, rotates, then moves it back: (1,0) about (0,0) by
// pi/2 gives about (0,1).
CCPoint CCPoint::rotateByAngle(const CCPoint& pivot, float angle) const {
    const float sn = std::sin(angle);
    const float cs = std::cos(angle);
    const float dx = x - pivot.x;
    const float dy = y - pivot.y;
    return CCPoint(pivot.x + cs * dx - sn * dy, pivot.y + sn * dx + cs * dy);
}

CCSize::CCSize(const CCPoint& point) : width(point.x), height(point.y) {}

CCSize& CCSize::operator=(const CCPoint& point) {
    setSize(point.x, point.y);
    return *this;
}

void CCSize::setSize(float w, float h) {
    width = w;
    height = h;
}

CCSize CCSize::operator-(const CCSize& right) const {
    return CCSize(width - right.width, height - right.height);
}

CCSize CCSize::operator*(float factor) const {
    return CCSize(width * factor, height * factor);
}

CCSize CCSize::operator/(float divisor) const {
    return CCSize(width / divisor, height / divisor);
}

bool CCSize::equals(const CCSize& target) const {
    return nearlyEqual(width, target.width) && nearlyEqual(height, target.height);
}

void CCRect::setRect(float x, float y, float width, float height) {
    origin.setPoint(x, y);
    size.setSize(width, height);
}

float CCRect::getMinX() const {
    return origin.x;
}

float CCRect::getMidX() const {
    return origin.x + size.width * 0.5f;
}

float CCRect::getMaxX() const {
    return origin.x + size.width;
}

float CCRect::getMinY() const {
    return origin.y;
}

float CCRect::getMidY() const {
    return origin.y + size.height * 0.5f;
}

float CCRect::getMaxY() const {
    return origin.y + size.height;
}

bool CCRect::equals(const CCRect& target) const {
    return origin.equals(target.origin) && size.equals(target.size);
}

// With a negative width or height the max edge lies below the min edge, so no point is inside.
bool CCRect::containsPoint(const CCPoint& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool splitWithForm(const char* text, std::vector<std::string>& parts) {
    parts.clear();
    // Null and empty text fail before any parsing, with parts already cleared.
    if (text == nullptr || *text == '\0') return false;

    const std::string content(text);
    const std::size_t open = content.find('{');
    const std::size_t close = content.find('}');
    // Only the first "{" and the first "}" count, so text where that "}" comes before that "{"
    // fails.
    if (open == std::string::npos || close == std::string::npos || open > close) return false;

    const std::string inner = content.substr(open + 1, close - open - 1);
    // An inner "{" means a nested form, such as a rect, and is rejected.
    if (inner.empty() || inner.find('{') != std::string::npos) return false;

    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Splits at every comma: "{3, 4}" gives "3" and " 4", while "{1,2,3}" gives three pieces and
    // fails below.
    for (std::size_t comma = inner.find(','); comma != std::string::npos; comma = inner.find(',', start)) {
        pieces.push_back(inner.substr(start, comma - start));
        start = comma + 1;
    }
    pieces.push_back(inner.substr(start));

    // Exactly two non-empty pieces are required, so "{,2}" fails; parts receives the pieces only
    // on success.
    if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty()) return false;
    parts = std::move(pieces);
    return true;
}

CCPoint CCPointFromString(const char* text) {
    std::vector<std::string> parts;
    if (!splitWithForm(text, parts)) return CCPointZero;
    return CCPoint(parseFloat(parts[0]), parseFloat(parts[1]));
}

CCSize CCSizeFromString(const char* text) {
    std::vector<std::string> parts;
    if (!splitWithForm(text, parts)) return CCSizeZero;
    return CCSize(parseFloat(parts[0]), parseFloat(parts[1]));
}

CCRect CCRectFromString(const char* text) {
    if (text == nullptr) return CCRectZero;
    const std::string content(text);

    // The outer braces: the first "{" and the third "}".
    const std::size_t open = content.find('{');
    // For "{{1,2},{3,4}}" the "}" hits are at 5, 11 and 12, so close ends at 12. Text with fewer
    // than three stops at npos and gives the zero rect.
    std::size_t close = content.find('}');
    for (int hit = 1; hit < 3 && close != std::string::npos; ++hit) {
        close = content.find('}', close + 1);
    }
    if (open == std::string::npos || close == std::string::npos || close < open) return CCRectZero;

    const std::string inner = content.substr(open + 1, close - open - 1);
    // Here inner is "{1,2},{3,4}". The point ends at 4 and the separating comma is at 5, which
    // splits it into "{1,2}" and "{3,4}".
    const std::size_t pointEnd = inner.find('}');
    if (pointEnd == std::string::npos) return CCRectZero;
    const std::size_t comma = inner.find(',', pointEnd);
    if (comma == std::string::npos) return CCRectZero;

    std::vector<std::string> pointParts;
    std::vector<std::string> sizeParts;
    // Both halves must pass the pair check, so a stray comma or brace in either yields the zero
    // rect.
    if (!splitWithForm(inner.substr(0, comma).c_str(), pointParts) ||
        !splitWithForm(inner.substr(comma + 1).c_str(), sizeParts)) {
        return CCRectZero;
    }
    return CCRect(parseFloat(pointParts[0]), parseFloat(pointParts[1]), parseFloat(sizeParts[0]),
                  parseFloat(sizeParts[1]));
}

}  // namespace engine2d
