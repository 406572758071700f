#include "app/DataCommands.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/json/JsonRecord.h"
#include "engine/store/PlayerPrefs.h"

namespace {

const char* kUsage =
    "usage: blendin [--data-dir DIR] data show\n"
    "       blendin [--data-dir DIR] data import FILE\n"
    "       blendin [--data-dir DIR] data reset [--yes]\n";

int Usage(std::ostream& err, const std::string& problem) {
    err << "data: " << problem << "\n" << kUsage;
    return 2;
}

std::string StoreName() {
    auto file = engine::PlayerPrefs::FilePath();
    return file.empty() ? std::string("the in-memory store") : file.string();
}

int Show(std::ostream& out) {
    std::string line = "{";
    bool first = true;
    for (const auto& e : engine::PlayerPrefs::Entries()) {
        if (!first) line += ',';
        first = false;
        engine::JsonRecord::AppendString(line, e.Key);
        line += ':';
        if (const auto* i = std::get_if<std::int32_t>(&e.Val))
            engine::JsonRecord::AppendInt(line, *i);
        else
            engine::JsonRecord::AppendString(line, std::get<std::string>(e.Val));
    }
    line += "}\n";
    out << line;
    return 0;
}

const char* KindOf(const nlohmann::json& v) {
    if (v.is_number_float()) return "a non-integer number";
    if (v.is_boolean()) return "a boolean";
    if (v.is_null()) return "null";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "an integer outside the 32-bit range";
}

int Import(const std::string& path, std::ostream& out, std::ostream& err) {
    const std::string refused = "data import: " + path + ": ";
    const std::string nothing = "; nothing was imported";
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        err << refused << "is a folder, not a file" << nothing << "\n";
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        err << refused << "cannot be read (" << std::strerror(errno) << ")" << nothing << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        err << refused << "cannot be read" << nothing << "\n";
        return 2;
    }

    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        err << refused << "not JSON (" << what << ")" << nothing << "\n";
        return 2;
    }
    if (!doc.is_object()) {
        err << refused << "not a JSON object of keys and values, found " << doc.type_name() << nothing << "\n";
        return 2;
    }

    std::vector<engine::PreferenceStore::Entry> entries;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) {
            entries.push_back({it.key(), v.get<std::string>()});
            continue;
        }
        if (v.is_number_integer()) {
            bool fits =
                v.is_number_unsigned()
                    ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                    : v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                          v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (fits) {
                entries.push_back({it.key(), static_cast<std::int32_t>(v.get<std::int64_t>())});
                continue;
            }
        }
        std::string key;
        engine::JsonRecord::AppendString(key, it.key());
        err << refused << "key " << key << " holds " << KindOf(v) << ", not a 32-bit integer or a string" << nothing
            << "\n";
        return 2;
    }
    if (!engine::PlayerPrefs::SetMany(entries)) {
        err << refused << "the store " << StoreName() << " refused the values" << nothing << "\n";
        return 1;
    }
    out << "Imported " << entries.size() << (entries.size() == 1 ? " key" : " keys") << " into " << StoreName()
        << ".\n";
    return 0;
}

int Reset(bool confirmed, std::ostream& out, std::ostream& err, std::istream& in, bool stdinIsTerminal) {
    if (!confirmed) {
        if (!stdinIsTerminal) {
            err << "data reset: no terminal to confirm on; run `data reset --yes` to delete all stored progress in "
                << StoreName() << "\n";
            return 2;
        }
        out << "Delete all stored progress in " << StoreName() << "? [y/N] " << std::flush;
        std::string answer;
        std::getline(in, answer);
        auto b = answer.find_first_not_of(" \t\r");
        auto e = answer.find_last_not_of(" \t\r");
        answer = b == std::string::npos ? "" : answer.substr(b, e - b + 1);
        for (auto& c : answer) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (answer != "y" && answer != "yes") {
            out << "Nothing was deleted.\n";
            return 0;
        }
    }
    engine::PlayerPrefs::DeleteAll();
    if (!engine::PlayerPrefs::Entries().empty()) {
        err << "data reset: the store " << StoreName() << " could not be emptied\n";
        return 1;
    }
    out << "Deleted all stored progress in " << StoreName() << ".\n";
    return 0;
}

}  // namespace

int RunDataCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunDataCommand(args, out, err, std::cin, isatty(0) == 1);
}

int RunDataCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in,
                   bool stdinIsTerminal) {
    if (args.empty()) return Usage(err, "a sub-command is needed");
    const std::string& sub = args[0];
    if (sub == "show") {
        if (args.size() != 1) return Usage(err, "show takes no arguments, got '" + args[1] + "'");
        return Show(out);
    }
    if (sub == "import") {
        if (args.size() != 2) return Usage(err, "import takes one FILE");
        return Import(args[1], out, err);
    }
    if (sub == "reset") {
        bool yes = false;
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--yes")
                yes = true;
            else
                return Usage(err, "reset does not know '" + args[i] + "'");
        }
        return Reset(yes, out, err, in, stdinIsTerminal);
    }
    return Usage(err, "unknown sub-command '" + sub + "'");
}
