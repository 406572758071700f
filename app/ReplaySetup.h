#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/replay/FrameTape.h"
#include "engine/replay/Recording.h"
#include "engine/store/PreferenceStore.h"

// The header of a run about to be recorded: the build, the seed, how the first scene loads, the
// options that shape the game and the store's contents (the store is open). Call it before the world
// is set up: setting up writes to the store.
engine::RecordingHeader MakeRecordingHeader(const Options& options, const std::string& version);
// The machine's facts the game reads (memory, language) join the header once the engine is up.
void AddMachineFacts(engine::RecordingHeader& header);

// A recording turned into the run that plays it back.
struct ReplayPlan {
    Options options;  // as recorded, with the replay's own --headless, --data-dir, --log, --screenshot
    int memoryMB = 0;
    std::string language;
    std::optional<std::string> remoteConfig;  // the remote settings file's text, when one was given
    bool remoteConfigMissing = false;         // one was named but could not be read
    std::vector<engine::PreferenceStore::Entry> prefs;
    std::vector<engine::RecordedFrame> frames;
    bool complete = true;
    bool startsHeadless = true;
};

// Reads and checks `given.replay`; "" or the one line that refuses it (the file and what is wrong).
std::string PlanReplay(const Options& given, const std::string& version, ReplayPlan& plan);

// A tape for RunGame: it records to `recordTo` with `header`, or plays `plan` back.
struct GameTape {
    engine::FrameTape tape;
    std::string recordTo;
    engine::RecordingHeader header;
    const ReplayPlan* plan = nullptr;
};
