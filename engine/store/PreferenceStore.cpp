/*
 * Keeps preference values in one SQLite table and goes on working in a reduced form when the file
 * cannot be used. The constructor tries read-write, then read-only, then a fresh file after moving
 * a broken one aside, and last a store in memory. Each try is OpenAt, which makes the connection,
 * followed by Setup, which checks the file and prepares the statements that later calls reuse.
 * Writes first pass BeforeWrite, then bind, step and reset a shared statement, so the mutex is
 * held throughout. Failures while opening land in m_SetupError, later ones in m_LastError.
 */
#include "engine/store/PreferenceStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Decides whether the constructor may move the file aside. A lock held by another process or a
// full disk falls to the default, so a good file stays where it is. The mask keeps the primary
// code: 267, an extended form of SQLITE_CORRUPT, becomes 11.
bool IsBrokenFileCode(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_ERROR:  // a table of another layout: our statements do not prepare
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// Has no colons or spaces, so it can go straight into a file name.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Every kind SQLite can hold; only NULL (which the table refuses) reads as nothing.
std::optional<PreferenceStore::Value> ColumnValue(sqlite3_stmt* s, int col) {
    using Foreign = PreferenceStore::Foreign;
    // The type is asked for before the value is read, because a read that converts the column
    // would make the type meaningless.
    switch (sqlite3_column_type(s, col)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(s, col);
            // 2147483647 is still an int; 2147483648 becomes a WideInteger instead of wrapping to
            // a negative number.
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
                return PreferenceStore::Value(static_cast<std::int32_t>(v));
            Foreign f;
            f.Type = Foreign::Kind::WideInteger;
            f.Integer = v;
            return PreferenceStore::Value(f);
        }
        case SQLITE_TEXT: {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
            // The length comes from SQLite and not from a terminator, so text with a zero byte
            // inside is kept whole.
            return PreferenceStore::Value(std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, col))));
        }
        case SQLITE_FLOAT: {
            Foreign f;
            f.Type = Foreign::Kind::Real;
            f.Real = sqlite3_column_double(s, col);
            return PreferenceStore::Value(f);
        }
        case SQLITE_BLOB: {
            Foreign f;
            f.Type = Foreign::Kind::Blob;
            auto* b = static_cast<const char*>(sqlite3_column_blob(s, col));
            // SQLite returns a null pointer for a zero-length BLOB, and assign must not be given
            // null.
            f.Bytes.assign(b ? b : "", static_cast<size_t>(sqlite3_column_bytes(s, col)));
            return PreferenceStore::Value(f);
        }
        default:
            return std::nullopt;
    }
}

