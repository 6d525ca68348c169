/*
 * Default typed cases of the value visitor. Every one forwards to visitObject, so a visitor that
 * overrides only visitObject receives every value, and one that overrides a typed case takes that
 * type over.
 */
#include "engine/base/CCDataVisitor.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCSet.h"
#include "engine/base/CCString.h"

namespace engine2d {

// The static type of the argument picks the overload, and visitObject then sees the value as a
// plain CCObject.
void CCDataVisitor::visit(const CCBool* value) { visitObject(value); }
void CCDataVisitor::visit(const CCInteger* value) { visitObject(value); }
void CCDataVisitor::visit(const CCDouble* value) { visitObject(value); }
void CCDataVisitor::visit(const CCString* value) { visitObject(value); }
void CCDataVisitor::visit(const CCArray* value) { visitObject(value); }
void CCDataVisitor::visit(const CCDictionary* value) { visitObject(value); }
void CCDataVisitor::visit(const CCSet* value) { visitObject(value); }

}  // namespace engine2d
