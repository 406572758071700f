/*
 * Reads a recording's text back into a Recording, or gives an error naming the source and, once
 * lines are being read, the line. ReadRecordingFile loads the bytes and passes them to
 * ReadRecording, which takes the format line, the header, then frames until the end line. The
 * small readers each consume what they parsed from the front of a view, so callers chain them and
 * then check that nothing is left. The helpers that read an event, a frame or the header return an
 * empty string for success.
 */
#include "engine/replay/RecordingReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/input/Input.h"

namespace engine {

namespace {

using namespace RecordingFormat;
using Kind = InputEvent::Kind;

// One line at a time, with its number for the errors.
class Lines {
public:
    // Only a view is kept, so the bytes must outlive this object and the lines it hands out.
    explicit Lines(std::string_view bytes) : m_Rest(bytes) {}
    // False at the end. `whole` is false for a last line that has no newline (a cut-short file).
    bool Next(std::string_view& line, bool& whole) {
        if (m_Rest.empty()) return false;
        const size_t nl = m_Rest.find('\n');
        whole = nl != std::string_view::npos;
        line = m_Rest.substr(0, whole ? nl : m_Rest.size());
        // The newline is dropped with its line, so text ending in one does not yield an extra
        // empty line: "a\nb\n" gives two.
        m_Rest.remove_prefix(whole ? nl + 1 : m_Rest.size());
        ++m_Number;
        return true;
    }
    size_t number() const { return m_Number; }

private:
    std::string_view m_Rest;
    size_t m_Number = 0;
};

// Reads a number at the front of `s` and removes it: "1.5,2" leaves ",2". On failure `s` is
// unchanged, but `out` may already be overwritten.
bool ReadFloat(std::string_view& s, float& out, float limit) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan", hence the finite test. The limit applies to the
    // size, so negative values down to -limit pass.
    if (ec != std::errc() || !std::isfinite(out) || std::fabs(out) > limit) return false;
    s.remove_prefix(static_cast<size_t>(p - s.data()));
    return true;
}

// Works like ReadFloat, with both bounds included. A number too big for an int comes back as an
// error from from_chars.
bool ReadInt(std::string_view& s, int& out, int lo, int hi) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || out < lo || out > hi) return false;
    s.remove_prefix(static_cast<size_t>(p - s.data()));
    return true;
}

