// The VDP2 library: the register image and tables it keeps in work RAM, the
// routines that change them, and the upload that carries them to the VDP2.
#pragma once
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

void f_0605CA7C(SH2Context& ctx); // the library's starting state and register defaults
void f_0605CC18(SH2Context& ctx); // opens a change of screen r4, withdrawing a pending commit
void f_0605CC2C(SH2Context& ctx); // closes a change, asking for the commit
void f_0605CC70(SH2Context& ctx); // selected screen placed at r4, r5 (and r6 for Z)
void f_0605CD82(SH2Context& ctx); // selected screen moved by r4, r5 (and r6 for Z)
void f_0605CED6(SH2Context& ctx); // selected screen zoomed by r4 across, r5 down
void f_0605D008(SH2Context& ctx); // register image and pending tables to the VDP2
void f_0605D0D2(SH2Context& ctx); // the field commit: first block, fade step, second-block groups
void f_0605D17E(SH2Context& ctx); // r6 bytes as words from r5 to r4; nothing when either is 0
void f_0605D1A2(SH2Context& ctx); // colour RAM mode r4 into the RAMCTL image
void f_0605D4C0(SH2Context& ctx); // TV screen mode from interlace r4, lines r5, dots r6
void f_0605D67C(SH2Context& ctx); // second-block groups, colour RAM areas and fade reset
void f_0605D6B4(SH2Context& ctx); // colour RAM mode of the RAMCTL image in r0
void f_0605D6D2(SH2Context& ctx); // colour calculation of the screens r4 at ratio r5

namespace vdp2 {
// Library routines reached by address.
namespace callee {
constexpr u32 kRotationParameters = 0x0605FDDE;
constexpr u32 kFrameChangeReset = 0x06061190;
constexpr u32 kInverse = 0x0605B2E0;
constexpr u32 kSpriteControlReset = 0x0605DF6C;
constexpr u32 kSpritePriorityReset = 0x0605E2B0;
constexpr u32 kScreenPriorityReset = 0x0605E320;
constexpr u32 kSpriteRatioReset = 0x0605E372;
constexpr u32 kScreenRatioReset = 0x0605E404;
} // namespace callee

// Instruction words first..last as one block: charged, or reported.
inline void span(SH2Context& ctx, const Timing& tm, u32 first, u32 last) {
    block_at(ctx, tm, first, last);
    issue(ctx, tm, first, last);
}
// The setting routines' raise of vdp2_register_dirty: 1 only when it is 0.
// Leaves r[value] the word as read (sign-extended) and T whether it was 0.
inline void raise_dirty(SH2Context& ctx, int value, int one) {
    ctx.r[value] = lds16(kVdp2Dirty);
    ctx.t = ctx.r[value] == 0;
    if (ctx.t) {
        ctx.r[one] = 1;
        st16(kVdp2Dirty, 1);
    }
}
} // namespace vdp2

} // namespace p_mnk
