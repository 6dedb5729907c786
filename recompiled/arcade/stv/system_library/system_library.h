// The arcade program's system library for the video and input hardware: the
// rotation-screen set-up, the colour offset and its fade, the sprite window
// and back screen, the VDP1 frame-change control with the frame wait, and the
// SMPC peripheral library. The VDP2 setters change work-RAM images and mark
// them; the library's frame commit carries them to VDP2.
#pragma once
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/system_library/system_library_memory.h"
#include "runtime/core/frame.h"

namespace p_stv {

void f_0605C63A(SH2Context& ctx); // selected rotation screen: tilt r4, Z angle r5, display angle r6 added
void f_0605D1FA(SH2Context& ctx); // selected rotation screen's matrix turned by r4 about Z
void f_0605D36E(SH2Context& ctx); // selected rotation screen's display angle turned on by r4
void f_0605D514(
    SH2Context& ctx); // colour-offset fade of set r4 over r6 commits, triple r7 to the fifth argument
void f_0605D668(SH2Context& ctx); // colour offset r4 of r6, r7, fifth argument for the screens of mask r5
void f_0605D80C(SH2Context& ctx); // sprite window for the screens of r5: AND logic r4, area bit r6
void f_0605D8BC(SH2Context& ctx); // back screen of r5 colours from r6 at VRAM r4
void f_0605D93C(SH2Context& ctx); // VDP1 frame-change mode r4
void f_0605D9CA(SH2Context& ctx); // the frame wait
void f_0605D9EC(SH2Context& ctx); // frame-change control reset
void f_0605DA48(SH2Context& ctx); // vertical-blank-start work: field count, VDP2 commit
void f_0605DA76(SH2Context& ctx); // vertical-blank-end work: FBCR and TVMR writes
void f_0605DBC8(SH2Context& ctx); // peripheral library set-up: mode r4, limit r5, size r6, area r7
void f_0605DE0C(SH2Context& ctx); // peripheral read into the longs at r4 and r5
void f_0605E75C(SH2Context& ctx); // peripheral cycle reset
void f_0605E862(SH2Context& ctx); // the current port's remaining records marked missing
void f_0605E8DE(SH2Context& ctx); // ID/size byte r4 of the current write-side record
void f_0605E90C(SH2Context& ctx); // ports 1 and 2 of the write sides completed from the read sides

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
constexpr u32 kRecordConnection = 0x0605E8C0;
constexpr u32 kCompletePort = 0x0605E956;
constexpr u32 kWindowBits = 0x0605F400;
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
// A call as the routines make it: the branch-poll point, then the call.
inline void polled_call(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    branch_poll(ctx, tm);
    call(ctx, fn, ret);
}
inline u32 polled_via(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    branch_poll(ctx, tm);
    call_via(ctx, target, ret);
    return ctx.r[0];
}

// A group of vdp2_group_image marked changed, before a word of it is written.
inline void mark_group(u32 bit) {
    st8(kRegisterChanges, ld8(kRegisterChanges) | bit);
}
// The setters' raise of vdp2_register_dirty: to 1 only from 0.
inline void raise_dirty() {
    if (ld16(kRegisterDirty) == 0) st16(kRegisterDirty, 1);
}

// Parameter set s of the selected screen: 1 (RBG0) gives 0, 2 (RBG1) gives 1.
inline bool selected_set(u32& s) {
    const u32 screen = ld32(kSelectedScreen);
    s = screen == 2 ? 1 : 0;
    return screen == 1 || screen == 2;
}
inline u32 parameter_table(u32 s) {
    return ld32(kRotationTablePointer) + rpt::kSize * s;
}

} // namespace syslib

} // namespace p_stv
