#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool log = false;
    bool offline = false;
    std::string ads = "full";  // how the stand-in ad networks fill: full, sparse, none, fail
    bool bot = false;  // the bot plays in the window
    bool turnover = false;  // the bot plays the turn-over variant
    std::string dataDir;  // empty: the default folder
    std::optional<uint64_t> seed;
    std::optional<int> levels;
    std::string scene;
    std::string screenshot;
    std::optional<float> after;
    std::optional<int> benchFrames;
    std::optional<int> quality;  // the engine quality level 0..3 over the one the memory picks
    std::vector<std::string> dataCommand;  // the words after "data"
    bool analytics = false;                // "analytics": summarise the analytics files
    std::string record;                    // --record FILE: the run's seed, save and input go there
    std::string replay;                    // "replay FILE": play a recording back
    // The phone services' stand-ins.
    std::string consentRegion;            // "eea" or "other"; empty: as remembered
    std::optional<float> consentDelay;    // extra seconds before the consent service answers
    bool consentFail = false;             // the consent service answers with an error
    std::string remoteConfig;             // the remote configuration's file; empty: none (offline)
    std::string review = "works";         // works, request-fails or launch-fails
};

struct ParseResult {
    Options options;
    std::string error;  // one line naming what was wrong; empty when fine
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
// $XDG_DATA_HOME/blendin, else ~/.local/share/blendin; empty when neither is known.
std::string DefaultDataDir();
