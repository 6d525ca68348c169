#pragma once

#include "engine/extension/gui/UITextureLoader.h"
#include "engine/extension/gui/UIWidget.h"

#include <array>
#include <string>

namespace engine2d {
class CCNodeRGBA;
class CCSpriteFrame;
}  // namespace engine2d

namespace engine2d::extension {

// The image button: a picture for each of the normal, pressed and disabled states, from an image
// file or a sprite frame, drawn as plain or nine-slice sprites. Pressing does not show the
// pressed picture: it moves the normal one 5 points right and 5 down, and the return to the
// normal state moves it back. The pressed picture is still the body that is hit-tested while
// the button is pressed.
class UIButton : public UIWidget {
public:
    UIButton();
    ~UIButton() override;

    static UIButton* create();  // not autoreleased

    // Sets the state without running a handler and shows the normal picture only.
    virtual void initPressState(int state);
    // kind: UITextureKind. Null or empty names are ignored.
    virtual void loadTextures(const char* normal, const char* pressed, const char* disabled,
                              int kind = kUITextureKindFile);
    void loadNormalTexture(const char* name, int kind = kUITextureKindFile);
    void loadPressedTexture(const char* name, int kind = kUITextureKindFile);
    void loadDisabledTexture(const char* name, int kind = kUITextureKindFile);
    // Remembered in both modes; applied to the nine-slice pictures.
    void setCapInsets(const CCRect& capInsets);
    const CCRect& getCapInsets() const { return m_capInsets; }
    // Rebuilds the three pictures as nine-slice or plain sprites and reloads the remembered
    // images, cap insets and size. Frames set with set...SpriteFrame are lost.
    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    // The nine-slice pictures' size; a zero size is ignored (not remembered).
    virtual void setScale9Size(const CCSize& size);
    const CCSize& getScale9Size() const { return m_scale9Size; }
    // A null frame is ignored; the remembered name is kept.
    virtual void setNormalSpriteFrame(CCSpriteFrame* frame);
    virtual void setPressedSpriteFrame(CCSpriteFrame* frame);
    virtual void setDisabledSpriteFrame(CCSpriteFrame* frame);

    // The picture of the current press state; null before the first state.
    CCNode* getValidNode() override;
    // Also on the three pictures.
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    // Plain mode only; nine-slice pictures do not flip and read false.
    void setFlipX(bool flipX) override;
    bool isFlipX() override;
    void setFlipY(bool flipY) override;
    bool isFlipY() override;
    // On the three pictures.
    void setColor(const CCColor3B& color) override;

    CCNodeRGBA* getNormalRenderer() const { return m_states[kUIPressStateNormal].renderer; }
    // The file or sprite-frame name the normal picture was last loaded from; empty before.
    const std::string& getNormalTextureName() const { return m_states[kUIPressStateNormal].name; }
    CCNodeRGBA* getPressedRenderer() const { return m_states[kUIPressStatePressed].renderer; }
    CCNodeRGBA* getDisabledRenderer() const { return m_states[kUIPressStateDisabled].renderer; }

protected:
    bool init() override;
    void initNodes() override;
    // The normal picture moves by the press offset once, and back once.
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

    // The normal picture stands moved by the press offset.
    bool isPressOffsetApplied() const { return m_bPressOffsetApplied; }
    static const CCPoint kPressOffset;  // points

private:
    struct StatePicture {
        CCNodeRGBA* renderer = nullptr;  // child of the renderer at z-order -1
        std::string name;
        int kind = kUITextureKindFile;
    };

    void createRenderers();
    void loadTexture(int state, const char* name, int kind);
    void setSpriteFrame(int state, CCSpriteFrame* frame);
    void showOnly(int state);

    std::array<StatePicture, 3> m_states;  // by press state
    CCRect m_capInsets;
    CCSize m_scale9Size;
    bool m_bScale9Enabled = false;
    bool m_bPressOffsetApplied = false;
};

}  // namespace engine2d::extension
