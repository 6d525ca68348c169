/*
 * Implements the engine's application object on this platform. Construction makes the instance the
 * shared application and the display-link host and installs the engine platform; destruction
 * clears each registration only if it still points at this instance. run calls the game's launch
 * hook and starts the director caller's main loop only when that hook succeeds. The current
 * language comes from the "language" setting or else LANG, is cut down to its language code and is
 * matched against a fixed table. The target platform comes from the device profile's idiom.
 */
#include "engine/platform/sdl/CCApplication.h"

#include "engine/platform/sdl/CCDirectorCaller.h"
#include "engine/platform/sdl/DeviceProfile.h"
#include "engine/platform/sdl/EnginePlatform.h"
#include "engine/platform/sdl/PlatformSettings.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace engine2d {
namespace {

CCApplication* g_sharedApplication = nullptr;

// Searched in order with exact, case-sensitive matches; "pt_BR.UTF-8" is cut to "pt" and gives
// kLanguagePortuguese.
constexpr std::array<std::pair<std::string_view, ccLanguageType>, 12> kLanguages = {{
    {"en", kLanguageEnglish},
    {"zh", kLanguageChinese},
    {"fr", kLanguageFrench},
    {"it", kLanguageItalian},
    {"de", kLanguageGerman},
    {"es", kLanguageSpanish},
    {"ru", kLanguageRussian},
    {"ko", kLanguageKorean},
    {"ja", kLanguageJapanese},
    {"hu", kLanguageHungarian},
    {"pt", kLanguagePortuguese},
    {"ar", kLanguageArabic},
}};

// The first preferred language: the setting, else the locale of LANG ("pt_BR.UTF-8").
std::string preferredLanguage() {
    std::string language = platform::PlatformSettings::shared().getString("language");
    if (language.empty()) {
        // An empty setting counts as unset; with neither source the result is empty and maps to
        // English.
        if (const char* lang = std::getenv("LANG")) language = lang;
    }
    return language;
}

// The language code of a locale: what comes before its region, script, encoding or modifier.
std::string_view languageCode(std::string_view locale) {
    // With no separator, npos takes the whole string ("de" stays "de"), and "zh-Hans" gives "zh";
    // an empty locale gives an empty code.
    return locale.substr(0, locale.find_first_of("_-.@"));
}

}  // namespace

CCApplication::CCApplication() {
    g_sharedApplication = this;
    platform::installEnginePlatform();
    DisplayLinkHost::install(this);
}

CCApplication::~CCApplication() {
    // A later instance may have replaced the registration, so an older instance being destroyed
    // leaves the newer one registered.
    if (g_sharedApplication == this) g_sharedApplication = nullptr;
    if (DisplayLinkHost::installed() == this) DisplayLinkHost::install(nullptr);
}

CCApplication* CCApplication::sharedApplication() { return g_sharedApplication; }

int CCApplication::run() {
    if (applicationDidFinishLaunching()) {
        // A failed launch leaves no link installed, and run still returns 0.
        platform::CCDirectorCaller::sharedDirectorCaller()->startMainLoop();
    }
    return 0;
}

void CCApplication::setAnimationInterval(double seconds) {
    platform::CCDirectorCaller::sharedDirectorCaller()->setAnimationInterval(seconds);
}

ccLanguageType CCApplication::getCurrentLanguage() {
    const std::string language = preferredLanguage();
    const std::string_view code = languageCode(language);
    for (const auto& [name, value] : kLanguages) {
        if (name == code) return value;
    }
    // Locales outside the table, such as "C" or "nl_NL", end here.
    return kLanguageEnglish;
}

TargetPlatform CCApplication::getTargetPlatform() {
    return platform::DeviceProfile::current().idiom == platform::DeviceProfile::Idiom::Tablet
               ? kTargetIpad
               : kTargetIphone;
}

}  // namespace engine2d
