// The stored documents, read the way the game reads them at start: any bytes under each record's
// key. Checks that a load never crashes, that whatever it keeps writes and reads back to the very
// same text, and that the reloaded record needs no further repair.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "engine/json/JsonRecord.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/data/CharactersData.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& a, const std::string& b) {
    std::fprintf(stderr, "%s\n  first:  %.300s\n  second: %.300s\n", what, a.c_str(), b.c_str());
    std::abort();
}

template <class T>
void LoadAndRoundTrip(const std::string& text) {
    const std::string& key = T::StorageKey();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString(key, text);
    T::ResetForTests();
    const std::string first = engine::JsonRecord::Write(T::Instance());
    // A repaired record was saved over the original, which went aside.
    if (engine::PlayerPrefs::HasKey(key + ".unreadable") && engine::PlayerPrefs::GetString(key) != first)
        Broken("a repaired record was not saved", engine::PlayerPrefs::GetString(key), first);
    // What the game writes is what the next start reads: it must load as it is, unchanged.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString(key, first);
    T::ResetForTests();
    const std::string second = engine::JsonRecord::Write(T::Instance());
    if (second != first) Broken("read, write, read gave another record", first, second);
    if (engine::PlayerPrefs::HasKey(key + ".unreadable")) Broken("a written record read as unreadable", first, second);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    engine::PlayerPrefs::Open({});  // in memory
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the record, the rest is the stored text.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            LoadAndRoundTrip<GameData>(text);
            break;
        case 1:
            LoadAndRoundTrip<CharactersData>(text);
            break;
        default:
            LoadAndRoundTrip<MonsterData>(text);
            break;
    }
    return 0;
}
