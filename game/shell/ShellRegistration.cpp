/*
 * Tells the ComponentRegistry which fields content may set on the shell's components and when a
 * configured component is valid. RegisterShellComponents is the entry point: it checks the
 * components that declare themselves, then calls one function per area. Those functions declare
 * the fields, let DeclareControls add the click lists where a component has them, and attach
 * Validate callbacks, most of which gather faults in a Problems and return its text, empty when
 * there are none. The quoted names are the contract with the content, so renaming one breaks
 * whatever content uses it.
 */
#include "game/shell/ShellRegistration.h"

#include <cassert>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/data/CharacterName.h"
#include "game/data/Monsters.h"
#include "game/shell/AudioData.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CameraDragRotation.h"
#include "game/shell/CameraLerper.h"
#include "game/shell/CharacterSelection.h"
#include "game/shell/ClipType.h"
#include "game/shell/DisplayCharacterData.h"
#include "game/shell/DisplayMonsterData.h"
#include "game/shell/DragRotateImage.h"
#include "game/shell/MainMenuHandler.h"
#include "game/shell/MonsterSelection.h"
#include "game/shell/PlayerDrag.h"
#include "game/shell/QuitButton.h"
#include "game/shell/SaveWarningPanel.h"
#include "game/shell/SettingsButton.h"
#include "game/shell/SettingsPanel.h"
#include "game/shell/SplashHandler.h"
#include "game/shell/TuningRegistration.h"

using engine::ComponentFields;
using engine::ComponentRegistry;
using ButtonList = std::vector<engine::Ref<engine::Button>>;

namespace {

// A control's clicks: the buttons that call the handler of that name ("StartGame()": [...]).
template <class C>
void DeclareControls(ComponentFields<C>& fields) {
    // Adds one button-list property per name in C::ControlNames(), so a handler listed there needs
    // no line of its own here. The name is captured by value because the accessors are used after
    // the loop has ended.
    for (const std::string& control : C::ControlNames())
        fields.template Property<ButtonList>(
            control, [control](const C& c) { return c.BoundControls(control); },
            [control](C& c, const ButtonList& buttons) { c.SetBoundControls(control, buttons); });
}

// Collects the names of missing references and other faults into one message.
class Problems {
public:
    // Records the name only when the reference is absent; the names are joined by commas, so two
    // absent ones read "missing PPPanel, FillBar".
    void Need(bool present, const std::string& name) {
        if (!present) m_Missing += (m_Missing.empty() ? "" : ", ") + name;
    }
    void Add(const std::string& problem) { m_Other += (m_Other.empty() ? "" : "; ") + problem; }
    // Puts the missing names first and the other faults after a semicolon, as in "missing FillBar;
    // loadingTime must lie within 0..10 seconds". With nothing recorded the result is empty, which
    // the validators return to mean valid.
    std::string Text() const {
        std::string out = m_Missing.empty() ? "" : "missing " + m_Missing;
        if (!m_Other.empty()) out += (out.empty() ? "" : "; ") + m_Other;
        return out;
    }

private:
    std::string m_Missing, m_Other;
};

// The position of a name equals its enum value, because the loop counts from 0 to CharacterCount -
// 1; this relies on the enum having no gaps.
std::vector<std::string> CharacterNames() {
    std::vector<std::string> names;
    for (int i = 0; i < CharacterCount; ++i) names.emplace_back(ToString(static_cast<CharacterName>(i)));
    return names;
}

std::vector<std::string> ClipTypeNames() {
    std::vector<std::string> names;
    for (int i = 0; i < ClipTypeCount; ++i) names.emplace_back(ClipTypeName(static_cast<ClipType>(i)));
    return names;
}

// One entry of the clip table: {"ClipName": "UIClick", "Volume": 1, "Random": false, "Loop": false,
// "Clips": ["UIClick"]}.
std::shared_ptr<const AudioData> ParseAudioData(const nlohmann::json& j) {
    using engine::ContentValueError;
    // Throughout this parser a bad value throws ContentValueError with a message saying what was
    // expected, so a partly filled entry is never returned.
    if (!j.is_object()) throw ContentValueError("expected an object with ClipName, Volume, Random, Loop and Clips");
    auto d = std::make_shared<AudioData>();
    // Tracks whether the key was present, since ClipName holds an enum value either way and a
    // forgotten key could not be told from a chosen one afterwards.
    bool named = false;
    // The keys are handled in whatever order the object yields them, so no branch may depend on
    // another; checks on the whole entry wait until after the loop.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const nlohmann::json& v = *it;
        if (k == "ClipName") {
            named = true;
            if (v.is_string()) {
                // A name is tried first, and an unknown one is answered with the full list of
                // valid names built by the inline lambda.
                if (!ClipTypeFromName(v.get<std::string>(), d->ClipName))
                    throw ContentValueError("ClipName: \"" + v.get<std::string>() + "\" is no ClipType (one of " + [] {
                        std::string all;
                        for (const auto& n : ClipTypeNames()) all += (all.empty() ? "" : ", ") + n;
                        return all;
                    }() + ")");
            } else if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < ClipTypeCount) {
                // The range was checked as long long before this narrowing to int, so a number
                // such as 4294967296 is refused instead of wrapping round to 0.
                d->ClipName = static_cast<ClipType>(v.get<int>());
            } else {
                throw ContentValueError("ClipName: expected a ClipType by name or number (0.." +
                                        std::to_string(ClipTypeCount - 1) + ")");
            }
        } else if (k == "Volume") {
            // Both ends are allowed, and whole numbers count as well, so 0 and 1 need no decimal
            // point.
            if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0)
                throw ContentValueError("Volume: expected a number from 0 to 1");
            d->Volume = v.get<float>();
        } else if (k == "Random" || k == "Loop") {
            // The two flags share one branch: the key picks the member to assign, and only true or
            // false is accepted, not 0 or 1.
            if (!v.is_boolean()) throw ContentValueError(k + ": expected true or false");
            (k == "Random" ? d->Random : d->Loop) = v.get<bool>();
        } else if (k == "Clips") {
            // An empty array is refused here, so the check after the loop finds an empty list only
            // when the key was left out.
            if (!v.is_array() || v.empty())
                throw ContentValueError("Clips: expected an array of at least one clip name");
            for (const auto& c : v) {
                if (!c.is_string() || c.get<std::string>().empty())
                    throw ContentValueError("Clips: expected clip names (non-empty strings)");
                d->Clips.push_back(c.get<std::string>());
            }
        } else {
            // A misspelt key stops the load with a message; if it were skipped, "Volum" would
            // quietly leave the volume at its default.
            throw ContentValueError("unknown key \"" + k + "\" (an entry has ClipName, Volume, Random, Loop, Clips)");
        }
    }
    if (!named) throw ContentValueError("an entry needs its ClipName");
    if (d->Clips.empty()) throw ContentValueError("an entry needs Clips, at least one clip name");
    return d;
}