bool Eat(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

// One event token; "" when it reads, else what is wrong with it.
std::string ReadEvent(std::string_view s, InputEvent& e) {
    if (s.empty()) return "an empty event (two spaces in a row)";
    const char tag = s.front();
    s.remove_prefix(1);
    switch (tag) {
        case 'K':
        case 'B': {
            e.kind = tag == 'K' ? Kind::Key : Kind::MouseButton;
            // Keys run from 1 to Count - 1, so key 0 is refused, while mouse buttons run from 0 to
            // 2.
            const int hi = tag == 'K' ? static_cast<int>(KeyCode::Count) - 1 : 2;
            if (!ReadInt(s, e.code, tag == 'K' ? 1 : 0, hi))
                return std::string(tag == 'K' ? "a key number from 1 to " : "a mouse button from 0 to ") +
                       std::to_string(hi) + " was expected";
            // Compared with the whole remainder, so "K65+x" is refused as well as "K65".
            if (s == "+" || s == "-") {
                e.down = s == "+";
                return {};
            }
            return "+ or - was expected after the number";
        }
        case 'M':
            e.kind = Kind::MousePosition;
            // The order of the tests is the grammar: for "10,20" the first read leaves ",20", Eat
            // takes the comma, the second read takes 20, and anything left over is an error.
            if (ReadFloat(s, e.position.x, kMaxCoordinate) && Eat(s, ',') &&
                ReadFloat(s, e.position.y, kMaxCoordinate) && s.empty())
                return {};
            return "a position x,y was expected";
        case 'D':
        case 'V':
        case 'U':
            e.kind = tag == 'D' ? Kind::TouchDown : tag == 'V' ? Kind::TouchMove : Kind::TouchUp;
            if (!ReadInt(s, e.code, 0, kMaxFinger) || !Eat(s, ','))
                return "a finger from 0 to " + std::to_string(kMaxFinger) + " and a comma were expected";
            if (ReadFloat(s, e.position.x, kMaxCoordinate) && Eat(s, ',') &&
                ReadFloat(s, e.position.y, kMaxCoordinate) && s.empty())
                return {};
            return "a position x,y was expected after the finger";
        case 'S':
            e.kind = Kind::Scroll;
            if (ReadFloat(s, e.value, kMaxCoordinate) && s.empty()) return {};
            return "a scroll amount was expected";
        case 'A':
            e.kind = Kind::PadAxis;
            // The limit of 1 gives the stick's range of -1 to 1.
            if (ReadInt(s, e.code, 0, static_cast<int>(PadAxis::Count) - 1) && Eat(s, ',') &&
                ReadFloat(s, e.value, 1.0f) && s.empty())
                return {};
            return "a stick axis from 0 to " + std::to_string(static_cast<int>(PadAxis::Count) - 1) +
                   " and a value from -1 to 1 were expected";
        case 'F':
            e.kind = Kind::Focus;
            if (s == "+" || s == "-") {
                e.down = s == "+";
                return {};
            }
            return "F+ or F- was expected";
        case 'N':
            e.kind = Kind::NetworkToggle;
            if (s.empty()) return {};
            return "N stands alone";
        default:
            return "unknown event kind";
    }
}

std::string ReadFrame(std::string_view line, RecordedFrame& frame) {
    // With no space, substr takes the whole line as the time, and the frame has no events.
    const size_t space = line.find(' ');
    std::string_view dt = line.substr(0, space);
    // The time must use up its whole token, so "0.016x" fails. Negative times need their own test
    // because ReadFloat limits only the size.
    if (!ReadFloat(dt, frame.dt, kMaxDelta) || !dt.empty() || frame.dt < 0.0f)
        return "the frame's time was expected first, seconds from 0 to " + std::to_string(static_cast<int>(kMaxDelta));
    if (space == std::string_view::npos) return {};
    std::string_view rest = line.substr(space + 1);
    // Splits at single spaces. Two in a row, or one at the end of the line, make an empty token
    // that ReadEvent refuses. The count starts at 1 so that messages number events as a person
    // would.
    for (size_t n = 1;; ++n) {
        if (n > kMaxEventsPerFrame) return "more than " + std::to_string(kMaxEventsPerFrame) + " events in one frame";
        const size_t next = rest.find(' ');
        const std::string_view token = rest.substr(0, next);
        InputEvent e;
        if (std::string why = ReadEvent(token, e); !why.empty()) {
            // Cut to 40 characters so that a huge token does not swamp the message.
            const std::string shown(token.substr(0, 40));
            return "event " + std::to_string(n) + " '" + shown + (token.size() > 40 ? "...'" : "'") + ": " + why;
        }
        frame.events.push_back(e);
        if (next == std::string_view::npos) return {};
        rest.remove_prefix(next + 1);
    }
}

std::string ReadHeader(std::string_view line, RecordingHeader& h) {
    if (line.size() > kMaxHeaderBytes)
        return "the header is larger than " + std::to_string(kMaxHeaderBytes >> 20) + " MB";
    nlohmann::json doc;
    bool tooDeep = false;
    // The callback returns false to make the parser drop values, and the flag stays set so
    // everything after the first too-deep value is dropped too. The last argument turns exceptions
    // off: bad JSON comes back as a discarded value.
    doc = nlohmann::json::parse(
        line.begin(), line.end(),
        [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > kMaxJsonDepth) tooDeep = true;
            return !tooDeep;
        },
        false);
    // Tested first, since a document with dropped parts could otherwise be reported as not an
    // object, or pass with pieces gone.
    if (tooDeep) return "the header is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    if (doc.is_discarded() || !doc.is_object()) return "the header is not a JSON object";
    const auto field = [&](const char* name, auto check, const char* what) -> std::string {
        const auto it = doc.find(name);
        if (it == doc.end()) return std::string("the header has no \"") + name + "\"";
        if (!check(*it)) return std::string("the header's \"") + name + "\" is not " + what;
        return {};
    };
    // All five checks run as the list is built, and the first failure in this order is the one
    // reported. The seed must be parsed as unsigned: 5 passes, -5 and 5.0 do not.
    for (const std::string& why :
         {field("version", [](const nlohmann::json& v) { return v.is_string(); }, "a text"),
          field("seed", [](const nlohmann::json& v) { return v.is_number_unsigned(); }, "a whole number of 0 or more"),
          field("start", [](const nlohmann::json& v) { return v == "headless" || v == "window"; },
                "\"headless\" or \"window\""),
          field("settings", [](const nlohmann::json& v) { return v.is_object(); }, "an object"),
          field("prefs", [](const nlohmann::json& v) { return v.is_object(); }, "an object")})
        if (!why.empty()) return why;
    // The types were checked above, so these conversions cannot throw for a wrong type. The two
    // objects are moved because `doc` is not used again.
    h.version = doc["version"].get<std::string>();
    h.seed = doc["seed"].get<std::uint64_t>();
    h.start = doc["start"].get<std::string>();
    h.settings = std::move(doc["settings"]);
    h.prefs = std::move(doc["prefs"]);
    return {};
}

}  // namespace

