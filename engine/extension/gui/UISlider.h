#pragma once

#include "engine/extension/gui/UITextureLoader.h"
#include "engine/extension/gui/UIWidget.h"

#include <string>

namespace engine2d {
class CCNodeRGBA;
}

namespace engine2d::extension {

class UIButton;

// A horizontal bar with a ball (a button child) that the finger drags along it, and an optional
// progress bar that fills up to the ball. It keeps an integer percent and tells a percent
// listener while the ball is dragged. The bar is centred on the widget's position; the ball
// travels the bar length (the bar's width less the ball's) centred on it. A slider without that
// travel (no pictures yet) still takes touches but keeps its ball and percent.
class UISlider : public UIWidget {
public:
    UISlider();
    ~UISlider() override;

    static UISlider* create();  // not autoreleased

    // kind: UITextureKind. Null or empty names are ignored.
    void loadBarTexture(const char* name, int kind = kUITextureKindFile);
    // Rebuilds the bar as a nine-slice or a plain sprite and reloads its picture.
    void setScale9Enabled(bool enabled);
    // Nine-slice mode only.
    void setCapInsets(const CCRect& capInsets);
    // Nine-slice mode only; a zero size is ignored. The bar length follows.
    void setScale9Size(const CCSize& size);
    void loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled,
                              int kind = kUITextureKindFile);
    void loadSlidBallNormalTexture(const char* name, int kind = kUITextureKindFile);
    void loadSlidBallPressedTexture(const char* name, int kind = kUITextureKindFile);
    void loadSlidBallDisabledTexture(const char* name, int kind = kUITextureKindFile);
    void setProgressBarVisible(bool visible);
    void loadProgressBarTexture(const char* name, int kind = kUITextureKindFile);
    void setProgressBarScale9Enabled(bool enabled);
    // Progress nine-slice mode only (the size also only when not zero).
    void setProgressBarCapInsets(const CCRect& capInsets);
    void setProgressBarScale9Size(const CCSize& size);
    // Not clamped: 150 puts the ball beyond the bar's right end. Places the ball only.
    void setPercent(int percent);
    int getPercent() const { return m_nPercent; }
    // Places and sizes the progress bar for the current percent.
    void updateProgressBar();
    // The listener gets the slider as the sender while the ball is dragged.
    virtual void addPercentChangedEvent(CCObject* target, CCMenuHandlerSelector selector);

    float getBarLength() const { return m_fBarLength; }  // points of ball travel
    UIButton* getSlidBall() const { return m_pSlidBall; }
    CCNodeRGBA* getBarRenderer() const { return m_pBarRenderer; }
    CCNodeRGBA* getProgressBarRenderer() const { return m_pProgressBarRenderer; }

    CCNode* getValidNode() override;  // the bar
    // The ball follows the finger along x: from where the touch begins, then clamped to the bar.
    void onTouchBegan(const CCPoint& touchPoint) override;
    void onTouchMoved(const CCPoint& touchPoint) override;
    void onTouchEnded(const CCPoint& touchPoint) override;
    void onTouchCancelled(const CCPoint& touchPoint) override;
    // The bar or the ball.
    bool hitTest(const CCPoint& point) override;

protected:
    bool init() override;

private:
    // The bar's width less the ball's, never below 0.
    void updateBarLength();
    void placeProgressBar();
    // Moves the ball to x (renderer space) and reports the percent it stands for.
    void dragBallTo(float x);
    void addProgressBar();
    float ballWidth();

    CCNodeRGBA* m_pBarRenderer = nullptr;          // child of the renderer at z-order -1
    CCNodeRGBA* m_pProgressBarRenderer = nullptr;  // child of the renderer at z-order 0
    UIButton* m_pSlidBall = nullptr;               // child widget; ends with the slider's children
    CCObject* m_pPercentListener = nullptr;        // not retained
    CCMenuHandlerSelector m_pfnPercentSelector = nullptr;
    std::string m_strTextureFile;
    std::string m_strProgressBarTextureFile;
    float m_fBarLength = 0.0f;
    int m_nPercent = 0;
    int m_nBarTexType = kUITextureKindFile;
    int m_nProgressBarTexType = kUITextureKindFile;
    bool m_bBarScale9Enable = false;
    bool m_bProgressBarVisible = false;
    bool m_bProgressBarScale9Enable = false;
};

}  // namespace engine2d::extension
