#include "board/machine.h"

namespace kobalux {

Machine::Machine() : rom(1024, 0x00) {
    // The standard RAM starts out holding 86 05 (LDAA #$05) at 0000 and zeros elsewhere; the
    // ROM is 1024 zero bytes until start-up copies the monitor in.
    ram[0x00] = 0x86;
    ram[0x01] = 0x05;
    rebuildPages();
}

uint8_t Machine::readIo(uint16_t address) const {
    if (isIoAddress != nullptr && isIoAddress(ioContext, address))
        return ioRead(ioContext, address);
    return 0x00;
}

void Machine::writeIo(uint16_t address, uint8_t value) {
    if (isIoAddress != nullptr && isIoAddress(ioContext, address))
        ioWrite(ioContext, address, value);
}

void Machine::rebuildPages() {
    pagesKey_ = {rom.data(), rom.data() + rom.size(), optionalRamEnabled, pagesThroughBus,
                 ioReadPage, ioReadPageAddress};
    pages_ = {};
    if (pagesThroughBus) return;
    constexpr std::size_t Page = MemoryPages::PageSize;
    std::size_t stretch = 0;
    // Addresses start .. start + length - 1 (whole pages) are bytes[0 .. length - 1].
    const auto map = [&](std::size_t start, std::size_t length, uint8_t* bytes, bool writable) {
        for (std::size_t offset = 0; offset < length; offset += Page) {
            pages_.readable[(start + offset) / Page] = bytes + offset;
            if (writable) pages_.writable[(start + offset) / Page] = bytes + offset;
        }
        pages_.stretches[stretch++] = {static_cast<uint16_t>(start), static_cast<uint32_t>(length),
                                       bytes};
    };
    // 0000-00FF, then 0100-01FF as read and write decide it: the optional RAM, or the mirror of
    // 0080-00FF below 0180 (0180-01FF then fall through to the ROM, I/O and unmapped rules).
    map(0x0000, 0x100, ram.data(), true);
    if (optionalRamEnabled) {
        map(0x0100, 0x100, optionalRam.data(), true);
    } else {
        map(0x0100, 0x80, ram.data() + 0x80, true);
    }
    // The ROM's whole pages; a write there goes on to the I/O rule, so it keeps a null page.
    const std::size_t romBase = 0x10000 - rom.size();
    const std::size_t firstWholePage = (romBase + Page - 1) / Page * Page;
    if (firstWholePage < 0x10000) {
        map(firstWholePage, 0x10000 - firstWholePage, rom.data() + (firstWholePage - romBase),
            false);
    }
    // Read's rules put RAM and the ROM before I/O: the read page counts only where they are not.
    const std::size_t ioPage = ioReadPageAddress / Page;
    if (ioReadPage != nullptr && pages_.readable[ioPage] == nullptr &&
        (ioPage + 1) * Page <= romBase) {
        pages_.readable[ioPage] = ioReadPage;
    }
}

}  // namespace kobalux
