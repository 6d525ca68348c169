#include "game/ui/ModuleStack.h"

#include "engine/base/CCLog.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCCallFunc.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCScaleTo.h"
#include "engine/core/CCSequence.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/ui/DimLayer.h"
#include "game/ui/ModuleUI.h"
#include "game/ui/StateEnableModuleUI.h"

#include <algorithm>

namespace Brivel {

StateEnableModuleUI* gCurrentModuleState = nullptr;
std::deque<ModuleUI*> gModuleStack;
std::vector<ModuleUI*> gPendingModuleReleases;
std::uint8_t gTopModuleMode = kModuleModeReplacing;
std::uint8_t gModuleBackKeyEnabled = 1;
engine2d::CCSprite* gModuleDimLayer = nullptr;

namespace {

using engine2d::CCNode;

constexpr float kScaleSeconds = 0.1f;
constexpr float kHiddenScale = 0.1f;

// Modules taken off the stack whose scale-out still runs; one reference each, handed on to
// gPendingModuleReleases when the scale-out ends.
std::vector<ModuleUI*> gClosingModules;

engine2d::CCKeypadDispatcher* keypadDispatcher() {
    return engine2d::CCDirector::sharedDirector()->getKeypadDispatcher();
}

template <class List>
bool removeFrom(List& list, ModuleUI* module) {
    const auto found = std::find(list.begin(), list.end(), module);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

// Takes the module off the screen at once: its container's animation stops, the module leaves
// the container (with clean-up) and the container, hidden, leaves the state.
void takeOffScreen(ModuleUI* module) {
    CCNode* container = module->getParent();
    if (!container) return;
    container->stopAllActions();
    container->removeChild(module, true);
    container->setVisible(false);
    container->removeFromParent();
}

void queueRelease(ModuleUI* module) {
    gPendingModuleReleases.push_back(module);
    if (gCurrentModuleState) {
        // Scheduling it again keeps the one timer.
        gCurrentModuleState->schedule(
            engine2d::scheduleSelector(&StateEnableModuleUI::releasePendingModulesEachFrame), 0.0f);
    }
}

// The end of a closed module's scale-out. A module dropped by closeAllModules meanwhile only
// leaves the screen: its reference is gone already.
void finishClosing(ModuleUI* module) {
    const bool closing = removeFrom(gClosingModules, module);
    takeOffScreen(module);
    if (closing) queueRelease(module);
}

// Runs the end of a scale-out: holds the module, so the step never outlives it.
class ScaleOutEnd : public engine2d::CCObject {
public:
    enum Kind { kCovered, kClosed };

    static engine2d::CCCallFunc* action(ModuleUI* module, Kind kind) {
        auto* end = new ScaleOutEnd(module, kind);
        engine2d::CCCallFunc* call =
            engine2d::CCCallFunc::create(end, engine2d::callFuncSelector(&ScaleOutEnd::run));
        end->release();  // the call holds it
        return call;
    }
    void run() {
        if (kind_ == kCovered) {
            takeOffScreen(module_);
        } else {
            finishClosing(module_);
        }
    }

private:
    ScaleOutEnd(ModuleUI* module, Kind kind) : module_(module), kind_(kind) {}

    engine2d::CCRetained<ModuleUI> module_;
    Kind kind_;
};

void scaleOut(ModuleUI* module, ScaleOutEnd::Kind kind) {
    CCNode* container = module->getParent();
    if (!container) {
        // Already off the screen (covered before).
        if (kind == ScaleOutEnd::kClosed) finishClosing(module);
        return;
    }
    container->stopAllActions();  // a scale-in that is still running
    container->runAction(engine2d::CCSequence::create(engine2d::CCScaleTo::create(kScaleSeconds, kHiddenScale),
                                                      ScaleOutEnd::action(module, kind), nullptr));
}

void openModule(ModuleUI* module) {
    takeOffScreen(module);  // still leaving an earlier container
    engine2d::CCLayer* container = engine2d::CCLayer::create();
    module->moduleContainer = container;
    container->addChild(module);
    container->setVisible(true);
    container->setScale(kHiddenScale);
    container->runAction(engine2d::CCScaleTo::create(kScaleSeconds, 1.0f));
    gCurrentModuleState->addChild(container, kModuleContainerZOrder);
    module->onShown();
}

// A module shown again while it is open or closing: its earlier reference is queued for
// release and it leaves the screen, to be opened afresh.
void withdraw(ModuleUI* module) {
    if (removeFrom(gModuleStack, module)) {
        keypadDispatcher()->removeDelegate(module);
    } else if (!removeFrom(gClosingModules, module)) {
        return;
    }
    takeOffScreen(module);
    queueRelease(module);
}

void showDimLayer() {
    if (!gModuleDimLayer) return;
    gModuleDimLayer->setOpacity(static_cast<std::uint8_t>(kModuleDimOpacity));
}

}  // namespace

void showModule(ModuleUI* module, int mode) {
    if (!module) return;
    if (!gCurrentModuleState) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "modules", "no state hosts modules; the module is dropped");
        module->release();
        return;
    }
    withdraw(module);
    keypadDispatcher()->addDelegate(module);
    gTopModuleMode = static_cast<std::uint8_t>(mode);
    if (mode != kModuleModeStacking) {
        if (!gModuleStack.empty()) {
            // The dim sprite stays and the state's input stays off.
            scaleOut(gModuleStack.back(), ScaleOutEnd::kCovered);
        } else {
            showDimLayer();
            if (gModuleDimLayer) {
                gModuleDimLayer->removeFromParent();
                gCurrentModuleState->addChild(gModuleDimLayer, kModuleDimZOrder);
            }
            gCurrentModuleState->disableStateInput();
        }
    } else {
        showDimLayer();
        if (!gModuleStack.empty()) gModuleStack.back()->setWidgetsEnabled(false);
        gCurrentModuleState->disableStateInput();
    }
    openModule(module);
    gModuleStack.push_back(module);
}

