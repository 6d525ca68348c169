/*
 * Builds a slider from a bar sprite, an optional progress sprite drawn above it and a button ball
 * above both, all under the widget's renderer. Every change of bar picture, bar size or ball
 * picture runs updateBarLength before setPercent, because the ball's place is computed from the
 * length; placeProgressBar then uses the same length. Dragging runs from the touch handlers
 * through dragBallTo, which turns the ball's x back into the percent, fires the percent listener
 * and only then resizes the progress bar. Each touch step checks isResourcesReleased, since a
 * listener may end the slider mid-touch.
 */
#include "engine/extension/gui/UISlider.h"

#include "engine/core/CCNodeRGBA.h"
#include "engine/extension/controls/CCScale9Sprite.h"
#include "engine/extension/gui/UIButton.h"
#include "engine/graphics/CCSprite.h"

#include <algorithm>

namespace engine2d::extension {

namespace {

// The bar is drawn below the progress bar, which is drawn below the ball.
constexpr int kBarZOrder = -1;
constexpr int kProgressBarZOrder = 0;
constexpr int kBallZOrder = 1;
// A left-centre anchor, so the progress bar grows to the right from a fixed left edge as it is
// widened or cropped.
const CCPoint kProgressBarAnchor{0.0f, 0.5f};

}  // namespace

UISlider::UISlider() { m_WidgetClass = kUIWidgetClassSlider; }

UISlider::~UISlider() = default;

// Returns null when init fails, after releasing the half-built slider.
UISlider* UISlider::create() {
    auto* slider = new UISlider();
    if (slider->init()) return slider;
    slider->release();
    return nullptr;
}

bool UISlider::init() {
    if (!UIWidget::init()) return false;
    // A plain sprite first; setScale9Enabled swaps it for the other kind later.
    m_pBarRenderer = UITextureLoader::createRenderer(false);
    m_pRenderer->addChild(m_pBarRenderer, kBarZOrder);
    addProgressBar();
    m_pSlidBall = UIButton::create();
    if (!m_pSlidBall) return false;
    m_pSlidBall->setWidgetZOrder(kBallZOrder);
    addChild(m_pSlidBall);
    return true;
}

void UISlider::addProgressBar() {
    // Reads the nine-slice flag, so setProgressBarScale9Enabled must set the flag before calling
    // this.
    m_pProgressBarRenderer = UITextureLoader::createRenderer(m_bProgressBarScale9Enable);
    m_pProgressBarRenderer->setVisible(m_bProgressBarVisible);
    m_pProgressBarRenderer->setAnchorPoint(kProgressBarAnchor);
    m_pRenderer->addChild(m_pProgressBarRenderer, kProgressBarZOrder);
}

float UISlider::ballWidth() { return m_pSlidBall->getContentSize().width; }

void UISlider::updateBarLength() {
    // Example: a 200-point bar and a 20-point ball give 180, so the ball's centre runs from -90 to
    // 90; a ball wider than the bar gives 0.
    m_fBarLength = std::max(0.0f, m_pBarRenderer->getContentSize().width - ballWidth());
}

void UISlider::loadBarTexture(const char* name, int kind) {
    if (!name || name[0] == '\0') return;
    // The name and kind are kept so setScale9Enabled can load the same picture into the rebuilt
    // renderer.
    m_strTextureFile = name;
    m_nBarTexType = kind;
    m_pBarRenderer = UITextureLoader::load(m_pBarRenderer, name, kind, "slider");
    // The new picture takes the widget's current colour and opacity.
    m_pBarRenderer->setColor(getColor());
    m_pBarRenderer->setOpacity(getOpacity());
    updateBarLength();
    setPercent(m_nPercent);
    placeProgressBar();
}

void UISlider::setScale9Enabled(bool enabled) {
    if (enabled == m_bBarScale9Enable) return;
    m_pBarRenderer->removeFromParentAndCleanup(true);
    m_bBarScale9Enable = enabled;
    m_pBarRenderer = UITextureLoader::createRenderer(enabled);
    m_pRenderer->addChild(m_pBarRenderer, kBarZOrder);
    // Copied first: loadBarTexture assigns to m_strTextureFile, which a c_str pointer into the
    // member would alias. With no picture loaded yet the name is empty and the new renderer stays
    // blank.
    const std::string name = m_strTextureFile;
    loadBarTexture(name.c_str(), m_nBarTexType);
}

void UISlider::setCapInsets(const CCRect& capInsets) {
    // The flag matches the kind of renderer made in setScale9Enabled, which is what makes the cast
    // hold.
    if (m_bBarScale9Enable) static_cast<CCScale9Sprite*>(m_pBarRenderer)->setCapInsets(capInsets);
}

void UISlider::setScale9Size(const CCSize& size) {
    if (!m_bBarScale9Enable || size.equals(CCSizeZero)) return;
    m_pBarRenderer->setContentSize(size);
    updateBarLength();
    setPercent(m_nPercent);
    placeProgressBar();
}

void UISlider::loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled, int kind) {
    m_pSlidBall->loadTextures(normal, pressed, disabled, kind);
    // A new ball width changes the travel, so the ball is placed again at the same percent.
    updateBarLength();
    setPercent(m_nPercent);
}