// Covers the audio manager and also the camera and drag components, which have no screen function
// of their own.
void RegisterAudio() {
    using Table = std::vector<std::shared_ptr<const AudioData>>;
    ComponentRegistry::Declare<AudioManager>("AudioManager")
        .DataProperty<Table, AudioData>(
            "m_AudioData",
            [](const AudioManager& m) {
                // The manager stores its entries by value while the property deals in shared
                // pointers, so reading makes a fresh copy of each entry, and changes to the
                // manager later do not reach a table read earlier.
                Table t;
                for (const AudioData& d : m.m_AudioData) t.push_back(std::make_shared<const AudioData>(d));
                return t;
            },
            [](AudioManager& m, const Table& t) {
                // Setting replaces the whole table rather than adding to it, and null entries are
                // dropped, so the stored table can be shorter than the one given.
                m.m_AudioData.clear();
                for (const auto& d : t)
                    if (d) m.m_AudioData.push_back(*d);
            },
            ParseAudioData,
            [](const AudioData& d) {
                // A short description of an entry, for example "UIClick: 1 clip(s)".
                return std::string(ClipTypeName(d.ClipName)) + ": " + std::to_string(d.Clips.size()) + " clip(s)";
            });

    ComponentRegistry::Declare<CameraLerper>("CameraLerper")
        .Point("initialPos", &CameraLerper::initialPos)
        .Validate([](CameraLerper& c) -> std::string { return c.initialPos ? "" : "missing initialPos"; });

    ComponentRegistry::Declare<CameraDragRotation>("CameraDragRotation")
        .Object("player", &CameraDragRotation::player)
        .Float("rotationSpeed", &CameraDragRotation::rotationSpeed)
        .Float("maxRotationAngle", &CameraDragRotation::maxRotationAngle)
        .Float("minRotationAngle", &CameraDragRotation::minRotationAngle);

    ComponentRegistry::Declare<PlayerDrag>("PlayerDrag")
        .Object("playerTransform", &PlayerDrag::playerTransform)
        .Float("rotationSpeed", &PlayerDrag::rotationSpeed)
        .Float("minVerticalAngle", &PlayerDrag::minVerticalAngle)
        .Float("maxVerticalAngle", &PlayerDrag::maxVerticalAngle);
}

