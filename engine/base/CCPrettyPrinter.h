#pragma once

#include "engine/base/CCDataVisitor.h"

#include <string>

namespace engine2d {

// Renders a tree of value objects as indented text, one tab per level.
class CCPrettyPrinter : public CCDataVisitor {
public:
    explicit CCPrettyPrinter(int indentLevel = 0);

    void visitObject(const CCObject* object) override;  // the address
    void visit(const CCBool* value) override;
    void visit(const CCInteger* value) override;
    void visit(const CCDouble* value) override;
    void visit(const CCString* value) override;
    void visit(const CCArray* value) override;
    void visit(const CCDictionary* value) override;
    void visit(const CCSet* value) override;

    void clear() { m_result.clear(); }
    std::string getResult() const { return m_result; }
    void setIndentLevel(int indentLevel);

private:
    void appendRendered(CCObject* object);  // rendered by a fresh printer one level deeper

    std::string m_result;
    int m_indentLevel = 0;
    std::string m_indentStr;
};

}  // namespace engine2d
