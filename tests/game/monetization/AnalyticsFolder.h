#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/DataFolder.h"

// A fresh data folder for the phone services, closed and removed at the end.
class AnalyticsFolder {
public:
    AnalyticsFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "blendin-analytics-XXXXXX").string();
        m_Path = mkdtemp(pattern.data());
        platform::DataFolder::Open(m_Path);
    }
    ~AnalyticsFolder() {
        platform::DataFolder::Close();
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    AnalyticsFolder(const AnalyticsFolder&) = delete;
    AnalyticsFolder& operator=(const AnalyticsFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

    // Every line of `file` ("analytics/metrics.jsonl"), parsed; a line that is not JSON fails the read.
    std::vector<nlohmann::json> Lines(const std::string& file) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(m_Path / file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // Only the lines of one "call".
    std::vector<nlohmann::json> Lines(const std::string& file, const std::string& call) const {
        std::vector<nlohmann::json> out;
        for (auto& l : Lines(file))
            if (l["call"] == call) out.push_back(std::move(l));
        return out;
    }
    std::vector<std::string> TextLines(const std::string& file) const {
        std::vector<std::string> out;
        std::ifstream in(m_Path / file);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

private:
    std::filesystem::path m_Path;
};
