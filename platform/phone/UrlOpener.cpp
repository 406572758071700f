/*
 * Checks a web address and hands it to the browser. Open refuses a malformed address before
 * anything else, so neither an installed handler nor the opener program is given one. With no
 * handler set, Spawn starts the program and a detached thread collects it. Opened from Spawn means
 * that the program was started, not that a page appeared.
 */
#include "platform/phone/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {

namespace {
std::mutex g_Mutex;
UrlOpener::Handler g_Handler;

UrlOpener::Result Spawn(const std::string& url) {
    const std::string program = UrlOpener::OpenerProgram();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return UrlOpener::Result::NoOpener;
    // The opener hands over to the browser and ends; reap it without holding up the game.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return UrlOpener::Result::Opened;
}
}  // namespace

void UrlOpener::SetHandler(Handler handler) {
    std::lock_guard lock(g_Mutex);
    g_Handler = std::move(handler);
}

std::string UrlOpener::OpenerProgram() {
    const char* custom = std::getenv("BLENDIN_URL_OPENER");
    // A variable set to an empty string counts as unset.
    return custom && *custom ? custom : "xdg-open";
}

bool UrlOpener::IsWebAddress(const std::string& url) {
    std::string rest;
    if (url.rfind("https://", 0) == 0)
        rest = url.substr(8);
    else if (url.rfind("http://", 0) == 0)
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest[0] == '/' || rest.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

UrlOpener::Result UrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) return Result::Refused;
    Handler handler;
    {
        std::lock_guard lock(g_Mutex);
        // Copied so that the call happens after the lock is released; a handler may then call
        // SetHandler without deadlock.
        handler = g_Handler;
    }
    return handler ? handler(url) : Spawn(url);
}

}  // namespace platform
