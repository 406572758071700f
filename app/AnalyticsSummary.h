#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

// What the analytics files in a data folder add up to: the progression funnel per level, ad
// requests, impressions and revenue per placement and per network, and the custom events by kind.
// A line that cannot be read is named (file and line) and skipped.
class AnalyticsSummary {
public:
    // Reads "<dataDir>/analytics/*.jsonl"; problems go to `err`, one line each.
    void Read(const std::filesystem::path& dataDir, std::ostream& err);
    void Print(std::ostream& out) const;

    bool Empty() const { return m_Lines == 0; }
    int SkippedLines() const { return m_Skipped; }

private:
    struct Funnel {
        int start = 0, complete = 0, fail = 0, restart = 0, other = 0;
    };
    struct Placement {
        std::string name;  // as the game wrote it; revenue records carry it in lower case
        int requests = 0;
        std::map<std::string, int> impressions;  // by format
        int revenueRecords = 0;
        double revenue = 0.0;
    };
    struct Network {
        std::map<std::string, int> records;  // by ad type
        double revenue = 0.0;
    };
    struct Source {
        int records = 0;
        double revenue = 0.0;
    };

    void ReadFile(const std::filesystem::path& file, const std::string& shown, std::ostream& err);
    // Each takes one parsed line and says why it could not be used ("" when it was).
    std::string TakeMetrics(const nlohmann::json& line);
    std::string TakeFirebase(const nlohmann::json& line);
    std::string TakeAttribution(const nlohmann::json& line);
    std::string TakeCustomEvent(const std::string& name, const nlohmann::json& params);
    Placement& PlacementFor(const std::string& name);

    int m_Files = 0;
    int m_Lines = 0;
    int m_Skipped = 0;
    std::map<std::string, Funnel> m_Funnel;  // by level label
    std::map<std::string, Placement> m_Placements;  // by lower-case name
    std::map<std::string, Network> m_Networks;
    std::map<std::string, std::map<std::string, int>> m_Events;  // kind -> value -> count
    std::map<std::string, int> m_Errors;                         // by condition
    std::map<std::string, Source> m_Attribution;                 // by source
    std::map<std::string, int> m_FirebaseImpressions;            // by ad source
    std::string m_Consent;                                       // the last consent setting
};
