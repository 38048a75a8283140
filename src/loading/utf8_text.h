// A text file's bytes for a reader that works on UTF-8 (the assembler). Apart from
// record_formats.h so that such a reader needs no <filesystem>.
#pragma once

#include <string>
#include <string_view>

namespace kobalux {

// UTF-16 with its byte-order mark, as decodeTextBytes recognises it, becomes UTF-8 (the mark as
// EF BB BF); anything else is given back as it is, so bytes that are not UTF-8 reach the reader
// unchanged.
std::string textBytesAsUtf8(std::string_view bytes);

}  // namespace kobalux