void closeTopModule(bool animated) {
    if (gModuleStack.empty()) return;
    ModuleUI* module = gModuleStack.back();
    keypadDispatcher()->removeDelegate(module);
    gModuleStack.pop_back();
    gClosingModules.push_back(module);
    if (animated) {
        scaleOut(module, ScaleOutEnd::kClosed);
    } else {
        finishClosing(module);
    }

    if (!gModuleStack.empty() && gTopModuleMode != kModuleModeStacking) {
        if (gCurrentModuleState) openModule(gModuleStack.back());
    } else if (gModuleStack.empty()) {
        gTopModuleMode = kModuleModeReplacing;
        if (gCurrentModuleState) gCurrentModuleState->enableStateInput();
        if (gModuleDimLayer) gModuleDimLayer->removeFromParent();
    } else {
        gTopModuleMode = kModuleModeReplacing;
        gModuleStack.back()->setWidgetsEnabled(true);
    }
}

void setCurrentState(StateEnableModuleUI* state) {
    releasePendingModules();
    if (gCurrentModuleState && gCurrentModuleState != state) closeAllModules();
    gCurrentModuleState = state;
    if (!state) closeAllModules();
}

void closeAllModules() {
    while (!gModuleStack.empty()) {
        ModuleUI* module = gModuleStack.back();
        gModuleStack.pop_back();
        keypadDispatcher()->removeDelegate(module);
        module->release();
    }
    // Their scale-out may still end; it then only takes them off the screen.
    std::vector<ModuleUI*> closing;
    closing.swap(gClosingModules);
    for (ModuleUI* module : closing) module->release();
    if (gModuleDimLayer) gModuleDimLayer->removeFromParent();
}

bool forwardTouchToTopModule(engine2d::CCTouch* touch, engine2d::CCEvent* event) {
    if (gModuleStack.empty()) return false;
    gModuleStack.back()->touchBegan(touch, event);
    return true;
}

void releasePendingModules() {
    std::vector<ModuleUI*> modules;
    modules.swap(gPendingModuleReleases);
    for (ModuleUI* module : modules) module->release();
}

void createModuleDimLayer() {
    engine2d::ccAssignRetained(gModuleDimLayer, createDimLayer());
}

void releaseModuleDimLayer() { engine2d::ccAssignRetained(gModuleDimLayer, nullptr); }

void rotateModuleDimLayer(int portrait) {
    if (!gModuleDimLayer) return;
    if (portrait == 1) {
        gModuleDimLayer->setRotation(-90.0f);
        gModuleDimLayer->setPosition(engine2d::CCPoint(gDesignSize.height / 2, gDesignSize.width / 2));
    } else {
        gModuleDimLayer->setRotation(180.0f);
        gModuleDimLayer->setPosition(engine2d::CCPoint(gDesignSize.width / 2, gDesignSize.height / 2));
    }
}

}  // namespace Brivel
