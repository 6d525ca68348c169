#pragma once

#include <optional>
#include <string>

// The settings that drive the local stand-ins of the phone's outside services (store, Game
// Center, analytics and online configuration, sharing, rating, ads and offer walls), read
// through the engine's one settings reader: "--name", BRIVEL_NAME, settings.json, default.

namespace Brivel::local {

// Adds the stand-ins' rows to the settings table; repeated calls do nothing. The program calls
// it before parsing its command line; every getter below calls it first as well.
void registerLocalServiceSettings();

// Seconds a stand-in takes to answer, as the real service would over the network.
float serviceDelay();

std::string settingString(const char* name);
int settingInt(const char* name);
bool settingBool(const char* name);

// The online configuration value of key ("online-" + key), or nothing when it is not set.
std::optional<std::string> onlineConfigValue(const std::string& key);

// The system version reported to the game compared numerically with `version` ("6.0").
bool systemVersionAtLeast(const char* version);

}  // namespace Brivel::local
