#pragma once
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/store/PreferenceStore.h"

// The non-template half of DataBase<T>: names and the safe-keeping of stored
// documents that could not be used as they were.
class RecordStorage {
public:
    // "{0}_PrefsKey" with the full name of the type ("GameData_PrefsKey").
    static std::string StorageKeyFor(const std::type_info& type);
    // Copies a stored value under "<key>.unreadable" (then ".unreadable.2", ...), never
    // over an earlier copy. Returns the key used, or nothing when it could not be stored.
    static std::optional<std::string> KeepUnreadable(const std::string& key,
                                                     const engine::PreferenceStore::Value& value);
};
