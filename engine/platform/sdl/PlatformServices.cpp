/*
 * Implements the platform calls the game makes, on SDL and POSIX: user defaults, device queries,
 * alerts, files and paths in the data directory, local notifications, opening web addresses and
 * ending the run. Calls that write to disk restart the director's frame clock afterwards, so the
 * fsync wait is not counted as frame time. Notifications are kept as JSON lines in one file in the
 * data directory, which is rewritten whole on each change. openURL spawns xdg-open without waiting
 * and hands the child to ChildReaper, whose callback logs a failure and runs the caller's
 * completion. Paths returned as const char* live in static buffers, so each getDocumentsFilePath
 * call overwrites the previous result.
 */
#include "engine/platform/sdl/PlatformServices.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/AlertView.h"
#include "engine/platform/sdl/AtomicFile.h"
#include "engine/platform/sdl/CCDirectorCaller.h"
#include "engine/platform/sdl/ChildReaper.h"
#include "engine/platform/sdl/DeviceProfile.h"
#include "engine/platform/sdl/EAGLView.h"
#include "engine/platform/sdl/PlatformPaths.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "engine/platform/sdl/RegularFile.h"
#include "engine/platform/sdl/UserDefaults.h"

#include <SDL2/SDL.h>
#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine2d {
namespace {

using platform::PlatformSettings;

constexpr long long kSecondsPerDay = 86400;
// Thousands of notifications; cancelling empties the file, so it never grows near this.
constexpr std::size_t kMaxNotificationsFileBytes = 4 * 1024 * 1024;

void logLine(const char* tag, const std::string& message) {
    ccLog(LogLevel::Warning, tag, "%s", message.c_str());
}

// Writing to disk waits for fsync; the frames around it must not count that wait.
void afterBlockingCall() {
    platform::CCDirectorCaller::sharedDirectorCaller()->restartFrameClock();
}

void synchronizeUserDefaults() {
    platform::UserDefaults::standardUserDefaults().synchronize();
    afterBlockingCall();
}

// Copies text into buffer when it fits with its terminating zero; else leaves it empty.
bool copyIfFits(const std::string& text, char* buffer, std::size_t size) {
    // size counts the whole buffer, so the text may have at most size - 1 characters: with a
    // 4-byte buffer "abc" fits and "abcd" does not.
    if (text.size() >= size) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

std::string localTimeText(std::time_t time) {
    std::tm local{};
    // localtime_r fills the caller's struct rather than a shared one, and the %z suffix records
    // the machine's offset, such as +0200.
    localtime_r(&time, &local);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    return text;
}

void writeNotifications(const std::string& path, const std::string& contents) {
    std::error_code error;
    if (!platform::writeFileAtomically(path, contents, error)) {
        logLine("notifications", "cannot write '" + path + "': " + error.message());
    }
    afterBlockingCall();
}

bool isWebAddress(std::string_view url) {
    const auto startsWith = [url](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(), [](char lower, char c) {
                   return std::tolower(static_cast<unsigned char>(c)) == lower;
               });
    };
    // Control characters and spaces are refused, so the address stays one printable argument with
    // no embedded line breaks.
    const bool printable = std::none_of(url.begin(), url.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) || c == ' ';
    });
    return printable && (startsWith("http://") || startsWith("https://"));
}

