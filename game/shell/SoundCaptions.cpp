/*
 * Turns a played sound into an on-screen caption: Heard checks the player's setting, asks TextOf
 * for the wording and posts what it gets.
 */
#include "game/shell/SoundCaptions.h"

#include "engine/ui/Captions.h"
#include "game/shell/GameSettings.h"

// The views point at string literals, so they stay valid after the call. A text put together here
// at run time would not.
std::string_view SoundCaptions::TextOf(ClipType type) {
    switch (type) {
        case ClipType::HuntBegin: return "[Monster growls: the hunt begins]";
        case ClipType::DoorOpen: return "[Door creaks open]";
        case ClipType::HunterStretch: return "[Bones crack: a monster stretches]";
        case ClipType::HunterRoar: return "[Monster roars]";
        case ClipType::ObjectGrab: return "[Monster grabs a prop]";
        case ClipType::GrabAndThrow: return "[Monster throws a prop]";
        case ClipType::Scream: return "[A hider screams]";
        case ClipType::HunterEat: return "[Crunch: a hider is eaten]";
        case ClipType::HuntryLaugh: return "[Monster laughs: it found you]";
        case ClipType::TimerWarning: return "[Tick: the countdown is ending]";
        case ClipType::MonsterSteps: return "[Heavy footsteps]";
        // A clip type without a case gives an empty view, which Heard takes as nothing to post.
        default: return {};
    }
}

void SoundCaptions::Heard(ClipType type) {
    if (!GameSettings::Current().Captions) return;
    if (const std::string_view text = TextOf(type); !text.empty()) engine::Captions::Post(text);
}
