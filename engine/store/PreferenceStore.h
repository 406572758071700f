#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Integer and string values by key, in one SQLite file (WAL mode). Integers and
// strings share one key space: setting an integer over a string key replaces it.
// Every set is its own committed transaction, so a value is on disk against a
// process crash when the call returns.
class PreferenceStore {
public:
    // A value of a kind the game never writes (a BLOB, a REAL, an integer wider than 32 bits): kept
    // as it is so it can be copied aside and backed up, never read as an int or a string.
    struct Foreign {
        enum class Kind { Blob, Real, WideInteger };
        Kind Type = Kind::Blob;
        std::string Bytes;  // Blob
        double Real = 0.0;
        std::int64_t Integer = 0;
        bool operator==(const Foreign&) const = default;
    };
    using Value = std::variant<std::int32_t, std::string, Foreign>;
    struct Entry {
        std::string Key;
        Value Val;
        bool operator==(const Entry&) const = default;
    };

    // Opens (or creates) the store. A file SQLite cannot open or that is not a
    // database is moved aside to "<name>.broken-<UTC time>" and a fresh store starts.
    // An empty path gives a store that lives in memory only.
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::filesystem::path& File() const { return m_File; }
    bool InMemory() const { return m_InMemory; }
    // The file could be read but not written (a read-only file or folder): every write fails.
    bool ReadOnly() const { return m_ReadOnly; }
    // Why the store is not the writable file it should be ("" when it is).
    const std::string& OpenProblem() const { return m_OpenProblem; }
    // What the last failed call ran into, in words.
    std::string LastError();
    // How long a write waits for another process's lock before it fails (default 0: not at all,
    // so a frame never waits on it).
    void SetBusyWait(int milliseconds);
    // Where a broken file was moved at open, or empty.
    const std::filesystem::path& MovedAsideTo() const { return m_MovedAside; }

    std::optional<Value> Get(std::string_view key);
    std::optional<std::int32_t> GetInt(std::string_view key);
    std::optional<std::string> GetString(std::string_view key);
    bool HasKey(std::string_view key);

    bool SetInt(std::string_view key, std::int32_t value);
    bool SetString(std::string_view key, std::string_view value);
    bool Set(std::string_view key, const Value& value);
    // All entries in one transaction: either every one is stored or none is.
    bool SetMany(const std::vector<Entry>& entries);

    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every entry, in key order (byte order).
    std::vector<Entry> Entries();
    // Moves the write-ahead log into the main file.
    bool Checkpoint();

private:
    bool OpenAt(const std::string& target, bool memory, bool readOnly = false);
    bool OpenReadOnly();
    bool BeforeWrite();
    bool Setup();
    void StartInMemory();
    void CloseDb();
    void MoveAside();
    bool BindAndStep(sqlite3_stmt* stmt, std::string_view key, const Value& value);
    bool Exec(const char* sql);
    void ReportSqlError(const char* what);

    std::filesystem::path m_File;
    std::filesystem::path m_MovedAside;
    bool m_InMemory = false;
    bool m_ReadOnly = false;
    std::string m_OpenProblem;
    std::string m_LastError;
    std::string m_SetupError;
    bool m_SetupBroken = false;  // the file itself is bad: not a database, damaged, foreign layout
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_GetStmt = nullptr;
    sqlite3_stmt* m_SetStmt = nullptr;
    sqlite3_stmt* m_DeleteStmt = nullptr;
    std::recursive_mutex m_Mutex;
};

}  // namespace engine
