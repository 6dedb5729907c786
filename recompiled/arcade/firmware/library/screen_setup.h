// The firmware image's copies of the cabinet program's VDP2 set-up: the
// register-list interpreters of the four scroll screens and the plane-map
// and display setters. They change only the cabinet's work-RAM image of the
// VDP2 registers, which the cabinet program copies to the chip.
#pragma once
#include <initializer_list>
#include <span>

#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

void f_0000DB1A(SH2Context& ctx); // NBG1 on, then register list r4
void f_0000DEEE(SH2Context& ctx); // NBG2 on, then register list r4
void f_0000E1D2(SH2Context& ctx); // NBG3 on, then register list r4
void f_0000E4EA(SH2Context& ctx); // NBG0's planes A-D at lead addresses r4-r7
void f_0000E60C(SH2Context& ctx); // NBG1's planes A-D at lead addresses r4-r7
void f_0000E6E6(SH2Context& ctx); // NBG2's planes A-D at lead addresses r4-r7
void f_0000E7C0(SH2Context& ctx); // NBG3's planes A-D at lead addresses r4-r7
void f_0000E9F4(SH2Context& ctx); // display bit r4 set

namespace library {

// A field by the displacement its table entry holds: its handler's address,
// the register word's image offset, the bits kept and the value's shift; a
// kept mask of 0 is the entry that skips the pair.
struct ListField {
    u16 displacement, handler, offset, kept;
    u8 shift;
};

// Where one interpreter's code lies and what it holds: its entry, the read of
// a value, the range test ending in the table jump (its displacement base
// 4 bytes after the jump; the table 2 bytes after the base), the shared store
// tail, the loop head, the epilogue; the masks it keeps in r7-r14 and the
// BGON bit it sets with the bits it keeps first.
struct ListCode {
    u32 entry, value_read, range, base, tail, head, epilogue;
    std::span<const ListField> fields;
    u32 masks[8];
    u32 bgon_kept, bgon_bit;
};

// Issue tier: the words at first..last as issue reports them, up to and
// including a conditional branch that T takes.
void issue_to_taken(SH2Context& ctx, const Timing& tm, u32 first, u32 last);
// Issue tier: the words from first to stop along the path the code takes,
// each conditional branch decided by the next of the given T values (the
// results of the tests before it) and each BRA followed.
void issue_path(SH2Context& ctx, const Timing& tm, u32 first, u32 stop, std::initializer_list<u32> tests);

// The whole interpreter: prologue, the screen turned on, the walk, and the
// epilogue unless a displacement without a handler took control.
void register_list(SH2Context& ctx, const Routine& self, const ListCode& code);

} // namespace library
} // namespace p_firmware
