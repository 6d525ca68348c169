#pragma once

#include "engine/base/CCGeometry.h"
#include "game/foundation/LayoutMetrics.h"

namespace Brivel {

// Layout values of the device class. The design sizes are the platform's device profiles
// (the "device" setting: phone, phone4, tablet); the game adds its grid metrics and playfield
// strips. Zero until a profile is applied; main thread only.

inline const engine2d::CCSize kArtworkSize(1024.0f, 768.0f);  // the screens' artwork, points

extern engine2d::CCSize gDesignSize;
extern engine2d::CCSize gDesignSizeInPixels;   // twice the design size
extern engine2d::CCSize gPlayfieldDesignSize;  // the design size as the round sees it
extern engine2d::CCSize gPlayfieldSize;        // the scrolling strip of a round, points
extern float gArtworkScale;                    // min(width / 1024, height / 768) of the design
extern LayoutMetrics gLayoutMetrics;

// Screen profiles: design size, design size in pixels, grid metrics, artwork scale.
void applyPhoneProfile();
void applyWidePhoneProfile();  // the 4-inch phone
void applyPadProfile();

// Playfield profiles: the round's design size and strip; the phone and tablet ones also
// recompute the artwork scale (the 4-inch one would give the same value).
void applyPhonePlayfieldProfile();
void applyWidePhonePlayfieldProfile();
void applyPadPlayfieldProfile();

// The profile of the device the platform reports: the 4-inch or the plain phone profile on a
// phone, the tablet profile on a tablet, nothing on a device that is neither.
void applyDeviceScreenProfile();
void applyDevicePlayfieldProfile();

// True while the tablet playfield profile is in force (its design height is 360).
bool isPadProfile();

}  // namespace Brivel
