#pragma once

#include "engine/base/ccTypes.h"
#include "engine/core/CCIMEDelegate.h"
#include "engine/graphics/CCLabelTTF.h"

#include <string>

namespace engine2d {

class CCTextFieldDelegate;

// An editable TTF label: it takes keyboard text while attached to the keyboard, shows the
// input (or bullets in secure mode) or, while the input is empty, a placeholder in the
// placeholder colour. A line feed ends the editing: the field detaches and the keyboard closes.
// An optional delegate may veto each step.
class CCTextFieldTTF : public CCLabelTTF, public CCIMEDelegate {
public:
    CCTextFieldTTF() = default;
    // Closes the keyboard when this field holds it.
    ~CCTextFieldTTF() override;

    // The label's init with an empty text, the font and size (points), left and top; then the
    // placeholder (null: none). Autoreleased; null when the init fails.
    static CCTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const char* fontName,
                                                    float fontSize);

    // On success the keyboard opens (attach) or closes (detach).
    bool attachWithIME() override;
    bool detachWithIME() override;

    virtual CCTextFieldDelegate* getDelegate() { return m_pDelegate; }
    virtual void setDelegate(CCTextFieldDelegate* delegate) { m_pDelegate = delegate; }  // not retained
    // Characters of the input (UTF-8 continuation bytes are not counted).
    virtual int getCharCount() { return m_nCharCount; }
    virtual const CCColor3B& getColorSpaceHolder() { return m_ColorSpaceHolder; }
    virtual void setColorSpaceHolder(const CCColor3B& color) { m_ColorSpaceHolder = color; }
    // UTF-8; null is empty. Shown while the input is empty.
    virtual void setPlaceHolder(const char* text);
    virtual const char* getPlaceHolder() { return m_pPlaceHolder.c_str(); }
    // Shows one bullet per byte of the input instead of the input.
    virtual void setSecureTextEntry(bool value);
    virtual bool isSecureTextEntry() { return m_bSecureTextEntry; }

    // True without a delegate, else unless the delegate vetoes.
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void didAttachWithIME() override;
    void didDetachWithIME() override;
    // Appends the text up to its first line feed; a line feed then detaches the field.
    void insertText(const char* text, int length) override;
    // Removes the last UTF-8 character of the input.
    void deleteBackward() override;
    const char* getContentText() override;  // the input

    // Replaces the input (UTF-8; null is empty).
    void setString(const char* text) override;
    const char* getString() override;  // the input, not what is shown
    void draw() override;

private:
    // Shows the input (or bullets), or the placeholder when the input is empty.
    void showInput();

    CCTextFieldDelegate* m_pDelegate = nullptr;  // not retained
    int m_nCharCount = 0;
    std::string m_pInputText;  // UTF-8
    std::string m_pPlaceHolder;  // UTF-8
    CCColor3B m_ColorSpaceHolder{127, 127, 127};
    bool m_bSecureTextEntry = false;
    bool m_bAttached = false;  // holds the keyboard
};

}  // namespace engine2d
