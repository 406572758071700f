#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/PreferenceStore.h"

namespace engine {

// The process-wide preference store that game code talks to. The app opens it
// on "<data-dir>/prefs.db"; until then values live in memory only.
//
// A set the store refuses (a read-only file, a full disk, another process holding
// the lock) is not dropped: it is kept here, read back by the getters, and written
// again by RetryPending. The first refusal after a working save is a new
// SaveProblem, which the app shows to the player.
class PlayerPrefs {
public:
    static void Open(const std::filesystem::path& file);
    static void Close();
    static bool IsOpen();
    // The file behind the store (empty while in memory).
    static std::filesystem::path FilePath();
    static bool ReadOnly();
    static bool InMemory();
    // Why the store is not the writable file it should be ("" when it is).
    static std::string OpenProblem();
    // How long a write waits for another process's lock (0 by default: the game never waits).
    static void SetBusyWait(int milliseconds);

    // A key that holds the other kind of value reads as absent.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every set is already on disk when it returns; this folds the write-ahead log
    // into the main file.
    static void Save();

    static std::optional<PreferenceStore::Value> Get(std::string_view key);
    // Stores every entry or, on failure, none of them (and keeps nothing to retry).
    static bool SetMany(const std::vector<PreferenceStore::Entry>& entries);
    static std::vector<PreferenceStore::Entry> Entries();

    // The sets of one player action (coins and the unlock they bought) reach the store
    // together: while a Transaction lives, sets are held, and the outermost one's end
    // writes them in one transaction.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    // Sets the store refused and that wait to be written again.
    static bool HasPendingWrites();
    // Writes them, all or none. True when nothing is left pending.
    static bool RetryPending();

    struct SaveProblem {
        std::uint64_t Serial = 0;  // grows with each new run of failed saves; 0 before any
        std::string What;          // what the store ran into
        std::string Where;         // the store's file
    };
    // The latest run of failed saves (Serial 0 when every save has worked).
    static SaveProblem LastSaveProblem();
    // The sentence the player sees for it.
    static std::string SaveProblemMessage(const SaveProblem& problem);

private:
    static PreferenceStore& Store();
};

}  // namespace engine
