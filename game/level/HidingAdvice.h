#pragma once
#include <string>
#include <vector>

#include "game/level/AllProps.h"

class PropsRegionHandler;

// The level's plain words for a newcomer: which prop you are and where it belongs, why the monster
// found you, how a won round went. Built from what the regions say they hold and expect.
class HidingAdvice {
public:
    // "Ice Cream" for IceCream: the kind as a person reads it.
    static std::string PropName(AllProps kind);
    // "a Book", "an Apple".
    static std::string WithArticle(AllProps kind);
    // Every kind a region holds or expects, once each, in the order the region lists them.
    static std::vector<AllProps> KindsOf(const PropsRegionHandler& region);
    // Whether a prop of that kind blends in there.
    static bool Belongs(const PropsRegionHandler& region, AllProps kind);

    // "You are a Book — hide on the shelves or on the table".
    static std::string Hint(AllProps kind, const std::vector<const PropsRegionHandler*>& regions);
    // "A Pan belongs by the stove or at the sink.", or nothing when no region takes that kind.
    static std::string BelongsAt(AllProps kind, const std::vector<const PropsRegionHandler*>& regions);
    // Why an inspection found the player: the place, the player's prop, what the place expects, and
    // where the prop would have blended in.
    static std::string FoundInRegion(const PropsRegionHandler& region, AllProps kind,
                                     const std::vector<const PropsRegionHandler*>& regions);
    static std::string FoundOnContact(AllProps kind, const std::vector<const PropsRegionHandler*>& regions);
    // "4 of 6 hiders blended in".
    static std::string BlendedIn(int notCaught, int hiders);
    // "You caught 3 of 6 hiders".
    static std::string Caught(int caught, int hiders);
};
