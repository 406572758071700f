#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/json/JsonRecord.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/data/RecordStorage.h"

// A record type may fix what a stored document left inconsistent (lists shorter
// than the game indexes, selections out of range), adding one error per fix.
template <class T>
concept RepairableRecord = requires(T& t, std::vector<engine::JsonError>& problems) {
    t.Repair(problems);
};

// A process-wide record of type T, kept as one JSON document in the preference
// store. Loaded on first use, created with defaults (and saved at once) when
// absent, saved again only when someone calls Save().
template <class T>
class DataBase {
public:
    static T& Instance() {
        if (!m_Data) Load();
        return *m_Data;
    }

    static void Load() {
        const std::string& key = StorageKey();
        auto stored = engine::PlayerPrefs::Get(key);
        if (!stored) {
            engine::Log::Info(key + " ------ Not Found!");
            m_Data = std::make_unique<T>();
            Save();
            return;
        }

        auto record = std::make_unique<T>();
        std::vector<engine::JsonError> problems;
        bool notARecord = false;
        std::string text;
        if (const auto* s = std::get_if<std::string>(&*stored)) {
            text = *s;
        } else if (const auto* f = std::get_if<engine::PreferenceStore::Foreign>(&*stored);
                   f && f->Type == engine::PreferenceStore::Foreign::Kind::Blob) {
            // Written by some other tool as bytes: read them, and store the record as text again.
            text = f->Bytes;
            problems.push_back({"", "stored as a BLOB, not as text"});
        } else {
            notARecord = true;
            problems.push_back({"", std::holds_alternative<std::int32_t>(*stored) ? "holds an integer, not a document"
                                                                                  : "holds a number, not a document"});
        }
        if (!notARecord) {
            engine::JsonReadResult result = engine::JsonRecord::Read(text, *record);
            notARecord = result.NotARecord;
            problems.insert(problems.end(), result.Errors.begin(), result.Errors.end());
        }

        // Keep what the player earned: the original goes aside before anything else is done with it.
        std::optional<std::string> copyKey;
        bool copyFailed = false;
        auto keepOriginal = [&] {
            if (copyKey || copyFailed) return;
            copyKey = RecordStorage::KeepUnreadable(key, *stored);
            copyFailed = !copyKey;
        };
        if (!problems.empty()) keepOriginal();
        if constexpr (RepairableRecord<T>) {
            if (notARecord) record = std::make_unique<T>();
            std::size_t before = problems.size();
            record->Repair(problems);
            if (problems.size() > before) keepOriginal();
        }

        if (problems.empty()) {
            engine::Log::Info(key + " ------ Loaded \n\n " + text);
            m_Data = std::move(record);
            return;
        }

        engine::JsonReadResult listed;
        listed.Errors = std::move(problems);
        m_Data = std::move(record);
        if (!copyKey) {
            engine::Log::Error(key + ": stored document could not be used (" + listed.ToString() +
                               "); it could not be copied aside either, so it is left in place and this run uses " +
                               (notARecord ? "defaults" : "a repaired copy"));
            return;
        }
        engine::Log::Error(key + ": stored document could not be used as it was (" + listed.ToString() +
                           "); the original is kept under " + *copyKey + " and " +
                           (notARecord ? "defaults are used" : "the rest of it is kept"));
        Save();
    }

    static void Save() {
        const std::string& key = StorageKey();
        engine::PlayerPrefs::SetString(key, engine::JsonRecord::Write(Instance()));
        if (engine::Log::Enabled())
            engine::Log::Info(key + " ------ Saved \n\n " + engine::PlayerPrefs::GetString(key));
    }

    static const std::string& StorageKey() {
        static const std::string key = RecordStorage::StorageKeyFor(typeid(T));
        return key;
    }

    // Forgets the record so the next Instance() loads it again, as a new process
    // would. For tests only; game code never calls it.
    static void ResetForTests() { m_Data.reset(); }

protected:
    DataBase() = default;

private:
    inline static std::unique_ptr<T> m_Data;
};
