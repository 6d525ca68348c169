// The content generator: draws, synthesises and packs the game's content.
//   brivel_content --content DIR --out DIR [--contact-sheet FILE] [--preview DIR] [--threads N]
//                  [--likeness-sheet FILE]    (the pairs of objects that look most alike)
//   brivel_content --content DIR --preview DIR    (the armature previews alone)
#include "engine/base/CCLog.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tools/content/Canvas.h"
#include "tools/content/ContentBuilder.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

using engine2d::ccLog;
using engine2d::LogLevel;

namespace {

// The archive is packed under the password setting's default, as the program reads it.
std::string defaultArchivePassword() {
    for (const auto& setting : engine2d::platform::PlatformSettings::table()) {
        if (std::strcmp(setting.name, "archive-password") == 0 && setting.defaultValue) return setting.defaultValue;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    Brivel::content::BuildOptions options;
    options.password = defaultArchivePassword();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--content") options.contentDirectory = value;
        else if (option == "--out") options.outputDirectory = value;
        else if (option == "--contact-sheet") options.contactSheet = value;
        else if (option == "--preview") options.previewDirectory = value;
        else if (option == "--likeness-sheet") options.likenessSheet = value;
        else if (option == "--threads") options.threads = static_cast<unsigned>(std::atoi(value.c_str()));
        else if (option == "--emoji-font") options.emojiFont = value;
        else {
            ccLog(LogLevel::Error, "content", "unknown option '%s'", option.c_str());
            return 2;
        }
    }
    if (options.contentDirectory.empty() || options.password.empty() ||
        (options.outputDirectory.empty() && options.previewDirectory.empty())) {
        ccLog(LogLevel::Error, "content",
              "usage: brivel_content --content DIR (--out DIR | --preview DIR) [--contact-sheet FILE] [--likeness-sheet FILE] [--threads N]");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    bool made = false;
    std::size_t entries = 0;
    {
        Brivel::content::ContentBuilder builder(options);
        made = builder.build();
        entries = builder.entrySizes().size();
    }
    Brivel::content::Canvas::releaseSharedCaches();
    if (!made) return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ccLog(LogLevel::Info, "content", "made %zu archive entries in %.1f s", entries, seconds);
    return 0;
}
