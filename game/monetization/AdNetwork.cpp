/*
 * Maps a network to its name as a view of a string literal, valid for the whole run.
 */
#include "game/monetization/AdNetwork.h"

std::string_view ToString(AdNetwork network) {
    switch (network) {
        case AdNetwork::Admob: return "Admob";
        case AdNetwork::Applovin: return "Applovin";
        case AdNetwork::ironSource: return "ironSource";
    }
    return {};
}
