/*
 * Shows, imports or deletes the contents of the preference store, as the first argument says. Show
 * writes the store as one JSON object and import reads JSON objects back, with tagged one-key
 * objects for values that plain JSON cannot carry. Import converts the whole file before it hands
 * the entries to the store in one call, so a value it cannot use stops it before anything is
 * written. The exit code is 0 when done or declined, 1 when the store is the problem and 2 for bad
 * arguments or input.
 */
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
#include <optional>
#include <sstream>

#include "engine/json/JsonRecord.h"
#include "engine/store/PlayerPrefs.h"

namespace {

const char* kUsage =
    "usage: blendin [--data-dir DIR] data show\n"
    "       blendin [--data-dir DIR] data import FILE\n"
    "       blendin [--data-dir DIR] data reset [--yes]\n";

// 16 << 20 is 16,777,216 bytes, or 16 MB. Import allocates this much plus one byte up front, so
// raising the limit raises the memory an import takes.
constexpr std::size_t kMaxImportBytes = 16u << 20;

int Usage(std::ostream& err, const std::string& problem) {
    err << "data: " << problem << "\n" << kUsage;
    return 2;
}

std::string StoreName() {
    auto file = engine::PlayerPrefs::FilePath();
    return file.empty() ? std::string("the in-memory store") : file.string();
}

// A store that could not be opened at all is refused by every command; one that can only be read
// serves `show`. `action` is "shown", "imported" or "deleted".
int Unusable(std::ostream& err, const char* command, const char* action, bool writing) {
    // The result is 0 when the command may go on, otherwise the exit code, with the message
    // already printed.
    if (engine::PlayerPrefs::InMemory()) {
        err << "data " << command << ": the store could not be opened (" << engine::PlayerPrefs::OpenProblem()
            << "); nothing was " << action << "\n";
        return 1;
    }
    if (writing && engine::PlayerPrefs::ReadOnly()) {
        err << "data " << command << ": the store " << StoreName() << " is read-only ("
            << engine::PlayerPrefs::OpenProblem() << "); nothing was " << action << "\n";
        return 1;
    }
    return 0;
}

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the sequence: 0xC3 >> 5 is 6, so two bytes. A byte
        // such as 0x80, which can only continue a sequence, gives 0 and is refused.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        // 0x7f >> n keeps the lead byte's own bits of the code point. For C3 A9, 0xC3 & 0x1F is 3,
        // and (3 << 6) | 0x29 is 0xE9.
        std::uint32_t cp = n == 1 ? c : c & (0x7f >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 0x2) return false;
            cp = (cp << 6) | (d & 0x3f);
        }
        // The smallest code point that needs n bytes, indexed by n. This refuses overlong forms
        // such as C0 80, which would decode to 0. Surrogates and values above 0x10FFFF are refused
        // in the same test.
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += n;
    }
    return true;
}

const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters, and a short last group is filled up with "=". "Ma" is 4D 61,
// so v is 0x4D6100 and the six-bit groups 19, 22 and 4 give "TWE=".
std::string Base64(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64[v & 63] : '=';
    }
    return out;
}

// Takes padded text without spaces or line breaks and gives nullopt for anything else. Empty text
// decodes to an empty string, which is not a failure.
std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t v = 0;
        int pad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // strchr also finds the string's closing zero, so a zero byte in the text would pass
            // for a character of the alphabet without the test below.
            const char* at = std::strchr(kBase64, c);
            // Padding may stand at the third or fourth place of the last group. The shift keeps
            // the other bits in place, and a character after padding, as in "TW=E", is refused.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++pad;
                v <<= 6;
                continue;
            }
            if (!at || c == '\0' || pad) return std::nullopt;
            v = (v << 6) | static_cast<std::uint32_t>(at - kBase64);
        }
        out += static_cast<char>((v >> 16) & 0xff);
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xff);
        if (pad < 1) out += static_cast<char>(v & 0xff);
    }
    return out;
}

