/*
 * Checks the sound table of the AudioManager template, first as shipped and then with single
 * faulty entries. Both go through the content loader, which needs the component types registered
 * before it can build anything from a template. For the faulty entries, Error turns the loader's
 * exception into text, which the parameterized test searches for the field and the cause.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "game/shell/AudioManager.h"
#include "game/monetization/ServicesRegistration.h"
#include "game/shell/ShellRegistration.h"

namespace {

class SoundTable : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        RegisterShellComponents();
        RegisterServicesComponents();
        engine::Resources::SetRoot(BLENDIN_CONTENT_DIR);
        engine::ContentLoader::Install();
    }
    // Instance is static, while the engine is a member destroyed after TearDown, so the reference
    // is dropped first.
    void TearDown() override { AudioManager::Instance.Reset(); }
    // Wraps one entry in an otherwise complete template. An empty result means that it loaded
    // without complaint, which makes the searches in the calling test fail.
    static std::string Error(const std::string& entry) {
        const std::string text =
            R"({"name": "AudioManager", "components": [{"type": "AudioManager", "m_AudioData": [)" + entry + "]}]}";
        try {
            engine::ContentLoader::TemplateFromText(text, "content/templates/Menu/AudioManager.json");
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return "";
    }
    engine::Engine engine;
};

// The splash's sound player, which the whole game keeps: one entry per sound, named after it.
TEST_F(SoundTable, TheMenuSoundPlayerHasAClipForEverySound) {
    auto t = engine::Resources::LoadTemplate("Menu/AudioManager");
    ASSERT_TRUE(t);
    engine::GameObject* go = engine::Object::Instantiate(*t);
    auto* audio = go->GetComponent<AudioManager>();
    ASSERT_NE(audio, nullptr);
    ASSERT_EQ(audio->m_AudioData.size(), static_cast<size_t>(ClipTypeCount));
    for (int i = 0; i < ClipTypeCount; ++i) {
        // The position in the table must equal the ClipType's number, so an entry out of order
        // fails even if every sound is present.
        AudioData& d = audio->m_AudioData[static_cast<size_t>(i)];
        EXPECT_EQ(d.ClipName, static_cast<ClipType>(i));
        EXPECT_EQ(d.Clip(), ClipTypeName(d.ClipName));
        // Only the two music tracks loop; every other sound has to play once.
        const bool music = d.ClipName == ClipType::MenuMusic || d.ClipName == ClipType::GamePlayMusic;
        EXPECT_EQ(d.Loop, music) << ClipTypeName(d.ClipName);
    }
}

struct Broken {
    const char* entry;
    const char* mentions;
};

class SoundTableBroken : public SoundTable, public ::testing::WithParamInterface<Broken> {};

TEST_P(SoundTableBroken, NamesWhatIsWrongWithTheEntry) {
    const std::string what = Error(GetParam().entry);
    EXPECT_NE(what.find("m_AudioData"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().mentions), std::string::npos) << what;
}

// "UiClick" differs from the real name only in case, so names must match exactly. 19 is one past
// the last ClipType, as the numbers run from 0 to 18.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundTableBroken,
    ::testing::Values(Broken{R"({"ClipName": "UiClick", "Clips": ["UIClick"]})", "\"UiClick\" is no ClipType"},
                      Broken{R"({"ClipName": "UIClick", "Volume": 2, "Clips": ["UIClick"]})", "Volume"},
                      Broken{R"({"ClipName": "UIClick", "Clips": []})", "Clips"},
                      Broken{R"({"Clips": ["UIClick"]})", "ClipName"},
                      Broken{R"({"ClipName": 19, "Clips": ["x"]})", "0..18"},
                      Broken{R"({"ClipName": "UIClick", "Clip": ["UIClick"]})", "unknown key \"Clip\""}));

}  // namespace