void RegisterSplash() {
    // The fields object is kept in a variable so that DeclareControls can add to the same
    // declaration before the validator is attached.
    auto fields = ComponentRegistry::Declare<SplashHandler>("SplashHandler");
    fields.Object("PPPanel", &SplashHandler::PPPanel)
        .Object("LoadingPanel", &SplashHandler::LoadingPanel)
        .Ref("FillBar", &SplashHandler::FillBar)
        .Float("loadingTime", &SplashHandler::loadingTime);
    DeclareControls(fields);
    fields.Validate([](SplashHandler& s) -> std::string {
        Problems p;
        p.Need(bool(s.PPPanel), "PPPanel");
        p.Need(bool(s.LoadingPanel), "LoadingPanel");
        p.Need(bool(s.FillBar), "FillBar");
        // Zero is allowed, as is exactly 10; only a negative or longer time is reported.
        if (s.loadingTime < 0.0f || s.loadingTime > 10.0f) p.Add("loadingTime must lie within 0..10 seconds");
        // Without an accept control a first launch could never get past the policy.
        if (s.BoundControls("AcceptOurPrivacyPolicy()").empty())
            p.Add("AcceptOurPrivacyPolicy() needs the policy panel's accept button");
        return p.Text();
    });
}

void RegisterMainMenu() {
    using M = MainMenuHandler;
    auto fields = ComponentRegistry::Declare<M>("MainMenuHandler");
    fields.Object("MainPanel", &M::MainPanel)
        .Object("CommonPanel", &M::CommonPanel)
        .Object("FreeCoinsPanel", &M::FreeCoinsPanel)
        .Ref("ShortfallTxt", &M::ShortfallTxt)
        .Ref("CoinsTxt", &M::CoinsTxt)
        .Ref("ModeText", &M::ModeText)
        .Object("CharacterSelectionPanel", &M::CharacterSelectionPanel)
        .Object("MonsterSelectionPanel", &M::MonsterSelectionPanel)
        .Object("LoadingPanel", &M::LoadingPanel)
        .Ref("LoadingFill", &M::LoadingFill)
        .Float("LoadingDuration", &M::LoadingDuration)
        .Ref("m_Camera", &M::m_Camera)
        .Point("MainLookAt", &M::MainLookAt)
        .Point("CharacterSelectionLookAt", &M::CharacterSelectionLookAt)
        .Ref("trackFill", &M::trackFill)
        .Ref("levelAchieved", &M::levelAchieved)
        .Object("Kitchen", &M::Kitchen)
        .Object("Lawn", &M::Lawn)
        .Object("_CharAndMons_SelectionBtn", &M::_CharAndMons_SelectionBtn);
    DeclareControls(fields);
    fields.Validate([](M& m) -> std::string {
        // Each declared reference is required except ShortfallTxt, so code that uses that text has
        // to cope with it being absent. A new required field needs both its declaration above and
        // a line here.
        Problems p;
        p.Need(bool(m.MainPanel), "MainPanel");
        p.Need(bool(m.CommonPanel), "CommonPanel");
        p.Need(bool(m.FreeCoinsPanel), "FreeCoinsPanel");
        p.Need(bool(m.CoinsTxt), "CoinsTxt");
        p.Need(bool(m.ModeText), "ModeText");
        p.Need(bool(m.CharacterSelectionPanel), "CharacterSelectionPanel");
        p.Need(bool(m.MonsterSelectionPanel), "MonsterSelectionPanel");
        p.Need(bool(m.LoadingPanel), "LoadingPanel");
        p.Need(bool(m.LoadingFill), "LoadingFill");
        p.Need(bool(m.m_Camera), "m_Camera");
        p.Need(bool(m.MainLookAt), "MainLookAt");
        p.Need(bool(m.CharacterSelectionLookAt), "CharacterSelectionLookAt");
        p.Need(bool(m.trackFill), "trackFill");
        p.Need(bool(m.levelAchieved), "levelAchieved");
        p.Need(bool(m.Kitchen), "Kitchen");
        p.Need(bool(m.Lawn), "Lawn");
        p.Need(bool(m._CharAndMons_SelectionBtn), "_CharAndMons_SelectionBtn");
        if (m.LoadingDuration < 0.0f || m.LoadingDuration > 5.0f) p.Add("LoadingDuration must lie within 0..5 seconds");
        // The start button is the only control list demanded here; the menu's other control lists
        // may stay empty without being reported.
        if (m.BoundControls("StartGame()").empty()) p.Add("StartGame() needs the menu's start button");
        return p.Text();
    });
}

