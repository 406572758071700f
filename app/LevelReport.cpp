/*
 * Joins JSON text by hand, one line per finished level and one for the run's totals, so keys keep
 * the order written here; RunHeadless adds the newlines.
 */
#include "app/LevelReport.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace {
// Rounds to one decimal, 83.26 to "83.3", and goes in unquoted as a JSON number.
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}
}  // namespace

std::string LevelReport::ToJson() const {
    std::string board = "[";
    // An empty board gives [].
    for (size_t i = 0; i < this->board.size(); ++i) {
        if (i) board += ",";
        board += "{\"PID\":" + nlohmann::json(this->board[i].PID).dump() +
                 ",\"caught\":" + (this->board[i].caught ? "true" : "false") + "}";
    }
    board += "]";
    // dump() quotes and escapes the scene; role goes in raw, so it must hold nothing that JSON
    // escapes.
    return "{\"n\":" + std::to_string(n) + ",\"scene\":" + nlohmann::json(scene).dump() +
           ",\"level\":" + std::to_string(level) + ",\"role\":\"" + role + "\",\"result\":\"" +
           (won ? "won" : "lost") + "\",\"reward\":" + std::to_string(reward) +
           ",\"doubled\":" + (doubled ? "true" : "false") + ",\"coins_before\":" + std::to_string(coinsBefore) +
           ",\"coins\":" + std::to_string(coins) + ",\"sim_s\":" + Seconds(simSeconds) + ",\"board\":" + board + "}";
}

// Every value is a number, so nothing needs escaping.
std::string RunSummary::ToJson() const {
    return "{\"levels\":" + std::to_string(levels) + ",\"won\":" + std::to_string(won) +
           ",\"lost\":" + std::to_string(lost) + ",\"coins\":" + std::to_string(coins) +
           ",\"sim_s\":" + Seconds(simSeconds) + ",\"wall_s\":" + Seconds(wallSeconds) +
           ",\"frames\":" + std::to_string(frames) + "}";
}
