/*
 * Starts the first network settings program that is installed. Open walks the candidate list,
 * passes over programs that OnPath does not find and goes on to the next one when a start fails,
 * so it returns false only when launching is switched off or no candidate could be started. The
 * name of the started program is kept for LastStarted, and a detached thread waits for the process
 * to end.
 */
#include "platform/phone/WifiPicker.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

extern char** environ;

namespace platform {

namespace {

std::mutex g_Lock;
// Unset means the defaults; a list that is set but empty means no candidates at all, and Open then
// returns false.
std::optional<std::vector<std::vector<std::string>>> g_Candidates;
std::atomic<bool> g_Allowed{true};
std::string g_Last;

const std::vector<std::vector<std::string>>& Defaults() {
    static const std::vector<std::vector<std::string>> d{
        {"nm-connection-editor"},
        {"gnome-control-center", "wifi"},
        {"systemsettings", "kcm_networkmanagement"},
        {"cinnamon-settings", "network"},
        {"nmtui-connect"},
    };
    return d;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs(path);
    size_t start = 0;
    // With "/usr/bin:/bin" the first turn takes characters 0 to 7 and the second starts at 9.
    // After a closing colon start equals the length, where substr still gives a valid, empty
    // entry.
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) {
            const std::string full = dir + "/" + program;
            struct stat st {};
            // stat follows links, so a link to an executable file counts, while a folder of that
            // name does not, even though folders usually carry the execute bit.
            if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(full.c_str(), X_OK) == 0) return true;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

}  // namespace

const std::vector<std::vector<std::string>>& WifiPicker::Candidates() {
    std::lock_guard<std::mutex> g(g_Lock);
    return g_Candidates ? *g_Candidates : Defaults();
}

void WifiPicker::SetCandidatesForTests(std::vector<std::vector<std::string>> candidates) {
    std::lock_guard<std::mutex> g(g_Lock);
    g_Candidates = std::move(candidates);
}

void WifiPicker::SetLaunchAllowed(bool allowed) { g_Allowed = allowed; }

std::string WifiPicker::LastStarted() {
    std::lock_guard<std::mutex> g(g_Lock);
    return g_Last;
}

bool WifiPicker::Open() {
    if (!g_Allowed) return false;
    for (const auto& argv : Candidates()) {
        if (argv.empty() || !OnPath(argv[0])) continue;
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        // The argument list has no length of its own; the null pointer marks its end.
        args.push_back(nullptr);
        pid_t pid = 0;
        // Started directly, never through a shell: nothing in the arguments is interpreted.
        if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) continue;
        // The settings program lives on its own; something must collect it when it ends.
        std::thread([pid] {
            int status = 0;
            ::waitpid(pid, &status, 0);
        }).detach();
        // Taken only now: Candidates locks the same non-recursive mutex, so holding it around the
        // loop would deadlock.
        std::lock_guard<std::mutex> g(g_Lock);
        g_Last = argv[0];
        return true;
    }
    return false;
}

}  // namespace platform
