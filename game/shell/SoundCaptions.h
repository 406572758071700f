#pragma once
#include <string_view>

#include "game/shell/ClipType.h"

// The captions of the sounds a player needs to hear to play: what the monster does, the hiders'
// screams, the countdown's last seconds. Shown while the player's captions setting is on.
class SoundCaptions {
public:
    // The caption of a sound, or empty for one that tells nothing about the play (music, clicks).
    static std::string_view TextOf(ClipType type);
    // A sound was played: its caption goes up when captions are on.
    static void Heard(ClipType type);
};
