/*
 * Two printf-style loggers. CCLog prints straight to standard output, while ccLog first filters by
 * a global minimum level, then passes the message to the installed sink or, without one, to
 * standard error. The level is a relaxed atomic read without locking, and the sink is read and
 * replaced only under one mutex.
 */
#include "engine/base/CCLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine2d {
namespace {

std::atomic<LogLevel> minimumLevel{LogLevel::Info};

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void CCLog(const char* format, ...) {
    char message[kMaxLogLength + 1] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, kMaxLogLength, format, arguments);
    va_end(arguments);
    std::printf("Engine2d: %s\n", message);
}

void ccLog(LogLevel level, const char* tag, const char* format, ...) {
    if (level < minimumLevel.load(std::memory_order_relaxed)) return;
    char message[kMaxLogLength + 1] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, kMaxLogLength, format, arguments);
    va_end(arguments);

    // The mutex is held while the sink runs, so a sink must not call ccLog or ccSetLogSink, which
    // would lock the same non-recursive mutex again.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (const LogSink& sink = currentSink()) {
        sink(level, tag, message);
        return;
    }
    std::fprintf(stderr, "Engine2d: %s: %s\n", tag, message);
}

void ccSetLogLevel(LogLevel level) { minimumLevel.store(level, std::memory_order_relaxed); }

LogSink ccSetLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    return std::exchange(currentSink(), std::move(sink));
}

}  // namespace engine2d
