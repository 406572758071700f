/*
 * Turns the words of a command line into an Options value, or into one line saying what is wrong.
 * ParseCommandLine goes through the words once from left to right, and the first word it cannot
 * use ends the parse. After the loop come the checks that need the whole line: the rules for
 * replay first, then Conflicts for the remaining combinations. A caller should look at the error
 * before the options, as a failed parse can leave them partly filled.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace {

// from_chars must succeed and use up the whole text, so "12x", " 5" and "+5" are refused, as is a
// number too large for T. "nan" does parse as a float, which the callers' range tests have to
// catch.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && !text.empty();
}

// Options that mean the same wherever they stand, before or after "data".
bool IsGlobalOption(const std::string& a) {
    // An option that is missing here becomes a word of the sub-command when it stands after
    // "data", so a new option that should work there has to be added.
    return a == "--data-dir" || a == "--log" || a == "--offline" || a == "--seed" || a == "--help" || a == "-h" ||
           a == "--version";
}

// Options that cannot work together, named as the player wrote them; "" when they can.
std::string Conflicts(const Options& o) {
    // The checks run in order and the first hit is reported, so the earlier ones decide the
    // message when several apply.
    const bool data = !o.dataCommand.empty();
    auto both = [](const char* a, const char* b, const char* why) {
        return std::string("options ") + a + " and " + b + " do not go together: " + why;
    };
    // The optional is tested for being set, not for its value: --after 0 counts as given.
    if (o.after && o.screenshot.empty()) return "option --after needs --screenshot FILE: it says when to take it";
    if (o.headless && !o.screenshot.empty()) return both("--screenshot", "--headless", "a headless run draws nothing");
    if (o.headless && o.benchFrames) return both("--bench-frames", "--headless", "a headless run draws no frames");
    // Data and analytics runs are let through here so that the table below can refuse them with a
    // more fitting message.
    if (o.levels && !o.headless && !data && !o.analytics) return "option --levels needs --headless: it counts the levels the bot plays there";
    if (!o.screenshot.empty() && o.benchFrames) return both("--screenshot", "--bench-frames", "each ends the run");
    if (o.turnover && !o.headless && !o.bot)
        return "option --turnover needs --headless or --bot: it says which level the bot chooses from the menu";
    if (o.analytics && data) return "the analytics and data commands go one at a time";
    if (!o.record.empty() && (data || o.analytics))
        return std::string("option --record does not go with the ") + (data ? "data commands" : "analytics command");
    if (data || o.analytics) {
        // --turnover and --after are not in the table because the checks above cover them: both
        // need an option that the table refuses. The first entry spells out std::pair to give the
        // list its element type.
        for (const auto& [set, name] : {std::pair{o.headless, "--headless"}, {o.bot, "--bot"},
                                        {!o.scene.empty(), "--scene"}, {!o.screenshot.empty(), "--screenshot"},
                                        {o.benchFrames.has_value(), "--bench-frames"}, {o.levels.has_value(), "--levels"},
                                        {o.quality.has_value(), "--quality"}})
            if (set)
                return std::string("option ") + name + " does not go with the " + (data ? "data commands" : "analytics command");
    }
    return {};
}

// What a replay takes from its recording, so it cannot also come from the command line.
bool ComesFromTheRecording(const std::string& a) {
    // The words themselves are compared, since the parsed options cannot tell a default from a
    // given value: "--review works" leaves the same Options as no --review.
    for (const char* name : {"--record", "--seed", "--levels", "--offline", "--scene", "--bot", "--turnover",
                             "--bench-frames", "--consent-region", "--consent-delay", "--consent-fail",
                             "--remote-config", "--review", "--ads", "--quality"})
        if (a == name) return true;
    return false;
}

}  // namespace

std::string Usage() {
    return "usage: blendin [--headless] [--data-dir DIR] [--seed N] [--levels N] [--log] [--offline]\n"
           "               [--scene NAME] [--bot] [--turnover] [--screenshot FILE --after SECONDS] [--bench-frames N]\n"
           "               [--quality 0|1|2|3]\n"
           "               [--consent-region eea|other] [--consent-delay SECONDS] [--consent-fail]\n"
           "               [--remote-config FILE] [--review works|request-fails|launch-fails]\n"
           "               [--ads full|sparse|none|fail]\n"
           "       blendin data show | data import FILE | data reset [--yes]\n"
           "       blendin [--data-dir DIR] analytics\n"
           "       blendin tool shaders|change-shader|render-queues --scene NAME ...\n"
           "       blendin [--record FILE] ...  |  blendin replay FILE [--headless] [--data-dir DIR] [--log]\n"
           "       blendin --help | --version\n";
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as not set; otherwise the path would become
    // "/blendin" at the root.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/blendin";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/blendin";
    return {};
}

// Expects the words without the program's name, which would be refused as an unexpected argument.
// When an option with a value is repeated, the last value stays.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Returns the word after the option and moves i onto it, so the loop does not read it again as
    // an option. Null means that r.error is set and the caller has to return.
    auto value = [&](size_t& i, const std::string& name) -> const std::string* {
        if (i + 1 >= args.size()) {
            r.error = "option " + name + " needs a value";
            return nullptr;
        }
        // `--data-dir --headless` lost its value; taking the next option as one would hide that.
        if (args[i + 1].rfind("--", 0) == 0) {
            // A single dash does not count as an option here: "--levels -1" takes "-1" as the
            // value and is told about the range, not about a missing value.
            r.error = "option " + name + " needs a value, but the next word " + args[i + 1] + " is an option";
            return nullptr;
        }
        return &args[++i];
    };
    bool inData = false;
    std::string fromRecording;  // the first option a replay would take from its recording
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (fromRecording.empty() && ComesFromTheRecording(a)) fromRecording = a;
        // The word is special once, and not after "data" or "analytics". Otherwise it falls
        // through to the sub-command's words or to the unexpected-argument error.
        if (a == "replay" && !inData && !o.analytics && o.replay.empty()) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = "replay needs the recording's file: blendin replay FILE";
                return r;
            }
            const std::string* v = value(i, a);
            if (!v) return r;
            if (v->empty()) {
                r.error = "replay: the file name is empty";
                return r;
            }
            o.replay = *v;
            continue;
        }
        // A second "data" is left to the sub-command, so a file of that name can be imported.
        if (a == "data" && !inData) {
            inData = true;
            continue;
        }
        if (a == "analytics" && !inData && !o.analytics) {
            o.analytics = true;
            continue;
        }
        // After "data", the global options still count wherever they stand; other words are the
        // sub-command's (`data import FILE`, `data reset --yes`).
        if (inData && !IsGlobalOption(a)) {
            // `data --headless` therefore hands --headless to the sub-command, while `--headless
            // data` sets the option and is refused by Conflicts.
            o.dataCommand.push_back(a);
            continue;
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--consent-fail") {
            o.consentFail = true;
        } else if (a == "--consent-region" || a == "--review") {
            const std::string* v = value(i, a);
            if (!v) return r;
            const bool region = a == "--consent-region";
            const bool ok = region ? (*v == "eea" || *v == "other")
                                   : (*v == "works" || *v == "request-fails" || *v == "launch-fails");
            if (!ok) {
                r.error = "option " + a + ": expected " + (region ? "eea or other" : "works, request-fails or launch-fails") +
                          ", got '" + *v + "'";
                return r;
            }
            (region ? o.consentRegion : o.review) = *v;
        } else if (a == "--ads") {
            const std::string* v = value(i, a);
            if (!v) return r;
            if (*v != "full" && *v != "sparse" && *v != "none" && *v != "fail") {
                r.error = "option --ads: expected full, sparse, none or fail, got '" + *v + "'";
                return r;
            }
            o.ads = *v;
        } else if (a == "--consent-delay") {
            const std::string* v = value(i, a);
            if (!v) return r;
            float s = 0;
            // Written as !(s >= 0) so that NaN, which fails both range comparisons, is refused
            // too.
            if (!ParseNumber(*v, s) || !(s >= 0.0f) || s > 3600.0f) {
                r.error = "option --consent-delay: expected seconds from 0 to 3600, got '" + *v + "'";
                return r;
            }
            o.consentDelay = s;
        } else if (a == "--remote-config") {
            const std::string* v = value(i, a);
            if (!v) return r;
            // In Options an empty name means no remote configuration, so an empty value would pass
            // as if the option had not been given.
            if (v->empty()) {
                r.error = "option --remote-config: the file name is empty";
                return r;
            }
            o.remoteConfig = *v;
        } else if (a == "--turnover") {
            o.turnover = true;
        } else if (a == "--data-dir") {
            const std::string* v = value(i, a);
            if (!v) return r;
            // An empty dataDir stands for the default folder, so accepting one would quietly use
            // that folder.
            if (v->empty()) {
                r.error = "option --data-dir: the folder name is empty";
                return r;
            }
            o.dataDir = *v;
        } else if (a == "--seed") {
            const std::string* v = value(i, a);
            if (!v) return r;
            uint64_t s = 0;
            if (!ParseNumber(*v, s)) {
                r.error = "option --seed: expected a whole number from 0 to 18446744073709551615, got '" + *v + "'";
                return r;
            }
            o.seed = s;
        } else if (a == "--levels" || a == "--bench-frames") {
            const std::string* v = value(i, a);
            if (!v) return r;
            int n = 0;
            // Zero passes for both options here; --bench-frames 0 is refused after the loop.
            if (!ParseNumber(*v, n) || n < 0) {
                r.error = "option " + a + ": expected a whole number of 0 or more, got '" + *v + "'";
                return r;
            }
            (a == "--levels" ? o.levels : o.benchFrames) = n;
        } else if (a == "--quality") {
            const std::string* v = value(i, a);
            if (!v) return r;
            int q = 0;
            if (!ParseNumber(*v, q) || q < 0 || q > 3) {
                r.error = "option --quality: expected a quality level 0 (Low), 1 (Medium), 2 (High) or 3 (Ultra), got '" +
                          *v + "'";
                return r;
            }
            o.quality = q;
        } else if (a == "--scene") {
            const std::string* v = value(i, a);
            if (!v) return r;
            o.scene = *v;
        } else if (a == "--record") {
            const std::string* v = value(i, a);
            if (!v) return r;
            if (v->empty()) {
                r.error = "option --record: the file name is empty";
                return r;
            }
            o.record = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value(i, a);
            if (!v) return r;
            o.screenshot = *v;
        } else if (a == "--after") {
            const std::string* v = value(i, a);
            if (!v) return r;
            float s = 0;
            if (!ParseNumber(*v, s) || !(s >= 0.0f) || s > 36000.0f) {
                r.error = "option --after: expected seconds from 0 to 36000, got '" + *v + "'";
                return r;
            }
            o.after = s;
        } else {
            // One dash is enough to be called an option, so "-x" is unknown while "x" is
            // unexpected.
            r.error = (a.rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") + a + "'";
            return r;
        }
    }
    // `data --log` ends up here too, because global options are not added to the sub-command's
    // words.
    if (inData && o.dataCommand.empty()) {
        r.error = "data: missing sub-command (show, import FILE, reset [--yes])";
        return r;
    }
    if (o.benchFrames && *o.benchFrames == 0) r.error = "option --bench-frames: expected at least 1 frame";
    // Conflicts overwrites r.error below, so an error found up to here has to be returned first or
    // it would be lost.
    if (!r.error.empty()) return r;
    if (!o.replay.empty() && (inData || o.analytics)) {
        r.error = "replay does not go with the " + std::string(inData ? "data commands" : "analytics command");
        return r;
    }
    // Options that a replay still accepts, such as --headless and --screenshot, go on to Conflicts
    // as in other runs.
    if (!o.replay.empty() && !fromRecording.empty()) {
        r.error = "option " + fromRecording + " does not go with replay: the recording says how the game was set up";
        return r;
    }
    r.error = Conflicts(o);
    // Without --after the time becomes 0 seconds, so a named screenshot file comes with a time to
    // take it.
    if (!o.screenshot.empty() && !o.after) o.after = 0.0f;
    return r;
}
