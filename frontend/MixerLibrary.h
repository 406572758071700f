#pragma once
#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL2_mixer, opened when the sound device first opens rather than with the window module: the
// mixer and the codec libraries it pulls in (some 15 ms of loading and relocation) then stay off
// the path to the first frame, and runs that never open sound never map them.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Paused) Paused = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;

    // The library, loaded once per process and kept; null with `error` naming what was missing.
    static const MixerLibrary* Get(std::string& error);
    // Whether an earlier Get loaded it.
    static bool Loaded();
};

}  // namespace engine
