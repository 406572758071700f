#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"

// The player's settings: volumes, fullscreen, aim sensitivity, captions, quality and the keys of the actions
// they may rebind. Each is its own preference ("Settings_MusicVolume", "Settings_Key_Hide"...); a stored
// value that cannot be read falls back to the default with a log line and is left in the store as it was.
class GameSettings {
public:
    static constexpr const char* kPrefix = "Settings_";
    // The actions the player may rebind, in the order the settings screen lists them.
    static const std::vector<std::string>& BindableActions();
    // "Move up" for "MoveUp".
    static std::string ActionLabel(const std::string& action);
    static engine::KeyCode DefaultKey(const std::string& action);

    int MusicVolume = 80;       // percent, 0..100
    int EffectsVolume = 100;    // percent, 0..100
    bool Fullscreen = false;
    int AimSensitivity = 100;   // percent, 25..400
    bool Captions = false;
    int Quality = -1;           // the engine quality level 0..3; -1: chosen by the machine's memory
    std::map<std::string, engine::KeyCode> Keys;

    static constexpr int kVolumeStep = 10;
    static constexpr int kSensitivityMin = 25, kSensitivityMax = 400, kSensitivityStep = 25;

    // The settings in use (defaults until Load()).
    static GameSettings& Current();
    // Reads the store into Current() and applies it.
    static void Load();
    // Stores Current() and applies it.
    static void SaveAndApply();

    // Puts the settings to work: the action keys, the music and effect volumes, the screen, the aim.
    void Apply() const;
    engine::KeyCode KeyOf(const std::string& action) const;
    // Binds `key` to `action`; an action that had it before gets this action's old key, so no key
    // does two things.
    void Bind(const std::string& action, engine::KeyCode key);

private:
    void Store() const;
};
