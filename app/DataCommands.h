#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/PreferenceStore.h"

// `blendin data ...`: look at, fill and empty the preference store, which the
// caller has opened with engine::PlayerPrefs::Open. args are the words after
// "data". Returns the process exit code: 0 done, 1 the store failed, 2 refused.
int RunDataCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same, with the confirmation of `data reset` read from in; stdinIsTerminal
// tells whether anyone is there to answer it.
int RunDataCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in,
                   bool stdinIsTerminal);

// The store's every key and value as the one JSON object `data show` prints (no newline).
std::string StoreContentsJson();
// The entries of such an object, for the store to take; "" or what is wrong (nothing is taken then).
std::string StoreEntriesFromJson(const nlohmann::json& doc, std::vector<engine::PreferenceStore::Entry>& entries);
