/*
 * Shows a bar picture cropped to a percent of its width and anchored at one end, so the bar fills
 * from the left or from the right. initNodes creates the sprite under the renderer. loadTexture
 * loads the picture through UITextureLoader, records its full size and places it again for the
 * direction. setPercent then crops the texture rect to that share of the recorded length.
 * Placement uses the recorded length, so a direction set before any picture is loaded puts the bar
 * at x 0 until loadTexture runs applyDirection.
 */
#include "engine/extension/gui/UILoadingBar.h"

#include "engine/graphics/CCSprite.h"

#include <cmath>

namespace engine2d::extension {

UILoadingBar::UILoadingBar() { m_WidgetClass = kUIWidgetClassLoadingBar; }

UILoadingBar::~UILoadingBar() = default;

UILoadingBar* UILoadingBar::create() {
    auto* bar = new UILoadingBar();
    if (bar->init()) return bar;
    bar->release();
    return nullptr;
}

void UILoadingBar::initNodes() {
    UIWidget::initNodes();
    m_pBarRenderer = CCSprite::create();
    m_pBarRenderer->setAnchorPoint(CCPoint(0.0f, 0.5f));
    m_pRenderer->addChild(m_pBarRenderer);
}

void UILoadingBar::loadTexture(const char* fileName, int kind) {
    if (!fileName || fileName[0] == '\0') return;
    m_strTextureFile = fileName;
    m_nBarTexType = kind;
    // The field takes the node the loader returns, so the colour, opacity and size below are read
    // from and applied to that node.
    m_pBarRenderer = static_cast<CCSprite*>(UITextureLoader::load(m_pBarRenderer, fileName, kind, "loading bar"));
    m_pBarRenderer->setColor(getColor());
    m_pBarRenderer->setOpacity(getOpacity());
    m_fBarLength = m_pBarRenderer->getContentSize().width;
    m_fBarHeight = m_pBarRenderer->getContentSize().height;
    applyDirection();
}

void UILoadingBar::setDirection(int direction) {
    if (direction == m_nBarType) return;
    m_nBarType = direction;
    applyDirection();
}

void UILoadingBar::applyDirection() {
    switch (m_nBarType) {
    case kUILoadingBarDirectionLeft:
        m_pBarRenderer->setAnchorPoint(CCPoint(0.0f, 0.5f));
        // The left edge sits half a length left of the widget's origin, so the whole bar is
        // centred: a length of 200 gives x -100 and a span of -100 to 100. A crop then shortens
        // the bar from the right.
        m_pBarRenderer->setPosition(CCPoint(-m_fBarLength * 0.5f, 0.0f));
        m_pBarRenderer->setFlipX(false);
        break;
    case kUILoadingBarDirectionRight:
        // This mirrors the left case, with the right edge at +100 for a length of 200. The flip
        // shows the kept part of the rect at the right end, so a crop shortens the bar from the
        // left.
        m_pBarRenderer->setAnchorPoint(CCPoint(1.0f, 0.5f));
        m_pBarRenderer->setPosition(CCPoint(m_fBarLength * 0.5f, 0.0f));
        m_pBarRenderer->setFlipX(true);
        break;
    default:
        break;
    }
}

void UILoadingBar::setPercent(int percent) {
    // A length of zero means no picture has been loaded, so the percent is not even stored.
    if (percent > 100 || percent < 0 || m_fBarLength <= 0) return;
    m_nPercent = percent;
    // A sheet frame is cropped within its own rectangle.
    CCPoint origin = CCPointZero;
    if (m_nBarTexType == kUITextureKindSpriteFrame) {
        const CCPoint& rectOrigin = m_pBarRenderer->getTextureRect().origin;
        origin = CCPoint(std::trunc(rectOrigin.x), std::trunc(rectOrigin.y));
    }
    // The division is in float, so 40 gives 0.4 rather than 0: with a length of 200, the rect is
    // 80 wide and keeps the full height.
    m_pBarRenderer->setTextureRect(CCRect(origin.x, origin.y, m_fBarLength * (percent / 100.0f), m_fBarHeight));
}

CCNode* UILoadingBar::getValidNode() { return m_pBarRenderer; }

}  // namespace engine2d::extension
