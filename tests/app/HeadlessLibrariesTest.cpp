#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "tests/app/RunBlendin.h"
#include "tests/engine/store/TempFolder.h"

namespace {

// Every shared object the dynamic loader mapped into a run (its own list, dlopen included).
std::set<std::string> LoadedLibraries(const std::vector<std::string>& args) {
    TempFolder dir;
    const BlendinRun run = RunBlendin(args, {{"LD_DEBUG", "files"}, {"LD_DEBUG_OUTPUT", (dir / "ld").string()},
                                             {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::set<std::string> names;
    const std::regex file(R"(file=([^ \[]+))");
    for (const auto& f : std::filesystem::directory_iterator(dir.Path())) {
        if (f.path().filename().string().rfind("ld.", 0) != 0) continue;
        const std::string text = TempFolder::ReadFile(f.path());
        for (std::sregex_iterator m(text.begin(), text.end(), file), end; m != end; ++m)
            names.insert(std::filesystem::path((*m)[1].str()).filename().string());
    }
    return names;
}

}  // namespace

// The headless game never opens a window or a sound device, so it maps none of their libraries:
// not SDL, GL, X, Wayland, the sound servers, nor the window module that links them.
TEST(HeadlessLibraries, AHeadlessRunMapsNoWindowGlOrSoundLibrary) {
    TempFolder data;
    const std::set<std::string> loaded = LoadedLibraries({"--headless", "--levels", "0", "--data-dir", data.Path().string()});
    // The loader's list is there at all: the store's library is in it.
    ASSERT_TRUE(std::any_of(loaded.begin(), loaded.end(), [](const std::string& n) { return n.rfind("libsqlite3", 0) == 0; }))
        << "no list of loaded libraries";
    const std::regex windowing(R"(^(libSDL2|libGL|libEGL|libOpenGL|libepoxy|libgbm|libdrm|libX|libxcb|libwayland|libdecor|libasound|libpulse|libjack|libpipewire|blendin-window).*)");
    for (const std::string& name : loaded) EXPECT_FALSE(std::regex_match(name, windowing)) << name << " is mapped";
}
