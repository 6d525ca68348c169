#pragma once

#include "game/ui/ModuleUI.h"

namespace Brivel {

class MyUIButton;
class SpecialHelpDelegate;

// The bubble round's help, shown before its first start over the portrait round: a picture of
// the rules and an OK button that tells the round and closes the help. The round creates it
// with new and shows it with showModule (mode 1).
class SpecialHelpUI : public ModuleUI {
public:
    explicit SpecialHelpUI(SpecialHelpDelegate* delegate);

    using engine2d::CCLayer::init;
    virtual bool init(SpecialHelpDelegate* helpDelegate);
    void setWidgetsEnabled(bool enabled) override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void onOkClicked(engine2d::CCObject* sender);

    SpecialHelpDelegate* delegate = nullptr;  // not owned
    MyUIButton* okButton = nullptr;           // owned by its layer
};

}  // namespace Brivel
