/*
 * Starts the built game with option values it has to refuse and checks that every such run exits
 * with 2 and names the option on stderr.
 */
#include <gtest/gtest.h>

#include "RunBlendin.h"

namespace {

TEST(ServiceOptions, BadValuesAreNamedAndExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    const Case cases[] = {
        {{"--consent-region", "mars"}, "--consent-region"},
        {{"--consent-delay", "-1"}, "--consent-delay"},
        {{"--consent-delay", "soon"}, "--consent-delay"},
        {{"--review", "maybe"}, "--review"},
        {{"--remote-config", ""}, "--remote-config"},
        {{"--remote-config"}, "--remote-config"},
    };
    for (const Case& c : cases) {
        const BlendinRun run = RunBlendin(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.named;
        // Looks for the option's name alone, so the rest of the message may be reworded.
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

}  // namespace
