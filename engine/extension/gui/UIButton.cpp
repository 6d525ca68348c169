/*
 * A button widget with one picture per press state (normal, pressed, disabled), each a renderer
 * child of the widget's own renderer, of which showOnly keeps one visible. Pictures are plain
 * sprites or, with scale-9 enabled, CCScale9Sprite objects; the per-state name and kind are kept
 * so that switching scale-9 can rebuild and reload every picture. Pressing does not change the
 * shown picture; it moves the normal one by kPressOffset, and returning to normal moves it back.
 * Disabling shows the disabled picture.
 */
#include "engine/extension/gui/UIButton.h"

#include "engine/extension/controls/CCScale9Sprite.h"
#include "engine/graphics/CCSprite.h"

namespace engine2d::extension {

namespace {

// A negative z-order keeps the pictures beneath any child of the renderer added at the default
// z-order 0.
constexpr int kPictureZOrder = -1;

}  // namespace

// A press moves the normal picture by +5 along x and -5 along y; returning to normal subtracts the
// same amount.
const CCPoint UIButton::kPressOffset{5.0f, -5.0f};

UIButton::UIButton() { m_WidgetClass = kUIWidgetClassButton; }

UIButton::~UIButton() = default;

// On a failed init the half-built button is released and null returned.
UIButton* UIButton::create() {
    auto* button = new UIButton();
    if (button->init()) return button;
    button->release();
    return nullptr;
}

bool UIButton::init() {
    if (!UIWidget::init()) return false;
    initPressState(kUIPressStateNormal);
    return true;
}

void UIButton::initNodes() {
    UIWidget::initNodes();
    createRenderers();
}

// Overwrites each state's renderer pointer without removing the old one, so a caller replacing
// renderers must detach the old ones first, as setScale9Enabled does.
void UIButton::createRenderers() {
    for (StatePicture& picture : m_states) {
        picture.renderer = UITextureLoader::createRenderer(m_bScale9Enabled);
        m_pRenderer->addChild(picture.renderer, kPictureZOrder);
    }
}

// Setting the state without notification keeps the press handlers, and with them the offset move,
// from running.
void UIButton::initPressState(int state) {
    setPressStateWithoutNotify(state);
    showOnly(kUIPressStateNormal);
}

void UIButton::showOnly(int state) {
    for (int i = 0; i < static_cast<int>(m_states.size()); ++i) m_states[i].renderer->setVisible(i == state);
}

void UIButton::loadTextures(const char* normal, const char* pressed, const char* disabled, int kind) {
    loadNormalTexture(normal, kind);
    loadPressedTexture(pressed, kind);
    loadDisabledTexture(disabled, kind);
}

void UIButton::loadNormalTexture(const char* name, int kind) { loadTexture(kUIPressStateNormal, name, kind); }
void UIButton::loadPressedTexture(const char* name, int kind) { loadTexture(kUIPressStatePressed, name, kind); }
void UIButton::loadDisabledTexture(const char* name, int kind) { loadTexture(kUIPressStateDisabled, name, kind); }

void UIButton::loadTexture(int state, const char* name, int kind) {
    // A null or empty name keeps the current picture and its stored name, so a later scale-9
    // rebuild skips loading that state.
    if (!name || name[0] == '\0') return;
    StatePicture& picture = m_states[state];
    picture.name = name;
    picture.kind = kind;
    // The loader may hand back a different renderer, so the pointer is replaced and colour and
    // opacity are reapplied to it.
    picture.renderer = UITextureLoader::load(picture.renderer, name, kind, "button");
    picture.renderer->setColor(getColor());
    picture.renderer->setOpacity(getOpacity());
    updateAnchorPoint();
}

void UIButton::setCapInsets(const CCRect& capInsets) {
    m_capInsets = capInsets;
    if (!m_bScale9Enabled) return;
    for (StatePicture& picture : m_states) static_cast<CCScale9Sprite*>(picture.renderer)->setCapInsets(capInsets);
}

void UIButton::setScale9Size(const CCSize& size) {
    // A zero size is ignored and the stored size is kept.
    if (size.equals(CCSizeZero)) return;
    m_scale9Size = size;
    if (!m_bScale9Enabled) return;
    for (StatePicture& picture : m_states) picture.renderer->setContentSize(size);
}

void UIButton::setScale9Enabled(bool enabled) {
    if (enabled == m_bScale9Enabled) return;
    setPressStateWithoutNotify(kUIPressStateNone);  // no picture is valid until the rebuild ends
    m_bScale9Enabled = enabled;
    // The old pictures leave the tree before createRenderers overwrites their pointers.
    for (StatePicture& picture : m_states) picture.renderer->removeFromParentAndCleanup(true);
    createRenderers();
    m_bPressOffsetApplied = false;  // the new pictures stand where they belong
    for (int state = 0; state < static_cast<int>(m_states.size()); ++state) {
        // Copied first so the name passed in stays valid while loadTexture assigns the stored
        // name.
        const std::string name = m_states[state].name;
        loadTexture(state, name.c_str(), m_states[state].kind);
    }
    initPressState(kUIPressStateNormal);
    // Reapplies the stored cap insets and size to the new pictures, which matters only when they
    // are scale-9.
    setCapInsets(m_capInsets);
    setScale9Size(m_scale9Size);
    updateAnchorPoint();
}

void UIButton::setNormalSpriteFrame(CCSpriteFrame* frame) { setSpriteFrame(kUIPressStateNormal, frame); }
void UIButton::setPressedSpriteFrame(CCSpriteFrame* frame) { setSpriteFrame(kUIPressStatePressed, frame); }
void UIButton::setDisabledSpriteFrame(CCSpriteFrame* frame) { setSpriteFrame(kUIPressStateDisabled, frame); }

void UIButton::setSpriteFrame(int state, CCSpriteFrame* frame) {
    // A null frame leaves the picture as it is; the cast follows the scale-9 flag the renderers
    // were built with.
    if (!frame) return;
    CCNodeRGBA* renderer = m_states[state].renderer;
    if (m_bScale9Enabled) {
        static_cast<CCScale9Sprite*>(renderer)->setSpriteFrame(frame);
    } else {
        static_cast<CCSprite*>(renderer)->setDisplayFrame(frame);
    }
}

CCNode* UIButton::getValidNode() {
    const int state = getPressState();
    // Any press state outside the picture list, such as during a scale-9 rebuild, yields no node.
    if (state < 0 || state >= static_cast<int>(m_states.size())) return nullptr;
    return m_states[state].renderer;
}

void UIButton::setAnchorPoint(const CCPoint& anchorPoint) {
    UIWidget::setAnchorPoint(anchorPoint);
    for (StatePicture& picture : m_states) picture.renderer->setAnchorPoint(anchorPoint);
}

void UIButton::setFlipX(bool flipX) {
    // Scale-9 pictures cannot flip, so flips are ignored and isFlipX and isFlipY report false for
    // them.
    if (m_bScale9Enabled) return;
    for (StatePicture& picture : m_states) static_cast<CCSprite*>(picture.renderer)->setFlipX(flipX);
}

bool UIButton::isFlipX() {
    return !m_bScale9Enabled && static_cast<CCSprite*>(getNormalRenderer())->isFlipX();
}

void UIButton::setFlipY(bool flipY) {
    if (m_bScale9Enabled) return;
    for (StatePicture& picture : m_states) static_cast<CCSprite*>(picture.renderer)->setFlipY(flipY);
}

bool UIButton::isFlipY() {
    return !m_bScale9Enabled && static_cast<CCSprite*>(getNormalRenderer())->isFlipY();
}

void UIButton::setColor(const CCColor3B& color) {
    for (StatePicture& picture : m_states) picture.renderer->setColor(color);
}

void UIButton::onPressStateChangedToPressed() {
    // The flag keeps repeated press notifications from stacking: two presses in a row still move
    // the picture only once, by (5, -5).
    if (m_bPressOffsetApplied) return;
    m_bPressOffsetApplied = true;
    CCNode* normal = getNormalRenderer();
    normal->setPosition(normal->getPosition() + kPressOffset);
}

// Undoes only an offset that a press applied (a disabled button was never moved), and shows
// the normal picture again after the disabled one.
void UIButton::onPressStateChangedToNormal() {
    if (m_bPressOffsetApplied) {
        m_bPressOffsetApplied = false;
        CCNode* normal = getNormalRenderer();
        normal->setPosition(normal->getPosition() - kPressOffset);
    }
    showOnly(kUIPressStateNormal);
}

void UIButton::onPressStateChangedToDisabled() { showOnly(kUIPressStateDisabled); }

}  // namespace engine2d::extension
