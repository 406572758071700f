#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/replay/Recording.h"

namespace engine {

struct RecordingReadResult {
    std::optional<Recording> recording;
    std::string error;  // "<source>: line N: what is wrong"; empty when read
};

// Reads a recording from its bytes; `source` names it in the error (the file's path). Never throws:
// anything malformed, out of range or beyond the bounds is an error naming the line.
RecordingReadResult ReadRecording(std::string_view bytes, const std::string& source);

// Reads the file at `path` (at most RecordingFormat::kMaxFileBytes) and then its bytes.
RecordingReadResult ReadRecordingFile(const std::string& path);

}  // namespace engine
