#include <gtest/gtest.h>

#include "platform/phone/WifiPicker.h"

namespace {

TEST(WifiPicker, StartsTheFirstInstalledSettingsProgramAndFailsWhereNoneIsOrWhereNotAllowed) {
    platform::WifiPicker::SetLaunchAllowed(true);
    platform::WifiPicker::SetCandidatesForTests({{"blendin-no-such-settings-program"}});
    EXPECT_FALSE(platform::WifiPicker::Open());

    // "true" stands for a settings program: it is on every PATH and ends at once. Its argument is
    // handed over as it is, with no shell to read it.
    platform::WifiPicker::SetCandidatesForTests({{"blendin-no-such-settings-program"}, {"true", "; exit 1"}});
    EXPECT_TRUE(platform::WifiPicker::Open());
    EXPECT_EQ(platform::WifiPicker::LastStarted(), "true");

    platform::WifiPicker::SetLaunchAllowed(false);
    EXPECT_FALSE(platform::WifiPicker::Open());
    platform::WifiPicker::SetLaunchAllowed(true);
}

}  // namespace
