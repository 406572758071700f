/*
 * Builds the sentences that tell a player which prop they are, where it fits and how the round
 * went. The kinds a region lists are the base: Belongs tests against them, PlacesFor collects the
 * matching regions, and the hints join those places into text. Nothing is stored between calls.
 */
#include "game/level/HidingAdvice.h"

#include <algorithm>
#include <cctype>

#include "game/level/PropsManager.h"
#include "game/level/PropsRegionHandler.h"

namespace {

// Joins with commas and a final "or": three parts give "a, b or c", one part stands alone, and
// none gives an empty string.
std::string JoinOr(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += i + 1 == parts.size() ? " or " : ", ";
        out += parts[i];
    }
    return out;
}

std::string PlaceOf(const PropsRegionHandler& region) {
    // A region without its own wording falls back on its object's name, which then shows up in the
    // player's text.
    return region.HidingPlace.empty() ? "in the " + region.gameObject().name : region.HidingPlace;
}

// Where a prop of that kind blends in, in the order the regions come.
std::vector<std::string> PlacesFor(AllProps kind, const std::vector<const PropsRegionHandler*>& regions) {
    std::vector<std::string> places;
    for (const PropsRegionHandler* r : regions)
        if (r && HidingAdvice::Belongs(*r, kind)) places.push_back(PlaceOf(*r));
    return places;
}

std::string Capitalised(std::string s) {
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

}  // namespace

std::string HidingAdvice::PropName(AllProps kind) {
    // Words that read as one.
    if (kind == AllProps::FootBall) return "Football";
    if (kind == AllProps::BasketBall) return "Basketball";
    const std::string_view name = ToString(kind);
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // A capital after the first letter starts a new word, so IceCream becomes "Ice Cream"; the
        // two names above would be split wrongly by this.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) out += ' ';
        out += name[i];
    }
    return out;
}

std::string HidingAdvice::WithArticle(AllProps kind) {
    const std::string name = PropName(kind);
    // Goes by the first letter of the readable name, not by its sound.
    const bool vowel = !name.empty() && std::string("AEIOU").find(name[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + name;
}

// Empty references are skipped. The linear search keeps the listed order, RegionProps first, which
// a set would lose.
std::vector<AllProps> HidingAdvice::KindsOf(const PropsRegionHandler& region) {
    std::vector<AllProps> kinds;
    for (const auto* list : {&region.RegionProps, &region.OtherExpectedProps})
        for (const auto& p : *list)
            if (p && std::find(kinds.begin(), kinds.end(), p->_PropsID) == kinds.end()) kinds.push_back(p->_PropsID);
    return kinds;
}

bool HidingAdvice::Belongs(const PropsRegionHandler& region, AllProps kind) {
    const auto kinds = KindsOf(region);
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::string HidingAdvice::Hint(AllProps kind, const std::vector<const PropsRegionHandler*>& regions) {
    const std::vector<std::string> places = PlacesFor(kind, regions);
    const std::string you = "You are " + WithArticle(kind);
    // With no matching region there is no place to name, so the hint stays general.
    if (places.empty()) return you + " \u2014 hide where props like you stand";
    return you + " \u2014 hide " + JoinOr(places);
}

std::string HidingAdvice::BelongsAt(AllProps kind, const std::vector<const PropsRegionHandler*>& regions) {
    const std::vector<std::string> places = PlacesFor(kind, regions);
    // Callers test for this empty string to leave the sentence out or use another.
    if (places.empty()) return "";
    return Capitalised(WithArticle(kind)) + " belongs " + JoinOr(places) + ".";
}

// Up to three lines: what happened, what the region expects, and where the prop fits. The last two
// are dropped when there is nothing to list.
std::string HidingAdvice::FoundInRegion(const PropsRegionHandler& region, AllProps kind,
                                        const std::vector<const PropsRegionHandler*>& regions) {
    std::vector<std::string> expected;
    for (AllProps k : KindsOf(region)) expected.push_back(PropName(k));
    std::string out = "The monster looked " + PlaceOf(region) + ": " + WithArticle(kind) + " does not belong there.";
    if (!expected.empty()) out += "\nIt expects " + JoinOr(expected) + ".";
    if (const std::string where = BelongsAt(kind, regions); !where.empty()) out += "\n" + where;
    return out;
}

std::string HidingAdvice::FoundOnContact(AllProps kind, const std::vector<const PropsRegionHandler*>& regions) {
    const std::string where = BelongsAt(kind, regions);
    return "Caught on contact outside every region.\n" + (where.empty() ? "Hide where your prop belongs." : where);
}

std::string HidingAdvice::BlendedIn(int notCaught, int hiders) {
    // The total decides the plural, so "0 of 1 hider" but "1 of 6 hiders".
    return std::to_string(notCaught) + " of " + std::to_string(hiders) + (hiders == 1 ? " hider" : " hiders") +
           " blended in";
}

std::string HidingAdvice::Caught(int caught, int hiders) {
    return "You caught " + std::to_string(caught) + " of " + std::to_string(hiders) + (hiders == 1 ? " hider" : " hiders");
}
