/*
 * Passes argument lists straight to ParseCommandLine and checks the error text and options that
 * come back, without starting the program. Two parameterised suites hold tables, one of option
 * combinations and one of malformed values, and each row runs as a test of its own. Plain tests
 * cover where global options may stand and what counts as a missing value. Errors are matched by
 * fragment, so wording around the fragment can change freely, while the table tests also insist on
 * a single line.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "app/CommandLine.h"

namespace {

struct Case {
    // The words as ParseCommandLine takes them, with no program name in front.
    std::vector<std::string> args;
    std::string error;  // a part of the one-line error; "" when the line parses
};

class CommandLineCase : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCase, RefusesOptionsThatMakeNoSenseTogetherAndNamesThem) {
    const ParseResult r = ParseCommandLine(GetParam().args);
    // The empty case needs its own branch: find("") succeeds at position 0 of every string, so the
    // fragment check below would pass even for a line that was refused.
    if (GetParam().error.empty()) {
        EXPECT_EQ(r.error, "");
    } else {
        EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

// Rows with an empty error pin combinations that must stay legal next to the refused ones.
// {"replay", "--headless"} shows that an option is not taken for the recording's file, and the
// last replay row that --headless, --data-dir and --log remain allowed there.
INSTANTIATE_TEST_SUITE_P(
    Combinations, CommandLineCase,
    ::testing::Values(Case{{"--after", "3"}, "--after needs --screenshot"},
                      Case{{"--levels", "2"}, "--levels needs --headless"},
                      Case{{"--headless", "--bench-frames", "10"}, "--bench-frames and --headless"},
                      Case{{"--headless", "--screenshot", "a.png"}, "--screenshot and --headless"},
                      Case{{"--screenshot", "a.png", "--bench-frames", "5"}, "--screenshot and --bench-frames"},
                      Case{{"--headless", "data", "show"}, "--headless does not go with the data commands"},
                      Case{{"data"}, "missing sub-command"},
                      Case{{"--turnover"}, "--turnover needs --headless or --bot"},
                      Case{{"--headless", "--levels", "3", "--turnover"}, ""},
                      Case{{"--bot", "--turnover"}, ""},
                      Case{{"--headless", "--levels", "3"}, ""},
                      Case{{"--screenshot", "a.png", "--after", "2"}, ""},
                      Case{{"--scene", "Kitchen", "--bench-frames", "60"}, ""},
                      Case{{"replay", "r.rec", "--seed", "3"}, "--seed does not go with replay"},
                      Case{{"replay", "r.rec", "--headless", "--levels", "3"}, "--levels does not go with replay"},
                      Case{{"--bot", "replay", "r.rec"}, "--bot does not go with replay"},
                      Case{{"replay", "r.rec", "--record", "b.rec"}, "--record does not go with replay"},
                      Case{{"analytics", "--record", "b.rec"}, "--record does not go with the analytics command"},
                      Case{{"replay"}, "replay needs the recording's file"},
                      Case{{"replay", "--headless"}, "replay needs the recording's file"},
                      Case{{"replay", "r.rec", "--headless", "--data-dir", "X", "--log"}, ""},
                      Case{{"--headless", "--levels", "3", "--record", "r.rec"}, ""}));

TEST(CommandLine, GlobalOptionsCountBeforeAndAfterTheDataCommand) {
    // The same option stands before the command word, after its arguments and between the two; all
    // three must give identical options.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--data-dir", "X", "data", "import", "f.json"},
                                                                  {"data", "import", "f.json", "--data-dir", "X"},
                                                                  {"data", "--data-dir", "X", "import", "f.json"}}) {
        const ParseResult r = ParseCommandLine(args);
        ASSERT_EQ(r.error, "") << args.front();
        EXPECT_EQ(r.options.dataDir, "X");
        // Neither the word "data" nor the global option and its value may remain, so {"data",
        // "--data-dir", "X", "import", "f.json"} leaves {"import", "f.json"}.
        EXPECT_EQ(r.options.dataCommand, (std::vector<std::string>{"import", "f.json"}));
    }
    const ParseResult reset = ParseCommandLine({"data", "reset", "--log", "--yes"});
    EXPECT_TRUE(reset.options.log);
    // --log is global and is lifted out, while --yes belongs to reset and has to stay among the
    // command's own words.
    EXPECT_EQ(reset.options.dataCommand, (std::vector<std::string>{"reset", "--yes"}));
}

TEST(CommandLine, AValueThatIsAnotherOptionIsAMissingValue) {
    // Declaring the loop variable as std::string converts each literal, which the concatenation
    // with "option " below depends on.
    for (const std::string option : {"--data-dir", "--seed", "--levels", "--scene", "--screenshot", "--after",
                                     "--bench-frames", "--consent-region", "--consent-delay", "--remote-config",
                                     "--review", "--ads"}) {
        for (const std::string next : {"--headless", "--log"}) {
            const ParseResult r = ParseCommandLine({option, next});
            EXPECT_NE(r.error.find("option " + option + " needs a value"), std::string::npos) << option << " " << r.error;
            // The message also has to quote the word found where the value should be.
            EXPECT_NE(r.error.find(next), std::string::npos) << r.error;
        }
    }
    // A single dash is still a value (a negative number is refused as a number, not as a missing value).
    EXPECT_NE(ParseCommandLine({"--headless", "--seed", "-1"}).error.find("whole number"), std::string::npos);
    EXPECT_EQ(ParseCommandLine({"--headless", "--data-dir", "-dir"}).error, "");
}

}  // namespace

// Every option that takes a value, with values that are missing, malformed, negative, huge or beyond
// the type: one line naming the option and what it expects.
struct BadValue {
    std::string option;
    std::vector<std::string> values;  // each alone after the option; none: the value is missing
    // Fragment required when a value is present but bad; the missing-value line is checked against
    // "needs a value" instead.
    std::string expected;
};

class CommandLineBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(CommandLineBadValue, NamesTheOptionAndWhatItExpects) {
    const BadValue& c = GetParam();
    // --headless lets --levels get as far as its value. For --bench-frames, which clashes with it,
    // and --after, which lacks --screenshot, the row also proves that a bad value is reported
    // ahead of a bad combination.
    std::vector<std::vector<std::string>> lines{{"--headless", c.option}};  // the value missing
    // An empty string in the list is a value that is present but empty, which is a different case
    // from the two-word line above.
    for (const auto& v : c.values) lines.push_back({"--headless", c.option, v});
    for (const auto& args : lines) {
        const ParseResult r = ParseCommandLine(args);
        // Three words mean a value was given, at index 2; two words mean it is missing.
        const std::string shown = args.size() > 2 ? args[2] : "(none)";
        EXPECT_NE(r.error.find("option " + c.option), std::string::npos) << shown << ": " << r.error;
        EXPECT_NE(r.error.find(args.size() > 2 ? c.expected : "needs a value"), std::string::npos)
            << shown << ": " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

// Several values sit just past a limit: 18446744073709551616 is 2^64, 4294967296 is 2^32,
// 2147483648 is 2^31, and 36001 and 3601 are one second over. "1e9" is refused for its notation,
// not its size, and "EEA" because case matters.
INSTANTIATE_TEST_SUITE_P(
    Values, CommandLineBadValue,
    ::testing::Values(
        BadValue{"--seed", {"x", "-1", "1.5", "18446744073709551616", "99999999999999999999999", ""}, "whole number"},
        BadValue{"--levels", {"many", "-3", "2.0", "2147483648", "1e9", ""}, "whole number of 0 or more"},
        BadValue{"--bench-frames", {"lots", "-1", "4294967296", ""}, "whole number of 0 or more"},
        BadValue{"--after", {"soon", "-1", "nan", "inf", "1e30", "36001", ""}, "seconds from 0 to 36000"},
        BadValue{"--consent-delay", {"x", "-0.5", "nan", "3601", ""}, "seconds from 0 to 3600"},
        BadValue{"--consent-region", {"mars", "", "EEA"}, "eea or other"},
        BadValue{"--review", {"maybe", ""}, "works, request-fails or launch-fails"},
        BadValue{"--quality", {"4", "-1", "high", "2.5", ""}, "0 (Low), 1 (Medium), 2 (High) or 3 (Ultra)"},
        BadValue{"--data-dir", {""}, "the folder name is empty"},
        BadValue{"--remote-config", {""}, "the file name is empty"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so "--bench-frames" becomes "benchframes". Two rows for the same option would
        // collide.
        std::string name;
        for (char ch : info.param.option)
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });
