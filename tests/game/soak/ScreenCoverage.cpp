/*
 * Records, as class names in a sorted set, the screens a run has shown. Each call to look adds the
 * running scene's layers, the open modules, and the round marker while the current world is
 * running with a round in play; report joins the names in set order.
 */
#include "tests/game/soak/ScreenCoverage.h"

#include "engine/base/CCArray.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "game/play/world/GameWorld.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/ModuleUI.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace soak {

std::string className(const engine2d::CCObject& object) {
    int status = 0;
    // __cxa_demangle allocates with malloc, freed through std::free, and returns null on failure,
    // when the mangled name is kept.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status),
                                                    std::free);
    const std::string name = readable != nullptr ? readable.get() : typeid(object).name();
    // Keeps what follows the last "::": "Brivel::MainMenuState" gives "MainMenuState".
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void ScreenCoverage::look(engine2d::CCScene* scene) {
    if (scene == nullptr) return;
    if (engine2d::CCArray* children = scene->getChildren()) {
        for (engine2d::CCObject* child : *children) {
            if (dynamic_cast<engine2d::CCLayer*>(child) != nullptr) seen_.insert(className(*child));
        }
    }
    for (const Brivel::ModuleUI* module : Brivel::gModuleStack) seen_.insert(className(*module));
    Brivel::GameWorld* world = Brivel::GameWorld::currentWorld();
    if (world != nullptr && world->isRunning() && world->roundState == Brivel::kRoundPlaying)
        seen_.insert(kRoundInPlay);
}

std::string ScreenCoverage::report() const {
    std::string text;
    for (const std::string& screen : seen_) text += (text.empty() ? "" : ", ") + screen;
    return text;
}

}  // namespace soak
