#pragma once

namespace Brivel {

// The game's start-up: creates every game singleton and loads every table, in a fixed order
// (sound, services, layout, locale, missions, profile, tables, store, sheets, armatures, online
// values). Main thread; once per launch.
void bootstrapGame();

// Starts reading and decoding, on worker threads, the pictures the start-up and the main menu's
// first frame draw, so that they are ready or nearly so when asked for. Main thread; asking
// again does nothing more.
void readFirstScreenPictures();

// Frees what the start-up made, saving the profile on the way. The frame table, the character
// and store tables and the services' glue stay until the process ends.
void shutdownGame();

// The game's settings (the outside services' stand-ins), added to the settings table so the
// command line and --help know them. Before the command line is read.
void registerGameSettings();

// Whether the resource directory holds the content pack the game cannot start without; one
// log line when it does not. When it does, the first screen's pictures start loading
// (readFirstScreenPictures) while the platform makes the window. After the settings are read.
bool contentPackPresent();

}  // namespace Brivel
