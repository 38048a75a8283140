/*
 * Keeps one constant filter list per file kind, built on the first call, so the returned reference
 * stays valid for the program's life.
 */
#include "shell/open_filters.h"

namespace kobalux {

const std::vector<OpenFilter>& openFilters(FileKind kind) {
    static const std::vector<OpenFilter> rom{
        {u"ROM files", {u"s19", u"sre", u"hex", u"bin", u"rom", u"txt"}},
        {u"All files", {}},
    };
    static const std::vector<OpenFilter> ram{
        {u"RAM data", {u"s19", u"sre", u"hex", u"txt"}},
        {u"All files", {}},
        {u"Assembler source", {u"asm", u"s", u"a68", u"src"}},
    };
    return kind == FileKind::Rom ? rom : ram;
}

}  // namespace kobalux