// Values JSON has no plain form for are written as a one-key object that import reads back:
// {"text-base64": ...} for text that is not UTF-8, {"blob-base64": ...}, {"real": ...}, {"integer": ...}.
void AppendValue(std::string& line, const engine::PreferenceStore::Value& v) {
    using Foreign = engine::PreferenceStore::Foreign;
    // 32-bit integers and UTF-8 text are written as plain JSON values; the rest need a tag so that
    // import can restore their type.
    if (const auto* i = std::get_if<std::int32_t>(&v)) {
        engine::JsonRecord::AppendInt(line, *i);
    } else if (const auto* text = std::get_if<std::string>(&v)) {
        if (IsUtf8(*text)) {
            engine::JsonRecord::AppendString(line, *text);
        } else {
            line += "{\"text-base64\":";
            engine::JsonRecord::AppendString(line, Base64(*text));
            line += '}';
        }
    } else {
        const auto& f = std::get<Foreign>(v);
        switch (f.Type) {
            case Foreign::Kind::Blob:
                line += "{\"blob-base64\":";
                engine::JsonRecord::AppendString(line, Base64(f.Bytes));
                break;
            case Foreign::Kind::Real:
                line += "{\"real\":" + nlohmann::json(f.Real).dump();
                break;
            case Foreign::Kind::WideInteger:
                line += "{\"integer\":";
                engine::JsonRecord::AppendInt(line, f.Integer);
                break;
        }
        line += '}';
    }
}

// The other half of AppendValue's one-key objects.
std::optional<engine::PreferenceStore::Value> TaggedValue(const nlohmann::json& v) {
    using Foreign = engine::PreferenceStore::Foreign;
    // An object that matches no tag gives nullopt, and StoreEntriesFromJson then reports the key
    // as holding an object.
    if (!v.is_object() || v.size() != 1) return std::nullopt;
    // items() hands out a proxy that dies with the statement: keep the object's own iterator.
    const auto it = v.begin();
    const std::string& tag = it.key();
    const nlohmann::json& inner = it.value();
    if ((tag == "text-base64" || tag == "blob-base64") && inner.is_string()) {
        auto bytes = FromBase64(inner.get<std::string>());
        if (!bytes) return std::nullopt;
        if (tag == "text-base64") return engine::PreferenceStore::Value(std::move(*bytes));
        return engine::PreferenceStore::Value(Foreign{Foreign::Kind::Blob, std::move(*bytes), 0.0, 0});
    }
    // A whole number is accepted as well, so {"real": 2} is stored as 2.0.
    if (tag == "real" && inner.is_number())
        return engine::PreferenceStore::Value(Foreign{Foreign::Kind::Real, "", inner.get<double>(), 0});
    // The parser keeps non-negative integers as unsigned 64-bit values. One above the signed
    // maximum would not survive the conversion, so it is refused.
    if (tag == "integer" && inner.is_number_integer() &&
        (!inner.is_number_unsigned() ||
         inner.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
        return engine::PreferenceStore::Value(Foreign{Foreign::Kind::WideInteger, "", 0.0, inner.get<std::int64_t>()});
    return std::nullopt;
}

}  // namespace

std::string StoreContentsJson() {
    std::string line = "{";
    bool first = true;
    for (const auto& e : engine::PlayerPrefs::Entries()) {
        if (!first) line += ',';
        first = false;
        // Keys are the game's own names; one that is not UTF-8 cannot be a JSON key as it is.
        engine::JsonRecord::AppendString(line, IsUtf8(e.Key) ? e.Key : "text-base64:" + Base64(e.Key));
        line += ':';
        AppendValue(line, e.Val);
    }
    line += "}";
    return line;
}

namespace {

int Show(std::ostream& out, std::ostream& err) {
    if (int refused = Unusable(err, "show", "shown", false)) return refused;
    out << StoreContentsJson() << "\n";
    return 0;
}

// Expects a value that StoreEntriesFromJson has already turned down. Strings and integers that fit
// are gone by then, so the last line can speak of an integer.
const char* KindOf(const nlohmann::json& v) {
    if (v.is_number_float()) return "a non-integer number";
    if (v.is_boolean()) return "a boolean";
    if (v.is_null()) return "null";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "an integer outside the 32-bit range";
}

}  // namespace

// Appends to `entries` and returns "" or the reason for the first key it cannot use. On failure
// the earlier keys are already in the vector, so the caller must not store it. `doc` has to be an
// object, because it.key() works on objects alone.
std::string StoreEntriesFromJson(const nlohmann::json& doc, std::vector<engine::PreferenceStore::Entry>& entries) {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) {
            entries.push_back({it.key(), v.get<std::string>()});
            continue;
        }
        if (v.is_number_integer()) {
            // The range is tested in the type the parser chose, before the value is narrowed:
            // 2147483647 fits, while 2147483648 does not and has to be written as {"integer":
            // 2147483648}.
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
        if (auto tagged = TaggedValue(v)) {
            entries.push_back({it.key(), std::move(*tagged)});
            continue;
        }
        std::string key;
        engine::JsonRecord::AppendString(key, it.key());
        return "key " + key + " holds " + KindOf(v) + ", not a 32-bit integer or a string";
    }
    return {};
}

