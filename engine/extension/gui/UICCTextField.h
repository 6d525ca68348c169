#pragma once

#include "engine/core/CCTextFieldDelegate.h"
#include "engine/core/CCTextFieldTTF.h"

#include <string>

namespace engine2d::extension {

// The text field of UITextField: an engine text field that is its own delegate once it entered
// a scene. It adds a length limit in characters, a password mode that shows one mask character
// per byte of the input, and four event flags (attached, detached, inserted, deleted) that the
// widget reports and clears once per frame.
class UICCTextField : public CCTextFieldTTF, public CCTextFieldDelegate {
public:
    UICCTextField() = default;
    ~UICCTextField() override;

    // Empty input in the font (size in points), then the placeholder (null: none). Autoreleased;
    // null when the label's init fails.
    static UICCTextField* create(const char* placeholder, const char* fontName, float fontSize);

    void setMaxLengthEnabled(bool enabled) { m_bMaxLengthEnabled = enabled; }
    bool isMaxLengthEnabled() const { return m_bMaxLengthEnabled; }
    void setMaxLength(int length) { m_nMaxLength = length; }  // characters
    int getMaxLength() const { return m_nMaxLength; }
    void setPasswordEnabled(bool enabled) { m_bPasswordEnabled = enabled; }
    bool isPasswordEnabled() const { return m_bPasswordEnabled; }
    // Exactly one printable, non-space ASCII character; anything else keeps the current one.
    void setPasswordStyleText(const char* styleText);
    const char* getPasswordStyleText() const { return m_strPasswordStyleText.c_str(); }

    bool getAttachWithIME() const { return m_bAttachWithIME; }
    void setAttachWithIME(bool attach) { m_bAttachWithIME = attach; }
    bool getDetachWithIME() const { return m_bDetachWithIME; }
    void setDetachWithIME(bool detach) { m_bDetachWithIME = detach; }
    bool getInsertText() const { return m_bInsertText; }
    void setInsertText(bool insert) { m_bInsertText = insert; }
    bool getDeleteBackward() const { return m_bDeleteBackward; }
    void setDeleteBackward(bool deleteBackward) { m_bDeleteBackward = deleteBackward; }

    // Becomes its own delegate.
    void onEnter() override;
    // Typed text beyond the length limit is cut at a character boundary; a password field then
    // shows its mask.
    void insertText(const char* text, int length) override;
    void deleteBackward() override;

    bool onTextFieldAttachWithIME(CCTextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(CCTextFieldTTF* sender) override;
    // A lone line feed passes without a flag; other text is vetoed once the field is full.
    bool onTextFieldInsertText(CCTextFieldTTF* sender, const char* text, int length) override;
    bool onTextFieldDeleteBackward(CCTextFieldTTF* sender, const char* deleted, int length) override;

private:
    void showPasswordMask();

    std::string m_strPasswordStyleText = "*";
    int m_nMaxLength = 0;
    bool m_bMaxLengthEnabled = false;
    bool m_bPasswordEnabled = false;
    bool m_bAttachWithIME = false;
    bool m_bDetachWithIME = false;
    bool m_bInsertText = false;
    bool m_bDeleteBackward = false;
};

}  // namespace engine2d::extension
