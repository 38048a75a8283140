// The assembled image: exactly FC00-FFFF, starting with LDS and ending with the vectors.
#include <gtest/gtest.h>

#include "monitor/monitor_rom.h"

namespace kobalux {
namespace {

uint16_t wordAt(uint16_t address) {
    const std::size_t i = address - 0xFC00;
    return static_cast<uint16_t>(MonitorRom[i] << 8 | MonitorRom[i + 1]);
}

TEST(MonitorImage, FillsFc00ToFfffWithTheFixedLayout) {
    static_assert(MonitorRom.size() == 1024);
    EXPECT_EQ(MonitorRom[0], 0x8E);     // FC00: LDS #
    EXPECT_EQ(wordAt(0xFFF8), 0x00F7);  // IRQ
    EXPECT_EQ(wordAt(0xFFFA), 0x00F4);  // SWI
    EXPECT_EQ(wordAt(0xFFFC), 0x00FD);  // NMI
    EXPECT_EQ(wordAt(0xFFFE), 0xFC00);  // RESET
}

}  // namespace
}  // namespace kobalux
