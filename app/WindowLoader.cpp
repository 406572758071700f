#include "app/WindowLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <iostream>
#include <string>

#include "frontend/WindowModule.h"

namespace {

// The folder of the running executable ("" when it cannot be told).
std::string ExecutableFolder() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return std::filesystem::path(buf).parent_path().string();
}

}  // namespace

int RunInWindow(engine::Engine& engine, const engine::WindowedOptions& options) {
    // Only the module installed with this executable: never one found through a search path.
    const std::string folder = ExecutableFolder();
    if (folder.empty()) {
        // Not the working folder instead: a module found there could be anyone's code.
        std::cerr << "blendin: cannot open the window: the executable's own folder cannot be told (/proc/self/exe)\n";
        return 1;
    }
    const std::string path = (std::filesystem::path(folder) / engine::kWindowModuleFile).string();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        std::cerr << "blendin: cannot open the window: " << (why ? why : path + " does not load") << "\n";
        return 1;
    }
    auto entry = reinterpret_cast<engine::WindowModuleEntry>(dlsym(module, engine::kWindowModuleEntry));
    if (!entry) {
        std::cerr << "blendin: cannot open the window: " << path << " has no " << engine::kWindowModuleEntry << "\n";
        return 1;
    }
    // The module stays mapped to the end: SDL and the GL driver keep threads and exit handlers.
    return entry(engine, options);
}
