#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Every kind of prop a hider can become; Kitchen uses 0-14, Lawn 15-32.
enum class AllProps : std::int32_t {
    Apple = 0, Book, Bottle, Cake, Donuts, Glass, IceCream, Knife, Pan, Pot, Sandwich, Teapot, Toaster, TrashBag, Vase,
    BasketBall, Bone, CheeseStack, Chicken, Coke, DogBowl, DuckTube, FootBall, HoseReel, HotDog, Plant, Pumpkin,
    SaucesBox, Teddy, Tomato, Towel, Tube, WaterCan
};

inline constexpr int AllPropsCount = 33;

std::string_view ToString(AllProps p);
// Exact, case-sensitive match of an enumerator name.
std::optional<AllProps> AllPropsFromName(std::string_view name);
