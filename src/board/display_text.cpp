#include "board/display_text.h"

#include "board/board_io.h"

namespace kobalux {

char segmentCharacter(uint8_t pattern) {
    switch (pattern & 0x7F) {
        case 0x00:
            return ' ';
        case 0x01:
            return '-';
        case 0x7E:
            return '0';
        case 0x30:
            return '1';
        case 0x6D:
            return '2';
        case 0x79:
            return '3';
        case 0x33:
            return '4';
        case 0x5B:
            return '5';
        case 0x5F:
            return '6';
        case 0x70:
            return '7';
        case 0x7F:
            return '8';
        case 0x7B:
            return '9';
        case 0x77:
            return 'A';
        case 0x1F:
            return 'b';
        case 0x4E:
            return 'C';
        case 0x0D:
            return 'c';
        case 0x3D:
            return 'd';
        case 0x4F:
            return 'E';
        case 0x47:
            return 'F';
        case 0x37:
            return 'H';
        case 0x06:
            return 'I';
        case 0x15:
            return 'n';
        case 0x1D:
            return 'o';
        case 0x67:
            return 'P';
        case 0x05:
            return 'r';
        case 0x3E:
            return 'U';
        default:
            return '?';
    }
}

std::string displayText(const std::array<uint8_t, 48>& segmentLatch) {
    std::string text;
    for (int digit = 5; digit >= 0; --digit) {
        const uint8_t pattern = digitPattern(segmentLatch, digit);
        text += segmentCharacter(pattern);
        if (pattern & 0x80) text += '.';
    }
    return text;
}

}  // namespace kobalux
