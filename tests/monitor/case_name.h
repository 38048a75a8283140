// Names of the cases of the monitor's table-driven tests: the case's own name with every
// character a test name cannot hold turned into '_'.
#pragma once

#include <cctype>
#include <string>

namespace kobalux::testing {

struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    }
};

}  // namespace kobalux::testing
