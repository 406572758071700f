/*
 * Looks the name up in a table laid out in enumerator order, after checking that the value is
 * within range.
 */
#include "game/data/CharacterName.h"

const char* ToString(CharacterName name) {
    static const char* const names[CharacterCount] = {"Cashier", "Women1", "PoliceMan", "Women2", "Boss",   "Women3",
                                                      "Captain", "DJ",     "Women4",    "Sailor", "Women5", "Worker"};
    auto i = static_cast<std::int32_t>(name);
    return i >= 0 && i < CharacterCount ? names[i] : "";
}
