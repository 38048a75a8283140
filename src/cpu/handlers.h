// The instruction handlers, one per mnemonic; each serves every addressing form of its
// mnemonic through the mode bits, which the interpreter passes as constants so that the tests
// of them fold away. The opcode table names them; the interpreter is their only caller.
#pragma once

#include "cpu/handlers_alu.h"   // arithmetic, logic, loads, stores and flags
#include "cpu/handlers_flow.h"  // branches, stack, subroutines and the software interrupt
