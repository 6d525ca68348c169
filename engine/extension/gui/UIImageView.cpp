/*
 * Implements the image widget on one renderer node that is either a plain sprite or a nine-slice
 * sprite, made by UITextureLoader and kept as a child of the widget's renderer. The remembered
 * file, texture kind, cap insets and nine-slice size let setScale9Enabled throw the old node away,
 * build the other kind and replay that state onto it. Setters that fit only one kind check
 * m_bScale9Enabled before casting the node, so the flag must match the node's real type whenever
 * one of them runs.
 */
#include "engine/extension/gui/UIImageView.h"

#include "engine/core/CCNodeRGBA.h"
#include "engine/extension/controls/CCScale9Sprite.h"
#include "engine/graphics/CCSprite.h"

namespace engine2d::extension {

UIImageView::UIImageView() { m_WidgetClass = kUIWidgetClassImageView; }

UIImageView::~UIImageView() = default;

UIImageView* UIImageView::create() {
    auto* view = new UIImageView();
    if (view->init()) return view;
    view->release();
    return nullptr;
}

void UIImageView::initNodes() {
    UIWidget::initNodes();
    m_pImageRenderer = UITextureLoader::createRenderer(false);
    m_pRenderer->addChild(m_pImageRenderer);
}

void UIImageView::loadTexture(const char* fileName, int kind) {
    if (!fileName || fileName[0] == '\0') return;
    m_strTextureFile = fileName;
    m_nImageTexType = kind;
    // Only file and sprite-frame kinds are loaded; any other kind is only stored, so a later
    // rebuild replays it, and the renderer stays as it was.
    if (kind != kUITextureKindFile && kind != kUITextureKindSpriteFrame) return;
    // The member takes the call's result because the loader returns the renderer to use from here
    // on.
    m_pImageRenderer = UITextureLoader::load(m_pImageRenderer, fileName, kind, "image view");
    // Colour and opacity are copied after loading so the new picture keeps the widget's current
    // tint.
    m_pImageRenderer->setColor(getColor());
    m_pImageRenderer->setOpacity(getOpacity());
    updateAnchorPoint();  // a loaded sprite is centred
}

void UIImageView::setTextureRect(const CCRect& rect) {
    if (!m_bScale9Enabled) static_cast<CCSprite*>(m_pImageRenderer)->setTextureRect(rect);
}

void UIImageView::setScale9Enabled(bool enabled) {
    if (enabled == m_bScale9Enabled) return;
    // The press state goes back to none without firing the press callbacks before the renderer is
    // swapped.
    setPressStateWithoutNotify(kUIPressStateNone);
    m_bScale9Enabled = enabled;
    m_pImageRenderer->removeFromParentAndCleanup(true);
    m_pImageRenderer = UITextureLoader::createRenderer(enabled);
    m_pRenderer->addChild(m_pImageRenderer);
    // The name is copied into a local because loadTexture assigns m_strTextureFile from the
    // pointer it gets; passing m_strTextureFile.c_str() would assign the string from its own
    // buffer.
    const std::string name = m_strTextureFile;
    loadTexture(name.c_str(), m_nImageTexType);
    // Insets and size are replayed after the load so a nine-slice sprite gets values set while in
    // plain mode; in plain mode both calls only store them again.
    setCapInsets(m_capInsets);
    setScale9Size(m_scale9Size);
    updateAnchorPoint();
}

void UIImageView::setCapInsets(const CCRect& capInsets) {
    m_capInsets = capInsets;
    if (m_bScale9Enabled) static_cast<CCScale9Sprite*>(m_pImageRenderer)->setCapInsets(capInsets);
}

void UIImageView::setScale9Size(const CCSize& size) {
    // A zero size never overwrites the remembered one, so replaying it in setScale9Enabled cannot
    // shrink the nine-slice sprite to nothing.
    if (size.equals(CCSizeZero)) return;
    m_scale9Size = size;
    if (m_bScale9Enabled) m_pImageRenderer->setContentSize(size);
}

void UIImageView::setDisplayFrame(CCSpriteFrame* frame) {
    if (!frame || m_bScale9Enabled) return;
    static_cast<CCSprite*>(m_pImageRenderer)->setDisplayFrame(frame);
}

CCNode* UIImageView::getValidNode() { return m_pImageRenderer; }

void UIImageView::setAnchorPoint(const CCPoint& anchorPoint) {
    UIWidget::setAnchorPoint(anchorPoint);
    // The renderer takes the widget's anchor unchanged.
    m_pImageRenderer->setAnchorPoint(anchorPoint);
}

void UIImageView::setFlipX(bool flipX) {
    if (!m_bScale9Enabled) static_cast<CCSprite*>(m_pImageRenderer)->setFlipX(flipX);
}

// The short circuit keeps the sprite cast off a nine-slice renderer, which reads as not flipped.
bool UIImageView::isFlipX() { return !m_bScale9Enabled && static_cast<CCSprite*>(m_pImageRenderer)->isFlipX(); }

void UIImageView::setFlipY(bool flipY) {
    if (!m_bScale9Enabled) static_cast<CCSprite*>(m_pImageRenderer)->setFlipY(flipY);
}

bool UIImageView::isFlipY() { return !m_bScale9Enabled && static_cast<CCSprite*>(m_pImageRenderer)->isFlipY(); }

}  // namespace engine2d::extension