void RegisterCharacterScreen() {
    using D = DisplayCharacterData;
    // The dotted names reach into the CharData member, so these need accessor pairs; the plain
    // fields are declared by member pointer.
    ComponentRegistry::Declare<D>("DisplayCharacterData")
        .Ref("Btn", &D::Btn)
        .Object("Tick", &D::Tick)
        .Object("Lock", &D::Lock)
        .Ref("chPrice", &D::chPrice)
        .Object("Ad", &D::Ad)
        .Ref("adCount", &D::adCount)
        .Object("Model", &D::Model)
        // The character's authoring data, written as one object: "CharData": {"Name": "DJ", "Price": 0}.
        .EnumProperty<CharacterName>(
            "CharData.Name", [](const D& d) { return d.CharData.Name; },
            [](D& d, const CharacterName& n) { d.CharData.Name = n; }, CharacterNames())
        .Property<std::shared_ptr<engine::Template>>(
            "CharData.Template", [](const D& d) { return d.CharData.Template; },
            [](D& d, const std::shared_ptr<engine::Template>& t) { d.CharData.Template = t; })
        .Property<bool>(
            "CharData.isUnlocked", [](const D& d) { return d.CharData.isUnlocked; },
            [](D& d, const bool& v) { d.CharData.isUnlocked = v; })
        .Property<int>(
            "CharData.Price", [](const D& d) { return d.CharData.Price; },
            [](D& d, const int& v) { d.CharData.Price = v; })
        .Validate([](D& d) -> std::string {
            // Checks the widgets and the price, where 0 is valid. CharData.Template is not
            // checked, so an entry without a template still passes.
            Problems p;
            p.Need(bool(d.Btn), "Btn");
            p.Need(bool(d.Tick), "Tick");
            p.Need(bool(d.Lock), "Lock");
            p.Need(bool(d.chPrice), "chPrice");
            p.Need(bool(d.Ad), "Ad");
            p.Need(bool(d.adCount), "adCount");
            p.Need(bool(d.Model), "Model");
            if (d.CharData.Price < 0) p.Add("CharData.Price must not be negative");
            return p.Text();
        });

    using C = CharacterSelection;
    auto fields = ComponentRegistry::Declare<C>("CharacterSelection");
    fields.Ref("verticalscroll", &C::verticalscroll)
        .Ref("CharSelectBtn", &C::CharSelectBtn)
        .Ref("CharNextBtn", &C::CharNextBtn)
        .Ref("CharBuyBtn", &C::CharBuyBtn)
        .Ref("CharWatchAdCar", &C::CharWatchAdCar)
        .Ref("AllCharacters", &C::AllCharacters)
        .Ref("CharBuyingCostTxt", &C::CharBuyingCostTxt)
        .Ref("CharAdCountText", &C::CharAdCountText);
    DeclareControls(fields);
    fields.Validate([](C& c) -> std::string {
        Problems p;
        p.Need(bool(c.verticalscroll), "verticalscroll");
        p.Need(bool(c.CharSelectBtn), "CharSelectBtn");
        p.Need(bool(c.CharNextBtn), "CharNextBtn");
        p.Need(bool(c.CharBuyBtn), "CharBuyBtn");
        p.Need(bool(c.CharWatchAdCar), "CharWatchAdCar");
        p.Need(bool(c.CharBuyingCostTxt), "CharBuyingCostTxt");
        p.Need(bool(c.CharAdCountText), "CharAdCountText");
        // A wrong count does not end the check: the loop below still goes through the entries
        // there are, so one message reports the count together with empty or misplaced slots.
        if (c.AllCharacters.size() != static_cast<size_t>(CharacterCount))
            p.Add("AllCharacters needs one entry per character (" + std::to_string(CharacterCount) + "), has " +
                  std::to_string(c.AllCharacters.size()));
        for (size_t i = 0; i < c.AllCharacters.size(); ++i) {
            // An empty slot must be caught before its name is read, as the next branch
            // dereferences the pointer.
            const DisplayCharacterData* d = c.AllCharacters[i].Get();
            if (!d) {
                p.Add("AllCharacters[" + std::to_string(i) + "] is empty");
            } else if (static_cast<size_t>(d->CharData.Name) != i) {
                // Slot i must hold the character whose enum value is i. If slot 0 held the
                // character with value 2, the message would name that character and the one with
                // value 0 that belongs there.
                p.Add("AllCharacters[" + std::to_string(i) + "] is " + ToString(d->CharData.Name) +
                      "; the list goes in " + "roster order, so it should be " +
                      ToString(static_cast<CharacterName>(i)));
            }
        }
        return p.Text();
    });
}