void UISlider::loadSlidBallNormalTexture(const char* name, int kind) { loadSlidBallTextures(name, nullptr, nullptr, kind); }

void UISlider::loadSlidBallPressedTexture(const char* name, int kind) {
    loadSlidBallTextures(nullptr, name, nullptr, kind);
}

void UISlider::loadSlidBallDisabledTexture(const char* name, int kind) {
    loadSlidBallTextures(nullptr, nullptr, name, kind);
}

void UISlider::setProgressBarVisible(bool visible) {
    if (visible == m_bProgressBarVisible) return;
    m_bProgressBarVisible = visible;
    m_pProgressBarRenderer->setVisible(visible);
}

void UISlider::loadProgressBarTexture(const char* name, int kind) {
    if (!name || name[0] == '\0') return;
    m_strProgressBarTextureFile = name;
    m_nProgressBarTexType = kind;
    m_pProgressBarRenderer = UITextureLoader::load(m_pProgressBarRenderer, name, kind, "slider");
    m_pProgressBarRenderer->setColor(getColor());
    m_pProgressBarRenderer->setOpacity(getOpacity());
    // Set again on the renderer that load hands back.
    m_pProgressBarRenderer->setAnchorPoint(kProgressBarAnchor);
    placeProgressBar();
}

void UISlider::setProgressBarScale9Enabled(bool enabled) {
    if (enabled == m_bProgressBarScale9Enable) return;
    m_pProgressBarRenderer->removeFromParentAndCleanup(true);
    m_bProgressBarScale9Enable = enabled;
    addProgressBar();
    // Copied for the same reason as in setScale9Enabled.
    const std::string name = m_strProgressBarTextureFile;
    loadProgressBarTexture(name.c_str(), m_nProgressBarTexType);
}

void UISlider::setProgressBarCapInsets(const CCRect& capInsets) {
    if (m_bProgressBarScale9Enable) static_cast<CCScale9Sprite*>(m_pProgressBarRenderer)->setCapInsets(capInsets);
}

void UISlider::setProgressBarScale9Size(const CCSize& size) {
    if (m_bProgressBarScale9Enable && !size.equals(CCSizeZero)) m_pProgressBarRenderer->setContentSize(size);
}

void UISlider::setPercent(int percent) {
    m_nPercent = percent;
    const double length = m_fBarLength;
    // Example: length 180 at 25 gives 45 - 90 = -45; at 0 it is -90, at 100 it is 90; with length
    // 0 the ball sits at 0 whatever the percent.
    const double x = length * (percent / 100.0) - length * 0.5;
    m_pSlidBall->setPosition(CCPoint(static_cast<float>(x), 0.0f));
}

// The progress bar's left edge sits half a ball left of the ball's leftmost place.
void UISlider::placeProgressBar() {
    const CCPoint& bar = m_pBarRenderer->getPosition();
    // Example: length 180, ball 20 and the bar at x 0 put the left edge at -100, against the
    // ball's centre at -90 for 0 percent.
    m_pProgressBarRenderer->setPosition(CCPoint(bar.x - (ballWidth() * 0.5f + m_fBarLength * 0.5f), bar.y));
}

