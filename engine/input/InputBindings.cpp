/*
 * Maps action names to keys in one table and answers whether one of an action's keys is down,
 * asking the InputState passed in.
 */
#include "engine/input/InputBindings.h"

namespace engine {

std::map<std::string, std::vector<KeyCode>>& InputBindings::Table() {
    // Built on first use, so it can be filled from other static initialisers.
    static std::map<std::string, std::vector<KeyCode>> table;
    return table;
}

void InputBindings::Set(const std::string& action, std::vector<KeyCode> keys) {
    Table()[action] = std::move(keys);
}

const std::vector<KeyCode>& InputBindings::Keys(const std::string& action) {
    // Outlives the call, so a reference to it can be returned; find, unlike [], adds no entry for
    // an unknown action.
    static const std::vector<KeyCode> none;
    auto it = Table().find(action);
    return it == Table().end() ? none : it->second;
}

bool InputBindings::Pressed(const InputState& input, const std::string& action) {
    if (!input.AnyKeyDown()) return false;  // no key to look up
    for (KeyCode k : Keys(action))
        if (input.GetKeyDown(k)) return true;
    return false;
}

bool InputBindings::Held(const InputState& input, const std::string& action) {
    if (!input.AnyKey()) return false;  // no key to look up
    for (KeyCode k : Keys(action))
        if (input.GetKey(k)) return true;
    return false;
}

void InputBindings::Clear() {
    Table().clear();
}

}  // namespace engine
