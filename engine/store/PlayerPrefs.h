#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/PreferenceStore.h"

namespace engine {

// The process-wide preference store that game code talks to. The app opens it
// on "<data-dir>/prefs.db"; until then values live in memory only.
class PlayerPrefs {
public:
    static void Open(const std::filesystem::path& file);
    static void Close();
    static bool IsOpen();
    // The file behind the store (empty while in memory).
    static std::filesystem::path FilePath();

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
    // Stores every entry or, on failure, none of them.
    static bool SetMany(const std::vector<PreferenceStore::Entry>& entries);
    static std::vector<PreferenceStore::Entry> Entries();

private:
    static PreferenceStore& Store();
};

}  // namespace engine
