#pragma once

namespace engine2d {

class CCObject;
class CCBool;
class CCInteger;
class CCDouble;
class CCString;
class CCArray;
class CCDictionary;
class CCSet;

// Double dispatch over the value classes: each class's acceptVisitor calls its own case.
class CCDataVisitor {
public:
    virtual ~CCDataVisitor() = default;

    virtual void visitObject(const CCObject* object) = 0;
    virtual void visit(const CCBool* value);
    virtual void visit(const CCInteger* value);
    virtual void visit(const CCDouble* value);
    virtual void visit(const CCString* value);
    virtual void visit(const CCArray* value);
    virtual void visit(const CCDictionary* value);
    virtual void visit(const CCSet* value);
};

}  // namespace engine2d
