// Reading an embedded picture or sound by its resource id, for callers that take plain bytes
// (the sound bank).
#pragma once

#include <cstdint>
#include <vector>

namespace kobalux {

// The bytes of resource id (101-105, 107-111, 200-218); empty for any other id.
std::vector<uint8_t> resourceBytes(int id);

}  // namespace kobalux
