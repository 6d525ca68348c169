#pragma once

#include "engine/core/CCNodeRGBA.h"
#include "engine/extension/gui/UIContainerWidget.h"
#include "engine/extension/gui/UIScrollDelegate.h"
#include "engine/extension/gui/UITextureLoader.h"

#include <cstdint>
#include <string>

namespace engine2d::extension {

// The container of the widget system with a background: a solid or gradient colour drawn by
// its clipping layer below every child, and an optional background image (plain or
// nine-slice) centred on the panel. The scrolling panels derive from it.
class UIPanel : public UIContainerWidget {
public:
    UIPanel();
    ~UIPanel() override;

    static UIPanel* create();  // not autoreleased

    // Rebuilds the background image node and reloads the remembered image.
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return m_bBackGroundScale9Enable; }
    // kind: UITextureKind. A null or empty name is ignored.
    void setBackGroundImage(const char* fileName, int kind = kUITextureKindFile);
    // Remembered; applied in nine-slice mode.
    void setBackGroundImageCapInsets(const CCRect& capInsets);
    const CCRect& getBackGroundImageCapInsets() const { return m_backGroundImageCapInsets; }
    // The background image node: a CCSprite, or a CCScale9Sprite in nine-slice mode.
    CCNodeRGBA* getBackGroundImage() const { return m_pBackGroundImage; }

    // The background colour, drawn by the clipping layer. type: UIClippingLayerColorType.
    void setBackGroundColorType(int type);
    void setBackGroundColor(const CCColor3B& color);
    void setBackGroundColor(const CCColor3B& startColor, const CCColor3B& endColor);  // gradient
    void setBackGroundColorOpacity(std::uint8_t opacity);
    void setBackGroundColorVector(const CCPoint& vector);  // gradient direction

    // Also centres the background image, and sizes it in nine-slice mode.
    void setSize(const CCSize& size) override;
    // Also on the background image.
    void setColor(const CCColor3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

protected:
    void initNodes() override;

    // What the panels that move content under the finger do with a touch a descendant reports:
    // the panel is held through it (a listener may end it) and, unless its resources are released
    // by then, the scroll's onChildTouch takes it.
    void notifyScrollOfChildTouch(UIScrollDelegate& scroll, int handleState, UIWidget* sender,
                                  const CCPoint& touchPoint);
    // Their onChildTouch: a press when the child's touch begins; a move once the finger is more
    // than 5 points (childTouchDistance) from where the child's touch began, which takes the
    // child's focus (its release listener does not fire), and the touch stays the panel's until it
    // ends, even back within the offset; a release when it ends.
    void scrollWithChildTouch(UIScrollDelegate& scroll, int handleState, UIWidget* sender,
                              const CCPoint& touchPoint);
    // How far a child's touch has gone from where it began, as the panel counts it: here the
    // straight distance.
    virtual float childTouchDistance(UIWidget* sender, const CCPoint& touchPoint);

    UIWidget* m_pStolenChild = nullptr;  // the child whose touch the panel took over; compared only

private:
    void addBackGroundImage();
    void centreBackGroundImage();

    CCNodeRGBA* m_pBackGroundImage = nullptr;  // child of the renderer at z-order -1
    std::string m_strBackGroundImageFileName;
    int m_nBackGroundImageTexType = 0;  // UITextureKind
    CCRect m_backGroundImageCapInsets;
    bool m_bBackGroundScale9Enable = false;
};

}  // namespace engine2d::extension
