#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace engine2d {
class CCEvent;
class CCSprite;
class CCTouch;
}  // namespace engine2d

namespace Brivel {

class ModuleUI;
class StateEnableModuleUI;

// The one module stack: modules shown over the current state, the last one on top.
//
// Replacing mode (1) shows only the top module over the shared dim sprite; stacking mode (0)
// keeps the covered module on screen with its widgets disabled and adds no dim sprite. Modules
// scale in from 0.1 over 0.1 s in a container at z-order 51 on the state (the dim sprite at 50).
// showModule takes over one reference of the module; a closed module leaves the stack at once
// and is released on a later frame, by a per-frame timer on the state. Each reference handed to
// showModule is released exactly once, whatever order closes, re-shows and state switches come
// in. Main thread only.

inline constexpr std::uint8_t kModuleModeStacking = 0;
inline constexpr std::uint8_t kModuleModeReplacing = 1;
inline constexpr float kModuleDimOpacity = 200.0f;  // given to the dim sprite at each show
inline constexpr int kModuleDimZOrder = 50;
inline constexpr int kModuleContainerZOrder = 51;

extern StateEnableModuleUI* gCurrentModuleState;     // the host of modules; not owned
extern std::deque<ModuleUI*> gModuleStack;           // open modules; one reference each
extern std::vector<ModuleUI*> gPendingModuleReleases;  // closed, released next frame; one reference each
extern std::uint8_t gTopModuleMode;                  // mode of the last showModule
extern std::uint8_t gModuleBackKeyEnabled;           // the back key closes the top module
extern engine2d::CCSprite* gModuleDimLayer;          // the shared dim sprite; one reference

// Opens the module over the current state. Without a current state the module is released at
// once, with one log line. A module shown again while it is open or closing first leaves the
// screen, and its earlier reference is released on a later frame.
void showModule(ModuleUI* module, int mode);
// Closes the top module (scaled out over 0.1 s when animated); nothing when none is open.
void closeTopModule(bool animated);
// Makes the state the host of modules: releases the pending modules, and drops every open
// module when the host changes or becomes null.
void setCurrentState(StateEnableModuleUI* state);
// Releases every open and closing module at once (they stay in their containers, which go with
// the old state), unregisters them from the keypad dispatcher and removes the dim sprite. The
// state's input is not touched.
void closeAllModules();
// Gives a beginning touch to the top module; true when one is open.
bool forwardTouchToTopModule(engine2d::CCTouch* touch, engine2d::CCEvent* event);
void releasePendingModules();

// The shared dim sprite, made at start-up and released at shutdown.
void createModuleDimLayer();
void releaseModuleDimLayer();
// Turns the dim sprite for a portrait state (1) and back (0: rotation 180, which looks the same).
void rotateModuleDimLayer(int portrait);

}  // namespace Brivel
