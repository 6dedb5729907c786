// What the tests of the frame group's handlers share: the group's words, a
// placement stand-in that moves the handler to the y a test chose, and a hit
// reaction that keeps what it found in the frame's copy of the hit record.
#pragma once
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {

constexpr u32 kFireOrder = 0x060F6E28, kUnitFlags = 0x060F6E2A, kSectionEnd = 0x060F6D70;
constexpr u32 kPlace = 0x060156F8;

inline u32& placed_y() {
    static u32 y;
    return y;
}
inline void place(SH2Context& c) {
    log().push_back({kPlace, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    put32(c.r[4] + 0x38, placed_y());
    rts(c);
}

inline u32& seen_record() {
    static u32 v;
    return v;
}
template <u32 Address> void reaction(SH2Context& c) {
    seen_record() = get32(c.r[5]) ^ get32(c.r[5] + 4);
    Answer<Address>::fn(c);
}

} // namespace stg_l_test
