/*
 * Extends the engine text field with a length limit counted in UTF-8 characters, a password mask
 * of one character per byte, and event flags raised by its own delegate callbacks. insertText
 * trims typed text to the room left and hands it to the base, whose delegate (this object, once
 * onEnter ran) raises the insert flag and may veto it. Every insert and delete then redraws the
 * mask.
 */
#include "engine/extension/gui/UICCTextField.h"

#include <cstring>

namespace engine2d::extension {

namespace {

// UTF-8 continuation bytes have the pattern 10xxxxxx; every other byte starts a character.
bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Bytes of the first `characters` UTF-8 characters of text.
std::size_t prefixOfCharacters(const std::string& text, int characters) {
    // Example: for "aé" (bytes 61 C3 A9) and 1 character, end steps to 1 and stops at the lead
    // byte C3; for 2 it steps to 2 and skips A9, giving 3. Asking for more characters than exist
    // gives the whole size.
    std::size_t end = 0;
    for (int counted = 0; end < text.size() && counted < characters; ++counted) {
        ++end;
        while (end < text.size() && isContinuationByte(text[end])) ++end;
    }
    return end;
}

int characterCount(const std::string& text) {
    // Counts lead bytes, so each byte that is not a continuation byte counts as one character,
    // even in malformed input.
    int count = 0;
    for (char byte : text) {
        if (!isContinuationByte(byte)) ++count;
    }
    return count;
}

}  // namespace

UICCTextField::~UICCTextField() = default;

UICCTextField* UICCTextField::create(const char* placeholder, const char* fontName, float fontSize) {
    auto* field = new UICCTextField();
    // On init failure the object is released rather than autoreleased, and null is returned.
    if (!field->initWithString("", fontName, fontSize)) {
        field->release();
        return nullptr;
    }
    field->autorelease();
    if (placeholder) field->setPlaceHolder(placeholder);
    return field;
}

void UICCTextField::setPasswordStyleText(const char* styleText) {
    // A multi-byte UTF-8 character fails the one-byte length check.
    if (!styleText || std::strlen(styleText) != 1) return;
    const auto code = static_cast<unsigned char>(styleText[0]);
    // 33 to 126 is printable ASCII without the space.
    if (code < 33 || code > 126) return;
    m_strPasswordStyleText = styleText;
}

void UICCTextField::onEnter() {
    CCTextFieldTTF::onEnter();
    // Until the first onEnter no delegate is set, so none of the four flags are raised before
    // then.
    setDelegate(this);
}

void UICCTextField::insertText(const char* text, int length) {
    if (!text || length <= 0) return;
    std::string typed(text, static_cast<std::size_t>(length));
    // A lone line feed passes unchanged so the base can end the editing.
    if (m_bMaxLengthEnabled && typed != "\n") {
        // Only what comes before a line feed is inserted; the line feed itself still ends the
        // editing.
        const std::size_t lineFeed = typed.find('\n');
        std::string inserted = typed.substr(0, lineFeed);
        // room is zero or negative once the field is full; then nothing is trimmed. Example: limit
        // 5, 3 characters held, "abcd" typed: room 2, inserted becomes "ab".
        const int room = m_nMaxLength - getCharCount();
        // A full field takes the text whole, so that the delegate sees it and refuses it.
        if (room > 0 && characterCount(inserted) > room) inserted.resize(prefixOfCharacters(inserted, room));
        // Text after the first line feed is dropped; only the line feed itself is put back.
        typed = lineFeed == std::string::npos ? inserted : inserted + "\n";
    }
    CCTextFieldTTF::insertText(typed.data(), static_cast<int>(typed.size()));
    showPasswordMask();
}

void UICCTextField::deleteBackward() {
    CCTextFieldTTF::deleteBackward();
    showPasswordMask();
}

// The input itself is unchanged; only what the label shows. An empty field shows its
// placeholder.
void UICCTextField::showPasswordMask() {
    const std::size_t bytes = std::strlen(getString());
    // The mask counts bytes, so a two-byte character shows two mask characters.
    if (!m_bPasswordEnabled || bytes == 0) return;
    std::string mask;
    for (std::size_t i = 0; i < bytes; ++i) mask += m_strPasswordStyleText;
    // The qualified call changes only the label's displayed string, not the field's stored input.
    CCLabelTTF::setString(mask.c_str());
}

bool UICCTextField::onTextFieldAttachWithIME(CCTextFieldTTF*) {
    m_bAttachWithIME = true;
    // The false result lets the event go on; only the flag is recorded.
    return false;
}

bool UICCTextField::onTextFieldDetachWithIME(CCTextFieldTTF*) {
    m_bDetachWithIME = true;
    return false;
}

bool UICCTextField::onTextFieldInsertText(CCTextFieldTTF*, const char* text, int length) {
    if (length == 1 && text[0] == '\n') return false;
    m_bInsertText = true;
    // Because insertText lets text into a full field untrimmed, it is refused here: true only when
    // the limit is on and the field already holds m_nMaxLength characters or more.
    return m_bMaxLengthEnabled && getCharCount() >= m_nMaxLength;
}

bool UICCTextField::onTextFieldDeleteBackward(CCTextFieldTTF*, const char*, int) {
    m_bDeleteBackward = true;
    return false;
}

}  // namespace engine2d::extension
