/*
 * Feeds RemoteConfigService from a JSON file in a temporary folder and checks the reported status
 * and the values that GetJson returns afterwards. A test writes the file, names it as the source
 * and calls Fetch, which runs the engine past the latency; the listener added by the fixture then
 * records the answer, coming from a worker thread. A failed fetch must leave the values of the
 * last good one in place.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ServiceFixture.h"

using platform::ConfigRequestStatus;
using platform::RemoteConfigService;

namespace {

class RemoteConfig : public ServiceFixture {
protected:
    // The test's name is part of the folder name, so tests running side by side in several
    // processes do not overwrite each other's file.
    RemoteConfig() {
        dir = std::filesystem::temp_directory_path() /
              ("blendin-remote-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // The count is raised last: it is atomic, so a test that reads the new count also sees the
        // plain fields written before it.
        listener = RemoteConfigService::AddFetchCompleted([this](const platform::ConfigResponse& r) {
            status = r.status;
            source = r.source;
            thread = std::this_thread::get_id();
            ++answers;
        });
    }
    ~RemoteConfig() override { std::filesystem::remove_all(dir); }

    std::filesystem::path Write(const std::string& text) {
        const auto file = dir / "remote.json";
        // The temporary stream closes at the end of this statement, so the file is complete when
        // its path is returned. A second call replaces the text.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    void Fetch() {
        RemoteConfigService::FetchConfigs({}, {});
        Seconds(RemoteConfigService::kFetchLatency + 0.1f);
    }

    std::filesystem::path dir;
    int listener = 0;
    std::atomic<int> answers{0};
    ConfigRequestStatus status = ConfigRequestStatus::None;
    std::string source;
    std::thread::id thread;
};

TEST_F(RemoteConfig, AFileOfKeysIsASuccessfulFetchAnsweredOnAWorkerThread) {
    RemoteConfigService::SetSourceFile(Write(R"({"AdsSettings": {"NextInterstitialDelay": 30}, "Other": 1})"));
    Fetch();
    ASSERT_EQ(answers, 1);
    EXPECT_EQ(status, ConfigRequestStatus::Success);
    EXPECT_NE(thread, std::this_thread::get_id());
    // The value comes back as compact JSON, without the spaces of the file.
    EXPECT_EQ(RemoteConfigService::GetJson("AdsSettings", "{}"), R"({"NextInterstitialDelay":30})");
    EXPECT_EQ(RemoteConfigService::GetJson("Missing", "{}"), "{}");
}

TEST_F(RemoteConfig, NoFileOfflineBrokenOrHugeFilesFailAndKeepWhatWasFetched) {
    Fetch();  // no file: as offline
    EXPECT_EQ(status, ConfigRequestStatus::Failed);

    RemoteConfigService::SetSourceFile(Write(R"({"AdsSettings": {"SkipFirstAppopen": true}})"));
    Fetch();
    ASSERT_EQ(status, ConfigRequestStatus::Success);
    const std::string good = RemoteConfigService::GetJson("AdsSettings", "{}");

    // Valid JSON, but 100,000 arrays deep, which would exhaust the stack of a reader that recurses
    // once per level.
    const std::string deep = "{\"AdsSettings\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The four cases are a cut-off object, valid JSON that is not an object, a file one byte over
    // the size limit and the deep nesting.
    for (const std::string& bad : {std::string("{\"AdsSettings\": {"), std::string("[1, 2]"),
                                   std::string(RemoteConfigService::kMaxFileBytes + 1, ' '), deep}) {
        RemoteConfigService::SetSourceFile(Write(bad));
        ::testing::internal::CaptureStderr();
        Fetch();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, ConfigRequestStatus::Failed);
        EXPECT_NE(err.find("remote.json"), std::string::npos) << err;
        // One line break means one line of report per bad file, however large or broken its text
        // is.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(RemoteConfigService::GetJson("AdsSettings", "{}"), good);
    }

    RemoteConfigService::SetSourceFile(dir / "gone.json");
    ::testing::internal::CaptureStderr();
    Fetch();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("gone.json"), std::string::npos);
    EXPECT_EQ(status, ConfigRequestStatus::Failed);

    // The file itself is valid, so being offline is the only reason for this fetch to fail.
    RemoteConfigService::SetSourceFile(Write("{}"));
    engine::Device::SetOffline(true);
    Fetch();
    engine::Device::SetOffline(false);
    EXPECT_EQ(status, ConfigRequestStatus::Failed);
}

// A pending answer still reaches the listener once. After the removal a second fetch would raise
// the count to 2 and change the status, so 1 and Pending show that the listener was not called
// again.
TEST_F(RemoteConfig, APendingAnswerAndARemovedListener) {
    RemoteConfigService::SetSourceFile(Write("{}"));
    RemoteConfigService::SetAnswerPending(true);
    Fetch();
    EXPECT_EQ(status, ConfigRequestStatus::Pending);
    RemoteConfigService::RemoveFetchCompleted(listener);
    RemoteConfigService::SetAnswerPending(false);
    Fetch();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(status, ConfigRequestStatus::Pending);
}

}  // namespace
