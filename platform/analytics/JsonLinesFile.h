#pragma once
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// One analytics file in the data folder: one JSON object a line, each starting with "t" (seconds
// on the engine's unscaled clock, 0 without an engine) and "call". Every line is flushed as it is
// written, so a killed process loses at most the line it was writing. The file follows the data
// folder: it is (re)opened when the folder changes, and nothing is written while it is closed.
class JsonLinesFile {
public:
    // `relativePath` inside the data folder, e.g. "analytics/metrics.jsonl".
    explicit JsonLinesFile(std::string relativePath);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // `fields` must be an object; its members follow "t" and "call" in their order.
    void Write(std::string_view call, const nlohmann::ordered_json& fields);

private:
    bool EnsureOpen();

    std::string m_RelativePath;
    std::mutex m_Mutex;
    std::filesystem::path m_OpenPath;
    std::FILE* m_File = nullptr;
    bool m_ReportedFailure = false;
};

}  // namespace platform
