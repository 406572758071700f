#pragma once
#include <string>
#include <vector>

// What the headless run prints about one finished level.
struct LevelReport {
    struct Row {
        std::string PID;
        bool caught = false;
    };
    int n = 0;
    std::string scene;
    int level = 0;
    std::string role = "hide";
    bool won = false;
    int reward = 0;
    bool doubled = false;
    int coinsBefore = 0;
    int coins = 0;
    double simSeconds = 0.0;
    std::vector<Row> board;

    std::string ToJson() const;
};

struct RunSummary {
    int levels = 0, won = 0, lost = 0, coins = 0;
    double simSeconds = 0.0, wallSeconds = 0.0;
    // Every frame the run simulated: menus, splash and restarted levels too.
    long long frames = 0;
    std::string ToJson() const;
};
