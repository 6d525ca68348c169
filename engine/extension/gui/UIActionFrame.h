#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/ccTypes.h"

namespace engine2d::extension {

class CCJsonDictionary;

// One key frame of a UI animation track: where the widget is, how it is scaled, turned,
// faded and tinted at a time.
class UIActionFrame : public CCObject {
public:
    UIActionFrame();
    ~UIActionFrame() override;

    // The frame record of a UI file; missing keys give 0.
    void initWithDictionary(const CCJsonDictionary* dictionary);

    virtual int getFrameIndex() { return m_frameIndex; }
    virtual void setFrameIndex(int index) { m_frameIndex = index; }
    virtual float getTime() { return m_fTime; }  // seconds
    virtual void setTime(float time) { m_fTime = time; }
    virtual const CCPoint& getPosition() { return m_position; }
    virtual void setPosition(const CCPoint& position) { m_position = position; }
    virtual float getScaleX() { return m_fScaleX; }
    virtual void setScaleX(float scaleX) { m_fScaleX = scaleX; }
    virtual float getScaleY() { return m_fScaleY; }
    virtual void setScaleY(float scaleY) { m_fScaleY = scaleY; }
    virtual float getRotation() { return m_fRotation; }  // degrees, clockwise
    virtual void setRotation(float rotation) { m_fRotation = rotation; }
    virtual float getOpacity() { return m_fOpacity; }  // 0-255
    virtual void setOpacity(float opacity) { m_fOpacity = opacity; }
    virtual const CCColor3B& getColor() { return m_color; }
    virtual void setColor(const CCColor3B& color) { m_color = color; }

private:
    int m_frameIndex = 0;
    float m_fTime = 0.0f;
    CCPoint m_position;
    float m_fScaleX = 0.0f;
    float m_fScaleY = 0.0f;
    float m_fRotation = 0.0f;
    float m_fOpacity = 0.0f;
    CCColor3B m_color{0, 0, 0};
};

}  // namespace engine2d::extension
