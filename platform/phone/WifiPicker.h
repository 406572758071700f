#pragma once
#include <string>
#include <vector>

namespace platform {

// The phone's Wi-Fi network picker. On the desktop: the network settings program, started
// without a shell, where one is installed. Opening fails (false) where none is, or where
// starting programs is switched off (headless runs, tests).
class WifiPicker {
public:
    static bool Open();

    // Programs tried in order, each with its arguments; the first found on PATH is started.
    static const std::vector<std::vector<std::string>>& Candidates();
    static void SetCandidatesForTests(std::vector<std::vector<std::string>> candidates);
    static void SetLaunchAllowed(bool allowed);
    // The program Open() started last, or "".
    static std::string LastStarted();
};

}  // namespace platform
