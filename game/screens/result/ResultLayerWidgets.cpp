/*
 * Builders the result panels share. Each one makes a single widget, label or armature, sets it up
 * and returns it without a parent; addNodeWidget is the exception and attaches its container
 * itself. Tip labels are drawn large and shown at half scale. Atlas counters keep their centre,
 * width and scale so that setCounterText can refit later texts the same way.
 */
#include "game/screens/result/ResultLayerWidgets.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

void playSoundEffect(SoundId id) { SoundManager::sharedSoundManager()->playEffect(id); }

UIImageView* frameImage(const char* frame, const CCPoint& at) {
    UIImageView* image = UIImageView::create();
    if (image == nullptr) return nullptr;
    image->loadTexture(frame, kUITextureKindSpriteFrame);
    image->setPosition(at);
    return image;
}

// Wraps a plain node so it can sit in a widget tree; if the parent or node is null, or the
// container fails, nothing is added and null is returned.
UINodeContainer* addNodeWidget(UIWidget* parent, CCNode* node, int zOrder) {
    if (parent == nullptr || node == nullptr) return nullptr;
    UINodeContainer* container = UINodeContainer::create();
    if (container == nullptr) return nullptr;
    container->addNode(node);
    container->setWidgetZOrder(zOrder);
    parent->addChild(container);
    return container;
}

LabelTTF16Bit* createTipLabel(const std::string& text, float fontSize, const CCSize& room) {
    constexpr float kLeastDrawnSize = 10;
    // Drawn at twice the font size and wrap width so the half scale below shows it at the asked
    // size; the height of 0 lets the label grow with its lines.
    LabelTTF16Bit* label = LabelTTF16Bit::createWithText(text.c_str(), "Arial", 2 * fontSize, CCSize(2 * room.width, 0),
                                                         kCCTextAlignmentCenter);
    if (label == nullptr) return nullptr;
    // Shrinks the font by 2 until the text fits twice the room's height; e.g. size 30 in a 440x80
    // room draws at 60 within 880, then steps to 58, 56 and on, stopping at 10 even if the text
    // still overflows.
    while (label->getContentSize().height > 2 * room.height && label->getFontSize() > kLeastDrawnSize) {
        label->setFontSize(label->getFontSize() - 2);
    }
    label->setScale(0.5f);
    label->setColor(kResultTipColour);
    return label;
}

UIAdjustLabelAltasHelper* createAtlasCounter(const CCPoint& centre, float maxWidth, float scale,
                                             const std::string& text) {
    UIAdjustLabelAltasHelper* counter = UIAdjustLabelAltasHelper::create(centre, maxWidth, scale);
    if (counter == nullptr) return nullptr;
    counter->setProperty(text.c_str(), "UI/labelatlas_1.png", static_cast<int>(kLabelAtlasCellSize.width),
                         static_cast<int>(kLabelAtlasCellSize.height), "0");
    setCounterText(counter, text);
    return counter;
}

void setCounterText(UIAdjustLabelAltasHelper* counter, const std::string& text) {
    if (counter == nullptr) return;
    // Uses the centre, width and scale stored at creation, so a longer number is refitted around
    // the same point.
    setLabelTextFitted(counter, text.c_str(), counter->centre, counter->maxWidth, counter->baseScale);
}

CCArmature* createPlayingArmature(const char* file, const char* name, const char* movement) {
    // Registers the export file on every call, before create looks up the armature by name.
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    CCArmature* armature = CCArmature::create(name);
    if (armature != nullptr) armature->getAnimation()->play(movement);
    return armature;
}

}  // namespace Brivel
