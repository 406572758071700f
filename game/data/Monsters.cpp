/*
 * Maps a monster to its name; the table must follow the enum's order.
 */
#include "game/data/Monsters.h"

const char* ToString(Monsters monster) {
    static const char* const names[MonsterCount] = {"Huggy", "Shadow", "Frankenstein", "Mario", "Zombie"};
    auto i = static_cast<std::int32_t>(monster);
    return i >= 0 && i < MonsterCount ? names[i] : "";
}
