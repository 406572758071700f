#include "engine/store/PlayerPrefs.h"

#include <memory>
#include <mutex>

#include "engine/log/Log.h"

namespace engine {

namespace {
std::mutex g_Mutex;
std::unique_ptr<PreferenceStore> g_Store;
}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& file) {
    auto store = std::make_unique<PreferenceStore>(file);
    std::lock_guard lock(g_Mutex);
    g_Store = std::move(store);
}

void PlayerPrefs::Close() {
    std::lock_guard lock(g_Mutex);
    g_Store.reset();
}

bool PlayerPrefs::IsOpen() {
    std::lock_guard lock(g_Mutex);
    return g_Store != nullptr;
}

PreferenceStore& PlayerPrefs::Store() {
    std::lock_guard lock(g_Mutex);
    if (!g_Store) {
        Log::Warning("PlayerPrefs used before Open: values are kept in memory only");
        g_Store = std::make_unique<PreferenceStore>(std::filesystem::path());
    }
    return *g_Store;
}

std::filesystem::path PlayerPrefs::FilePath() {
    auto& s = Store();
    return s.InMemory() ? std::filesystem::path() : s.File();
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Store().GetInt(key).value_or(defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    Store().SetInt(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = Store().GetString(key);
    return v ? std::move(*v) : std::string(defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
void PlayerPrefs::Save() {
    Store().Checkpoint();
}
std::optional<PreferenceStore::Value> PlayerPrefs::Get(std::string_view key) {
    return Store().Get(key);
}
bool PlayerPrefs::SetMany(const std::vector<PreferenceStore::Entry>& entries) {
    return Store().SetMany(entries);
}
std::vector<PreferenceStore::Entry> PlayerPrefs::Entries() {
    return Store().Entries();
}

}  // namespace engine
