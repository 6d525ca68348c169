#pragma once

#include "engine/extension/gui/UITextureLoader.h"
#include "engine/extension/gui/UIWidget.h"

#include <string>

namespace engine2d {
class CCSprite;
}

namespace engine2d::extension {

// Which end a loading bar fills from.
enum UILoadingBarDirection {
    kUILoadingBarDirectionLeft = 0,
    kUILoadingBarDirectionRight = 1,  // the picture is mirrored
};

// A bar picture cropped (not scaled) to a percent, centred on the widget's position. A fresh
// bar shows its whole picture until setPercent.
class UILoadingBar : public UIWidget {
public:
    UILoadingBar();
    ~UILoadingBar() override;

    static UILoadingBar* create();  // not autoreleased

    // kind: UITextureKind. A null or empty name is ignored. Re-applies the direction, not the
    // percent.
    void loadTexture(const char* fileName, int kind = kUITextureKindFile);
    // direction: UILoadingBarDirection; other values are only stored.
    void setDirection(int direction);
    int getDirection() const { return m_nBarType; }
    // Ignored outside 0 to 100 and while the bar has no picture.
    void setPercent(int percent);
    int getPercent() const { return m_nPercent; }
    CCSprite* getBarRenderer() const { return m_pBarRenderer; }

    CCNode* getValidNode() override;  // the bar

protected:
    void initNodes() override;

private:
    void applyDirection();

    CCSprite* m_pBarRenderer = nullptr;  // child of the renderer
    std::string m_strTextureFile;
    int m_nBarType = kUILoadingBarDirectionLeft;
    int m_nPercent = 100;
    int m_nBarTexType = kUITextureKindFile;
    float m_fBarLength = 0.0f;  // points: the picture's size
    float m_fBarHeight = 0.0f;
};

}  // namespace engine2d::extension
