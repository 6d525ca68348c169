#pragma once

namespace engine2d {

class CCTextFieldTTF;

// Watches a text field; each answer of true vetoes the field's default step. The base vetoes
// nothing.
class CCTextFieldDelegate {
public:
    virtual ~CCTextFieldDelegate() = default;

    virtual bool onTextFieldAttachWithIME(CCTextFieldTTF* /*sender*/) { return false; }
    virtual bool onTextFieldDetachWithIME(CCTextFieldTTF* /*sender*/) { return false; }
    // text: length bytes of UTF-8, not zero-terminated; a line feed comes alone as "\n".
    virtual bool onTextFieldInsertText(CCTextFieldTTF* /*sender*/, const char* /*text*/,
                                       int /*length*/) {
        return false;
    }
    // deleted: the last character's length bytes, not zero-terminated.
    virtual bool onTextFieldDeleteBackward(CCTextFieldTTF* /*sender*/, const char* /*deleted*/,
                                           int /*length*/) {
        return false;
    }
    // True: the field draws nothing itself.
    virtual bool onDraw(CCTextFieldTTF* /*sender*/) { return false; }
};

}  // namespace engine2d
