// `kobalux-cli run`: builds a trainer as at start-up, loads what the options name, starts the
// program (directly, or through the monitor's DO), runs it to a stop condition and reports the
// registers, the display and RAM.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kobalux::cli {

// args are the words after "run". Exit codes: 0 stopped as asked, 2 bad argument or file (or a
// --do program the monitor did not start), 3 the --max-steps limit ended the run.
int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kobalux::cli
