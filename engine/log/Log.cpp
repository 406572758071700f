/*
 * Passes log lines to a shared list of sinks and implements sinks for stderr, a file and memory.
 * One mutex guards the switch and the list, and Log::Write holds it while the sinks run, so lines
 * from several threads arrive one at a time. The mutex is not recursive, so a sink must not call
 * Log from its own Write.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    bool enabled = false;
    std::vector<std::shared_ptr<LogSink>> sinks;
};
LogState& State() {
    // Built on first use, which C++ makes thread-safe, so static initializers elsewhere can log
    // before main.
    static LogState s;
    return s;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}
}  // namespace

void StderrSink::Write(LogLevel level, std::string_view text) {
    // The length is passed explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

FileSink::FileSink(const std::string& path) : m_Path(path) {}
FileSink::~FileSink() {
    if (m_File) std::fclose(m_File);
}
void FileSink::Write(LogLevel level, std::string_view text) {
    if (!m_Tried) {
        // Set before the result is known: a failed open is not retried, and later lines are
        // dropped without an error.
        m_Tried = true;
        m_File = std::fopen(m_Path.c_str(), "a");
    }
    if (!m_File) return;
    std::fprintf(m_File, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    // Flushed per line, so that lines already written survive a crash of the program.
    std::fflush(m_File);
}

void MemorySink::Write(LogLevel level, std::string_view text) { m_Lines.push_back({level, std::string(text)}); }
bool MemorySink::Contains(std::string_view needle) const {
    return std::any_of(m_Lines.begin(), m_Lines.end(),
                       [&](const Line& l) { return l.text.find(needle) != std::string::npos; });
}

void Log::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}
bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}
void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}
void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& v = State().sinks;
    // Removes every entry for this sink, so one that was added twice is gone after a single call;
    // an unknown sink changes nothing.
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}
void Log::ClearSinks() {
    std::lock_guard lock(State().mutex);
    State().sinks.clear();
}
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(State().mutex);
    // Lines logged while the log is off are dropped, not kept for later.
    if (!State().enabled) return;
    for (auto& s : State().sinks) s->Write(level, text);
}

}  // namespace engine
