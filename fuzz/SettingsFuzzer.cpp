/*
 * Fuzzes the settings loader. The input is written as settings.json in the session's data
 * directory, and PlatformSettings is pointed at that directory with --data-dir. Then, for each
 * entry in the settings table, the getter matching its type is called.
 */
#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/platform/sdl/PlatformSettings.h"

namespace brivelfuzz {

// The bytes as settings.json, every setting read through its typed getter.
int fuzzSettings(const std::uint8_t* data, std::size_t size) {
    using engine2d::platform::PlatformSettings;
    using engine2d::platform::SettingInfo;
    using engine2d::platform::SettingType;
    const FuzzSession session;
    FuzzSession::writeDataFile("settings.json", data, size);
    PlatformSettings settings;
    const char* arguments[] = {"fuzz", "--data-dir", FuzzSession::dataDirectory().c_str()};
    // Only the data file is fuzzed, so this fixed command line must always parse. A failure traps.
    if (!settings.parseCommandLine(3, arguments)) __builtin_trap();
    // Every table entry is read through the getter its type selects, and the results are
    // discarded.
    for (const SettingInfo& info : PlatformSettings::table()) {
        switch (info.type) {
        case SettingType::String: settings.getString(info.name); break;
        case SettingType::Int: settings.getInt(info.name); break;
        case SettingType::Bool: settings.getBool(info.name); break;
        case SettingType::Double: settings.getDouble(info.name); break;
        }
    }
    return 0;
}

}  // namespace brivelfuzz
