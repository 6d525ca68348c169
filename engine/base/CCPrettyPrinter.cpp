/*
 * Builds a text rendering of engine value objects by visiting each one. Scalars are appended
 * directly. Arrays, dictionaries and sets write open and close tags at the current indent and hand
 * each entry to a fresh printer one tab deeper, appending its result. The indent string is rebuilt
 * from the level on every setIndentLevel call, and containers raise the level before their entries
 * and lower it again before the closing tag.
 */
#include "engine/base/CCPrettyPrinter.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCSet.h"
#include "engine/base/CCString.h"

#include <cstdio>

namespace engine2d {

namespace {

template <class... Args>
void appendFormat(std::string& out, const char* format, Args... args) {
    // The first pass only measures; a length of 0 or a negative error result appends nothing.
    const int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0) return;
    const std::size_t start = out.size();
    // One extra byte for the terminator that snprintf writes, trimmed off afterwards.
    out.resize(start + static_cast<std::size_t>(length) + 1);
    std::snprintf(&out[start], static_cast<std::size_t>(length) + 1, format, args...);
    out.resize(start + static_cast<std::size_t>(length));
}

}  // namespace

CCPrettyPrinter::CCPrettyPrinter(int indentLevel) { setIndentLevel(indentLevel); }

void CCPrettyPrinter::setIndentLevel(int indentLevel) {
    m_indentLevel = indentLevel;
    // Negative levels give no tabs, but the level itself is kept, so later increments count up
    // from it.
    m_indentStr.assign(indentLevel > 0 ? static_cast<std::size_t>(indentLevel) : 0, '\t');
}

void CCPrettyPrinter::appendRendered(CCObject* object) {
    // Built at the already raised level, so a nested container's tags land one tab deeper than its
    // parent's.
    CCPrettyPrinter printer(m_indentLevel);
    object->acceptVisitor(printer);
    m_result += printer.getResult();
}

void CCPrettyPrinter::visitObject(const CCObject* object) {
    appendFormat(m_result, "%p", static_cast<const void*>(object));
}

void CCPrettyPrinter::visit(const CCBool* value) { m_result += value->getValue() ? "true" : "false"; }

void CCPrettyPrinter::visit(const CCInteger* value) { appendFormat(m_result, "%d", value->getValue()); }

void CCPrettyPrinter::visit(const CCDouble* value) { appendFormat(m_result, "%lf", value->getValue()); }

void CCPrettyPrinter::visit(const CCString* value) { m_result += value->getCString(); }

void CCPrettyPrinter::visit(const CCArray* value) {
    m_result += "\n" + m_indentStr + "<array>\n";
    setIndentLevel(m_indentLevel + 1);
    int index = 0;
    for (CCObject* element : *value) {
        if (index > 0) m_result += "\n";
        // A two-digit, zero-padded index, e.g. element 3 at level 1 starts with a tab and "03: ".
        appendFormat(m_result, "%s%02d: ", m_indentStr.c_str(), index);
        appendRendered(element);
        ++index;
    }
    setIndentLevel(m_indentLevel - 1);
    m_result += "\n" + m_indentStr + "</array>";
}

void CCPrettyPrinter::visit(const CCDictionary* value) {
    m_result += "\n" + m_indentStr + "<dict>\n";
    setIndentLevel(m_indentLevel + 1);
    bool first = true;
    for (CCDictElement* element : *value) {
        if (!first) m_result += "\n";
        first = false;
        // Entries are written as key, colon and value, one per line, in the dictionary's iteration
        // order.
        m_result += m_indentStr + element->getStrKey() + ": ";
        appendRendered(element->getObject());
    }
    setIndentLevel(m_indentLevel - 1);
    m_result += "\n" + m_indentStr + "</dict>";
}

void CCPrettyPrinter::visit(const CCSet* value) {
    m_result += "\n" + m_indentStr + "<set>\n";
    setIndentLevel(m_indentLevel + 1);
    bool first = true;
    for (CCObject* member : *value) {
        if (!first) m_result += "\n";
        first = false;
        m_result += m_indentStr;
        appendRendered(member);
    }
    setIndentLevel(m_indentLevel - 1);
    m_result += "\n" + m_indentStr + "</set>\n";
}

}  // namespace engine2d
