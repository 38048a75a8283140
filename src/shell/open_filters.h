// The open-file dialog's filters, for every front end: for each kind of file the filters it
// offers, in order, each a name and the file name extensions it shows; "All files" shows
// every file. The window turns them into its dialog's filter list, a web page into its
// picker's file types.
#pragma once

#include <string_view>
#include <vector>

#include "board/effects.h"

namespace kobalux {

struct OpenFilter {
    std::u16string_view name;
    std::vector<std::u16string_view> extensions;  // without the dot; none: every file
};

// ROM files and All files; RAM data, All files, then the assembler sources, which are
// assembled as they load.
const std::vector<OpenFilter>& openFilters(FileKind kind);

}  // namespace kobalux
