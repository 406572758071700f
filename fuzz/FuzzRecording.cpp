// Replay files: any bytes as a recording, read as `blendin replay FILE` reads it. The reader either
// gives a recording or an error naming the file and line; a recording it gives writes back to a
// file that reads as the very same recording.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/replay/Recording.h"
#include "engine/replay/RecordingReader.h"

namespace {

const std::string kSource = "fuzz/run.rec";

[[noreturn]] void Broken(const char* what, const std::string& a, const std::string& b) {
    std::fprintf(stderr, "%s\n  first:  %.300s\n  second: %.300s\n", what, a.c_str(), b.c_str());
    std::abort();
}

// The file the game's recorder would have written for this recording.
std::string Written(const engine::Recording& r) {
    std::string out = engine::RecordingFormat::HeaderLines(r.header);
    for (const engine::RecordedFrame& f : r.frames) out += engine::RecordingFormat::FrameLine(f);
    if (r.complete) out += "end " + std::to_string(r.frames.size()) + "\n";
    return out;
}

bool SameHeader(const engine::RecordingHeader& a, const engine::RecordingHeader& b) {
    return a.version == b.version && a.seed == b.seed && a.start == b.start && a.settings == b.settings &&
           a.prefs == b.prefs;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const engine::RecordingReadResult first = engine::ReadRecording(bytes, kSource);
    if (!first.recording) {
        if (first.error.rfind(kSource + ": ", 0) != 0) Broken("a refusal did not name the file", bytes, first.error);
        return 0;
    }
    if (!first.error.empty()) Broken("a read recording came with an error", bytes, first.error);
    const std::string written = Written(*first.recording);
    const engine::RecordingReadResult second = engine::ReadRecording(written, kSource);
    if (!second.recording) Broken("a written recording was refused", written, second.error);
    const engine::Recording& a = *first.recording;
    const engine::Recording& b = *second.recording;
    if (!SameHeader(a.header, b.header)) Broken("the header read back as another", written, Written(b));
    if (a.frames != b.frames) Broken("the frames read back as others", written, Written(b));
    if (a.complete != b.complete) Broken("the end line read back otherwise", written, Written(b));
    return 0;
}
