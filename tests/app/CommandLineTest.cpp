#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

struct Case {
    std::vector<std::string> args;
    std::string error;  // a part of the one-line error; "" when the line parses
};

class CommandLineCase : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCase, RefusesOptionsThatMakeNoSenseTogetherAndNamesThem) {
    const ParseResult r = ParseCommandLine(GetParam().args);
    if (GetParam().error.empty()) {
        EXPECT_EQ(r.error, "");
    } else {
        EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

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
                      Case{{"--scene", "Kitchen", "--bench-frames", "60"}, ""}));

TEST(CommandLine, GlobalOptionsCountBeforeAndAfterTheDataCommand) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--data-dir", "X", "data", "import", "f.json"},
             {"data", "import", "f.json", "--data-dir", "X"},
             {"data", "--data-dir", "X", "import", "f.json"}}) {
        const ParseResult r = ParseCommandLine(args);
        ASSERT_EQ(r.error, "") << args.front();
        EXPECT_EQ(r.options.dataDir, "X");
        EXPECT_EQ(r.options.dataCommand, (std::vector<std::string>{"import", "f.json"}));
    }
    const ParseResult reset = ParseCommandLine({"data", "reset", "--log", "--yes"});
    EXPECT_TRUE(reset.options.log);
    EXPECT_EQ(reset.options.dataCommand, (std::vector<std::string>{"reset", "--yes"}));
}

}  // namespace
