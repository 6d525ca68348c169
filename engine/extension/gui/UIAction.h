#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

#include <string>

namespace engine2d {
class CCArray;
}

namespace engine2d::extension {

class CCJsonDictionary;
class UIWidget;

// One named UI animation of a UI file: a track per animated widget. Read and kept, never
// played.
class UIAction : public CCObject {
public:
    UIAction();
    ~UIAction() override;

    // The action record of a UI file; tracks bind to the widgets of root's tree.
    void initWithDictionary(const CCJsonDictionary* dictionary, UIWidget* root);

    virtual bool getLoop() { return m_bLoop; }
    virtual void setLoop(bool loop) { m_bLoop = loop; }
    virtual float getUnitTime() { return m_fUnitTime; }  // seconds per frame
    virtual void setUnitTime(float unitTime) { m_fUnitTime = unitTime; }

    const char* getName() const { return m_name.c_str(); }
    CCArray* getActionNodeList() const { return m_pActionNodeList; }  // of UIActionNode

private:
    CCRetained<CCArray> m_pActionNodeList;
    std::string m_name;
    bool m_bLoop = false;
    float m_fUnitTime = 0.0f;
};

}  // namespace engine2d::extension
