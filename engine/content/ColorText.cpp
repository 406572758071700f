/*
 * Converts colours between hex text and float channels. Text is checked in full before std::stoi
 * runs, so malformed input yields nullopt instead of an exception.
 */
#include "engine/content/ColorText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine {

std::optional<Color> ParseColorText(const std::string& s) {
    const bool shape = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                       std::all_of(s.begin() + 1, s.end(), [](char ch) { return std::isxdigit(uint8_t(ch)); });
    if (!shape) return std::nullopt;
    auto byte = [&](size_t i) { return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
    return Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
}

std::string ColorText(const Color& c) {
    // Clamping first keeps each channel within two hex digits; 0.5 becomes 127.5, rounds to 128
    // and prints as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

}  // namespace engine
