#pragma once

namespace Brivel {

// The game's start-up: creates every game singleton and loads every table, in a fixed order
// (sound, services, layout, locale, missions, profile, tables, store, sheets, armatures, the
// screens built ahead, online values). Main thread; once per launch.
void bootstrapGame();

// Frees what the start-up made, saving the profile on the way. The frame table, the character
// and store tables and the services' glue stay until the process ends.
void shutdownGame();

// The game's settings (the outside services' stand-ins), added to the settings table so the
// command line and --help know them. Before the command line is read.
void registerGameSettings();

// Whether the resource directory holds the content pack the game cannot start without; one
// log line when it does not. After the settings are read.
bool contentPackPresent();

}  // namespace Brivel
