// An animated sprite that lives only while linked_entry_table entry 8 was
// active at its spawn. It works on every second frame: there it animates,
// moves against player 1's current entry and is queued at perspective
// scale; on the frames between it is hidden and leaves once below the
// screen.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

Routine r_060E3804{module, 0x060E3804, f_060E3804, 87};

namespace {
using namespace sprite_slot;

constexpr u32 kEntryId = 8;
constexpr u32 kScript = 0x060E9778;
constexpr u32 kPatterns = 0x060EDDAC;
constexpr u32 kParity = 114;            // halfword: 1 on a drawn frame
constexpr u32 kBelow = 0x01000000;      // 256.0
constexpr u32 kQueueDepth = 0x00100000; // 16.0

namespace at {
constexpr u32 kLink = 0x12;
constexpr u32 kScriptStart = 0x42;
constexpr u32 kAnimate = 0x86;
constexpr u32 kMove = 0x8C;
} // namespace at

void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
}

void leave(const OverlayCode& c) {
    c.run(0x9E, 0xA4, 4);
    restore(c.ctx);
    rts(c.ctx);
}

// False when entry 8 is missing and the slot has been freed.
bool set_up(const OverlayCode& c, u32 s) {
    c.run(0x0C, 0x12, 4);
    const u32 linked = c.call(p_mnk::f_06015654, at::kLink, s, kEntryId);
    c.run(0x16, 0x1C, 4);
    if (linked == 0xFFFFFFFFu) {
        c.run(0x1E, 0x22, 3);
        st8(s + kActive, 0);
        return false;
    }
    c.run(0x24, 0x42, 16);
    st16(s + kDrawMode, 0x0080);
    st32(s + kPatternTable, kPatterns);
    st8(s + kSize, 1);
    st16(s + kColour, 0x0620);
    st16(s + kPattern, 1);
    c.call(p_mnk::f_0601617C, at::kScriptStart, s + kRecord, kScript);
    c.run(0x46, 0x5A, 11);
    st32(s + kZ, 0);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st16(s + kParity, 1);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return true;
}

} // namespace

void f_060E3804(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3804);
    c.run(0x00, 0x0A, 6);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    u32 state = ld8(s + kPhase);
    if (state == 0) {
        if (!set_up(c, s)) return leave(c);
        state = 1;
    }
    c.run(0x5C, 0x60, 3);
    if (state != 1) return leave(c);
    c.run(0x62, 0x6C, 6);
    const u16 parity = u16(ld16(s + kParity) ^ 1);
    st16(s + kParity, parity);
    if (parity == 0) {
        c.run(0x6E, 0x7A, 7);
        if (i32(ld32(s + kY)) > i32(kBelow)) {
            c.run(0x7C, 0x80, 3);
            st8(s + kActive, 0);
        }
        return leave(c);
    }
    c.run(0x82, 0x86, 3);
    c.call(p_mnk::f_0601612A, at::kAnimate, s + kRecord);
    c.run(0x8A, 0x8C, 2);
    c.call(p_mnk::f_06045D3E, at::kMove, s);
    c.run(0x90, 0x9C, 7);
    ctx.r[4] = s + kRecord;
    ctx.r[5] = kQueueDepth;
    restore(ctx);
    jump(ctx, p_mnk::f_0600E1D2);
}

} // namespace p_stg_e
