/*
 * Registers the Animator component and reads its controller from JSON written inside the
 * component. ControllerReader goes down the tree from controller to parameters and motions, then
 * to clips, tracks and keys, passing along a text that says where it is so that an error can name
 * the exact spot. Each object's keys are checked against a fixed list before its values are read.
 * The finished controller is checked twice: by its own Validate while reading, and by the
 * Animator's validator, which compares track paths with the object's children.
 */
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/registrations/EngineRegistrations.h"

namespace engine {

namespace {

using json = nlohmann::json;

// An animator controller written out in the component's JSON:
//   { "name": "Door", "parameters": [ { "name": "Open", "type": "Bool", "default": true } ],
//     "motions": [ { "name": "Swing", "weight": "Open", "fade": 0,
//                    "clip": { "wrap": "Once", "tracks": [ { "path": "Leaf", "property": "LocalEulerAngles",
//                                                             "keys": [ [0, [0, 0, 0]], [1.2, [0, -100, 0]] ] } ] } } ]
//                                                             }
class ControllerReader {
public:
    // Builds the controller piece by piece and returns it as shared const data. Its sections are
    // all optional here; an absent one leaves the controller's default.
    std::shared_ptr<const AnimatorController> Read(const json& j) {
        auto c = std::make_shared<AnimatorController>();
        Keys(j, "controller", {"name", "parameters", "motions"});
        if (j.contains("name")) c->name = Str(j["name"], "controller \"name\"");
        if (j.contains("parameters"))
            for (const json& p : Array(j["parameters"], "\"parameters\"")) c->parameters.push_back(Parameter(p));
        if (j.contains("motions"))
            for (const json& m : Array(j["motions"], "\"motions\"")) c->motions.push_back(Motion(m));
        // This runs after parameters and motions are both in place, so it can judge the controller
        // as a whole. A text that is not empty is the problem found and becomes the exception.
        if (std::string problem = c->Validate(); !problem.empty()) throw ContentValueError(problem);
        return c;
    }

private:
    // Shows the offending value in the message, cut to at most 60 characters: an 80-character
    // value becomes its first 57 and "...". Being noreturn lets Named end on a call to it without
    // returning a value.
    [[noreturn]] static void Fail(const std::string& where, const std::string& expected, const json& got) {
        std::string s = got.dump();
        if (s.size() > 60) s = s.substr(0, 57) + "...";
        throw ContentValueError(where + ": expected " + expected + ", got " + s);
    }
    // Refuses anything that is not an object, and any key outside the allowed list, so a misspelt
    // optional key is an error instead of being ignored. Callers run it before contains and
    // operator[], which rely on j being an object.
    static void Keys(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
        if (!j.is_object()) Fail(where, "an object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            std::string list;
            for (const char* a : allowed) {
                // Comparing a std::string with a const char* compares the text, not the pointers.
                // The loop runs through all the allowed names even after a match because it also
                // builds the list for the message.
                ok = ok || it.key() == a;
                list += (list.empty() ? "" : ", ") + std::string(a);
            }
            if (!ok) throw ContentValueError(where + ": unknown key \"" + it.key() + "\" (it has " + list + ")");
        }
    }
    // Returns the same json it was given, not a copy, so the result is valid only as long as the
    // document being read.
    static const json& Array(const json& j, const std::string& where) {
        if (!j.is_array()) Fail(where, "an array", j);
        return j;
    }
    static std::string Str(const json& j, const std::string& where) {
        if (!j.is_string()) Fail(where, "a string", j);
        return j.get<std::string>();
    }
    static float Num(const json& j, const std::string& where) {
        if (!j.is_number()) Fail(where, "a number", j);
        return j.get<float>();
    }
    // Maps a text to an enum value by exact, case-sensitive match. A value that is no string skips
    // the search and ends in the same error as an unknown name, which lists the accepted ones.
    template <class E>
    static E Named(const json& j, const std::string& where, std::initializer_list<std::pair<const char*, E>> names) {
        std::string list;
        if (j.is_string())
            for (const auto& [n, v] : names)
                if (j.get<std::string>() == n) return v;
        for (const auto& [n, v] : names) list += (list.empty() ? "" : ", ") + std::string(n);
        Fail(where, "one of " + list, j);
    }

    // A parameter without a name gets an empty one here, and messages about it then read parameter
    // "". Without "type" or "default" the AnimatorParameter keeps its own initial values.
    AnimatorParameter Parameter(const json& j) {
        AnimatorParameter p;
        Keys(j, "a parameter", {"name", "type", "default"});
        p.name = j.contains("name") ? Str(j["name"], "parameter \"name\"") : "";
        const std::string where = "parameter \"" + p.name + "\"";
        if (j.contains("type"))
            p.type = Named<AnimatorParameterType>(j["type"], where + " \"type\"",
                                                  {{"Float", AnimatorParameterType::Float},
                                                   {"Int", AnimatorParameterType::Int},
                                                   {"Bool", AnimatorParameterType::Bool},
                                                   {"Trigger", AnimatorParameterType::Trigger}});
        if (j.contains("default")) {
            const json& d = j["default"];
            // Defaults are stored as float whatever the parameter's type: true becomes 1, false
            // becomes 0 and a number is kept as it is. The declared type is not compared with the
            // kind of value given.
            p.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : Num(d, where + " \"default\"");
        }
        return p;
    }

