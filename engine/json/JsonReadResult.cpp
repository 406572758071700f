/*
 * Joins the errors in the order they were added; no errors give an empty string.
 */
#include "engine/json/JsonReadResult.h"

namespace engine {

std::string JsonReadResult::ToString() const {
    std::string out;
    for (const auto& e : Errors) {
        if (!out.empty()) out += "; ";
        out += e.ToString();
    }
    return out;
}

}  // namespace engine
