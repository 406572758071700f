/*
 * Reads the player's settings from the preference store, writes them back and hands them to the
 * engine and the game. Load builds a fresh object from checked values, makes it Current() and
 * applies it; SaveAndApply stores Current() and then applies it. Bind changes memory alone, so a
 * new key neither works nor lasts until SaveAndApply runs. Volumes are passed on only if an
 * AudioManager exists at that moment.
 */
#include "game/shell/GameSettings.h"

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/input/InputBindings.h"
#include "engine/input/KeyNames.h"
#include "engine/log/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Captions.h"
#include "game/shell/AudioManager.h"
#include "game/shell/DragRotateImage.h"
#include "game/shell/PerformanceSettings.h"

using engine::KeyCode;
using engine::PlayerPrefs;

namespace {

std::string Key(const std::string& name) {
    return GameSettings::kPrefix + name;
}

// An integer setting within [lo, hi]; anything else stored there is reported and ignored.
int ReadInt(const std::string& name, int fallback, int lo, int hi) {
    const auto v = PlayerPrefs::Get(Key(name));
    // A setting that was never stored is normal and gives the fallback without a log line.
    if (!v) return fallback;
    const auto* i = std::get_if<std::int32_t>(&*v);
    // `i` is null when the stored value is not an integer; testing it first keeps the range checks
    // from reading through null.
    if (!i || *i < lo || *i > hi) {
        // The message takes a value that is not an integer to be a string; std::get would throw
        // for a third type.
        engine::Log::Warning("Settings: " + Key(name) + " holds " +
                             (i ? std::to_string(*i) : "'" + std::get<std::string>(*v) + "'") + ", not a whole number from " +
                             std::to_string(lo) + " to " + std::to_string(hi) + "; using " + std::to_string(fallback));
        return fallback;
    }
    return *i;
}

// An unset key gives the action's default in silence; a number, or a string that names no key,
// gives it with a warning.
KeyCode ReadKey(const std::string& action) {
    const KeyCode fallback = GameSettings::DefaultKey(action);
    const auto v = PlayerPrefs::Get(Key("Key_" + action));
    if (!v) return fallback;
    const auto* s = std::get_if<std::string>(&*v);
    const auto key = s ? engine::KeyFromName(*s) : std::nullopt;
    if (!key) {
        engine::Log::Warning("Settings: " + Key("Key_" + action) + " holds " +
                             (s ? "'" + *s + "'" : std::to_string(std::get<std::int32_t>(*v))) +
                             ", which names no key; using " + engine::KeyName(fallback));
        return fallback;
    }
    return *key;
}

}  // namespace

const std::vector<std::string>& GameSettings::BindableActions() {
    static const std::vector<std::string> actions{"MoveUp", "MoveDown", "MoveLeft", "MoveRight", "Hide", "Pause"};
    return actions;
}

std::string GameSettings::ActionLabel(const std::string& action) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (action.rfind("Move", 0) == 0) {
        std::string way = action.substr(4);
        // ASCII arithmetic that holds for a capital letter only: 'U' - 'A' + 'a' is 'u'.
        if (!way.empty()) way[0] = static_cast<char>(way[0] - 'A' + 'a');
        return "Move " + way;
    }
    return action;
}

KeyCode GameSettings::DefaultKey(const std::string& action) {
    if (action == "MoveUp") return KeyCode::W;
    if (action == "MoveDown") return KeyCode::S;
    if (action == "MoveLeft") return KeyCode::A;
    if (action == "MoveRight") return KeyCode::D;
    if (action == "Hide") return KeyCode::Space;
    if (action == "Pause") return KeyCode::P;
    return KeyCode::None;
}

// Built on first use. Load assigns into this same object, so references to it stay valid across a
// reload.
GameSettings& GameSettings::Current() {
    static GameSettings settings;
    return settings;
}

void GameSettings::Load() {
    // The fresh object's initial values serve as the fallbacks below, and changes not yet stored
    // are dropped.
    GameSettings s;
    s.MusicVolume = ReadInt("MusicVolume", s.MusicVolume, 0, 100);
    s.EffectsVolume = ReadInt("EffectsVolume", s.EffectsVolume, 0, 100);
    s.Fullscreen = ReadInt("Fullscreen", s.Fullscreen ? 1 : 0, 0, 1) == 1;
    s.AimSensitivity = ReadInt("AimSensitivity", s.AimSensitivity, kSensitivityMin, kSensitivityMax);
    s.Captions = ReadInt("Captions", s.Captions ? 1 : 0, 0, 1) == 1;
    s.Quality = ReadInt("Quality", s.Quality, -1, engine::QualitySettings::kLevelCount - 1);
    for (const std::string& action : BindableActions()) s.Keys[action] = ReadKey(action);
    Current() = s;
    s.Apply();
}

void GameSettings::SaveAndApply() {
    Current().Store();
    Current().Apply();
}

// Writes every setting, so a stored value that Load rejected is replaced here by the one in use.
void GameSettings::Store() const {
    PlayerPrefs::SetInt(Key("MusicVolume"), MusicVolume);
    PlayerPrefs::SetInt(Key("EffectsVolume"), EffectsVolume);
    PlayerPrefs::SetInt(Key("Fullscreen"), Fullscreen ? 1 : 0);
    PlayerPrefs::SetInt(Key("AimSensitivity"), AimSensitivity);
    PlayerPrefs::SetInt(Key("Captions"), Captions ? 1 : 0);
    PlayerPrefs::SetInt(Key("Quality"), Quality);
    // Default keys are written too, so a later change to DefaultKey does not reach a player who
    // has saved.
    for (const std::string& action : BindableActions())
        PlayerPrefs::SetString(Key("Key_" + action), engine::KeyName(KeyOf(action)));
}

// An action missing from Keys has its default, so Bind and Apply work before Load has filled the
// map.
KeyCode GameSettings::KeyOf(const std::string& action) const {
    auto it = Keys.find(action);
    return it == Keys.end() ? DefaultKey(action) : it->second;
}

void GameSettings::Bind(const std::string& action, KeyCode key) {
    // Read before anything changes, as the other action needs it. With Hide on Space and Pause on
    // P, binding Hide to P moves Pause to Space.
    const KeyCode old = KeyOf(action);
    for (const std::string& other : BindableActions())
        if (other != action && KeyOf(other) == key) Keys[other] = old;
    Keys[action] = key;
}

void GameSettings::Apply() const {
    if (!Captions) engine::Captions::Clear();
    using engine::InputBindings;
    for (const std::string& action : BindableActions()) {
        // Keys holds one key an action; the pad buttons are added only here, so Bind cannot move
        // them and Store does not write them.
        std::vector<KeyCode> keys{KeyOf(action)};
        // The pad's own buttons stay with their actions whatever the keyboard does.
        if (action == "Hide") keys.push_back(KeyCode::PadA);
        if (action == "Pause") keys.push_back(KeyCode::PadStart);
        InputBindings::Set(action, keys);
    }
    engine::Screen::SetFullScreen(Fullscreen);
    // Before the first profile the settings component's start chooses; after it, a new choice holds at once.
    if (PerformanceSettings::Applied()) PerformanceSettings::ApplyProfile(PerformanceSettings::ChooseProfile());
    // 100 percent gives 1, and the limits of 25 and 400 give 0.25 and 4. The field is static, so
    // one assignment serves every drag surface of this type.
    DragRotateImage::sensitivity = static_cast<float>(AimSensitivity) / 100.0f;
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->ApplyVolumes(static_cast<float>(MusicVolume) / 100.0f, static_cast<float>(EffectsVolume) / 100.0f);
}