    // Copies only the keys that are present, so the others keep AnimatorMotion's initial values.
    // "weight" and "speed" are texts naming parameters, while "weightScale" and "speedScale" are
    // numbers.
    AnimatorMotion Motion(const json& j) {
        AnimatorMotion m;
        Keys(j, "a motion",
             {"name", "clip", "weight", "weightScale", "speed", "speedScale", "fade", "blend", "restartOnEnter"});
        m.name = j.contains("name") ? Str(j["name"], "motion \"name\"") : "";
        const std::string where = "motion \"" + m.name + "\"";
        if (j.contains("weight")) m.weightParameter = Str(j["weight"], where + " \"weight\"");
        if (j.contains("weightScale")) m.weightScale = Num(j["weightScale"], where + " \"weightScale\"");
        if (j.contains("speed")) m.speedParameter = Str(j["speed"], where + " \"speed\"");
        if (j.contains("speedScale")) m.speedScale = Num(j["speedScale"], where + " \"speedScale\"");
        if (j.contains("fade")) m.fadeDuration = Num(j["fade"], where + " \"fade\"");
        if (j.contains("blend"))
            m.blend = Named<MotionBlend>(j["blend"], where + " \"blend\"",
                                         {{"Override", MotionBlend::Override}, {"Additive", MotionBlend::Additive}});
        if (j.contains("restartOnEnter")) {
            if (!j["restartOnEnter"].is_boolean())
                Fail(where + " \"restartOnEnter\"", "true or false", j["restartOnEnter"]);
            m.restartOnEnter = j["restartOnEnter"].get<bool>();
        }
        // The motion's name travels into the clip's messages, for example motion "Swing" clip
        // track 0 key 1.
        if (j.contains("clip")) m.clip = Clip(j["clip"], where + " clip");
        return m;
    }

    // Reads a clip with its tracks and keys in file order; nothing here sorts keys by time. Track
    // and key numbers in messages count from 0.
    std::shared_ptr<const AnimationClip> Clip(const json& j, const std::string& where) {
        auto c = std::make_shared<AnimationClip>();
        Keys(j, where, {"name", "wrap", "tracks"});
        if (j.contains("name")) c->name = Str(j["name"], where + " \"name\"");
        if (j.contains("wrap"))
            c->wrap =
                Named<ClipWrap>(j["wrap"], where + " \"wrap\"",
                                {{"Once", ClipWrap::Once}, {"Loop", ClipWrap::Loop}, {"PingPong", ClipWrap::PingPong}});
        if (j.contains("tracks")) {
            const json& tracks = Array(j["tracks"], where + " \"tracks\"");
            for (size_t i = 0; i < tracks.size(); ++i) {
                const std::string tw = where + " track " + std::to_string(i);
                const json& t = tracks[i];
                Keys(t, tw, {"path", "property", "keys"});
                AnimationClip::Track track;
                if (t.contains("path")) track.path = Str(t["path"], tw + " \"path\"");
                if (t.contains("property"))
                    track.property = Named<AnimatedProperty>(t["property"], tw + " \"property\"",
                                                             {{"LocalPosition", AnimatedProperty::LocalPosition},
                                                              {"LocalEulerAngles", AnimatedProperty::LocalEulerAngles},
                                                              {"LocalScale", AnimatedProperty::LocalScale}});
                if (t.contains("keys")) {
                    const json& keys = Array(t["keys"], tw + " \"keys\"");
                    for (size_t k = 0; k < keys.size(); ++k) {
                        const json& key = keys[k];
                        // The tests short-circuit from left to right, and each makes the next one
                        // valid: indexing a const json array past its end is undefined, so the
                        // type and size are checked before any element is touched. [1.2, [0, -100,
                        // 0]] passes; [1.2, [0, -100]] fails because the inner array has two
                        // elements.
                        const bool shape = key.is_array() && key.size() == 2 && key[0].is_number() &&
                                           key[1].is_array() && key[1].size() == 3 && key[1][0].is_number() &&
                                           key[1][1].is_number() && key[1][2].is_number();
                        if (!shape) Fail(tw + " key " + std::to_string(k), "[time, [x, y, z]]", key);
                        track.keys.push_back(
                            {key[0].get<float>(),
                             Vector3(key[1][0].get<float>(), key[1][1].get<float>(), key[1][2].get<float>())});
                    }
                }
                c->tracks.push_back(std::move(track));
            }
        }
        return c;
    }
};

// Gives the one-line summary of a controller. The example above, with one parameter and one
// motion, reads "Door (1 parameters, 1 motions)"; a nameless one starts with "controller".
std::string Describe(const AnimatorController& c) {
    std::string s = c.name.empty() ? "controller" : c.name;
    s += " (" + std::to_string(c.parameters.size()) + " parameters, " + std::to_string(c.motions.size()) + " motions)";
    return s;
}

}  // namespace

// The data field pairs a parser with Describe. A new ControllerReader per call is enough, since it
// holds no state.
void RegisterAnimationComponents() {
    ComponentRegistry::Declare<Animator>("Animator")
        .Data<AnimatorController>(
            "controller", &Animator::controller, [](const json& j) { return ControllerReader().Read(j); }, Describe)
        .Float("speed", &Animator::speed)
        .Validate([](Animator& a) -> std::string {
            // Every track must drive something below the animator; a typo would silently do nothing.
            if (!a.controller) return "";
            // An empty path is exempt from the search. The first path that Find cannot resolve
            // ends the check, so one problem is reported at a time.
            for (const AnimatorMotion& m : a.controller->motions)
                for (const AnimationClip::Track& t : m.clip->tracks)
                    if (!t.path.empty() && !a.transform().Find(t.path))
                        return "motion \"" + m.name + "\" drives \"" + t.path + "\", which is not below this object";
            return "";
        });
}

}  // namespace engine
