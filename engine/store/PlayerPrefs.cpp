#include "engine/store/PlayerPrefs.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/log/Log.h"

namespace engine {

namespace {

// nullopt: the key was deleted.
using Overlay = std::map<std::string, std::optional<PreferenceStore::Value>, std::less<>>;

std::recursive_mutex g_Mutex;
std::unique_ptr<PreferenceStore> g_Store;
Overlay g_Pending;  // refused by the store, to be written again
Overlay g_Group;    // held by an open Transaction
int g_GroupDepth = 0;
bool g_Failing = false;
PlayerPrefs::SaveProblem g_Problem;

std::vector<PreferenceStore::Entry> SetsOf(const Overlay& o) {
    std::vector<PreferenceStore::Entry> sets;
    for (const auto& [k, v] : o)
        if (v) sets.push_back({k, *v});
    return sets;
}

// Writes an overlay in one transaction: its deletions, then its sets.
bool WriteAll(PreferenceStore& store, const Overlay& o) {
    std::vector<PreferenceStore::Entry> sets = SetsOf(o);
    for (const auto& [k, v] : o)
        if (!v && !store.DeleteKey(k)) return false;
    return sets.empty() || store.SetMany(sets);
}

void Failed(PreferenceStore& store) {
    if (g_Failing) return;
    g_Failing = true;
    g_Problem.Serial += 1;
    g_Problem.What = store.LastError();
    g_Problem.Where = store.InMemory() ? std::string("memory") : store.File().string();
    Log::Error("PlayerPrefs: " + PlayerPrefs::SaveProblemMessage(g_Problem));
}

// Puts the changes into the store, after whatever waits there already, or keeps them pending.
void Commit(PreferenceStore& store, Overlay changes) {
    for (auto& [k, v] : changes) g_Pending[k] = std::move(v);
    if (WriteAll(store, g_Pending)) {
        g_Pending.clear();
        if (g_Failing) Log::Info("PlayerPrefs: saving works again; nothing was lost");
        g_Failing = false;
    } else {
        Failed(store);
    }
}

void Change(std::string_view key, std::optional<PreferenceStore::Value> value, PreferenceStore& store) {
    if (g_GroupDepth > 0) {
        g_Group[std::string(key)] = std::move(value);
        return;
    }
    Overlay one;
    one[std::string(key)] = std::move(value);
    if (g_Pending.empty()) {
        // The common case: straight to the store.
        bool ok = one.begin()->second ? store.Set(key, *one.begin()->second) : store.DeleteKey(key);
        if (ok) {
            if (g_Failing) Log::Info("PlayerPrefs: saving works again; nothing was lost");
            g_Failing = false;
            return;
        }
        g_Pending = std::move(one);
        Failed(store);
        return;
    }
    Commit(store, std::move(one));
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& file) {
    auto store = std::make_unique<PreferenceStore>(file);
    std::lock_guard lock(g_Mutex);
    g_Store = std::move(store);
    g_Pending.clear();
    g_Group.clear();
    g_Failing = false;
    g_Problem = {};
}

void PlayerPrefs::Close() {
    std::lock_guard lock(g_Mutex);
    g_Store.reset();
    g_Pending.clear();
    g_Group.clear();
    g_GroupDepth = 0;
    g_Failing = false;
    g_Problem = {};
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

bool PlayerPrefs::ReadOnly() {
    return Store().ReadOnly();
}

bool PlayerPrefs::InMemory() {
    return Store().InMemory();
}

std::string PlayerPrefs::OpenProblem() {
    return Store().OpenProblem();
}

void PlayerPrefs::SetBusyWait(int milliseconds) {
    Store().SetBusyWait(milliseconds);
}

std::optional<PreferenceStore::Value> PlayerPrefs::Get(std::string_view key) {
    std::lock_guard lock(g_Mutex);
    for (const Overlay* o : {&g_Group, &g_Pending})
        if (auto it = o->find(key); it != o->end()) return it->second;
    return Store().Get(key);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    auto v = Get(key);
    if (v && std::holds_alternative<std::int32_t>(*v)) return std::get<std::int32_t>(*v);
    return defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(g_Mutex);
    Change(key, PreferenceStore::Value(value), Store());
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = Get(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::move(std::get<std::string>(*v));
    return std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(g_Mutex);
    Change(key, PreferenceStore::Value(std::string(value)), Store());
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Get(key).has_value();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(g_Mutex);
    Change(key, std::nullopt, Store());
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(g_Mutex);
    g_Pending.clear();
    g_Group.clear();
    if (!Store().DeleteAll()) Failed(Store());
}

void PlayerPrefs::Save() {
    std::lock_guard lock(g_Mutex);
    RetryPending();
    Store().Checkpoint();
}

bool PlayerPrefs::SetMany(const std::vector<PreferenceStore::Entry>& entries) {
    std::lock_guard lock(g_Mutex);
    return Store().SetMany(entries);
}

std::vector<PreferenceStore::Entry> PlayerPrefs::Entries() {
    std::lock_guard lock(g_Mutex);
    std::map<std::string, PreferenceStore::Value> all;
    for (auto& e : Store().Entries()) all[e.Key] = std::move(e.Val);
    for (const Overlay* o : {&g_Pending, &g_Group})
        for (const auto& [k, v] : *o) {
            if (v)
                all[k] = *v;
            else
                all.erase(k);
        }
    std::vector<PreferenceStore::Entry> out;
    for (auto& [k, v] : all) out.push_back({k, std::move(v)});
    return out;
}

PlayerPrefs::Transaction::Transaction() {
    g_Mutex.lock();
    ++g_GroupDepth;
}

PlayerPrefs::Transaction::~Transaction() {
    if (--g_GroupDepth == 0 && !g_Group.empty()) {
        Overlay changes = std::move(g_Group);
        g_Group.clear();
        Commit(Store(), std::move(changes));
    }
    g_Mutex.unlock();
}

bool PlayerPrefs::HasPendingWrites() {
    std::lock_guard lock(g_Mutex);
    return !g_Pending.empty();
}

bool PlayerPrefs::RetryPending() {
    std::lock_guard lock(g_Mutex);
    if (g_Pending.empty() || g_GroupDepth > 0) return g_Pending.empty();
    Commit(Store(), {});
    return g_Pending.empty();
}

PlayerPrefs::SaveProblem PlayerPrefs::LastSaveProblem() {
    std::lock_guard lock(g_Mutex);
    return g_Problem;
}

std::string PlayerPrefs::SaveProblemMessage(const SaveProblem& p) {
    return "Progress could not be saved to " + p.Where + " (" + p.What +
           "). What you earn from now on is not being kept; the game keeps trying to save it.";
}

}  // namespace engine
