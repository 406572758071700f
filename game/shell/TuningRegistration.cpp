/*
 * Declares the device tuning components to the content registry, with the names under which
 * content sets their fields and the checks on their values. The entries of OptimizeForMobile are a
 * list of structs, so Column exposes each struct member as a list of its own and a validator then
 * checks the entries as wholes. The file also adds the Quality row to the settings screen, where
 * QualityText gives the text and StepQuality changes, stores and applies the level.
 */
#include "game/shell/TuningRegistration.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/render/QualitySettings.h"
#include "game/shell/ChangeShader.h"
#include "game/shell/EditorOnly.h"
#include "game/shell/FPSDisplay.h"
#include "game/shell/GameSettings.h"
#include "game/shell/OptimizeForMobile.h"
#include "game/shell/Optimize_Materials.h"
#include "game/shell/PerformanceAdapter.h"
#include "game/shell/PerformanceSettings.h"
#include "game/shell/SettingsPanel.h"

using engine::ComponentRegistry;

namespace {

// The list carries no values, so a name's position is all that ties it to an anchor: "LowerLeft"
// stands at index 6. Keep the order when editing.
std::vector<std::string> AlignNames() {
    return {"UpperLeft",  "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

// The entries are written as columns, one list per part of an entry:
//   "m_ObjectsToOptimize": {"Action": ["Disable", "Instantiate"], "RamRange": [[1, 2], [6, 8]],
//                           "TargetObj": [{"ref": "Plants"}, null], "TargetTemplate": [null, {"template": "X"}]}
template <class V>
void Column(engine::ComponentFields<OptimizeForMobile>& f, const std::string& name, V ObjectOptimization::*member,
            const std::vector<std::string>* enumNames = nullptr) {
    using List = std::vector<V>;
    // Both lambdas copy the member pointer, so they still work after Column has returned.
    auto get = [member](const OptimizeForMobile& o) {
        List out;
        for (const ObjectOptimization& e : o.m_ObjectsToOptimize) out.push_back(e.*member);
        return out;
    };
    auto set = [member](OptimizeForMobile& o, const List& values) {
        // The list grows to the longest column and never shrinks, so the columns may come in any
        // order and length. With two Actions and one RamRange, the second entry keeps its default
        // RamRange.
        if (o.m_ObjectsToOptimize.size() < values.size()) o.m_ObjectsToOptimize.resize(values.size());
        for (size_t i = 0; i < values.size(); ++i) o.m_ObjectsToOptimize[i].*member = values[i];
    };
    // An enum column needs enumNames, which is dereferenced here without a check; the other
    // columns leave it null.
    if constexpr (std::is_enum_v<V>)
        f.template EnumProperty<List>("m_ObjectsToOptimize." + name, get, set, *enumNames);
    else
        f.template Property<List>("m_ObjectsToOptimize." + name, get, set);
}

void DeclareOptimizeForMobile() {
    static const std::vector<std::string> actions{"Enable", "Disable", "Destroy", "Instantiate"};
    auto fields = ComponentRegistry::Declare<OptimizeForMobile>("OptimizeForMobile");
    Column(fields, "Action", &ObjectOptimization::Action, &actions);
    Column(fields, "RamRange", &ObjectOptimization::RamRange);
    Column(fields, "TargetObj", &ObjectOptimization::TargetObj);
    Column(fields, "TargetTemplate", &ObjectOptimization::TargetTemplate);
    // The rules tie several columns together, so they look at finished entries rather than at one
    // column's values. The first broken rule gives the message, with entries counted from 0, and
    // an empty string means that all is well.
    fields.Validate([](OptimizeForMobile& o) -> std::string {
        for (size_t i = 0; i < o.m_ObjectsToOptimize.size(); ++i) {
            const ObjectOptimization& e = o.m_ObjectsToOptimize[i];
            const std::string at = "m_ObjectsToOptimize entry " + std::to_string(i) + ": ";
            // Equal ends pass: 6 to 6 is accepted, 8 to 6 is not.
            if (e.RamRange.x > e.RamRange.y) return at + "RamRange runs from its low end to its high end";
            // Only a target of the wrong kind is reported. An entry with no target at all passes
            // both this check and the next.
            if (e.Action == ObjectsAction::Instantiate && e.TargetObj)
                return at + "Instantiate copies a TargetTemplate, not a scene object";
            if (e.Action != ObjectsAction::Instantiate && e.TargetTemplate)
                return at + "only Instantiate takes a TargetTemplate";
        }
        return "";
    });
}

std::string QualityText() {
    const auto level = PerformanceSettings::QualityOverride();
    // The test is on the optional, not on the level, so an override to level 0 shows its name and
    // not "Auto".
    return level ? engine::QualitySettings::Name(*level) : "Auto";
}

// Auto (by memory), then the engine's levels from Low up.
void StepQuality(int step) {
    // Read before the command line's level is cleared below, so the step starts from the override
    // in force.
    const auto now = PerformanceSettings::QualityOverride();
    // Auto counts as -1, one below the first level, and a step of 0 counts as one up. From Auto, a
    // step of 1 gives level 0 and a step of -1 gives -2, which is clamped back to Auto. The ends
    // hold and do not wrap around.
    const int next = std::clamp(now.value_or(-1) + (step == 0 ? 1 : step), -1, engine::QualitySettings::kLevelCount - 1);
    // The player's choice now holds over the command line's.
    PerformanceSettings::ClearCommandLineQuality();
    GameSettings::Current().Quality = next;
    GameSettings::SaveAndApply();
}

}  // namespace

void DeclarePerformanceAdapter() {
    ComponentRegistry::Declare<PerformanceAdapter>("PerformanceAdapter")
        .Bool("OnAwake", &PerformanceAdapter::OnAwake)
        .Enum("Type", &PerformanceAdapter::Type, {"FarView", "OpenWorldFarView"});
}

void RegisterTuningComponents() {
    ComponentRegistry::Declare<PerformanceSettings>("PerformanceSettings");
    DeclarePerformanceAdapter();
    DeclareOptimizeForMobile();
    ComponentRegistry::Declare<FPSDisplay>("FPSDisplay")
        .Enum("fpsAnchor", &FPSDisplay::fpsAnchor, AlignNames())
        .Field("color", &FPSDisplay::color)
        .Int("fontSize", &FPSDisplay::fontSize)
        .Bool("SetCustomFrames", &FPSDisplay::SetCustomFrames)
        .Int("frameRate", &FPSDisplay::frameRate)
        .Validate([](FPSDisplay& d) -> std::string {
            if (d.fontSize < 1 || d.fontSize > 20) return "fontSize must lie within 1..20";
            // The frame rate is checked only when SetCustomFrames is on; otherwise any number
            // passes.
            if (d.SetCustomFrames && (d.frameRate < 1 || d.frameRate > 1000)) return "frameRate must lie within 1..1000";
            return "";
        });
    ComponentRegistry::Declare<EditorOnly>("EditorOnly");
    ComponentRegistry::Declare<ChangeShader>("ChangeShader")
        .String("fromShader", &ChangeShader::fromShader)
        .String("toShader", &ChangeShader::toShader);
    ComponentRegistry::Declare<Optimize_Materials>("Optimize_Materials")
        .Bool("InlcudeInactive", &Optimize_Materials::InlcudeInactive);
    // The row gets functions instead of a fixed text, so the level can be read afresh after a
    // step.
    SettingsPanel::AddControl({"Quality", QualityText, StepQuality});
}
