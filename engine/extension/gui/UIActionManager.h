#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {
class CCArray;
class CCDictionary;
}  // namespace engine2d

namespace engine2d::extension {

class CCJsonDictionary;
class UIWidget;

// The UI animations of every UI file read so far, by file name (its last path component).
// They are kept, not played; their tracks stay bound to the widgets they animate until either
// side goes. Main thread only.
class UIActionManager : public CCObject {
public:
    UIActionManager();
    ~UIActionManager() override;

    static UIActionManager* sharedManager();  // created on first use
    // Ends the store and every animation in it (their tracks unbind); the next access makes
    // a new one.
    static void purgeSharedManager();

    // Stores the file's animation section (null: none) under the file name after its last
    // "/", replacing what an earlier file of that name stored; tracks bind to root's tree.
    void readActions(const char* fileName, const CCJsonDictionary* animation, UIWidget* root);
    // The file's animations (array of UIAction), or null when none were read for that name.
    CCArray* getActions(const char* fileName) const;

private:
    CCRetained<CCDictionary> m_pActionDic;  // file name -> CCArray of UIAction
};

}  // namespace engine2d::extension