namespace {

int Import(const std::string& path, std::ostream& out, std::ostream& err) {
    const std::string refused = "data import: " + path + ": ";
    const std::string nothing = "; nothing was imported";
    std::error_code ec;
    // A folder can be opened as a stream and then fail at the first read, so it is caught here
    // with a clearer message. A path that does not exist goes on to the open below.
    if (std::filesystem::is_directory(path, ec)) {
        err << refused << "is a folder, not a file" << nothing << "\n";
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        err << refused << "cannot be read (" << std::strerror(errno) << ")" << nothing << "\n";
        return 2;
    }
    // A backup of the store is small; read no more than the limit (a device may never end).
    std::string text(kMaxImportBytes + 1, '\0');
    // The buffer is one byte larger than the limit: a file of exactly 16 MB leaves that byte
    // unused and passes, a larger one fills it and is refused. A short read sets the stream's fail
    // state, which is normal here, so bad() is the test.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        err << refused << "cannot be read" << nothing << "\n";
        return 2;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxImportBytes) {
        err << refused << "is larger than " << (kMaxImportBytes >> 20) << " MB, more than any store holds" << nothing
            << "\n";
        return 2;
    }
    // The file is read first, so an unreadable file is reported with 2 even when the store is
    // unusable too.
    if (int refusedStore = Unusable(err, "import", "imported", true)) return refusedStore;

    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        // The library's messages start with a tag in square brackets; the text after "] " is kept.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        err << refused << "not JSON (" << what << ")" << nothing << "\n";
        return 2;
    }
    if (!doc.is_object()) {
        err << refused << "not a JSON object of keys and values, found " << doc.type_name() << nothing << "\n";
        return 2;
    }

    std::vector<engine::PreferenceStore::Entry> entries;
    if (std::string why = StoreEntriesFromJson(doc, entries); !why.empty()) {
        err << refused << why << nothing << "\n";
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
    if (int refused = Unusable(err, "reset", "deleted", true)) return refused;
    if (!confirmed) {
        // Without a terminal the command stops, so text arriving through a pipe is not taken as
        // consent.
        if (!stdinIsTerminal) {
            err << "data reset: no terminal to confirm on; run `data reset --yes` to delete all stored progress in "
                << StoreName() << "\n";
            return 2;
        }
        out << "Delete all stored progress in " << StoreName() << "? [y/N] " << std::flush;
        std::string answer;
        std::getline(in, answer);
        // Blanks and a trailing carriage return are trimmed, so " Y " counts as yes. End of input
        // leaves the answer empty, which counts as no.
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
    // The entries are read back to find out whether the deletion worked.
    if (!engine::PlayerPrefs::Entries().empty()) {
        err << "data reset: the store " << StoreName() << " could not be emptied\n";
        return 1;
    }
    out << "Deleted all stored progress in " << StoreName() << ".\n";
    return 0;
}

}  // namespace

// isatty(0) asks about standard input, the stream that std::cin reads. The other overload takes
// the stream and the flag from its caller, so it can run on other input.
int RunDataCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunDataCommand(args, out, err, std::cin, isatty(0) == 1);
}

int RunDataCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in,
                   bool stdinIsTerminal) {
    if (args.empty()) return Usage(err, "a sub-command is needed");
    // Nobody watches frames here: a command may wait a moment for a game's save to finish.
    engine::PlayerPrefs::SetBusyWait(2000);
    const std::string& sub = args[0];
    if (sub == "show") {
        // args[1] exists here, since the list is not empty and its size is not 1.
        if (args.size() != 1) return Usage(err, "show takes no arguments, got '" + args[1] + "'");
        return Show(out, err);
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
