#pragma once

#include "engine/extension/gui/UITextureLoader.h"
#include "engine/extension/gui/UIWidget.h"

#include <string>

namespace engine2d {
class CCNodeRGBA;
class CCSpriteFrame;
}  // namespace engine2d

namespace engine2d::extension {

// One picture, drawn as a plain or a nine-slice sprite.
class UIImageView : public UIWidget {
public:
    UIImageView();
    ~UIImageView() override;

    static UIImageView* create();  // not autoreleased

    // kind: UITextureKind. A null or empty name is ignored; another kind is only remembered.
    void loadTexture(const char* fileName, int kind = kUITextureKindFile);
    // Plain mode only.
    void setTextureRect(const CCRect& rect);
    // Rebuilds the picture as a nine-slice or a plain sprite, reloads the remembered image and
    // applies the remembered cap insets and size. A frame set with setDisplayFrame is lost.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    // Remembered in both modes; applied in nine-slice mode.
    void setCapInsets(const CCRect& capInsets);
    // A zero size is ignored (not remembered).
    void setScale9Size(const CCSize& size);
    // Plain mode only; a null frame is ignored.
    void setDisplayFrame(CCSpriteFrame* frame);
    CCNodeRGBA* getImageRenderer() const { return m_pImageRenderer; }

    CCNode* getValidNode() override;
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    // Plain mode only; nine-slice pictures do not flip and read false.
    void setFlipX(bool flipX) override;
    bool isFlipX() override;
    void setFlipY(bool flipY) override;
    bool isFlipY() override;

protected:
    void initNodes() override;

private:
    CCNodeRGBA* m_pImageRenderer = nullptr;  // child of the renderer
    std::string m_strTextureFile;
    int m_nImageTexType = kUITextureKindFile;
    CCRect m_capInsets;
    CCSize m_scale9Size;
    bool m_bScale9Enabled = false;
};

}  // namespace engine2d::extension
