/*
 * A text button whose create stores its release-only choice in a global before init, so that
 * addReleaseEvent, called later, reads it to decide whether cancels also reach the listener. Hit
 * tests narrow to the texture's listed face. Press-state changes shift the renderer by a fixed
 * offset instead of switching pictures.
 */
#include "game/ui/MyUIButton.h"

#include "engine/core/CCNode.h"
#include "engine/graphics/CCLabelTTF.h"
#include "game/ui/ButtonFaces.h"

namespace Brivel {

// Read at each addReleaseEvent call, not per button, so a create made in between changes the
// choice for a button made earlier.
std::uint8_t gMyUIButtonReleaseOnly = 0;

namespace {

const engine2d::CCPoint kPressMove(5.0f, -5.0f);  // points

}  // namespace

MyUIButton* MyUIButton::create(bool releaseOnly) {
    gMyUIButtonReleaseOnly = releaseOnly ? 1 : 0;
    auto* button = new MyUIButton();
    if (!button->init()) {
        button->release();
        return nullptr;
    }
    return button;
}

void MyUIButton::addReleaseEvent(engine2d::CCObject* target, engine2d::CCMenuHandlerSelector selector) {
    UIWidget::addReleaseEvent(target, selector);
    if (gMyUIButtonReleaseOnly == 0) UIWidget::addCancelEvent(target, selector);
}

bool MyUIButton::hitTest(const engine2d::CCPoint& point) {
    if (!UITextButton::hitTest(point)) return false;
    const engine2d::CCRect* face = buttonFaceOf(getNormalTextureName());
    // A texture with no listed face keeps the plain widget test.
    return face == nullptr || pointOnButtonFace(getNormalRenderer(), *face, point);
}

void MyUIButton::setTitlePosition(const engine2d::CCPoint& position) { getTitle()->setPosition(position); }

void MyUIButton::setTitleRotation(float degrees) { getTitle()->setRotation(degrees); }

void MyUIButton::setTitleColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    getTitle()->setColor(engine2d::CCColor3B{r, g, b});
}

void MyUIButton::onPressStateChangedToNormal() {
    // Pressed adds (5, -5) and normal takes it away, so only a matched pair of calls brings the
    // renderer back to its start.
    m_pRenderer->setPosition(m_pRenderer->getPosition() - kPressMove);
}

void MyUIButton::onPressStateChangedToPressed() {
    m_pRenderer->setPosition(m_pRenderer->getPosition() + kPressMove);
}

}  // namespace Brivel
