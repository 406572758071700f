/*
 * Builds each record as a complete line of text first, then takes the mutex, matches the open file
 * to the current data folder, appends and flushes. A failed open or write is logged and the caller
 * carries on without an error result.
 */
#include "platform/analytics/JsonLinesFile.h"

#include <cmath>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "platform/DataFolder.h"

namespace platform {

JsonLinesFile::JsonLinesFile(std::string relativePath) : m_RelativePath(std::move(relativePath)) {}

JsonLinesFile::~JsonLinesFile() {
    if (m_File) std::fclose(m_File);
}

// The caller holds m_Mutex. True means m_File is open for appending at the current folder's path.
bool JsonLinesFile::EnsureOpen() {
    const std::filesystem::path folder = DataFolder::Path();
    if (folder.empty()) {
        if (m_File) std::fclose(m_File);
        m_File = nullptr;
        m_OpenPath.clear();
        return false;
    }
    const std::filesystem::path path = folder / m_RelativePath;
    if (m_File && path == m_OpenPath) return true;
    if (m_File) std::fclose(m_File);
    m_File = nullptr;
    // Set even when the open below fails; the m_File test above still makes the next write try
    // again.
    m_OpenPath = path;
    // With an error code a failed creation does not throw; it shows up as a failed fopen instead.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    m_File = std::fopen(path.c_str(), "ab");
    if (!m_File) {
        // Analytics never stops the game; say it once per file.
        if (!m_ReportedFailure) engine::Log::Error("analytics: cannot write " + path.string());
        m_ReportedFailure = true;
        return false;
    }
    // A successful open rearms the message, so a later failure is logged again.
    m_ReportedFailure = false;
    return true;
}

void JsonLinesFile::Write(std::string_view call, const nlohmann::ordered_json& fields) {
    double t = engine::Engine::Exists() ? engine::Time::unscaledTimeAsDouble() : 0.0;
    // Rounds to milliseconds: 12.34567 becomes 12.346.
    t = std::round(t * 1000.0) / 1000.0;
    nlohmann::ordered_json line;
    line["t"] = t;
    line["call"] = call;
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) line[key] = value;
    // Text from the game may hold bytes that are not UTF-8: they become U+FFFD, the line stays readable.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';

    std::lock_guard lock(m_Mutex);
    if (!EnsureOpen()) return;
    if (std::fwrite(text.data(), 1, text.size(), m_File) != text.size() || std::fflush(m_File) != 0) {
        if (!m_ReportedFailure) engine::Log::Error("analytics: writing " + m_OpenPath.string() + " failed");
        m_ReportedFailure = true;
    }
}

}  // namespace platform
