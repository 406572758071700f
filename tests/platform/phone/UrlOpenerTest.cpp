/*
 * Checks which addresses UrlOpener::Open lets through and how it reports the result, first with a
 * recording handler and then with a program named by BLENDIN_URL_OPENER. The handler and the
 * variable outlive a test, so both are cleared at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/phone/UrlOpener.h"

using platform::UrlOpener;

namespace {

// Only web addresses reach the opener, and the address is one argument, never a command line.
TEST(UrlOpener, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return UrlOpener::Result::Opened;
    });
    for (const char* bad : {"", "file:///etc/passwd", "--help", "javascript:alert(1)", "https://", "https:///x",
                            "https://a b", "https://x\n;rm -rf ~", "ftp://host"})
        EXPECT_EQ(UrlOpener::Open(bad), UrlOpener::Result::Refused) << bad;
    EXPECT_TRUE(opened.empty());
    // The $(id) has to arrive unchanged, neither expanded nor escaped.
    EXPECT_EQ(UrlOpener::Open("https://example.org/privacy?lang=en&x=$(id)"), UrlOpener::Result::Opened);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy?lang=en&x=$(id)"});
    // The handler refers to the local vector, so it must go before that does; the next test also
    // needs the real opener.
    UrlOpener::SetHandler(nullptr);
}

TEST(UrlOpener, AMissingOpenerIsReportedNotFatal) {
    setenv("BLENDIN_URL_OPENER", "blendin-no-such-opener", 1);
    EXPECT_EQ(UrlOpener::Open("https://example.org/"), UrlOpener::Result::NoOpener);
    setenv("BLENDIN_URL_OPENER", "true", 1);  // an opener that is there
    EXPECT_EQ(UrlOpener::Open("https://example.org/"), UrlOpener::Result::Opened);
    unsetenv("BLENDIN_URL_OPENER");
}

}  // namespace
