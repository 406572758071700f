/*
 * Finds parameters by name and checks authored data for problems an animator would otherwise meet
 * while playing. Validate returns at the first problem, so a controller with several shows them
 * one at a time.
 */
#include "engine/animation/AnimatorController.h"

#include <set>

namespace engine {

// The pointer leads into parameters, so it holds only until that vector changes.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameter) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

std::string AnimatorController::Validate() const {
    std::set<std::string, std::less<>> seen;
    for (const AnimatorParameter& p : parameters) {
        if (p.name.empty()) return "a parameter has no name";
        // Lookups take the first match, so a second parameter of the same name could not be
        // reached.
        if (!seen.insert(p.name).second) return "parameter '" + p.name + "' is declared twice";
    }
    for (size_t i = 0; i < motions.size(); ++i) {
        const AnimatorMotion& m = motions[i];
        const std::string label = m.name.empty() ? "motion " + std::to_string(i) : "motion '" + m.name + "'";
        // Has to come before the track check below, which dereferences the clip.
        if (!m.clip) return label + " has no clip";
        if (!m.weightParameter.empty() && !FindParameter(m.weightParameter))
            return label + " is weighted by undeclared parameter '" + m.weightParameter + "'";
        if (!m.speedParameter.empty()) {
            const AnimatorParameter* p = FindParameter(m.speedParameter);
            if (!p) return label + " is sped by undeclared parameter '" + m.speedParameter + "'";
            if (p->type == AnimatorParameterType::Trigger)
                return label + " is sped by trigger '" + m.speedParameter + "', which has no amount";
        }
        // Sample's binary search needs time order. Equal times pass, so two keys at one time can
        // author a jump.
        for (const AnimationClip::Track& t : m.clip->tracks)
            for (size_t k = 1; k < t.keys.size(); ++k)
                if (t.keys[k].time < t.keys[k - 1].time)
                    return label + ": the keys of track '" + t.path + "' are out of time order";
    }
    return {};
}

}  // namespace engine
