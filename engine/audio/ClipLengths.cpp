#include "engine/audio/ClipLengths.h"

#include <cmath>
#include <map>

namespace engine {

static std::map<std::string, float, std::less<>>& Table() {
    static std::map<std::string, float, std::less<>> table;
    return table;
}

void ClipLengths::Set(std::string_view clip, float seconds) {
    // A clip of no length would end the frame it starts; keep it sounding for at least a frame.
    if (!std::isfinite(seconds) || seconds <= 0.0f) seconds = 1.0f / 60.0f;
    Table().insert_or_assign(std::string(clip), seconds);
}

float ClipLengths::Get(std::string_view clip) {
    const auto& t = Table();
    auto it = t.find(clip);
    return it == t.end() ? kDefaultLength : it->second;
}

bool ClipLengths::Has(std::string_view clip) {
    return Table().find(clip) != Table().end();
}

void ClipLengths::Clear() {
    Table().clear();
}

}  // namespace engine
