/*
 * Builds scenes sized to the director's window at init, anchored at the centre, with their
 * position ignoring the anchor.
 */
#include "engine/core/CCScene.h"

#include "engine/core/CCDirector.h"

namespace engine2d {

CCScene::CCScene() {
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCScene* CCScene::create() {
    return ccCreateWith(new CCScene(), [](CCScene* scene) { return scene->init(); });
}

bool CCScene::init() {
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

}  // namespace engine2d
