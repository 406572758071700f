#pragma once
// Windowed tests need an X display. Without one they run themselves again under xvfb-run (a child
// process of this test binary with only the current test selected), or skip when that is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace display_runner {

inline bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

inline bool HasXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

inline std::string SelfPath() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return buf;
}

// Exit status of the current test run again in a virtual X server.
inline int RunCurrentTestUnderXvfb() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
    const std::string cmd =
        "xvfb-run -a -s '-screen 0 1280x720x24' '" + SelfPath() + "' --gtest_filter='" + filter + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace display_runner

// At the top of a windowed test: runs the body here when there is a display, else in a child.
#define RUN_WITH_DISPLAY()                                                                               \
    do {                                                                                                 \
        if (!display_runner::HasDisplay()) {                                                             \
            if (!display_runner::HasXvfbRun()) GTEST_SKIP() << "no DISPLAY and no xvfb-run";             \
            ASSERT_EQ(display_runner::RunCurrentTestUnderXvfb(), 0) << "the test failed under xvfb-run"; \
            return;                                                                                      \
        }                                                                                                \
    } while (0)
