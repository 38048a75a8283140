#include "cli.h"

#include <ostream>

namespace kobalux {

int runCli(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "kobalux-cli: not yet\n";
    return 2;
}

}  // namespace kobalux
