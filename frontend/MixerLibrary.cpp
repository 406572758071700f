/*
 * Loads the SDL mixer at run time and fills a table of its function pointers, which callers use in
 * place of linked functions. The first Get does the work under a mutex; later calls return the
 * same table or repeat the same failure.
 */
#include "frontend/MixerLibrary.h"

#include <SDL.h>

#include <mutex>

namespace engine {

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
std::mutex g_Mutex;
bool g_Loaded = false;

// Looks up one function and casts it to the type of the field that receives it. On failure, error
// names the function.
template <typename F>
bool Find(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!out) error = std::string(kLibrary) + " has no " + name + ": " + SDL_GetError();
    return out != nullptr;
}

}  // namespace

bool MixerLibrary::Loaded() {
    std::lock_guard lock(g_Mutex);
    return g_Loaded;
}

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    static MixerLibrary mixer;
    static std::string failure;
    std::lock_guard lock(g_Mutex);
    bool& loaded = g_Loaded;
    if (loaded) return &mixer;
    // A failure is remembered, so later calls report the same text without trying to load again.
    if (!failure.empty()) {
        error = failure;
        return nullptr;
    }
    // Kept for the process: the mixer's audio thread may still run its code while SDL shuts down.
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        failure = std::string("cannot load ") + kLibrary + ": " + SDL_GetError();
        error = failure;
        return nullptr;
    }
    // The pointers go into a local table first, so the shared one is never left half filled or
    // pointing into an unloaded library.
    MixerLibrary m;
    std::string missing;
    // The chain stops at the first function not found, so missing names that one.
    const bool all = Find(library, "Mix_OpenAudio", m.OpenAudio, missing) &&
                     Find(library, "Mix_QuerySpec", m.QuerySpec, missing) &&
                     Find(library, "Mix_AllocateChannels", m.AllocateChannels, missing) &&
                     Find(library, "Mix_QuickLoad_RAW", m.QuickLoad_RAW, missing) &&
                     Find(library, "Mix_FreeChunk", m.FreeChunk, missing) &&
                     Find(library, "Mix_PlayChannel", m.PlayChannel, missing) &&
                     Find(library, "Mix_HaltChannel", m.HaltChannel, missing) &&
                     Find(library, "Mix_Volume", m.Volume, missing) && Find(library, "Mix_Pause", m.Pause, missing) &&
                     Find(library, "Mix_Resume", m.Resume, missing) && Find(library, "Mix_Paused", m.Paused, missing) &&
                     Find(library, "Mix_Playing", m.Playing, missing) &&
                     Find(library, "Mix_CloseAudio", m.CloseAudio, missing);
    if (!all) {
        SDL_UnloadObject(library);
        failure = missing;
        error = failure;
        return nullptr;
    }
    mixer = m;
    loaded = true;
    return &mixer;
}

}  // namespace engine
