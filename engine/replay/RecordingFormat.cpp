/*
 * Turns a run's header and frames into the text lines of a recording. FrameLine builds each line
 * from the small Append helpers, which add to the end of one string. ReadRecording accepts exactly
 * this layout, so a change to a letter, separator or field has to be made on both sides.
 */
#include <charconv>

#include "engine/replay/Recording.h"

namespace engine::RecordingFormat {

namespace {

// to_chars without a precision writes the shortest text that reads back to the same float,
// whatever the locale: 0.1f becomes 0.1.
void AppendFloat(std::string& out, float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? end : buf);
}

void AppendInt(std::string& out, int v) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? end : buf);
}

void AppendEvent(std::string& out, const InputEvent& e) {
    using Kind = InputEvent::Kind;
    // The space goes before the event, so a frame without events is just its time, with no
    // trailing space for the reader to refuse.
    out += ' ';
    switch (e.kind) {
        case Kind::Key:
        case Kind::MouseButton:
            out += e.kind == Kind::Key ? 'K' : 'B';
            AppendInt(out, e.code);
            out += e.down ? '+' : '-';
            return;
        case Kind::MousePosition:
            out += 'M';
            AppendFloat(out, e.position.x);
            out += ',';
            AppendFloat(out, e.position.y);
            return;
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
            out += e.kind == Kind::TouchDown ? 'D' : e.kind == Kind::TouchMove ? 'V' : 'U';
            AppendInt(out, e.code);
            out += ',';
            AppendFloat(out, e.position.x);
            out += ',';
            AppendFloat(out, e.position.y);
            return;
        case Kind::Scroll:
            out += 'S';
            AppendFloat(out, e.value);
            return;
        case Kind::PadAxis:
            out += 'A';
            AppendInt(out, e.code);
            out += ',';
            AppendFloat(out, e.value);
            return;
        case Kind::Focus:
            out += e.down ? "F+" : "F-";
            return;
        case Kind::NetworkToggle:
            out += 'N';
            return;
    }
}

}  // namespace

std::string FrameLine(const RecordedFrame& frame) {
    std::string line;
    AppendFloat(line, frame.dt);
    // Order is kept, as playback feeds events in line order. A time of 0.016 with key 65 down and
    // the mouse at 10,20 gives "0.016 K65+ M10,20".
    for (const InputEvent& e : frame.events) AppendEvent(line, e);
    line += '\n';
    return line;
}

std::string HeaderLines(const RecordingHeader& h) {
    const nlohmann::json header = {{"version", h.version},
                                   {"seed", h.seed},
                                   {"start", h.start},
                                   {"settings", h.settings},
                                   {"prefs", h.prefs}};
    // An indent of -1 keeps the JSON on one line, which the reader depends on; newlines inside
    // strings come out escaped. The replace handler swaps invalid UTF-8 for a replacement
    // character where the default would throw.
    return std::string(kMagic) + " " + std::to_string(kVersion) + "\n" +
           header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace engine::RecordingFormat
