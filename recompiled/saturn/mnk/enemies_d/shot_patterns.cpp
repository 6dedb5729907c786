// Enemy shots through the shot-pattern spawner: one of the four fixed
// patterns, or a single shot that carries its own vector, the heading of that
// vector and a link to its parent.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Spawns shots by handing f_06031F9E a pattern list, a first slot and a slot count. f_060464A8
// picks one of four lists by number and leaves the rest to the spawner. f_06047886 uses a list for
// a single shot and then fills in the returned slot itself: vector, heading, caller's words and
// parent link.
Routine r_060464A8{module, 0x060464A8, f_060464A8, 37};
Routine r_06047886{module, 0x06047886, f_06047886, 87};

namespace {

constexpr u32 kPatternLists[] = {0x06071DEC, 0x06071DFC, 0x06071E14, 0x06071E34};
constexpr u32 kSingleShotList = 0x06071F24;
constexpr u32 kListBytes = 16;
constexpr u32 kPatternFirstSlot = 0x140;
constexpr u32 kSingleFirstSlot = 0x100;
constexpr u32 kShotSlots = 64;

// The single shot's fields.
constexpr u32 kVectorX = 76;
constexpr u32 kVectorY = 80;
constexpr u32 kShotHeading = 112;
constexpr u32 kShotWord114 = 114;
constexpr u32 kShotWord116 = 116;
constexpr u32 kShotWord118 = 118;

} // namespace

void f_060464A8(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060464A8);
    u32* r = ctx.r;
    k.run(0, 0x06, 6);
    // Numbers other than 1 to 4 match no comparison and spawn nothing; number 3 uses
    // kPatternLists[2].
    const u32 p = exts16(r[5]);
    r[0] = p;
    u32 at = 0x08;
    for (u32 n = 1; n <= 4; n++, at += 6) {
        k.run(at, at + 4, 4);
        if (p != n) continue;
        push(ctx, ctx.pr);
        k.run(0x20, 0x2C, 9);
        k.call(f_06031F9E, 0x2E, r[4], kPatternLists[n - 1], kPatternFirstSlot, kShotSlots);
        k.run(0x32, 0x36, 5);
        ctx.pr = pop(ctx);
        return rts(ctx);
    }
    k.run(0x44, 0x46, 2);
    rts(ctx);
}

void f_06047886(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06047886);
    u32* r = ctx.r;
    k.run(0, 0x12, 16);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= kListBytes;
    r[13] = r[4];
    r[12] = r[5] & 0xFFFF;
    r[11] = r[6] & 0xFFFF;
    r[10] = r[7] & 0xFFFF;
    // Above the 16-byte list copy lie six saved longs, r10 to r14 and pr, which make 24 bytes; 2
    // more reach the low half of the argument long.
    const u32 stacked = r[15] + kListBytes + 24 + 2; // the caller's stack word
    k.run(0x14, 0x24, 14);
    copy_to_frame(r[15], kSingleShotList, kListBytes);
    r[14] = k.call(f_06031F9E, 0x26, r[13] + 16, r[15], kSingleFirstSlot, kShotSlots);
    k.run(0x2A, 0x2E, 4);
    // Without a shot nothing is written and the result is 0.
    if (r[14] == 0) {
        k.run(0x30, 0x32, 2);
        r[0] = 0;
    } else {
        k.run(0x34, 0x36, 3);
        st32(r[14] + kVectorX, k.call(f_0605B2F4, 0x38, exts16(r[11])));
        k.run(0x3C, 0x3E, 3);
        st32(r[14] + kVectorY, k.call(f_0605B2F4, 0x40, exts16(r[10])));
        k.run(0x44, 0x4C, 6);
        const u32 d = k.call(f_060355B8, 0x4E, ld32(r[14] + kVectorX), ld32(r[14] + kVectorY));
        k.run(0x52, 0x8E, 34);
        // The direction moves to the high byte of the heading, so 0x40 becomes 0x4000.
        st16(r[14] + kShotHeading, d << 8);
        // Bit 15 is cleared in the caller's stack word itself, which is then read back for the
        // shot: 0x8005 is stored as 0x0005.
        st16(stacked, ld16(stacked) & 0x7FFF);
        st16(r[14] + kShotWord114, 0);
        st16(r[14] + kShotWord116, ld16(stacked));
        st16(r[14] + kShotWord118, r[12]);
        st32(r[14] + slot::kParent, r[13]);
        // Recording the kind lets a later comparison show that the parent's slot has changed
        // hands, as f_0604831E does for its parts.
        st8(r[14] + slot::kParentKind, ld8(r[13] + slot::kKind));
        // On success r0 holds this field offset, not the shot's address.
        r[0] = slot::kParentKind;
    }
    k.run(0x90, 0xA8, 14);
    r[15] += kListBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_mnk
