// The instruction handlers, one per mnemonic; each serves every addressing form of its
// mnemonic through the mode bits. The opcode table is their only caller.
#pragma once

#include <cstdint>

namespace kobalux {

struct Machine;

namespace handlers {

#define KOBALUX_HANDLER(name) void name(Machine& machine, uint8_t op1, uint8_t op2, uint8_t mode)

// Arithmetic, logic, loads, stores and flags (handlers_alu.cpp).
KOBALUX_HANDLER(add);
KOBALUX_HANDLER(addWithCarry);
KOBALUX_HANDLER(subtract);
KOBALUX_HANDLER(subtractWithCarry);
KOBALUX_HANDLER(compare);
KOBALUX_HANDLER(andWith);
KOBALUX_HANDLER(bitTest);
KOBALUX_HANDLER(exclusiveOr);
KOBALUX_HANDLER(inclusiveOr);
KOBALUX_HANDLER(loadAccumulator);
KOBALUX_HANDLER(storeAccumulator);
KOBALUX_HANDLER(addAccumulators);
KOBALUX_HANDLER(subtractAccumulators);
KOBALUX_HANDLER(compareAccumulators);
KOBALUX_HANDLER(negate);
KOBALUX_HANDLER(complement);
KOBALUX_HANDLER(logicalShiftRight);
KOBALUX_HANDLER(rotateRight);
KOBALUX_HANDLER(arithmeticShiftRight);
KOBALUX_HANDLER(arithmeticShiftLeft);
KOBALUX_HANDLER(rotateLeft);
KOBALUX_HANDLER(decrement);
KOBALUX_HANDLER(increment);
KOBALUX_HANDLER(test);
KOBALUX_HANDLER(clear);
KOBALUX_HANDLER(decimalAdjust);
KOBALUX_HANDLER(transferAToB);
KOBALUX_HANDLER(transferBToA);
KOBALUX_HANDLER(transferAToFlags);
KOBALUX_HANDLER(transferFlagsToA);
KOBALUX_HANDLER(clearCarry);
KOBALUX_HANDLER(setCarry);
KOBALUX_HANDLER(clearOverflow);
KOBALUX_HANDLER(setOverflow);
KOBALUX_HANDLER(clearInterruptMask);
KOBALUX_HANDLER(setInterruptMask);
KOBALUX_HANDLER(incrementIndex);
KOBALUX_HANDLER(decrementIndex);
KOBALUX_HANDLER(compareIndex);
KOBALUX_HANDLER(loadStackPointer);
KOBALUX_HANDLER(loadIndex);
KOBALUX_HANDLER(storeStackPointer);
KOBALUX_HANDLER(storeIndex);
KOBALUX_HANDLER(noOperation);

// Branches, stack, subroutines and the software interrupt (handlers_flow.cpp).
KOBALUX_HANDLER(branchAlways);
KOBALUX_HANDLER(branchIfHigher);
KOBALUX_HANDLER(branchIfLowerOrSame);
KOBALUX_HANDLER(branchIfCarryClear);
KOBALUX_HANDLER(branchIfCarrySet);
KOBALUX_HANDLER(branchIfNotEqual);
KOBALUX_HANDLER(branchIfEqual);
KOBALUX_HANDLER(branchIfOverflowClear);
KOBALUX_HANDLER(branchIfOverflowSet);
KOBALUX_HANDLER(branchIfPlus);
KOBALUX_HANDLER(branchIfMinus);
KOBALUX_HANDLER(branchIfGreaterOrEqual);
KOBALUX_HANDLER(branchIfLess);
KOBALUX_HANDLER(branchIfGreater);
KOBALUX_HANDLER(branchIfLessOrEqual);
KOBALUX_HANDLER(branchToSubroutine);
KOBALUX_HANDLER(jumpToSubroutine);
KOBALUX_HANDLER(jump);
KOBALUX_HANDLER(returnFromSubroutine);
KOBALUX_HANDLER(returnFromInterrupt);
KOBALUX_HANDLER(softwareInterrupt);  // also every undefined opcode
KOBALUX_HANDLER(pushAccumulator);
KOBALUX_HANDLER(pullAccumulator);
KOBALUX_HANDLER(transferStackToIndex);
KOBALUX_HANDLER(transferIndexToStack);
KOBALUX_HANDLER(incrementStackPointer);
KOBALUX_HANDLER(decrementStackPointer);

#undef KOBALUX_HANDLER

}  // namespace handlers
}  // namespace kobalux
