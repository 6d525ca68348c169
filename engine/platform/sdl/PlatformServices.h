#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

// Platform services the game calls: user defaults, device class, alerts, file paths in the data
// directory (the phone's Documents), local notifications and opening web addresses.
// Main thread only; strings are UTF-8.

namespace engine2d {

// User defaults, in the data directory. Each setter writes them to disk before it returns.
std::string getUserDefaultString(const char* key);  // a number as its text; empty when absent
void setUserDefaultString(const char* key, const char* value);
int getUserDefaultInteger(const char* key);  // 0 when absent
void setUserDefaultInteger(const char* key, int value);
// Several integers in one write: a process ended at any moment leaves all of them or none.
void setUserDefaultIntegers(std::initializer_list<std::pair<const char*, int>> values);

// Lets every finger through to the GL view, or only the first.
void setMultipleTouchEnabled(bool enabled);
// Never waits for the player: an alert with the message and the one button "OK" comes up in
// the window (when the engine can draw), and the message goes to the log.
void showAlertMessage(const char* message);

// From the device profile.
bool isPhoneDevice();
bool isPadDevice();
bool isFourInchPhone();  // a phone whose screen is 568 points tall

// False, with one log line, when the file cannot be removed.
bool deleteFileAtPath(const char* path);
// The machine's memory, or the "memory-mb" setting when that is above 0.
unsigned int getPhysicalMemoryMB();

// The data directory, in a buffer kept for the whole run (empty when its path does not fit).
const char* getDocumentsDirectory();
// The data directory joined with fileName, in one buffer that every call overwrites. A name that
// would leave the directory (empty, ".", or holding "/" or "..") or a path that does not fit
// gives an empty string, with one log line.
const char* getDocumentsFilePath(const char* fileName);

// Local notifications are recorded, one JSON object a line, in the data directory's
// kLocalNotificationsFileName; cancelling empties it.
inline constexpr const char* kLocalNotificationsFileName = "notifications.jsonl";
void scheduleLocalNotification(const char* body, int days, const char* action);
void cancelAllLocalNotifications();

// Opens an http or https address in the desktop's browser (xdg-open, without a shell); in
// headless mode only logs it. False, with one log line, for any other address or when xdg-open
// cannot be started. xdg-open's own messages go to /dev/null unless kOpenURLOutputVariable is
// set (to anything but "0"); when it ends in failure, a later frame logs one line with the
// address. opened, when given, runs once the address is open: at once in headless mode, else from
// the frame that sees xdg-open end with status 0; never for an address refused or not opened.
inline constexpr const char* kOpenURLOutputVariable = "BRIVEL_OPEN_URL_OUTPUT";
bool openURL(const char* url, std::function<void()> opened = {});

// Asks the program to end as closing its window does: the main loop takes the request with its
// next events (the application resigns, goes to the background and terminates) and the program
// returns with status 0, its shutdown run. Returns at once; false, with one log line, when the
// request cannot be queued.
bool requestApplicationEnd();

namespace platform {

// The "headless" setting, no display to open a window on, or SDL told to draw offscreen.
bool isHeadless();

}  // namespace platform

}  // namespace engine2d
