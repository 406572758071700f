#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// A place log lines go to. Sinks are called on the thread that logs.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class StderrSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

// Opens (appends to) its file with the first line, so that a log switched on later in the run
// still has a file, and a log that stays off leaves none.
class FileSink final : public LogSink {
public:
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    void Write(LogLevel level, std::string_view text) override;
    bool IsOpen() const { return m_File != nullptr; }

private:
    std::string m_Path;
    std::FILE* m_File = nullptr;
    bool m_Tried = false;
};

// Keeps every line, for tests.
class MemorySink final : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void Write(LogLevel level, std::string_view text) override;
    const std::vector<Line>& Lines() const { return m_Lines; }
    bool Contains(std::string_view needle) const;
    void Clear() { m_Lines.clear(); }

private:
    std::vector<Line> m_Lines;
};

// The engine log. Off by default; the game switches it on.
class Log {
public:
    static void SetEnabled(bool on);
    static bool Enabled();
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace engine
