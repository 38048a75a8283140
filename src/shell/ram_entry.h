// Direct RAM entry: one byte of the processor screen's RAM dump is selected by a click or the
// arrow keys and overwritten by typing two hex digits, between two instructions of a running
// processor. Every step reports on the processor screen's status line. Window thread only.
#pragma once

namespace kobalux {

struct Trainer;

// Selects the dump byte under the client point; false (nothing changed) when the point is not
// on a dump row or no dump was laid out.
bool selectRamByClick(Trainer& trainer, int x, int y);

// Moves the selection by step (arrow keys: -1, +1, -16, +16) while the RAM dump is shown; with
// nothing selected it starts from 0000. A first digit already typed is dropped.
void moveRamSelection(Trainer& trainer, int step);

// One hex digit ('0'-'9', 'A'-'F') for the selected byte; the second writes it and selects the
// next address (the same one at the top of the RAM).
void typeRamDigit(Trainer& trainer, char16_t digit);

// Esc: nothing selected any more, "RAM entry cancelled".
void cancelRamEntry(Trainer& trainer);

// Forgets the selection without a message (screens opening and closing, the dump switched off).
void clearRamEntry(Trainer& trainer);

}  // namespace kobalux
