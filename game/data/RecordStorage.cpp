/*
 * Derives preference keys from C++ type names and sets aside stored values under unused keys.
 * Renaming a record type or its namespace therefore changes its key.
 */
#include "game/data/RecordStorage.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/store/PlayerPrefs.h"

std::string RecordStorage::StorageKeyFor(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Namespaces are written with dots, as the stored format has always had them.
    for (std::size_t p; (p = name.find("::")) != std::string::npos;) name.replace(p, 2, ".");
    return name + "_PrefsKey";
}

std::optional<std::string> RecordStorage::KeepUnreadable(const std::string& key,
                                                         const engine::PreferenceStore::Value& value) {
    std::string copyKey = key + ".unreadable";
    // If ".unreadable" and ".unreadable.2" are taken, the copy goes to ".unreadable.3".
    for (int n = 2; engine::PlayerPrefs::HasKey(copyKey); ++n) copyKey = key + ".unreadable." + std::to_string(n);
    if (!engine::PlayerPrefs::SetMany({{copyKey, value}})) return std::nullopt;
    return copyKey;
}
