// An invisible shot source riding on a linked entry: it fires shot lists
// from its frame's copy of the emitter shot table in bursts, alternating
// with pauses, counting only the frames its record is on screen, and hands
// its own velocity to the last shot of each list. It frees itself when the
// entry it wants does not exist and once its y passes 256.0.
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {
void f_06045F14(SH2Context& ctx); // pair r4 = length r6 along heading r5

Routine r_0604F0A8{module, 0x0604F0A8, f_0604F0A8, 310};

namespace {
using remains_steps::Walk;
constexpr u32 kShotTable = 0x0607204C;
constexpr u32 kShotTableSize = 528;
constexpr u32 kShotEntrySize = 24;
constexpr u32 kEmitterKind = 0xDD;
constexpr u32 kShotFirstSlot = 320;
constexpr u32 kShotSlots = 64;
constexpr u32 kFreeBelow = 0x01000000; // 256.0
constexpr u32 kNoParent = 0xFFFFFFFF;

// Slot fields.
constexpr u32 kKind = 0x00;
constexpr u32 kState = 0x02;
constexpr u32 kRecord = 0x10;
constexpr u32 kY = 0x38;
constexpr u32 kVelocity = 0x40; // x, y, z longs
constexpr u32 kZOffset = 0x54;
constexpr u32 kBurstByte = 0x54;
constexpr u32 kPauseByte = 0x55;
constexpr u32 kPlanar = 0x58;
constexpr u32 kMotion = 0x5E;
constexpr u32 kShotWord = 0x70;
constexpr u32 kInterval = 0x72;
constexpr u32 kPause = 0x74;
constexpr u32 kBurst = 0x76;
constexpr u32 kPhase = 0x7A;
constexpr u32 kIntervalCount = 0x7C;
constexpr u32 kPauseCount = 0x7E;
constexpr u32 kBurstCount = 0x80;
constexpr u32 kHitBytes = 0x90;

// Parent ids by bits 8-11 of the shot word; choices 6-15 take the first.
constexpr u32 kParentIds[] = {4, 8, 16, 32, 1, 2};

u32 parent_id(u32 shot_word) {
    const u32 choice = (shot_word & 0x0F00) >> 8;
    return choice < 6 ? kParentIds[choice] : kParentIds[0];
}

void leave(Walk& w) {
    SH2Context& ctx = w.c.ctx;
    w.at = 2 * (r_0604F0A8.size - 5);
    w.run(5);
    ctx.r[15] += kShotTableSize;
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// The parent found, the counters and the shot velocity made; false when
// there is no parent and the slot is freed.
bool set_up(Walk& w, u32 s) {
    w.run(12);
    const u32 id = parent_id(ld16(s + kShotWord));
    if (w.call(f_06015654, s, id) == kNoParent) {
        w.run(2);
        st8(s + kKind, 0);
        return false;
    }
    w.run(5);
    st8(s + kKind, kEmitterKind);
    st8(s + kHitBytes, 0);
    st8(s + kHitBytes + 1, 0);
    w.call(f_0602AD64, s);
    w.run(24);
    const u32 interval = u32(i32(lds16(s + kShotWord)) >> 12) & 15;
    st16(s + kIntervalCount, interval);
    st16(s + kInterval, interval);
    st16(s + kShotWord, ld16(s + kShotWord) & 0xFF);
    const u32 pause = 6 * ld8(s + kPauseByte);
    st16(s + kPauseCount, pause);
    st16(s + kPause, pause);
    st16(s + kBurstCount, 0);
    st16(s + kPhase, 0);
    st16(s + kBurst, ld8(s + kBurstByte));
    st16(s + kPlanar, (lds16(s + kMotion) << 4) & 0x0F00);
    const u32 z = w.call(f_0605B2F4, ld16(s + kMotion) & 15);
    w.run(6);
    st32(s + kVelocity + 8, z);
    st16(s + kMotion, ld16(s + kMotion) & 0xFF00);
    w.call(f_06045F14, s + kVelocity, lds16(s + kMotion), lds16(s + kPlanar));
    w.run(2);
    st32(s + kZOffset, 0);
    w.call(f_060156F8, s);
    w.run(3);
    st8(s + kState, ld8(s + kState) + 1);
    return true;
}

void fire(Walk& w, u32 s) {
    SH2Context& ctx = w.c.ctx;
    w.run(8);
    const u32 list = ctx.r[15] + u32(i32(i16(ld16(s + kShotWord))) * i32(kShotEntrySize));
    const u32 shot = w.call(f_06032014, s + kRecord, list, kShotFirstSlot, kShotSlots);
    w.run(3);
    if (shot != 0) {
        w.run(9);
        for (u32 k = 0; k < 12; k += 4)
            st32(shot + kVelocity + k, ld32(s + kVelocity + k));
    }
    w.run(2);
    st16(s + kIntervalCount, ctx.r[13]);
}

// The counters of the on-screen frame: the pause fills up, the burst counts
// its frames and fires at every interval.
void count(Walk& w, u32 s) {
    w.run(4);
    const u32 phase = ld16(s + kPhase);
    if (phase == 0) {
        w.run(5);
        if (ld16(s + kPause) == ld16(s + kPauseCount)) {
            st16(s + kPauseCount, 0);
            st16(s + kPhase, phase ^ 1);
        } else {
            st16(s + kPauseCount, ld16(s + kPauseCount) + 1);
        }
        return;
    }
    w.run(5);
    if (ld16(s + kBurstCount) == ld16(s + kBurst)) {
        st16(s + kBurstCount, 0);
        st16(s + kPhase, phase ^ 1);
        return;
    }
    w.run(6);
    st16(s + kBurstCount, ld16(s + kBurstCount) + 1);
    if (ld16(s + kIntervalCount) == ld16(s + kInterval)) return fire(w, s);
    w.run(3);
    st16(s + kIntervalCount, ld16(s + kIntervalCount) + 1);
}

void running(Walk& w, u32 s) {
    w.call(f_060156D8, s);
    w.call(f_0600C1F4, s + kRecord);
    if (w.call(f_0604EBFC, s + kRecord) == 0) count(w, s);
    w.run(4);
    if (i32(ld32(s + kY)) > i32(kFreeBelow)) {
        w.run(2);
        st8(s + kKind, 0);
    }
}
} // namespace

void f_0604F0A8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604F0A8);
    Walk w{c, 0};
    w.run(8);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kShotTableSize;
    const u32 s = ctx.r[14] = ctx.r[4];
    w.run(2);
    ctx.r[1] = ctx.r[15];
    ctx.r[2] = kShotTable;
    ctx.r[0] = kShotTableSize;
    polled_call(ctx, c.tm, f_060568D8, c.base + w.at);
    w.run(4);
    ctx.r[13] = 0;
    const u32 state = ld8(s + kState);
    if (state == 0) {
        if (!set_up(w, s)) return leave(w);
    } else if (state != 1) {
        return leave(w);
    }
    running(w, s);
    leave(w);
}

} // namespace p_mnk
