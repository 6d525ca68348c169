/*
 * Keeps the typed UTF-8 input apart from what the label shows. setString and the secure-mode
 * switch go through showInput, which shows the placeholder, one bullet per byte, or the input, and
 * then recounts the characters. Keyboard text arrives through insertText and deleteBackward; each
 * asks the delegate first and stops on a veto. A line feed ends editing by detaching, which closes
 * the keyboard, and the attached flag lets the destructor close it too.
 */
#include "engine/core/CCTextFieldTTF.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLViewProtocol.h"
#include "engine/core/CCIMEDispatcher.h"
#include "engine/core/CCTextFieldDelegate.h"

namespace engine2d {

namespace {

constexpr const char* kBullet = "\xE2\x80\xA2";  // U+2022

// Continuation bytes have the bit pattern 10xxxxxx. For "é" (0xC3 0xA9) only the second byte is
// one, so characterCount gives 1.
bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

int characterCount(const std::string& text) {
    int count = 0;
    for (char byte : text) {
        if (!isContinuationByte(byte)) ++count;
    }
    return count;
}

// Does nothing when the director has no GL view.
void setKeyboardShown(bool shown) {
    CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    if (view) view->setIMEKeyboardState(shown);
}

}  // namespace

CCTextFieldTTF::~CCTextFieldTTF() {
    if (!m_bAttached) return;
    // Nobody else would close the keyboard, and while it is shown no touch gets through.
    CCIMEDispatcher::sharedDispatcher()->removeDelegate(this);
    setKeyboardShown(false);
}

CCTextFieldTTF* CCTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const char* fontName,
                                                         float fontSize) {
    CCTextFieldTTF* field = ccCreateWith(new CCTextFieldTTF(), [&](CCTextFieldTTF* created) {
        return created->initWithString("", fontName, fontSize);
    });
    if (field && placeholder) field->setPlaceHolder(placeholder);
    return field;
}

bool CCTextFieldTTF::attachWithIME() {
    const bool attached = CCIMEDelegate::attachWithIME();
    if (attached) setKeyboardShown(true);
    return attached;
}

bool CCTextFieldTTF::detachWithIME() {
    const bool detached = CCIMEDelegate::detachWithIME();
    if (detached) setKeyboardShown(false);
    return detached;
}

void CCTextFieldTTF::setPlaceHolder(const char* text) {
    m_pPlaceHolder = text ? text : "";
    // The label's own setString is called so the input stays untouched. While there is input, the
    // placeholder is only stored for later.
    if (m_pInputText.empty()) CCLabelTTF::setString(m_pPlaceHolder.c_str());
}

void CCTextFieldTTF::setSecureTextEntry(bool value) {
    if (value == m_bSecureTextEntry) return;
    m_bSecureTextEntry = value;
    showInput();
}

bool CCTextFieldTTF::canAttachWithIME() {
    return !m_pDelegate || !m_pDelegate->onTextFieldAttachWithIME(this);
}

bool CCTextFieldTTF::canDetachWithIME() {
    return !m_pDelegate || !m_pDelegate->onTextFieldDetachWithIME(this);
}

void CCTextFieldTTF::didAttachWithIME() { m_bAttached = true; }
void CCTextFieldTTF::didDetachWithIME() { m_bAttached = false; }

void CCTextFieldTTF::insertText(const char* text, int length) {
    if (!text || length <= 0) return;
    std::string inserted(text, static_cast<std::size_t>(length));
    // For "ab\ncd" the delegate first sees "ab" and the input grows by "ab". Then the delegate
    // sees "\n" and, unless it vetoes, the field detaches; "cd" is lost. A veto of the text also
    // skips the line-feed step.
    const std::size_t lineFeed = inserted.find('\n');
    const bool hasLineFeed = lineFeed != std::string::npos;
    if (hasLineFeed) inserted.resize(lineFeed);  // what follows the line feed is dropped

    if (!inserted.empty()) {
        const int insertedLength = static_cast<int>(inserted.size());
        if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, inserted.data(), insertedLength)) return;
        setString((m_pInputText + inserted).c_str());
    }
    if (!hasLineFeed) return;
    if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void CCTextFieldTTF::deleteBackward() {
    const std::size_t length = m_pInputText.size();
    if (length == 0) return;
    // The last character begins at the last byte that is not a continuation byte; without one,
    // at the first byte.
    std::size_t start = length - 1;
    while (start > 0 && isContinuationByte(m_pInputText[start])) --start;
    // For input "aé" (0x61 0xC3 0xA9), start walks back from 2 to 1, so deleted is 2 and the input
    // becomes "a".
    const int deleted = static_cast<int>(length - start);
    if (m_pDelegate && m_pDelegate->onTextFieldDeleteBackward(this, m_pInputText.data() + start, deleted)) return;

    // The whole input goes, so the placeholder shows again.
    if (start == 0) {
        m_pInputText.clear();
        m_nCharCount = 0;
        CCLabelTTF::setString(m_pPlaceHolder.c_str());
        return;
    }
    setString(m_pInputText.substr(0, start).c_str());
}

const char* CCTextFieldTTF::getContentText() { return m_pInputText.c_str(); }

void CCTextFieldTTF::setString(const char* text) {
    m_pInputText = text ? text : "";
    showInput();
}

const char* CCTextFieldTTF::getString() { return m_pInputText.c_str(); }

void CCTextFieldTTF::draw() {
    if (m_pDelegate && m_pDelegate->onDraw(this)) return;
    if (!m_pInputText.empty()) {
        CCLabelTTF::draw();
        return;
    }
    // With an empty input the label shows the placeholder, drawn in the placeholder colour. The
    // text colour is put back afterwards so getColor keeps reporting it.
    const CCColor3B saved = getColor();
    setColor(m_ColorSpaceHolder);
    CCLabelTTF::draw();
    setColor(saved);
}

void CCTextFieldTTF::showInput() {
    if (m_pInputText.empty()) {
        CCLabelTTF::setString(m_pPlaceHolder.c_str());
    } else if (m_bSecureTextEntry) {
        std::string bullets;
        // "é" shows two bullets while getCharCount gives 1.
        for (std::size_t i = 0; i < m_pInputText.size(); ++i) bullets += kBullet;  // one per byte
        CCLabelTTF::setString(bullets.c_str());
    } else {
        CCLabelTTF::setString(m_pInputText.c_str());
    }
    m_nCharCount = characterCount(m_pInputText);
}

}  // namespace engine2d
