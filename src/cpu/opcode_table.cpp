/*
 * Gives the rows built in the grid a single definition shared by every includer.
 */
#include "cpu/opcode_table.h"

#include "cpu/opcode_grid.h"

namespace kobalux {

constinit const std::array<OpcodeInfo, 256> OpcodeTable = OpcodeRows;

bool isDefinedOpcode(uint8_t opcode) { return definedOpcode(opcode); }

}  // namespace kobalux
