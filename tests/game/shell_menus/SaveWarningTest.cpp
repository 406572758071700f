#include <sqlite3.h>

#include "engine/store/SaveProblemWatch.h"
#include "game/shell/SaveWarningPanel.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/game/shell_menus/MenuTest.h"

namespace {

class SaveWarning : public MenuTest {};

TEST_F(SaveWarning, SaysWhereAndWhyOverEveryScreenUntilThePlayerClosesIt) {
    Load("Splash");
    ASSERT_TRUE(SaveWarningPanel::Show("Data folder: /srv/x", "Why: Read-only file system"));
    engine.Frame(kFrame);
    EXPECT_EQ(TextOf("SaveWarning/Panel/Window/Where"), "Data folder: /srv/x");
    EXPECT_EQ(TextOf("SaveWarning/Panel/Window/Why"), "Why: Read-only file system");
    // Over the policy panel: a touch on its accept control reaches the warning instead.
    EXPECT_EQ(Pressable("SaveWarning/"), std::vector<std::string>{"Panel/Window/OkBtn"});
    engine::Button* accept = ButtonAt("SplashUI/PPPanel/Window/Accept");
    ASSERT_TRUE(accept && accept->IsVisible());
    EXPECT_NE(engine::UISystem::PointerTarget(accept->ScreenRect().center()), accept);

    // A second warning updates the one shown.
    SaveWarningPanel::Show("Data folder: /srv/y", "Why: No space left on device");
    EXPECT_EQ(TextOf("SaveWarning/Panel/Window/Where"), "Data folder: /srv/y");

    Load("MainMenu");
    EXPECT_TRUE(Shown("SaveWarning/Panel"));
    Tap("SaveWarning/Panel/Window/OkBtn");
    EXPECT_EQ(SaveWarningPanel::Current(), nullptr);
    EXPECT_EQ(Object("SaveWarning"), nullptr);
}

// The store on a file, with another process able to hold its write lock.
class StoreFile {
public:
    StoreFile() {
        engine::PlayerPrefs::Open(file);
        sqlite3_open(file.c_str(), &m_Other);
    }
    ~StoreFile() {
        sqlite3_close(m_Other);
        engine::PlayerPrefs::Open({});
    }
    bool OtherProcess(const char* sql) { return sqlite3_exec(m_Other, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    TempFolder dir;
    const std::filesystem::path file = dir / "prefs.db";

private:
    sqlite3* m_Other = nullptr;
};

// A save that fails during play brings up the same warning, once, naming the store file and why.
TEST_F(SaveWarning, AFailedSaveDuringPlayIsToldOnceAndRetried) {
    StoreFile store;
    engine.AddSystem<engine::SaveProblemWatch>(&SaveWarningPanel::ShowSaveProblem);
    Load("MainMenu");
    EXPECT_EQ(SaveWarningPanel::Current(), nullptr);

    ASSERT_TRUE(store.OtherProcess("BEGIN EXCLUSIVE"));
    engine::PlayerPrefs::SetInt("rateUs", 1);
    engine.Frame(kFrame);
    ASSERT_NE(SaveWarningPanel::Current(), nullptr);
    EXPECT_EQ(TextOf("SaveWarning/Panel/Window/Where"), "Save file: " + store.file.string());
    const std::string why = TextOf("SaveWarning/Panel/Window/Why");
    EXPECT_EQ(why.rfind("Why: ", 0), 0u) << why;
    EXPECT_NE(why.find("locked"), std::string::npos) << why;
    Tap("SaveWarning/Panel/Window/OkBtn");
    EXPECT_EQ(SaveWarningPanel::Current(), nullptr);

    // The retries while it stays locked bring it up no more; once free, the save goes through.
    engine::PlayerPrefs::SetInt("rateUs", 2);
    Run(2 * engine::SaveProblemWatch::kRetrySeconds);
    EXPECT_EQ(SaveWarningPanel::Current(), nullptr);
    ASSERT_TRUE(store.OtherProcess("COMMIT"));
    Run(2 * engine::SaveProblemWatch::kRetrySeconds);
    EXPECT_FALSE(engine::PlayerPrefs::HasPendingWrites());
    EXPECT_EQ(SaveWarningPanel::Current(), nullptr);
}

}  // namespace
