// The arcade program's system library: the rotation-screen set-up, the colour
// offset and its fade, the sprite window and back screen, the colour-RAM
// offsets and window control, the VDP1 frame-change control with the frame
// wait and the draw-priority chains, the SMPC peripheral library, the SCU DMA
// copy and level driver with the interrupt handler table, the cache control,
// the memory pool, the slave SH-2's jobs and the idle routine. The VDP2
// setters change work-RAM images and mark them; the library's frame commit
// carries them to VDP2.
#pragma once
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/system_library/system_library_memory.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "runtime/core/frame.h"

namespace p_stv {

// Callees of other subsystems, called directly.
void f_06053B68(SH2Context& ctx); // double at r15 -> r0, truncated
void f_06053BF4(SH2Context& ctx); // signed r0 -> double through the pointer at r15
void f_06053CEC(SH2Context& ctx); // left x right through the result pointer at r15 + 0
void f_06053EC4(SH2Context& ctx); // r1 / r0 on the divider
void f_06057B24(SH2Context& ctx); // r4 x r5
void f_06057B38(SH2Context& ctx); // r4 / r5 on the running CPU's divider
void f_0605C190(SH2Context& ctx); // r0 = sine of the 16.16 degrees r4
void f_0605C200(SH2Context& ctx); // r0 = cosine of the 16.16 degrees r4

namespace syslib {

// Callees of other subsystems, reached by address.
namespace callee {
constexpr u32 kIntToDouble = 0x06053BF4;
constexpr u32 kDoubleMultiply = 0x06053CEC;
constexpr u32 kDoubleToInt = 0x06053B68;
constexpr u32 kDivide32 = 0x06053EC4;
constexpr u32 kDivide16 = 0x06053EE0;
constexpr u32 kFixedMultiply = 0x06057B24;
constexpr u32 kFixedDivide = 0x06057B38;
constexpr u32 kFrameCommit = 0x0605992A;
constexpr u32 kCopyWords = 0x060599D6;
constexpr u32 kSine = 0x0605C190;
constexpr u32 kCosine = 0x0605C200;
} // namespace callee

// Where a call inside one of these routines returns. Only the rotation
// entry's two builder calls have known sites; the others are unknown until
// recorded, so each gets an address inside its routine, counted from the
// entry in call order, which keeps PR inside the caller as the callee sees it.
constexpr u32 call_site(u32 entry, u32 n) {
    return entry + 4 + 4 * n;
}

inline Timing library_entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::ArcadeMain);
}

// The level mask of the routines that share state with interrupt handlers:
// the caller's level kept, every interrupt masked; and put back at each exit,
// the other SR bits as they are then.
inline u32 mask_interrupts(SH2Context& ctx) {
    const u32 level = ctx.i & 15;
    ctx.i = 15;
    return level;
}
inline void restore_level(SH2Context& ctx, u32 level) {
    ctx.i = level & 15;
}

// A group of vdp2_group_image marked changed, before a word of it is written.
inline void mark_group(u32 bit) {
    st8(kRegisterChanges, ld8(kRegisterChanges) | bit);
}
// The setters' raise of vdp2_register_dirty: to 1 only from 0.
inline void raise_dirty() {
    if (ld16(kVdp2Dirty) == 0) st16(kVdp2Dirty, 1);
}

// Parameter set s of the selected screen: 1 (RBG0) gives 0, 2 (RBG1) gives 1.
inline bool selected_set(u32& s) {
    const u32 screen = ld32(kVdp2SelectedScreen);
    s = screen == 2 ? 1 : 0;
    return screen == 1 || screen == 2;
}
inline u32 parameter_table(u32 s) {
    return ld32(kVdp2RotationTables) + rpt::kSize * s;
}

} // namespace syslib

} // namespace p_stv