void Tell(const std::string& line) {
    Log::Error(line);
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

// A fresh store after a move leaves OpenProblem empty, since it is writable again; MovedAsideTo is
// then the sign that something happened.
PreferenceStore::PreferenceStore(std::filesystem::path file) : m_File(std::move(file)) {
    std::lock_guard lock(m_Mutex);
    if (m_File.empty()) {
        StartInMemory();
        return;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error is not checked here: a folder that could not be made shows up as a failed open on
    // the next line.
    if (m_File.has_parent_path()) fs::create_directories(m_File.parent_path(), ec);
    if (OpenAt(m_File.string(), false) && Setup()) {
        // SQLite may open a write-protected file read-only even when asked for read-write, so a
        // successful open does not prove that writes will work. Here the set statement does exist,
        // and a write fails when it is stepped.
        if (sqlite3_db_readonly(m_Db, "main") != 1) return;
        m_ReadOnly = true;
        m_OpenProblem = "the file cannot be written";
        Tell("Preference store " + m_File.string() + " is read-only: progress is shown but not saved");
        return;
    }
    // Copied for the fallbacks below, because each further failed open overwrites both members.
    std::string reason = m_SetupError;
    bool broken = m_SetupBroken;
    // A failed open can still leave a handle, which the next OpenAt would overwrite and leak.
    CloseDb();

    // A file we may read but not write (a read-only file or folder) is the player's progress, not a
    // broken store: show it, and let the saves fail loudly.
    const fs::path folder = m_File.has_parent_path() ? m_File.parent_path() : fs::path(".");
    const bool exists = fs::exists(m_File, ec);
    // The folder counts too: SQLite creates its log and index beside the file, and MoveAside
    // renames within it. For a missing file this is false, but so is exists, and control goes on
    // to the store in memory.
    const bool writable = access(m_File.c_str(), W_OK) == 0 && access(folder.c_str(), W_OK) == 0;
    if (exists && !writable) {
        if (OpenReadOnly()) {
            m_ReadOnly = true;
            m_OpenProblem =
                access(m_File.c_str(), W_OK) != 0 ? "the file cannot be written" : "its folder cannot be written";
            Tell("Preference store " + m_File.string() + " is read-only (" + m_OpenProblem +
                 "): progress is shown but not saved");
            return;
        }
        reason = m_SetupError;
        broken = m_SetupBroken;
        CloseDb();
    }

    // A file that is merely locked has broken == false. It is left alone and this run uses memory.
    if (broken && exists && writable) {
        MoveAside();
        if (!m_MovedAside.empty()) {
            Tell("Preference store " + m_File.string() + " could not be opened (" + reason + "); moved it to " +
                 m_MovedAside.string() + " and started a fresh store");
            // The move freed the name, so this open creates a new, empty file.
            if (OpenAt(m_File.string(), false) && Setup()) return;
            reason = m_SetupError;
            CloseDb();
        }
    }
    // Nothing usable on disk: keep the game running on a store in memory.
    m_OpenProblem = reason;
    Tell("Preference store " + m_File.string() + " could not be opened (" + reason +
         "); progress is kept in memory only for this run");
    StartInMemory();
}

// Tries a normal read-only open, then an immutable one. When both fail, the last connection and
// its error are left for the caller to read and close.
bool PreferenceStore::OpenReadOnly() {
    if (OpenAt(m_File.string(), false, true) && Setup()) return true;
    CloseDb();
    // A store in WAL mode in a folder we cannot write: SQLite cannot make its index file there. With
    // the game closed the log is folded into the file, so reading the file as it stands is right.
    const std::string uri = "file:" + m_File.string() + "?immutable=1";
    return OpenAt(uri, false, true) && Setup();
}

void PreferenceStore::StartInMemory() {
    // Set before Setup, which uses it to skip the journal mode warning.
    m_InMemory = true;
    if (!OpenAt(":memory:", true) || !Setup()) std::fprintf(stderr, "Preference store: cannot start in memory\n");
}

PreferenceStore::~PreferenceStore() {
    std::lock_guard lock(m_Mutex);
    CloseDb();
}

bool PreferenceStore::OpenAt(const std::string& target, bool memory, bool readOnly) {
    // CREATE goes with read-write alone, so a read-only open of a missing file fails instead of
    // making one. The URI flag is what lets OpenReadOnly pass "file:...?immutable=1".
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_FULLMUTEX |
                SQLITE_OPEN_URI;
    if (memory) flags |= SQLITE_OPEN_MEMORY;
    // Setup chooses its path by this flag, so it must be set first. A later read-write or
    // in-memory try clears it again.
    m_ReadOnly = readOnly;
    int rc = sqlite3_open_v2(target.c_str(), &m_Db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite normally hands back a handle even on failure, and the message is read from it. It
        // stays in m_Db until CloseDb.
        m_SetupError = m_Db ? sqlite3_errmsg(m_Db) : "cannot open";
        m_SetupBroken = IsBrokenFileCode(rc);
        return false;
    }
    sqlite3_extended_result_codes(m_Db, 1);
    // Opening may wait for another process's write to finish; writes later do not (SetBusyWait).
    sqlite3_busy_timeout(m_Db, 2000);
    return true;
}

// Applies to the current connection. Setup ends by setting the wait to 0, so a wait chosen earlier
// does not carry over to a newly opened store.
void PreferenceStore::SetBusyWait(int milliseconds) {
    std::lock_guard lock(m_Mutex);
    if (m_Db) sqlite3_busy_timeout(m_Db, milliseconds);
}

// Returns a copy made under the lock. A later success does not clear the text, so it means
// something only after a call that failed.
std::string PreferenceStore::LastError() {
    std::lock_guard lock(m_Mutex);
    return m_LastError;
}

// Runs once for each write call, with the mutex held, so a whole SetMany batch counts as one
// write. Refused writes are counted too, as the count goes up before the check.
bool PreferenceStore::BeforeWrite() {
    // For the crash tests: end the process, as a kill would, just before its k-th write.
    static const long abortAt = [] {
        // Unset, empty or non-numeric text gives 0, which turns the kill off. With 3, two writes
        // go through and the process ends before the third.
        const char* v = std::getenv("BLENDIN_ABORT_AT_STORE_WRITE");
        return v && *v ? std::strtol(v, nullptr, 10) : 0L;
    }();
    static long writes = 0;
    ++writes;
    if (const char* report = std::getenv("BLENDIN_STORE_WRITE_COUNT"); report && *report) {
        // Rewritten at each write so that the count survives a kill.
        if (std::FILE* f = std::fopen(report, "w")) {
            std::fprintf(f, "%ld\n", writes);
            std::fclose(f);
        }
    }
    if (abortAt > 0 && writes == abortAt) ::kill(::getpid(), SIGKILL);
    // Setup leaves this statement null for a read-only connection, so such writes stop here
    // without reaching SQLite.
    if (!m_SetStmt) {
        m_LastError = m_ReadOnly ? "the store is read-only (" + m_OpenProblem + ")" : "the store is not open";
        return false;
    }
    return true;
}

// Checks the file, then configures it, then prepares the statements. On failure it leaves the
// connection and any finished statements to CloseDb.
bool PreferenceStore::Setup() {
    auto fail = [&](int code, std::string reason = {}) {
        m_SetupError = reason.empty() ? sqlite3_errmsg(m_Db) : std::move(reason);
        m_SetupBroken = IsBrokenFileCode(code);
        return false;
    };
    // Runs one statement to its end and maps SQLITE_DONE to SQLITE_OK, which is 0, so callers can
    // treat a nonzero result as failure.
    auto run = [&](const char* sql, std::string* firstValue) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_Db, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW && firstValue) {
            // Copied at once, since the next step invalidates the pointer.
            auto* t = sqlite3_column_text(stmt, 0);
            *firstValue = t ? reinterpret_cast<const char*>(t) : "";
        }
        while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };

    // Look before changing anything, so a file that is not ours is moved aside as it was.
    std::string check;
    if (int rc = run("PRAGMA quick_check", &check)) return fail(rc);
    // quick_check reports damage as result rows while the call itself succeeds. Passing
    // SQLITE_CORRUPT marks the file as broken, so that it can be moved aside.
    if (check != "ok") return fail(SQLITE_CORRUPT, "damaged: " + check);
    std::string hasTable;
    if (int rc = run("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &hasTable))
        return fail(rc);
    if (hasTable != "0") {
        // LIMIT 0 reads no rows, but preparing it fails if either column is missing. That gives
        // SQLITE_ERROR, which counts as broken.
        if (int rc = run("SELECT key, value FROM prefs LIMIT 0", nullptr))
            return fail(rc, std::string("not a preference store: ") + sqlite3_errmsg(m_Db));
    }

    // Without the table m_GetStmt stays null, and Get then answers that the key is absent.
    if (m_ReadOnly) {
        // Reading only: change nothing, and a store without the table is simply empty.
        if (hasTable != "0" && sqlite3_prepare_v3(m_Db, "SELECT value FROM prefs WHERE key = ?1", -1,
                                                  SQLITE_PREPARE_PERSISTENT, &m_GetStmt, nullptr) != SQLITE_OK)
            return fail(sqlite3_errcode(m_Db));
        return true;
    }
    std::string mode;
    if (int rc = run("PRAGMA journal_mode=WAL", &mode)) return fail(rc);
    if (!m_InMemory && mode != "wal") Log::Warning("Preference store: journal mode is " + mode + ", not wal");
    // With WAL, NORMAL keeps every commit safe against a crash of the process.
    if (int rc = run("PRAGMA synchronous=NORMAL", nullptr)) return fail(rc);
    // The value column has no declared type, so SQLite converts nothing: the integer 5 and the
    // string "5" come back as they were stored. A TEXT column would turn both into strings.
    if (int rc = run("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                     nullptr))
        return fail(rc);

    // Prepared after CREATE TABLE, because preparing a statement needs the table to exist.
    struct {
        const char* sql;
        sqlite3_stmt** out;
    } statements[] = {
        {"SELECT value FROM prefs WHERE key = ?1", &m_GetStmt},
        {"INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", &m_SetStmt},
        {"DELETE FROM prefs WHERE key = ?1", &m_DeleteStmt},
    };
    for (auto& st : statements) {
        int rc = sqlite3_prepare_v3(m_Db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.out, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    // Open now: from here on a write that finds another process's lock fails at once (and is
    // retried by the caller) rather than holding up a frame.
    sqlite3_busy_timeout(m_Db, 0);
    return true;
}

// Can be called again at no cost, as finalizing null does nothing and the pointers are cleared.
// Statements go before the connection, which otherwise would linger until they were finalized.
void PreferenceStore::CloseDb() {
    for (sqlite3_stmt** s : {&m_GetStmt, &m_SetStmt, &m_DeleteStmt}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (m_Db) sqlite3_close_v2(m_Db);
    m_Db = nullptr;
}

// Needs the database closed. m_MovedAside is set once the main file has moved; while it is empty,
// the constructor starts no fresh store on disk.
void PreferenceStore::MoveAside() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base = m_File.string() + ".broken-" + UtcStamp();
    fs::path dest = base;
    // Tries the plain name, then "-2", "-3" and so on. The "-wal" name is checked as well, because
    // a rename would replace a log left from an earlier move.
    for (int n = 2; fs::exists(dest, ec) || fs::exists(dest.string() + "-wal", ec); ++n)
        dest = base + "-" + std::to_string(n);
    fs::rename(m_File, dest, ec);
    if (ec) {
        if (!fs::exists(m_File)) return;  // nothing there: the folder itself is the trouble
        Tell("Preference store " + m_File.string() + " could not be moved aside: " + ec.message());
        return;
    }
    m_MovedAside = dest;
    // The write-ahead log and index of the broken file belong with it, not with the fresh store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // The suffix follows the whole new name, where SQLite looks for it, so the moved database
        // can still be opened with its log.
        fs::path side = m_File.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, dest.string() + suffix, ec);
    }
}

// Call it before any other statement runs on the connection: SQLite keeps the message of the
// latest call alone.
void PreferenceStore::ReportSqlError(const char* what) {
    m_LastError = m_Db ? sqlite3_errmsg(m_Db) : "not open";
    Log::Error(std::string("Preference store ") + m_File.string() + ": " + what + ": " + m_LastError);
}

// A failed read is logged but also returns nothing, so the caller sees it as a missing key.
std::optional<PreferenceStore::Value> PreferenceStore::Get(std::string_view key) {
    std::lock_guard lock(m_Mutex);
    if (!m_GetStmt) return std::nullopt;
    sqlite3_stmt* s = m_GetStmt;
    // SQLITE_STATIC makes no copy of the key. That holds because the binding is cleared before the
    // caller's view can end.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<Value> result;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        result = ColumnValue(s, 0);
    } else if (rc != SQLITE_DONE) {
        ReportSqlError("read failed");
    }
    // Ends the read as well. A statement left unreset would hold its snapshot and keep a
    // checkpoint from finishing.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return result;
}

// Nothing is converted: the string "5" or an integer beyond 32 bits gives no value.
std::optional<std::int32_t> PreferenceStore::GetInt(std::string_view key) {
    auto v = Get(key);
    if (v && std::holds_alternative<std::int32_t>(*v)) return std::get<std::int32_t>(*v);
    return std::nullopt;
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) {
    auto v = Get(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::move(std::get<std::string>(*v));
    return std::nullopt;
}

// True for a Foreign value too, although GetInt and GetString both return nothing for it.
bool PreferenceStore::HasKey(std::string_view key) {
    return Get(key).has_value();
}

// Leaves reporting to the caller, which knows whether it was a single set or part of a batch. The
// caller holds the mutex.
bool PreferenceStore::BindAndStep(sqlite3_stmt* s, std::string_view key, const Value& value) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(s, 2, *i);
    } else if (const auto* str = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(s, 2, str->data(), static_cast<int>(str->size()), SQLITE_STATIC);
    } else {
        const auto& f = std::get<Foreign>(value);
        switch (f.Type) {
            case Foreign::Kind::Blob:
                // An empty std::string still has a non-null data pointer, so this stores a
                // zero-length BLOB. A null pointer would bind NULL, which the table refuses.
                sqlite3_bind_blob(s, 2, f.Bytes.data(), static_cast<int>(f.Bytes.size()), SQLITE_STATIC);
                break;
            case Foreign::Kind::Real:
                sqlite3_bind_double(s, 2, f.Real);
                break;
            case Foreign::Kind::WideInteger:
                sqlite3_bind_int64(s, 2, f.Integer);
                break;
        }
    }
    int rc = sqlite3_step(s);
    // Reset after failure as well, since SQLite refuses new bindings on a statement that is still
    // in progress.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    return Set(key, Value(value));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, Value(std::string(value)));
}

// No transaction is open here, so the INSERT commits by itself and true means the value is
// committed. An existing value of another kind is replaced.
bool PreferenceStore::Set(std::string_view key, const Value& value) {
    std::lock_guard lock(m_Mutex);
    if (!BeforeWrite()) return false;
    if (!BindAndStep(m_SetStmt, key, value)) {
        ReportSqlError(("storing \"" + std::string(key) + "\" failed").c_str());
        return false;
    }
    return true;
}

bool PreferenceStore::Exec(const char* sql) {
    return m_Db && sqlite3_exec(m_Db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Entries are applied in order, so for a repeated key the last one wins. An empty list still opens
// and commits a transaction, and can fail on a lock.
bool PreferenceStore::SetMany(const std::vector<Entry>& entries) {
    std::lock_guard lock(m_Mutex);
    if (!BeforeWrite()) return false;
    // IMMEDIATE takes the write lock now, so a clash with another process shows before an entry
    // has been written.
    if (!Exec("BEGIN IMMEDIATE")) {
        ReportSqlError("starting a batch failed");
        return false;
    }
    for (const auto& e : entries) {
        if (!BindAndStep(m_SetStmt, e.Key, e.Val)) {
            // Reported before the rollback, which would replace SQLite's error message.
            ReportSqlError(("storing \"" + e.Key + "\" failed; batch rolled back").c_str());
            Exec("ROLLBACK");
            return false;
        }
    }
    if (!Exec("COMMIT")) {
        ReportSqlError("committing a batch failed");
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then be
        // refused.
        Exec("ROLLBACK");
        return false;
    }
    return true;
}

// Deleting an absent key succeeds, as the statement completes with no rows changed.
bool PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_Mutex);
    if (!BeforeWrite()) return false;
    sqlite3_stmt* s = m_DeleteStmt;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) ReportSqlError("delete failed");
    return rc == SQLITE_DONE;
}

bool PreferenceStore::DeleteAll() {
    std::lock_guard lock(m_Mutex);
    if (!BeforeWrite()) return false;
    // Removes the rows but keeps the table, so the prepared statements stay usable.
    if (!Exec("DELETE FROM prefs")) {
        ReportSqlError("delete all failed");
        return false;
    }
    return true;
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() {
    std::lock_guard lock(m_Mutex);
    std::vector<Entry> out;
    if (!m_Db) return out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(m_Db, "SELECT key, value FROM prefs ORDER BY key", -1, &s, nullptr) != SQLITE_OK) {
        ReportSqlError("listing failed");
        return out;
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        // The key is moved from, so it must not be used after this.
        if (auto v = ColumnValue(s, 1)) out.push_back({std::move(key), std::move(*v)});
    }
    // The loop also ends on an error. The entries read up to then are still returned, so the list
    // may be partial.
    if (rc != SQLITE_DONE) ReportSqlError("listing failed");
    sqlite3_finalize(s);
    return out;
}

bool PreferenceStore::Checkpoint() {
    std::lock_guard lock(m_Mutex);
    // A store in memory has no log to fold in.
    if (m_InMemory) return true;
    // PASSIVE waits for no reader or writer, so true can leave part of the log behind. Nothing is
    // lost by that: commits in the log already belong to the database.
    return m_Db && sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace engine