RecordingReadResult ReadRecording(std::string_view bytes, const std::string& source) {
    RecordingReadResult r;
    Lines lines(bytes);
    // Names the line last taken from `lines`, so it should be called before the next one is read.
    const auto fail = [&](const std::string& why) {
        r.recording.reset();
        r.error = source + ": line " + std::to_string(lines.number()) + ": " + why;
        return r;
    };
    if (bytes.empty()) return {std::nullopt, source + ": the file is empty"};
    if (bytes.size() > kMaxFileBytes)
        return {std::nullopt, source + ": the recording is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB"};
    std::string_view line;
    bool whole = false;
    const std::string magic = std::string(kMagic) + " ";
    if (!lines.Next(line, whole) || line.substr(0, magic.size()) != magic)
        return fail("not a Blend In recording (it does not start with \"" + magic + "<format>\")");
    int format = 0;
    std::string_view number = line.substr(magic.size());
    if (!ReadInt(number, format, 1, 1 << 20) || !number.empty()) return fail("the format is not a number");
    // Checked before the header is parsed, so a file in another format is reported as such and not
    // as a broken header.
    if (format != kVersion)
        return fail("the recording's format is " + std::to_string(format) + "; this build reads format " +
                    std::to_string(kVersion));
    Recording rec;
    // Unlike a cut-off frame, a cut-off header is an error: there would be nothing to start the
    // run from.
    if (!lines.Next(line, whole) || !whole) return fail("the recording stops before its header ends");
    if (std::string why = ReadHeader(line, rec.header); !why.empty()) return fail(why);
    // Running out of lines, or meeting a cut-off one, leaves the loop with `complete` still false.
    while (lines.Next(line, whole)) {
        // A last line without its newline was cut off as it was written: what came before plays.
        if (!whole) break;
        // A frame line starts with a number, so this prefix cannot be mistaken for one.
        if (line.substr(0, 4) == "end ") {
            int count = 0;
            std::string_view n = line.substr(4);
            // The count must match the frames read, which catches lines lost or added in between:
            // after 3 frames only "end 3" passes.
            if (!ReadInt(n, count, 0, static_cast<int>(kMaxFrames)) || !n.empty() ||
                static_cast<size_t>(count) != rec.frames.size())
                return fail("the end line should say end " + std::to_string(rec.frames.size()) +
                            ", the number of frames before it");
            if (lines.Next(line, whole)) return fail("there is more after the end line");
            rec.complete = true;
            break;
        }
        // Tested after the end line, so a recording with exactly kMaxFrames frames is still
        // accepted.
        if (rec.frames.size() >= kMaxFrames) return fail("more than " + std::to_string(kMaxFrames) + " frames");
        // Made anew for each line because ReadFrame appends to its events.
        RecordedFrame frame;
        if (std::string why = ReadFrame(line, frame); !why.empty()) return fail(why);
        rec.frames.push_back(std::move(frame));
    }
    r.recording = std::move(rec);
    return r;
}

RecordingReadResult ReadRecordingFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return {std::nullopt, path + ": cannot be read (" + std::strerror(errno) + ")"};
    // Read no more than the limit, in pieces: the path may name a device that never ends.
    std::string bytes;
    std::string piece(1u << 20, '\0');
    // Goes on while the size is at the limit or below, so a longer file ends up past it and is
    // caught after the loop, by at most one piece too many. A file of exactly the limit passes.
    while (bytes.size() <= kMaxFileBytes && in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        // The last read usually comes up short and sets the stream's fail state, so only gcount()
        // bytes are taken.
        bytes.append(piece.data(), static_cast<size_t>(in.gcount()));
    }
    // bad() marks a real read error; merely reaching the end does not set it.
    if (in.bad()) return {std::nullopt, path + ": cannot be read"};
    if (bytes.size() > kMaxFileBytes)
        return {std::nullopt, path + ": the recording is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB"};
    // `bytes` lives until the call returns, and the recording keeps its own copies of what it
    // needs.
    return ReadRecording(bytes, path);
}

}  // namespace engine
