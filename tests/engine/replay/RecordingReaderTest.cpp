/*
 * Checks the text format of recordings from both sides: frames written by RecordingFormat must
 * read back equal, and malformed text must be refused with an exact message. The tests hand
 * strings to ReadRecording under the name "t.rec", and one goes through ReadRecordingFile for a
 * path that does not exist. A result holds either a recording or an error, and a recording also
 * says whether its end line was reached. The refusals are table driven: a list of Bad values feeds
 * a single parameterised test.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/replay/RecordingReader.h"

using namespace engine;
using Kind = InputEvent::Kind;

namespace {

std::string Header() {
    RecordingHeader h;
    h.version = "1.2.3";
    // The largest unsigned 64-bit value, 2^64 - 1. A reader that passed the seed through a double
    // would round it to 2^64, and a signed 64-bit integer cannot hold it.
    h.seed = 18446744073709551615ULL;
    h.start = "window";
    h.settings = {{"ads", "sparse"}};
    // The prefs mix a string, itself JSON with quotes that need escaping, and a number, so both
    // kinds pass through the header.
    h.prefs = {{"GameData_PrefsKey", "{\"Coins\":50}"}, {"rateUs", 1}};
    return RecordingFormat::HeaderLines(h);
}

const std::string kHead = "blendin-recording 1\n{\"version\":\"v\",\"seed\":1,\"start\":\"headless\",\"settings\":{},\"prefs\":{}}\n";

// Taken from the enum, so the expected messages follow when keys are added; Count itself is one
// past the last valid number.
const std::string kMaxKey = std::to_string(static_cast<int>(KeyCode::Count) - 1);

}  // namespace

TEST(RecordingFormat, EveryEventAndTheExactTimesReadBackAsWritten) {
    // The values are picked to be hard to print and parse: 1/60 and 1/3 have no exact decimal
    // form, and 1e-7 and 3e5 may need an exponent. Others sit at the ends of their ranges, such as
    // mouse buttons 0 and 2, fingers 0 and 63, axis 3 and a stick value of -1.
    std::vector<RecordedFrame> frames{
        {1.0f / 60.0f, {}},
        {0.1f, {{Kind::Key, static_cast<int>(KeyCode::Space), true, {}, 0.0f},
                {Kind::Key, static_cast<int>(KeyCode::PadRightShoulder), false, {}, 0.0f},
                {Kind::MouseButton, 2, true, {}, 0.0f},
                {Kind::MousePosition, 0, false, {640.25f, -0.0001f}, 0.0f},
                {Kind::TouchDown, 0, false, {1.0f / 3.0f, 719.9f}, 0.0f},
                {Kind::TouchMove, 7, false, {1e-7f, 3e5f}, 0.0f},
                {Kind::TouchUp, 63, false, {-5.5f, 0.0f}, 0.0f},
                {Kind::Scroll, 0, false, {}, -2.75f},
                {Kind::PadAxis, 3, false, {}, -1.0f},
                {Kind::Focus, 0, false, {}, 0.0f},
                {Kind::Focus, 0, true, {}, 0.0f},
                {Kind::NetworkToggle, 0, false, {}, 0.0f}}},
        {0.0f, {{Kind::MouseButton, 0, false, {}, 0.0f}}},
    };
    std::string text = Header();
    for (const auto& f : frames) text += RecordingFormat::FrameLine(f);
    // The number must equal the count of frame lines before it; with this line present the
    // recording counts as complete.
    text += "end 3\n";
    const RecordingReadResult r = ReadRecording(text, "t.rec");
    ASSERT_TRUE(r.recording) << r.error;
    EXPECT_TRUE(r.recording->complete);
    // Compared with ==, not within a tolerance, so a time or position that loses a digit in the
    // text fails here.
    EXPECT_EQ(r.recording->frames, frames);
    EXPECT_EQ(r.recording->header.version, "1.2.3");
    EXPECT_EQ(r.recording->header.seed, 18446744073709551615ULL);
    EXPECT_EQ(r.recording->header.start, "window");
    EXPECT_EQ(r.recording->header.settings["ads"], "sparse");
    EXPECT_EQ(r.recording->header.prefs["rateUs"], 1);
}

TEST(RecordingFormat, ACutShortFilePlaysItsWholeFrames) {
    // Killed while writing frame 3: its half line is dropped, the two before it stay.
    const RecordingReadResult r = ReadRecording(kHead + "0.016666668\n0.016666668 K1+\n0.0166", "t.rec");
    // What is left of frame 3, "0.0166", would itself pass as a time from 0 to 60, so the missing
    // newline is what marks it as cut. Having no end line is not an error: it just leaves complete
    // false.
    ASSERT_TRUE(r.recording) << r.error;
    EXPECT_FALSE(r.recording->complete);
    EXPECT_EQ(r.recording->frames.size(), 2u);
}

struct Bad {
    std::string bytes;
    std::string error;  // the whole message after "t.rec: "
};

class RecordingFormatBad : public ::testing::TestWithParam<Bad> {};

// The whole message is compared, so changing a word of it in the reader means changing the table
// below as well.
TEST_P(RecordingFormatBad, IsRefusedNamingTheFileTheLineAndWhat) {
    const RecordingReadResult r = ReadRecording(GetParam().bytes, "t.rec");
    EXPECT_FALSE(r.recording);
    EXPECT_EQ(r.error, "t.rec: " + GetParam().error);
}

// The cases follow the order of a file: first line, header, frame time, events, end line. Events
// are counted from 1 after the time, so in "0.1 K1+ K99999999999+" the valid K1+ is event 1 and
// the oversized number is blamed on event 2. The 40 nested brackets exceed the limit of 32 levels.
// An event of 50 letters is quoted as its first 40 and three dots, which keeps messages short. In
// "0.1" followed by "end 2", one frame precedes the end line, so the message asks for "end 1".
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingFormatBad,
    ::testing::Values(
        Bad{"", "the file is empty"},
        Bad{"\x89PNG\r\n", "line 1: not a Blend In recording (it does not start with \"blendin-recording <format>\")"},
        Bad{"blendin-recording 2\n", "line 1: the recording's format is 2; this build reads format 1"},
        Bad{"blendin-recording one\n", "line 1: the format is not a number"},
        Bad{"blendin-recording 1\n{\"version\":", "line 2: the recording stops before its header ends"},
        Bad{"blendin-recording 1\n[1,2]\n", "line 2: the header is not a JSON object"},
        Bad{"blendin-recording 1\n{\"version\":\"v\"}\n", "line 2: the header has no \"seed\""},
        Bad{"blendin-recording 1\n{\"version\":\"v\",\"seed\":-1,\"start\":\"headless\",\"settings\":{},\"prefs\":{}}\n",
            "line 2: the header's \"seed\" is not a whole number of 0 or more"},
        Bad{"blendin-recording 1\n{\"version\":\"v\",\"seed\":1,\"start\":\"phone\",\"settings\":{},\"prefs\":{}}\n",
            "line 2: the header's \"start\" is not \"headless\" or \"window\""},
        Bad{"blendin-recording 1\n{\"version\":\"v\",\"seed\":1,\"start\":\"headless\",\"settings\":{},\"prefs\":" +
                std::string(40, '[') + std::string(40, ']') + "}\n",
            "line 2: the header is nested deeper than 32 levels"},
        Bad{kHead + "fast\n", "line 3: the frame's time was expected first, seconds from 0 to 60"},
        Bad{kHead + "-0.1\n", "line 3: the frame's time was expected first, seconds from 0 to 60"},
        Bad{kHead + "nan\n", "line 3: the frame's time was expected first, seconds from 0 to 60"},
        Bad{kHead + "61\n", "line 3: the frame's time was expected first, seconds from 0 to 60"},
        Bad{kHead + "0.1 K0+\n", "line 3: event 1 'K0+': a key number from 1 to " + kMaxKey + " was expected"},
        Bad{kHead + "0.1 K1+ K99999999999+\n", "line 3: event 2 'K99999999999+': a key number from 1 to " + kMaxKey + " was expected"},
        Bad{kHead + "0.1 K1*\n", "line 3: event 1 'K1*': + or - was expected after the number"},
        Bad{kHead + "0.1 B3+\n", "line 3: event 1 'B3+': a mouse button from 0 to 2 was expected"},
        Bad{kHead + "0.1 M1\n", "line 3: event 1 'M1': a position x,y was expected"},
        Bad{kHead + "0.1 M1,inf\n", "line 3: event 1 'M1,inf': a position x,y was expected"},
        Bad{kHead + "0.1 M1,2e9\n", "line 3: event 1 'M1,2e9': a position x,y was expected"},
        Bad{kHead + "0.1 D64,1,1\n", "line 3: event 1 'D64,1,1': a finger from 0 to 63 and a comma were expected"},
        Bad{kHead + "0.1 U1,1\n", "line 3: event 1 'U1,1': a position x,y was expected after the finger"},
        Bad{kHead + "0.1 A4,0\n", "line 3: event 1 'A4,0': a stick axis from 0 to 3 and a value from -1 to 1 were expected"},
        Bad{kHead + "0.1 A0,1.5\n", "line 3: event 1 'A0,1.5': a stick axis from 0 to 3 and a value from -1 to 1 were expected"},
        Bad{kHead + "0.1 F\n", "line 3: event 1 'F': F+ or F- was expected"},
        Bad{kHead + "0.1 N+\n", "line 3: event 1 'N+': N stands alone"},
        Bad{kHead + "0.1 Q\n", "line 3: event 1 'Q': unknown event kind"},
        Bad{kHead + "0.1  K1+\n", "line 3: event 1 '': an empty event (two spaces in a row)"},
        Bad{kHead + "0.1 " + std::string(50, 'Z') + "\n",
            "line 3: event 1 '" + std::string(40, 'Z') + "...': unknown event kind"},
        Bad{kHead + "0.1\nend 2\n", "line 4: the end line should say end 1, the number of frames before it"},
        Bad{kHead + "end 0\n0.1\n", "line 4: there is more after the end line"}));

TEST(RecordingFormat, FramesWithMoreEventsThanAnyPersonMakesAreRefused) {
    std::string line = "0.1";
    // The <= adds one event more than the limit, the smallest line that must be refused. N is used
    // because it stands alone, without a number or sign.
    for (size_t i = 0; i <= RecordingFormat::kMaxEventsPerFrame; ++i) line += " N";
    const RecordingReadResult r = ReadRecording(kHead + line + "\n", "t.rec");
    EXPECT_FALSE(r.recording);
    // The limit is spelled out here, so changing kMaxEventsPerFrame means changing this text too.
    EXPECT_EQ(r.error, "t.rec: line 3: more than 4096 events in one frame");
}

TEST(RecordingFormat, AMissingFileIsNamed) {
    const RecordingReadResult r = ReadRecordingFile("/nonexistent/x.rec");
    EXPECT_FALSE(r.recording);
    // No line number here: the failure comes before there is text to read, so the message gives
    // the path and the system's reason.
    EXPECT_EQ(r.error, "/nonexistent/x.rec: cannot be read (No such file or directory)");
}
