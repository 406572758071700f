/*
 * Appends stamped text to the monetization log; the two public calls differ only in their level
 * letter. The line is composed before the lock is taken, and under the lock the file is reopened
 * if its path changed, then written and flushed.
 */
#include "platform/bridge/LDMonetization.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/DataFolder.h"

namespace platform {

namespace {

// Initialised at start-up rather than by the first message, so the stamps count from about process
// start.
const std::chrono::steady_clock::time_point g_Start = std::chrono::steady_clock::now();

struct LogFile {
    std::mutex mutex;
    std::filesystem::path path;
    std::FILE* file = nullptr;
    ~LogFile() {
        if (file) std::fclose(file);
    }
};
LogFile& File() {
    static LogFile f;
    return f;
}

void Write(char level, std::string_view message) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_Start).count();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f %c ", seconds, level);
    std::string line = stamp;
    // Carriage returns are dropped and four spaces follow each newline: "a\r\nb" becomes "a" and,
    // on the next line, "    b".
    for (char c : message) {
        if (c == '\r') continue;
        line += c;
        if (c == '\n') line += "    ";
    }
    line += '\n';

    LogFile& f = File();
    const std::filesystem::path folder = DataFolder::Path();
    std::lock_guard lock(f.mutex);
    if (folder.empty()) return;
    const std::filesystem::path path = folder / "monetization.log";
    // Also true after a failed open, so the next message tries again.
    if (!f.file || path != f.path) {
        if (f.file) std::fclose(f.file);
        f.path = path;
        f.file = std::fopen(path.c_str(), "ab");
    }
    if (!f.file) return;
    std::fwrite(line.data(), 1, line.size(), f.file);
    std::fflush(f.file);
}

}  // namespace

void LDMonetization::logMessage(std::string_view message) { Write('I', message); }
void LDMonetization::logError(std::string_view message) { Write('E', message); }

}  // namespace platform
