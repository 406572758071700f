#pragma once
#include <string>
#include <string_view>

// Appends `text` as a JSON string literal, quotes included: `"` and `\` are escaped, control
// characters written as \n, \t, ... or \u00XX. Every other byte (UTF-8 included) is kept as it is.
void AppendJsonString(std::string& out, std::string_view text);
