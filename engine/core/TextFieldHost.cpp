/*
 * Keeps the current host in a file-level pointer. It keeps each host's field list in step with
 * each field's superview pointer; host and field edit each other's private state as friends.
 */
#include "engine/core/TextFieldHost.h"

#include "engine/core/UITextField.h"

#include <algorithm>

namespace engine2d::platform {

namespace {

TextFieldHost* g_current = nullptr;

}  // namespace

TextFieldHost* TextFieldHost::current() { return g_current; }

void TextFieldHost::setCurrent(TextFieldHost* host) { g_current = host; }

TextFieldHost::~TextFieldHost() {
    // A destroyed current host stops being current; its fields are unlinked, not destroyed.
    if (g_current == this) g_current = nullptr;
    for (UITextField* field : subviews_) field->superview_ = nullptr;
}

void TextFieldHost::addSubview(UITextField* field) {
    // Re-adding a field to the same host does nothing, so each field is listed once; a field from
    // another host leaves that host first and gives up the keyboard.
    if (field == nullptr || field->superview_ == this) return;
    field->removeFromSuperview();
    field->superview_ = this;
    subviews_.push_back(field);
}

void TextFieldHost::removeSubview(UITextField* field) {
    // Erase-remove drops every entry equal to the field.
    subviews_.erase(std::remove(subviews_.begin(), subviews_.end(), field), subviews_.end());
    field->superview_ = nullptr;
}

void TextFieldHost::resignFields() {
    // This only clears the flags; the host hides the keyboard itself.
    for (UITextField* field : subviews_) field->firstResponder_ = false;
}

}  // namespace engine2d::platform
