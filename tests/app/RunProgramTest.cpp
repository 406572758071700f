#include <gtest/gtest.h>

#include <string>

#include "tests/app/RunBlendin.h"

namespace {

// Far more than a pipe holds (64 KB on Linux), so a child writing this much to the pipe nobody
// reads blocks until it is read.
constexpr int kBytes = 1 << 20;

// Whether text is only c (printing a megabyte on a failure helps nobody).
bool Only(const std::string& text, char c) { return text.find_first_not_of(c) == std::string::npos; }

struct Case {
    const char* what;
    std::string script;  // what the shell child runs
    int outA, errB;      // how many 'a' reach stdout and 'b' reach stderr
    int exitCode;
};

TEST(RunProgram, CollectsBothStreamsWhateverTheChildFillsFirst) {
    const std::string n = std::to_string(kBytes);
    const std::string a = "head -c " + n + " /dev/zero | tr '\\0' a";
    const std::string b = "head -c " + n + " /dev/zero | tr '\\0' b";
    const Case cases[] = {
        {"stderr filled before stdout is written", b + " >&2; " + a, kBytes, kBytes, 0},
        {"stdout filled before stderr is written", a + "; " + b + " >&2", kBytes, kBytes, 0},
        {"both written at once", "(" + a + ") & (" + b + " >&2) & wait", kBytes, kBytes, 0},
        {"a lot to stderr, then a failing exit", b + " >&2; exit 5", 0, kBytes, 5},
        {"nothing at all", "exit 0", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const BlendinRun run = RunProgram("/bin/sh", {"-c", c.script});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(run.out.size(), static_cast<size_t>(c.outA)) << c.what;
        EXPECT_EQ(run.err.size(), static_cast<size_t>(c.errB)) << c.what;
        EXPECT_TRUE(Only(run.out, 'a')) << c.what;
        EXPECT_TRUE(Only(run.err, 'b')) << c.what;
    }
}

}  // namespace