void UISlider::updateProgressBar() {
    placeProgressBar();
    // Points of travel covered at the current percent; 50 percent of 180 gives 90.
    const float filled = m_fBarLength * (static_cast<float>(m_nPercent) / 100.0f);
    const float ball = ballWidth();
    if (m_bProgressBarScale9Enable) {
        // Never narrower than the ball; otherwise it reaches the ball's centre. Example: length
        // 180, ball 20, 50 percent: 90 + 10 = 100, so from -100 it ends at 0, the ball's centre;
        // at 5 percent, 9 is under 20 and the width is 20.
        const float width = filled < ball ? ball : filled + ball * 0.5f;
        m_pProgressBarRenderer->setContentSize(CCSize(width, m_pProgressBarRenderer->getContentSize().height));
        return;
    }
    // Cropped from the right, not scaled.
    auto* sprite = static_cast<CCSprite*>(m_pProgressBarRenderer);
    const CCRect& rect = sprite->getTextureRect();
    // Keeps the origin and height and cuts the width to the filled part plus half a ball, never
    // below 0.
    sprite->setTextureRect(
        CCRect(rect.origin.x, rect.origin.y, std::max(0.0f, filled + ball * 0.5f), rect.size.height));
}

void UISlider::addPercentChangedEvent(CCObject* target, CCMenuHandlerSelector selector) {
    // One listener only: a later call replaces the target and selector.
    m_pPercentListener = target;
    m_pfnPercentSelector = selector;
}

CCNode* UISlider::getValidNode() { return m_pBarRenderer; }

// Listeners run after the slider's own step; one that ends the slider stops the rest.
void UISlider::dragBallTo(float x) {
    m_pSlidBall->setPosition(CCPoint(x, 0.0f));
    const double length = m_fBarLength;
    // The inverse of setPercent, truncated: length 180 and x -45 give 25; x 89 gives 99.4, so 99.
    // Callers keep the length above 0, so the division is defined.
    m_nPercent = static_cast<int>(static_cast<float>((x + length * 0.5) / length * 100.0));
    // Fires on every drag step, whether or not the percent changed.
    if (m_pPercentListener && m_pfnPercentSelector) (m_pPercentListener->*m_pfnPercentSelector)(this);
    if (isResourcesReleased()) return;
    updateProgressBar();
}

void UISlider::onTouchBegan(const CCPoint& touchPoint) {
    // The base handling runs first and may end the slider, hence the check.
    UIWidget::onTouchBegan(touchPoint);
    if (isResourcesReleased()) return;
    m_pSlidBall->setPressState(kUIPressStatePressed);
    // Not clamped: a touch beyond the bar puts the ball there, and the percent can fall below 0 or
    // above 100 (x -100 with length 180 gives -5).
    if (m_fBarLength > 0) dragBallTo(m_pRenderer->convertToNodeSpace(touchPoint).x);
}

void UISlider::onTouchMoved(const CCPoint& touchPoint) {
    if (isResourcesReleased() || m_fBarLength <= 0) return;
    const float half = m_fBarLength * 0.5f;
    // Converted to the renderer's space and kept within the ball's travel.
    dragBallTo(std::clamp(m_pRenderer->convertToNodeSpace(touchPoint).x, -half, half));
}

void UISlider::onTouchEnded(const CCPoint& touchPoint) {
    UIWidget::onTouchEnded(touchPoint);
    // Puts the ball back to its normal picture unless the base handling ended the slider; the
    // cancelled case does the same.
    if (!isResourcesReleased()) m_pSlidBall->setPressState(kUIPressStateNormal);
}

void UISlider::onTouchCancelled(const CCPoint& touchPoint) {
    UIWidget::onTouchCancelled(touchPoint);
    if (!isResourcesReleased()) m_pSlidBall->setPressState(kUIPressStateNormal);
}

bool UISlider::hitTest(const CCPoint& point) {
    // A released or hidden slider takes no touches.
    if (isResourcesReleased() || !isAbsoluteVisible()) return false;
    if (UIWidget::hitTest(point)) return true;
    // Touches on the ball count even where it reaches past the bar.
    return pointAtSelfBody(m_pSlidBall->getValidNode(), point);
}

}  // namespace engine2d::extension
