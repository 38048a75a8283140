/*
 * Checks the start prompt, then examines FC00 and expects 8E there.
 */
#include "monitor_fixture.h"

namespace kobalux::testing {
namespace {

TEST_F(MonitorTest, Smoke) {
    EXPECT_EQ(display(), "CPU UP");
    type("EFC00");
    EXPECT_EQ(display(), "FC008E");
}

}  // namespace
}  // namespace kobalux::testing
