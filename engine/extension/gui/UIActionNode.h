#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {
class CCArray;
}

namespace engine2d::extension {

class CCJsonDictionary;
class UIWidget;

// The track of one widget in a UI animation: its key frames, and the widget of the file's tree
// with the same action tag. The widget and the track know each other; whichever goes first
// unbinds itself from the other.
class UIActionNode : public CCObject {
public:
    UIActionNode();
    ~UIActionNode() override;  // unbinds from its widget

    // The track record of a UI file; binds to the first widget under root (itself included)
    // whose action tag matches, if any, and reads the frames.
    void initWithDictionary(const CCJsonDictionary* dictionary, UIWidget* root);

    virtual int getActionTag() { return m_nActionTag; }
    virtual void setActionTag(int tag) { m_nActionTag = tag; }

    // Forgets the widget without telling it (the widget is releasing its resources).
    void clearWidget() { m_pWidget = nullptr; }
    UIWidget* getWidget() const { return m_pWidget; }
    CCArray* getFrameList() const { return m_pFrameList; }  // of UIActionFrame

private:
    void unbindWidget();

    UIWidget* m_pWidget = nullptr;  // weak: the widget clears it when it goes
    CCRetained<CCArray> m_pFrameList;
    int m_nActionTag = 0;
};

}  // namespace engine2d::extension
