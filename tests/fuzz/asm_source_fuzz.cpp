// libFuzzer target for the assembler's source text: no source may crash it, and whatever it
// makes of one must hang together: errors in line order and inside the source, every message
// short and escaped, every byte traced to a line, S-records of printable text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "asm/assembler.h"
#include "asm/listing.h"
#include "asm/message_text.h"
#include "asm/srecord_writer.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// Quoted source is cut at 40 bytes and a message quotes it at most twice.
constexpr std::size_t MaxMessageSize = 300;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const kobalux::AsmResult result = kobalux::assemble(source);
    // Lines end at LF, CR LF and CR (also in a source decoded from UTF-16): at most this many.
    const auto lines = static_cast<int>(std::count(source.begin(), source.end(), '\n') +
                                        std::count(source.begin(), source.end(), '\r')) +
                       1;

    int previous = 1;
    for (const kobalux::AsmError& error : result.errors) {
        require(error.line >= previous && error.line <= lines);
        previous = error.line;
        require(!error.message.empty() && error.message.size() <= MaxMessageSize);
        require(kobalux::escapedForMessage(error.message) == error.message);
    }
    require(result.listing.size() <= static_cast<std::size_t>(lines));
    for (const auto& [address, byte] : result.bytes) require(byte.line >= 1 && byte.line <= lines);

    for (const char c : kobalux::formatSRecords(result.bytes, result.startAddress)) {
        require(c == '\n' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == 'S');
    }
    require(!kobalux::formatListing(result).empty());
    return 0;
}
