/*
 * Decides from the command line which kind of run this is and prepares the data folder for it.
 * Tools, help, version, replays and the analytics reader leave main before the player's folder is
 * created or locked; what remains opens the store and runs a data command or the game. Except for
 * data show, the lock is asked for before the store is opened. Replay follows the same order in a
 * folder of its own. A recording's header is made between opening the store and running the game.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/AnalyticsCommand.h"
#include "app/CommandLine.h"
#include "app/DataCommands.h"
#include "app/ToolCommands.h"
#include "app/GameApp.h"
#include "app/InstanceLock.h"
#include "app/ReplaySetup.h"
#include "engine/store/PlayerPrefs.h"
#include "platform/DataFolder.h"

namespace {

// Differs from 1 for a failure and 2 for a bad command line, so a script can tell a busy folder
// apart.
constexpr int kExitBusy = 4;

// Why the data folder cannot take a save, or "" when it can: a file is made and removed there.
std::string WriteProblem(const std::string& dataDir) {
    // The process number keeps two games that probe the same folder from removing each other's
    // file.
    const std::filesystem::path probe =
        std::filesystem::path(dataDir) / (".write-test-" + std::to_string(static_cast<long>(getpid())));
    // Cleared so that an old error is not reported as this one; if it is still 0 after a failure,
    // the general sentence is used.
    errno = 0;
    {
        std::ofstream f(probe);
        if (!f || !(f << "x") || !f.flush()) return errno ? std::strerror(errno) : "the folder cannot be written";
    }
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return {};
}

int RefuseBusy(const std::string& dataDir, const InstanceLock& lock, const std::string& what) {
    std::cerr << "blendin: " << what << ": the data folder " << dataDir << " is in use by another Blend In"
              << (lock.holderPid() > 0 ? " (process " + std::to_string(lock.holderPid()) + ")" : std::string())
              << "; close it first\n";
    return kExitBusy;
}

// Plays a recording back in a data folder of its own, so that no save of the player's is touched:
// a fresh temporary one removed afterwards, or --data-dir naming a folder that holds no store yet.
int Replay(const Options& given) {
    ReplayPlan plan;
    if (std::string why = PlanReplay(given, BLENDIN_VERSION, plan); !why.empty()) {
        std::cerr << "blendin: replay: " << why << "\n";
        return 2;
    }
    std::error_code ec;
    std::string folder = given.dataDir;
    const bool temporary = folder.empty();
    if (temporary) {
        // mkdtemp writes the name it picked over the X's in place, so pattern must be writable and
        // holds the real folder afterwards.
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "blendin-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "blendin: replay: cannot make a data folder in " << pattern << ": " << std::strerror(errno)
                      << "\n";
            return 1;
        }
        folder = pattern;
    } else if (std::filesystem::exists(std::filesystem::path(folder) / "prefs.db", ec)) {
        std::cerr << "blendin: replay: the data folder " << folder
                  << " holds a save already; a replay starts from the recording's save: name a new folder\n";
        return 2;
    } else if (std::filesystem::create_directories(folder, ec); !std::filesystem::is_directory(folder)) {
        std::cerr << "blendin: replay: cannot use data folder '" << folder << "': "
                  << (ec ? ec.message() : std::string("not a folder")) << "\n";
        return 1;
    }
    InstanceLock lock;
    if (lock.Acquire(folder) == InstanceLock::Result::Busy) return RefuseBusy(folder, lock, "cannot replay");
    engine::PlayerPrefs::Open(std::filesystem::path(folder) / "prefs.db");
    platform::DataFolder::Open(folder);
    int rc = 1;
    // The recorded save goes in before RunGame, so the game finds the store's entries as they were
    // when recording began.
    if (!engine::PlayerPrefs::SetMany(plan.prefs)) {
        std::cerr << "blendin: replay: the data folder " << folder << " did not take the recording's save\n";
    } else {
        if (plan.remoteConfig || plan.remoteConfigMissing) {
            // If the recorded run could not read its file, the path is named but no file is made,
            // so the fetch fails again as it did then.
            plan.options.remoteConfig = (std::filesystem::path(folder) / "remote-config.json").string();
            if (plan.remoteConfig) std::ofstream(plan.options.remoteConfig, std::ios::binary) << *plan.remoteConfig;
        }
        // Comes before the frames are moved into the tape, while plan.frames still has its count.
        if (!plan.complete)
            std::cerr << "blendin: replay: " << given.replay << " stops before its end line (the recorded game was cut "
                      << "short); playing its " << plan.frames.size() << " frames\n";
        GameTape tape;
        // Points at the local plan, which must stay alive until RunGame returns.
        tape.plan = &plan;
        tape.tape.StartPlaying(std::move(plan.frames));
        rc = RunGame(plan.options, folder, "", &tape);
    }
    // The order matters: the store and data folder are closed and the lock is given up before a
    // temporary folder is deleted from under them.
    engine::PlayerPrefs::Close();
    platform::DataFolder::Close();
    lock.Release();
    if (temporary) std::filesystem::remove_all(folder, ec);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The scene author's tools take their own words.
    if (!args.empty() && args[0] == "tool")
        return RunToolCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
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

    // Comes before the player's data folder is worked out, so a replay runs even where no default
    // folder can be found.
    if (!o.replay.empty()) return Replay(o);

    const std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    if (dataDir.empty()) {
        std::cerr << "blendin: no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir DIR\n";
        return 2;
    }
    // Reading the analytics files makes nothing and waits for no running game.
    if (o.analytics) return RunAnalyticsCommand(dataDir, std::cout, std::cerr);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const bool isFolder = std::filesystem::is_directory(dataDir);
    // A folder that cannot be made still lets the game play unsaved, but a data command needs it,
    // and an existing file of that name stops both. With HOME on a read-only disk and no folder
    // yet, the game starts while data show ends with 1.
    if (!isFolder && (!o.dataCommand.empty() || std::filesystem::exists(dataDir))) {
        std::cerr << "blendin: cannot use data folder '" << dataDir << "': "
                  << (ec ? ec.message() : std::string("not a folder")) << "\n";
        return 1;
    }

    // One game per folder. Looking at the store goes on beside a running game; changing it does not.
    InstanceLock lock;
    const bool reads = !o.dataCommand.empty() && o.dataCommand.front() == "show";
    // A folder that could not be made has nothing to lock, so the game goes on without one.
    if (!reads && isFolder && lock.Acquire(dataDir) == InstanceLock::Result::Busy)
        return RefuseBusy(dataDir, lock, o.dataCommand.empty() ? "cannot start" : "data " + o.dataCommand.front());

    if (!o.dataCommand.empty()) {
        engine::PlayerPrefs::Open(std::filesystem::path(dataDir) / "prefs.db");
        return RunDataCommand(o.dataCommand, std::cout, std::cerr, std::cin, isatty(0) == 1);
    }

    // A folder that cannot be written still plays; the player is told that nothing will be kept.
    std::string problem = isFolder ? WriteProblem(dataDir) : "it cannot be made: " + (ec ? ec.message() : "not a folder");
    if (isFolder) {
        engine::PlayerPrefs::Open(std::filesystem::path(dataDir) / "prefs.db");
        platform::DataFolder::Open(dataDir);
    }
    // An empty path means no store file is open, which a passed write test alone does not reveal.
    if (problem.empty() && engine::PlayerPrefs::FilePath().empty()) problem = "the preference store could not be opened";
    if (!problem.empty())
        std::cerr << "blendin: progress will not be saved: the data folder " << dataDir << " cannot be written ("
                  << problem << ")\n";
    if (o.record.empty()) return RunGame(o, dataDir, problem);

    // The save as the run starts, before setting up the world writes to it.
    GameTape tape;
    tape.recordTo = o.record;
    tape.header = MakeRecordingHeader(o, BLENDIN_VERSION);
    int rc = RunGame(o, dataDir, problem, &tape);
    // A recording that could not be finished turns exit code 0 into 1; other codes stay, and after
    // 2 the message is left out as well.
    if (std::string failed = tape.tape.Finish(); !failed.empty() && rc != 2) {
        std::cerr << "blendin: " << failed << "\n";
        if (rc == 0) rc = 1;
    }
    return rc;
}
