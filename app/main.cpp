#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataCommands.h"
#include "app/GameApp.h"
#include "engine/store/PlayerPrefs.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "blendin: " << parsed.error << "\n" << Usage();
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::cout << "Blend In: hide as a household prop, or hunt as the monster.\n\n" << Usage();
        return 0;
    }
    if (o.version) {
        std::cout << "blendin " << BLENDIN_VERSION << "\n";
        return 0;
    }

    const std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    if (dataDir.empty()) {
        std::cerr << "blendin: no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir DIR\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
        std::cerr << "blendin: cannot use data folder '" << dataDir << "': "
                  << (ec ? ec.message() : std::string("not a folder")) << "\n";
        return 1;
    }
    engine::PlayerPrefs::Open(std::filesystem::path(dataDir) / "prefs.db");

    if (!o.dataCommand.empty()) return RunDataCommand(o.dataCommand, std::cout, std::cerr, std::cin, isatty(0) == 1);
    return RunGame(o, dataDir);
}