void RegisterMonsterScreen() {
    using D = DisplayMonsterData;
    ComponentRegistry::Declare<D>("DisplayMonsterData")
        .Ref("Btn", &D::Btn)
        .Object("Tick", &D::Tick)
        .Ref("Status", &D::Status)
        .Object("LockedTag", &D::LockedTag)
        .Object("UnlockPercentage", &D::UnlockPercentage)
        .Ref("PercentageFill", &D::PercentageFill)
        .Ref("PercentageText", &D::PercentageText)
        .Validate([](D& d) -> std::string {
            // All seven references are required, including the progress widgets, even for a
            // monster that is unlocked from the start.
            Problems p;
            p.Need(bool(d.Btn), "Btn");
            p.Need(bool(d.Tick), "Tick");
            p.Need(bool(d.Status), "Status");
            p.Need(bool(d.LockedTag), "LockedTag");
            p.Need(bool(d.UnlockPercentage), "UnlockPercentage");
            p.Need(bool(d.PercentageFill), "PercentageFill");
            p.Need(bool(d.PercentageText), "PercentageText");
            return p.Text();
        });

    using S = MonsterSelection;
    auto fields = ComponentRegistry::Declare<S>("MonsterSelection");
    fields.Ref("SelectBtn", &S::SelectBtn).Ref("ClaimBtn", &S::ClaimBtn).Ref("AllMonster", &S::AllMonster);
    DeclareControls(fields);
    fields.Validate([](S& s) -> std::string {
        Problems p;
        p.Need(bool(s.SelectBtn), "SelectBtn");
        p.Need(bool(s.ClaimBtn), "ClaimBtn");
        // Only the count and empty slots are checked. Unlike the character list, the order is not,
        // because no field declared for DisplayMonsterData says which monster it shows.
        if (s.AllMonster.size() != static_cast<size_t>(MonsterCount))
            p.Add("AllMonster needs one entry per monster (" + std::to_string(MonsterCount) + "), has " +
                  std::to_string(s.AllMonster.size()));
        for (size_t i = 0; i < s.AllMonster.size(); ++i)
            if (!s.AllMonster[i]) p.Add("AllMonster[" + std::to_string(i) + "] is empty");
        return p.Text();
    });
}

}  // namespace

void RegisterShellComponents() {
    // The model turner declares its own fields where it is defined; naming its type here links that
    // definition into every program that registers the shell.
    [[maybe_unused]] const engine::ComponentType* turner = ComponentRegistry::Find(typeid(DragRotateImage));
    // The lookup stands outside the assert on purpose: with NDEBUG the assert vanishes, but the
    // typeid reference above stays. The variable is then unused, hence maybe_unused.
    assert(turner && "DragRotateImage declares itself");
    [[maybe_unused]] const engine::ComponentType* warning = ComponentRegistry::Find(typeid(SaveWarningPanel));
    assert(warning && "SaveWarningPanel declares itself");
    // The same for the settings screen and the buttons that open it and end the game.
    for (const std::type_info* t : {&typeid(SettingsPanel), &typeid(SettingsButton), &typeid(QuitButton)}) {
        // These three types share one assert text, so a failure here does not say which type is
        // undeclared; t tells in a debugger.
        [[maybe_unused]] const engine::ComponentType* declared = ComponentRegistry::Find(*t);
        assert(declared && "declares itself");
    }
    // From here on the components without a declaration of their own are registered. A new shell
    // component needs a declaration in one of these functions or, if it declares itself, a lookup
    // above.
    RegisterAudio();
    RegisterSplash();
    RegisterMainMenu();
    RegisterCharacterScreen();
    RegisterMonsterScreen();
    RegisterTuningComponents();
}
