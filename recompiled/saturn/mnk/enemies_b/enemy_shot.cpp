// The plain enemy shot: a launcher turns its own slot into it, so it starts
// from the launcher's position, heading and parameter words. Its speed comes
// from the game's progress (never below 0x200), its depth eases to 0 by 1.0 a
// frame, and it ends off the screen or when a player weapon covers it.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/fighter_kit.h"

namespace p_mnk {

// Advances one enemy shot by one call, choosing the step by the slot's phase byte. Phases 0 and 1
// fill in the slot and leave it at phase 2; phase 2 clears the colour words once, moves to 3 and
// flies in the same call; phase 3 only flies. The state kept between calls lives in the slot,
// whose address r14 holds until the frame is popped. The second routine enters the first one
// partway through and finishes set-up on the first one's stack frame.
Routine r_0603052A{module, 0x0603052A, f_0603052A, 188};
Routine r_06030604{module, 0x06030604, f_06030604, 8};

namespace {
using namespace helper_slot;

// 0xDA: the second entry's offset from the first, so set_up can charge the same block and give the
// same return address.
constexpr u32 kSoundTail = 0x06030604 - 0x0603052A;

void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x12, 0x2E, 12);
    st8(r[14] + slot::kKind, 0x81);
    st16(r[14] + enemy_slot::kDrawFlags, 0x80);
    st32(r[14] + enemy_slot::kPatternTable, kCommonPatternTable);
    st16(r[14] + enemy_slot::kSavedColour, kEnemyShotColour);
    st16(r[14] + kColour, kEnemyShotColour);
    c.run(0x30, 0x46, 12);
    st8(r[14] + enemy_slot::kHitClass, 0xC1);
    st8(r[14] + enemy_slot::kPlayerBits, 0);
    st16(r[14] + enemy_slot::kHitSize, 1);
    st8(r[14] + kHalfSize, 4);
    st8(r[14] + enemy_slot::kPower, 10);
    c.run(0x48, 0x62, 14);
    // The table word is unsigned but word B is signed, so word B can slow the shot: 0x180 with
    // 0xFFC0 (-0x40) gives 0x140, which is raised to 0x200. The comparison must be signed, or a
    // negative sum would pass as a huge speed.
    const u32 speed = ld16(progress_entry(kShotSpeeds, 4, 2)) + lds16(r[14] + enemy_slot::kWordB);
    st16(r[14] + kSpeed, i32(speed) > 0x200 ? speed : 0x200);
    c.run(0x64, 0x66, 2);
    c.call(f_06034D68, 0x66, r[14] + 16);
    c.run(0x6A, 0x6A, 1);
    const u32 pattern = 90 + (c.random(0x6A) & 1);
    c.run(0x6E, 0x76, 6);
    st16(r[14] + 16 + helper_record::kPattern, pattern);
    c.call(f_0600E822, 0x76, r[14] + 16);
    c.run(0x7A, 0x8C, 10);
    const u32 script = (ld16(r[14] + enemy_slot::kWordA) & 1) ? kShotScriptOdd : kShotScriptEven;
    c.call(f_0601617C, 0x8C, r[14] + 16, script);
    c.run(0x90, 0x9C, 8);
    // The sound number in r4 follows the stored speed: 42 above 0x600, 41 from 0x301 to 0x600, 40
    // at 0x300 or below.
    const i32 now = i32(lds16(r[14] + kSpeed));
    r[4] = 42;
    if (now <= 0x600) {
        c.run(0x9E, 0xA4, 5);
        r[4] = 41;
        if (now <= 0x300) {
            c.run(0xA6, 0xA8, 2);
            r[4] = 40;
        }
    }
    c.run(0xDA, 0xE2, 5);
    polled_call(ctx, c.tm, f_060120EC, c.base + kSoundTail + 10);
    c.run(0xE4, 0xE8, 8);
    st8(r[14] + slot::kPhase, 2);
    leave(ctx);
}

void flight(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x134, 0x13C, 7);
    const i32 z = i32(ld32(r[14] + kZ));
    // Stopping at 0 keeps the step from overshooting: 0x18000 becomes 0x8000, then 0. A depth of 0
    // takes the other branch and stays 0.
    if (z > 0) {
        c.run(0x13E, 0x144, 5);
        st32(r[14] + kZ, z > 0x10000 ? u32(z) - 0x10000 : 0);
    } else {
        c.run(0x146, 0x14C, 5);
        st32(r[14] + kZ, z < -0x10000 ? u32(z) + 0x10000 : 0);
    }
    c.run(0x14E, 0x150, 2);
    c.call(f_060163C2, 0x150, r[14]);
    c.run(0x154, 0x156, 2);
    if (c.call(f_060165E4, 0x156, r[14]) != 0) {
        c.run(0x15A, 0x15E, 4);
        // The slot must be freed before leave, which gives r14 back to the caller.
        free_slot(r[14]);
        return leave(ctx);
    }
    c.run(0x160, 0x162, 2);
    if (c.call(f_06027F00, 0x162, r[14]) == 0) {
        c.run(0x166, 0x16A, 4);
        free_slot(r[14]);
        return leave(ctx);
    }
    c.run(0x16C, 0x16E, 2);
    c.call(f_0601612A, 0x16E, r[14] + 16);
    c.run(0x172, 0x17C, 8);
    // r4 is taken from r14 before the pops; with pr restored, the drawing routine returns straight
    // to this handler's caller.
    r[4] = r[14] + 16;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, f_0600E822);
}
} // namespace

void f_0603052A(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603052A);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 10);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = 0x060120EC;
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
    case 1:
        return set_up(ctx, c);
    case 2:
        c.run(0x122, 0x132, 9);
        st16(r[14] + enemy_slot::kSavedColour, 0);
        st16(r[14] + kColour, 0);
        st8(r[14] + slot::kPhase, 3);
        return flight(ctx, c);
    case 3:
        return flight(ctx, c);
    default:
        c.run(0x180, 0x186, 6);
        return leave(ctx);
    }
}

// Reached only with the first entry's frame in place: r13 the sound request,
// r14 the slot.
void f_06030604(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06030604);
    u32* r = ctx.r;
    c.run(0x00, 0x08, 5);
    r[4] = 41;
    // The call goes through r13, which f_0603052A loaded; 0x0603060E is the same return address as
    // in set_up, base + 0xE4.
    polled_via(ctx, c.tm, r[13], 0x0603060E);
    c.run(0x0A, 0x0E, 8);
    st8(r[14] + slot::kPhase, 2);
    leave(ctx);
}

} // namespace p_mnk
