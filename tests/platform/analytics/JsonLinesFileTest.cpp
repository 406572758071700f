/*
 * Writes lines through JsonLinesFile and the LDMonetization log, then reads the files back to
 * compare them whole or in part. A TempFolder is opened as the data folder, the writes follow, and
 * the folder is closed before the checks. The data folder is set through static calls, so a test
 * that left it open would pass it on to the next one.
 */
#include "platform/analytics/JsonLinesFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "platform/DataFolder.h"
#include "platform/bridge/LDMonetization.h"
#include "tests/engine/store/TempFolder.h"

namespace {

// A file that cannot be opened gives an empty vector, so a missing file shows up as a failed
// comparison.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(JsonLinesFile, FollowsTheDataFolderAndWritesNothingWhileItIsClosed) {
    TempFolder a, b;
    engine::Engine engine;
    platform::JsonLinesFile file("analytics/test.jsonl");
    // No folder is open yet. The exact comparison with the first file below shows that this line
    // is dropped and not kept for later.
    file.Write("lost", nlohmann::ordered_json::object());
    platform::DataFolder::Open(a.Path());
    // This single frame is the source of "t":0.25 in both lines, as no other frame runs between
    // the writes.
    engine.Frame(0.25f);
    file.Write("first", {{"x", 1}});
    platform::DataFolder::Open(b.Path());
    // 0xFF cannot occur in UTF-8, and nlohmann's dump throws on such a byte by default.
    file.Write("second", {{"text", std::string("bad \xff byte")}});
    platform::DataFolder::Close();
    file.Write("lost again", nlohmann::ordered_json::object());

    EXPECT_EQ(ReadLines(a / "analytics/test.jsonl"), std::vector<std::string>{R"({"t":0.25,"call":"first","x":1})"});
    const auto inB = ReadLines(b / "analytics/test.jsonl");
    ASSERT_EQ(inB.size(), 1u);
    EXPECT_EQ(inB[0], "{\"t\":0.25,\"call\":\"second\",\"text\":\"bad \xEF\xBF\xBD byte\"}")
        << "a byte that is not UTF-8 becomes U+FFFD, the line stays JSON";
}

TEST(JsonLinesFile, AFolderThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn) {
    TempFolder dir;
    // A plain file named analytics blocks the directory of that name, so the write fails whatever
    // rights the user has.
    TempFolder::WriteFile(dir / "analytics", "a file where the folder should be");
    auto log = std::make_shared<engine::MemorySink>();
    engine::Log::SetEnabled(true);
    engine::Log::AddSink(log);
    platform::DataFolder::Open(dir.Path());
    platform::JsonLinesFile file("analytics/test.jsonl");
    file.Write("a", nlohmann::ordered_json::object());
    file.Write("b", nlohmann::ordered_json::object());
    platform::DataFolder::Close();
    engine::Log::RemoveSink(log);
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_NE(log->Lines()[0].text.find("analytics: cannot write"), std::string::npos);
}

TEST(MakersLog, LinesCarryTheirLevelAndKeepEveryLineOfTheText) {
    TempFolder dir;
    platform::DataFolder::Open(dir.Path());
    platform::LDMonetization::logMessage("Initialize AdMob");
    // One call with a line break gives two lines, the second indented by four spaces and without a
    // level, so two calls make three lines.
    platform::LDMonetization::logError("failed\nat step 2");
    platform::DataFolder::Close();
    const auto lines = ReadLines(dir / "monetization.log");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(" I Initialize AdMob"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" E failed"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "    at step 2");
}

}  // namespace
