#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Named actions and the keys that do them ("MoveUp": W and Up). The game names its actions and
// sets their keys; the UI's navigation reads them. One table per process, like the time scale.
class InputBindings {
public:
    static void Set(const std::string& action, std::vector<KeyCode> keys);
    // No keys for an action never bound.
    static const std::vector<KeyCode>& Keys(const std::string& action);
    // Any of its keys went down this frame / is held.
    static bool Pressed(const InputState& input, const std::string& action);
    static bool Held(const InputState& input, const std::string& action);
    static void Clear();

private:
    static std::map<std::string, std::vector<KeyCode>>& Table();
};

}  // namespace engine
