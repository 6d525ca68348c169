#pragma once

#include "engine/extension/gui/UITextureLoader.h"
#include "engine/extension/gui/UIWidget.h"

#include <array>

namespace engine2d {
class CCNodeRGBA;
}

namespace engine2d::extension {

// A box that each completed tap selects or unselects, showing or hiding its cross, and tells
// a select or an unselect listener. Five plain pictures: the box, the box while pressed, the
// cross, and the box and the cross while disabled.
class UICheckBox : public UIWidget {
public:
    UICheckBox();
    ~UICheckBox() override;

    static UICheckBox* create();  // not autoreleased

    // kind: UITextureKind, for all five. Null or empty names are ignored.
    void loadTextures(const char* backGround, const char* backGroundSelected, const char* cross,
                      const char* backGroundDisabled, const char* frontCrossDisabled, int kind = kUITextureKindFile);
    void loadBackGroundTexture(const char* name, int kind = kUITextureKindFile);
    void loadBackGroundSelectedTexture(const char* name, int kind = kUITextureKindFile);
    void loadFrontCrossTexture(const char* name, int kind = kUITextureKindFile);
    void loadBackGroundDisabledTexture(const char* name, int kind = kUITextureKindFile);
    void loadFrontCrossDisabledTexture(const char* name, int kind = kUITextureKindFile);
    bool getSelectedState() const { return m_bIsSelected; }

    // A later call replaces the listener; it gets the check box as the sender.
    virtual void addSelectEvent(CCObject* target, CCMenuHandlerSelector selector);
    virtual void addUnSelectEvent(CCObject* target, CCMenuHandlerSelector selector);

    // The tap: the press ends (normal state, parent told), then, when the finger lifted on the
    // box, the release listener, the toggle and the select or unselect listener. A touch that
    // ends off the box calls no listener at all.
    void onTouchEnded(const CCPoint& touchPoint) override;
    CCNode* getValidNode() override;  // the box
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    void setFlipX(bool flipX) override;
    bool isFlipX() override;
    void setFlipY(bool flipY) override;
    bool isFlipY() override;

    enum Picture { kBackGround, kBackGroundSelected, kFrontCross, kBackGroundDisabled, kFrontCrossDisabled };
    CCNodeRGBA* getPicture(Picture picture) const { return m_pictures[picture]; }

protected:
    bool init() override;
    void initNodes() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    struct Listener {
        CCObject* target = nullptr;  // not retained
        CCMenuHandlerSelector selector = nullptr;
    };

    void loadTexture(Picture picture, const char* name, int kind);
    void fire(const Listener& listener);
    void show(Picture picture, bool visible);

    std::array<CCNodeRGBA*, 5> m_pictures{};  // children of the renderer, in Picture order
    Listener m_selectListener;
    Listener m_unselectListener;
    bool m_bIsSelected = true;  // cleared by init
};

}  // namespace engine2d::extension
