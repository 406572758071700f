/*
 * Converts between AllProps values and their names, both ways through one table.
 */
#include "game/level/AllProps.h"

#include <array>

namespace {
// A name's position is its enumerator's value, so an insertion or swap here must match the enum:
// Apple is 0, BasketBall 15.
constexpr std::array<std::string_view, AllPropsCount> kNames = {
    "Apple",      "Book",      "Bottle",   "Cake",     "Donuts",   "Glass",     "IceCream",    "Knife",    "Pan",
    "Pot",        "Sandwich",  "Teapot",   "Toaster",  "TrashBag", "Vase",      "BasketBall",  "Bone",     "CheeseStack",
    "Chicken",    "Coke",      "DogBowl",  "DuckTube", "FootBall", "HoseReel",  "HotDog",      "Plant",    "Pumpkin",
    "SaucesBox",  "Teddy",     "Tomato",   "Towel",    "Tube",     "WaterCan"};
}

std::string_view ToString(AllProps p) {
    const auto i = static_cast<size_t>(p);
    // A negative value turns into a huge size_t, so it yields "?" as well.
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

std::optional<AllProps> AllPropsFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<AllProps>(i);
    return std::nullopt;
}