// Set to anything but "" or "0", the variable lets xdg-open's own messages through.
bool openerOutputWanted() {
    const char* value = std::getenv(kOpenURLOutputVariable);
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// Starts xdg-open on the address, its standard output and error on /dev/null unless shown;
// 0, or the error number when it cannot start.
int startOpener(const char* url, bool showOutput, pid_t& child) {
    posix_spawn_file_actions_t actions;
    if (const int error = posix_spawn_file_actions_init(&actions); error != 0) return error;
    int error = 0;
    if (!showOutput) {
        // Standard output is opened on /dev/null in the child and standard error is then made a
        // copy of it, so both go there; a failure at either step skips the spawn.
        error = posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (error == 0) error = posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    const char* const arguments[] = {"xdg-open", url, nullptr};
    // posix_spawn's argument vector is not const for historical reasons; it is not written.
    if (error == 0) {
        // posix_spawnp searches PATH for xdg-open, and no shell sees the address.
        error = posix_spawnp(&child, "xdg-open", &actions, nullptr, const_cast<char* const*>(arguments),
                             environ);
    }
    // The file actions are destroyed on every path once init has succeeded, whether or not the
    // spawn ran.
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

// True when xdg-open opened the address; else one line.
bool reportOpenerEnd(const std::string& url, bool outputShown, int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    // A nonzero exit and a death by signal are worded differently; the hint naming the output
    // variable is left out when the output was already shown.
    const std::string how = WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                              : "was ended by signal " + std::to_string(WTERMSIG(status));
    const std::string hint =
        outputShown ? "" : std::string("; ") + kOpenURLOutputVariable + "=1 shows its messages";
    logLine("open URL", "cannot open '" + url + "': xdg-open " + how + hint);
    return false;
}

}  // namespace

std::string getUserDefaultString(const char* key) {
    if (key == nullptr) return {};
    return platform::UserDefaults::standardUserDefaults().stringForKey(key);
}

void setUserDefaultString(const char* key, const char* value) {
    if (key == nullptr) return;
    // A null value is stored as the empty string rather than refused.
    platform::UserDefaults::standardUserDefaults().setString(key, value != nullptr ? value : "");
    synchronizeUserDefaults();
}

int getUserDefaultInteger(const char* key) {
    if (key == nullptr) return 0;
    const long long value = platform::UserDefaults::standardUserDefaults().integerForKey(key);
    // The stored value is a long long; clamping keeps it in int range, so 3000000000 reads as
    // 2147483647 and -3000000000 as -2147483648.
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

void setUserDefaultInteger(const char* key, int value) {
    if (key != nullptr) setUserDefaultIntegers({{key, value}});
}

void setUserDefaultIntegers(std::initializer_list<std::pair<const char*, int>> values) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    for (const auto& [key, value] : values) {
        if (key != nullptr) defaults.setInteger(key, value);
    }
    // One synchronize after all the setters, so the whole batch reaches the disk in a single
    // write.
    synchronizeUserDefaults();
}

void setMultipleTouchEnabled(bool enabled) {
    // The root view controller's view is the platform view.
    if (platform::EAGLView* view = platform::EAGLView::sharedEGLView()) {
        view->setMultipleTouchEnabled(enabled);
    }
}

void showAlertMessage(const char* message) {
    const std::string text = message != nullptr ? message : "";
    // Said in the log as well, so that a headless run keeps a trace of it.
    ccLog(LogLevel::Info, "alert", "%s", text.c_str());
    // The notice is drawn by the engine, which needs a GL context to draw in.
    if (SDL_GL_GetCurrentContext() == nullptr) return;
    // An empty title, the one button "OK" and no delegate; the alert is shown and the call
    // returns.
    if (platform::AlertView* alert = platform::AlertView::create("", text, {"OK"}, nullptr)) alert->show();
}

bool isPhoneDevice() {
    return platform::DeviceProfile::current().idiom == platform::DeviceProfile::Idiom::Phone;
}

bool isPadDevice() {
    return platform::DeviceProfile::current().idiom == platform::DeviceProfile::Idiom::Tablet;
}

bool isFourInchPhone() {
    // A phone counts only when the profile's screen height is exactly 568; the float comparison is
    // exact, so 568.5 gives false.
    return isPhoneDevice() && platform::DeviceProfile::current().screenBounds.height == 568.0f;
}

bool deleteFileAtPath(const char* path) {
    std::error_code error;
    if (path == nullptr || *path == '\0') {
        error = std::make_error_code(std::errc::invalid_argument);
    } else if (!std::filesystem::remove(path, error) && !error) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (!error) return true;
    logLine("files", "Unable to delete file: '" + std::string(path != nullptr ? path : "") +
                         "': " + error.message());
    return false;
}

unsigned int getPhysicalMemoryMB() {
    // A positive "memory-mb" setting overrides the machine; 0, the default, falls through to
    // sysconf.
    if (const int setting = PlatformSettings::shared().getInt("memory-mb"); setting > 0) {
        return static_cast<unsigned int>(setting);
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Shifting bytes right by 20 gives MiB: 2,097,152 pages of 4096 bytes are 8 GiB, reported as
    // 8192.
    return static_cast<unsigned int>(
        (static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize)) >> 20);
}

const char* getDocumentsDirectory() {
    // The lambda runs on the first call only, so the data directory is resolved and created once;
    // later changes to the setting are not seen here.
    static const char* const directory = [] {
        static char buffer[PATH_MAX];
        if (!copyIfFits(platform::dataDirectory(), buffer, sizeof buffer)) {
            logLine("documents", "the data directory's path is too long");
        }
        return buffer;
    }();
    return directory;
}

const char* getDocumentsFilePath(const char* fileName) {
    static char path[PATH_MAX];
    const std::string_view directory = getDocumentsDirectory();
    // An empty directory means its path did not fit; the file name must also stay inside the
    // directory, and either failure leaves path empty.
    if (fileName == nullptr || directory.empty() || !platform::isSafeFileName(fileName)) {
        path[0] = '\0';
        logLine("documents", "refused the file name '" + std::string(fileName ? fileName : "") +
                                 "'");
        return path;
    }
    if (!copyIfFits(std::string(directory) + "/" + fileName, path, sizeof path)) {
        logLine("documents", "the path of '" + std::string(fileName) + "' is too long");
    }
    return path;
}

void scheduleLocalNotification(const char* body, int days, const char* action) {
    Json::Value notification(Json::objectValue);
    notification["alertBody"] = body != nullptr ? body : "";
    notification["alertAction"] = action != nullptr ? action : "";
    notification["soundName"] = "default";
    // days counts from now and is promoted to long long before the multiplication: days = 3 puts
    // the fire date 259200 seconds ahead, in local time.
    notification["fireDate"] = localTimeText(std::time(nullptr) + days * kSecondsPerDay);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;

    // Dereferencing is fine here because the constant file name has no "/" or ".." and so always
    // passes isSafeFileName.
    const std::string path = *platform::dataFilePath(kLocalNotificationsFileName);
    const auto recorded = platform::RegularFile::read(path, kMaxNotificationsFileBytes);
    if (recorded.status == platform::RegularFile::Status::Refused) {
        // Left as it is: what cannot be read must not be overwritten.
        logLine("notifications", "cannot read '" + path + "': " + recorded.reason +
                                     "; the notification is not recorded");
        return;
    }
    // The new notification is appended by rewriting the file with the old bytes followed by one
    // more line.
    writeNotifications(path, recorded.bytes + Json::writeString(writer, notification) + "\n");
}

void cancelAllLocalNotifications() {
    // Cancelling writes an empty file instead of deleting it.
    writeNotifications(*platform::dataFilePath(kLocalNotificationsFileName), "");
}

bool openURL(const char* url, std::function<void()> opened) {
    if (url == nullptr || !isWebAddress(url)) {
        logLine("open URL", "only http and https addresses are opened");
        return false;
    }
    // Validation runs first, so headless mode refuses the same addresses a desktop run would.
    if (platform::isHeadless()) {
        logLine("open URL", url);
        if (opened) opened();
        return true;
    }
    const bool showOutput = openerOutputWanted();
    pid_t child = 0;
    if (const int error = startOpener(url, showOutput, child); error != 0) {
        logLine("open URL", "cannot open '" + std::string(url) + "': xdg-open does not start (" +
                                std::strerror(error) + ")");
        return false;
    }
    // Reaped by a later frame's poll, so the main thread never waits for the browser.
    platform::ChildReaper::shared().watch(
        child, [address = std::string(url), showOutput, opened = std::move(opened)](int status) {
            if (reportOpenerEnd(address, showOutput, status) && opened) opened();
        });
    return true;
}

bool requestApplicationEnd() {
    // The window system's own quit: the loop ends the run the way it does for a closed window.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_PushEvent returns 1 when the event is queued; 0, when an event filter dropped it, and a
    // negative value on error both count as failure.
    if (SDL_PushEvent(&quit) == 1) return true;
    logLine("end", std::string("cannot queue the quit: ") + SDL_GetError());
    return false;
}

namespace platform {

bool isHeadless() {
    if (PlatformSettings::shared().getBool("headless")) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Only "offscreen" and "dummy" count; any other driver name falls through to the display
    // check.
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 ||
                              std::strcmp(driver, "dummy") == 0)) {
        return true;
    }
    const auto present = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    // With neither DISPLAY nor WAYLAND_DISPLAY set to a nonempty value, there is no display to
    // open a window on.
    return !present("DISPLAY") && !present("WAYLAND_DISPLAY");
}

}  // namespace platform

}  // namespace engine2d
