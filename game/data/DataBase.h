#pragma once
#include <memory>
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
        const std::string* text = std::get_if<std::string>(&*stored);
        if (text) {
            engine::JsonReadResult result = engine::JsonRecord::Read(*text, *record);
            notARecord = result.NotARecord;
            problems = std::move(result.Errors);
        } else {
            notARecord = true;
            problems.push_back({"", "holds an integer, not a document"});
        }
        if constexpr (RepairableRecord<T>) record->Repair(problems);

        if (problems.empty()) {
            engine::Log::Info(key + " ------ Loaded \n\n " + *text);
            m_Data = std::move(record);
            return;
        }

        // Keep what the player earned: the original goes aside before anything is written.
        engine::JsonReadResult listed;
        listed.Errors = std::move(problems);
        auto copyKey = RecordStorage::KeepUnreadable(key, *stored);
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
