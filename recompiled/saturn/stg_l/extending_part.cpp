// The parent's extending part: hidden until the battle and its command, then
// it extends (its shape moved between two stored poses), waits and fires
// series of five volleys from four lists in turn with an extra spawn now and
// then, and retracts when the command drops to 0. Hit only while extended;
// a destroying hit or a negative command breaks it up into fragments and a
// final spawn, and the parent learns of it through the command long.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"

namespace p_stg_l {

// Runs one object slot as a state machine keyed on its phase byte, with a second routine that
// blends two stored poses. Phases 0 to 2 set the slot up and hold it undrawn, 3 extends, 4 waits
// between series, 5 fires, 6 and 7 retract back to 2, and 8 and 9 break up and free the slot.
// Phases 4 and 5 share one hit step, the only place that enters phase 8. The command long and the
// shape values sit at fixed addresses, not in the slot. Each path out of the handler passes
// through leave once.
Routine r_060E4036{module, 0x060E4036, f_060E4036, 97};
Routine r_060E40F8{module, 0x060E40F8, f_060E40F8, 434};

namespace {
using namespace l_slot;

constexpr u32 kShapeValues = 0x060F3166; // ten halfwords, 18 bytes apart
constexpr u32 kShapeStride = 18;
constexpr u32 kShapeCount = 10;
// The two poses hold ten halfwords each and adjoin: 0x060ED51C plus 20 bytes is 0x060ED530.
constexpr u32 kRetractedPose = 0x060ED51C;
constexpr u32 kExtendedPose = 0x060ED530;

constexpr u32 kExtendingKind = 116;
constexpr u32 kExtension = 0x78;
constexpr u32 kBreakTimer = 0x7A;
constexpr u32 kVolleys = 0x7C;
constexpr u32 kSeriesWait = 0x7E;
constexpr u32 kExtraWait = 0x80;
constexpr u32 kExtendSpeed = 0x82;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kCountdown = 0x96;
constexpr u32 kReload = 0x97;
constexpr u32 kHitPointsTable = 0x060ECBD4;
constexpr u32 kHitDescriptor = 0x060ECC34;
constexpr u32 kVolleyLists = 0x060F2F40;
constexpr u32 kExtraList = 0x060ED09C;
constexpr u32 kFragmentDescriptor = 0x060ED7AC;
constexpr u32 kFinalList = 0x060ED564;
constexpr u32 kPartPattern = 108;
constexpr u32 kExtendSound = 0x804D;
constexpr u32 kFullyOut = 256;
constexpr u32 kDepthBias = 0xFFFA0000;
constexpr u32 kShotSlots = 256;
constexpr u32 kDownward64 = 0xFFFF8040;
constexpr u32 kDebrisSlots = 320;
constexpr u32 kDebrisCount = 64;

namespace at {
constexpr u32 kFollow = 0x26;
constexpr u32 kReset = 0x6A;
constexpr u32 kHitPoints = 0x80;
constexpr u32 kRestShape = 0x8E;
constexpr u32 kSound = 0xDE;
constexpr u32 kExtraFirst = 0x11E;
constexpr u32 kSeriesFirst = 0x12C;
constexpr u32 kExtendShape = 0x138;
constexpr u32 kInterval = 0x16E;
constexpr u32 kIntervalStep = 0x17C;
constexpr u32 kVolley = 0x1B2;
constexpr u32 kSeriesNext = 0x1CC;
constexpr u32 kRetractShape = 0x212;
constexpr u32 kBreakRandom = 0x22C;
constexpr u32 kBreakRemainder = 0x236;
constexpr u32 kFinal = 0x27A;
constexpr u32 kFragment = 0x2A0;
constexpr u32 kFragmentRandom = 0x2C2;
constexpr u32 kFragmentRemainder = 0x2CC;
constexpr u32 kExtra = 0x300;
constexpr u32 kExtraScaled = 0x30C;
constexpr u32 kExtraRandom = 0x312;
constexpr u32 kExtraRemainder = 0x31C;
constexpr u32 kHitTest = 0x330;
constexpr u32 kDraw = 0x352;
} // namespace at

// Pops in the reverse order of the handler's entry: PR first, then the registers stored by
// push_saved(ctx, 12). Stack arguments pushed in between must be gone by then.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x354, 0x35E, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void draw(const OverlayCode& c, u32 s) {
    c.run(0x346, 0x354, 5);
    c.call(p_mnk::f_0600EC4C, at::kDraw, s + kRecord, kDepthBias);
    leave(c);
}

// Skips the draw, so the part is already absent in the frame that clears its kind.
void free_slot(const OverlayCode& c, u32 s) {
    c.run(0x2E, 0x32, 3);
    st8(s + kKind, 0);
    leave(c);
}

i32 command() {
    return i32(ld32(kExtendingCommand));
}

// A countdown word: stored less 1, expired when the value read was negative.
bool expired(u32 at) {
    // A word of 2 reads 2, 1, 0 and -1, so it expires on the fourth call. Nothing is reloaded here
    // and the word would go on reading as expired, so each caller changes phase, frees the slot or
    // stores a new wait.
    const u32 v = ld16(at);
    st16(at, v - 1);
    return i16(v) < 0;
}

// The dividend goes into r1 and the divisor into r0 by hand, because the remainder call takes its
// operands there and not from the argument list.
u32 random_below(const OverlayCode& c, u32 random_jsr, u32 remainder_jsr, u32 n) {
    const u32 r = c.random(random_jsr);
    c.ctx.r[1] = r;
    c.ctx.r[0] = n;
    return c.call(p_mnk::f_060567B8, remainder_jsr);
}

void shape(const OverlayCode& c, u32 jsr, u32 t) {
    c.call(f_060E4036, jsr, t);
}

// Ends the frame for phases 4 and 5. The extra spawn's wait counts down only while the command is
// above 0 and keeps its value otherwise. Phase 8 is written after whatever phase the caller chose,
// so a destroying hit overrides a series that starts or ends in the same frame.
void hit_step(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x2E8, 0x2F2, 6);
    bool extra_due = false;
    if (command() > 0) {
        c.run(0x2F4, 0x2FE, 6);
        extra_due = expired(s + kExtraWait);
    }
    if (extra_due) {
        c.run(0x300, 0x302, 8);
        // The fifth argument travels on the emulated stack. Its 4 bytes must be dropped after the
        // call, or leave would pop this word as PR.
        push(ctx, kDownward64);
        c.call(p_mnk::f_06032562, at::kExtra, s, kExtraList, 0, kShotSlots);
        ctx.r[15] += 4;
        c.run(0x304, 0x30E, 5);
        const u32 base = c.call(p_mnk::f_0602AF0C, at::kExtraScaled, 80, 50);
        const u32 extra = random_below(c, at::kExtraRandom, at::kExtraRemainder, 20);
        c.run(0x31E, 0x322, 3);
        st16(s + kExtraWait, base + extra);
    }
    c.run(0x324, 0x332, 6);
    const u32 hit = c.call(p_mnk::f_06027A2E, at::kHitTest, s, kHitDescriptor);
    c.run(0x334, 0x33C, 5);
    // The command is read afresh after the hit test. A negative value leads to the same break-up
    // as a destroying hit.
    if (i32(hit) < 0 || command() < 0) {
        c.run(0x33E, 0x344, 3);
        st8(s + kPhase, 8);
    }
    draw(c, s);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x5A, 0x6C, 8);
    st8(s + kKind, kExtendingKind);
    c.call(f_060E1BDA, at::kReset, s + kRecord);
    c.run(0x6E, 0x82, 12);
    st8(s + kHitMask, 2);
    st16(s + kHitShape, 54);
    st8(s + kCredit, 0);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointsTable);
    c.run(0x84, 0x90, 6);
    st16(s + kPattern, kPartPattern);
    // The shape values outlive any one slot, so they are put back here: t = 0 writes the retracted
    // pose.
    shape(c, at::kRestShape, 0);
    c.run(0x92, 0x96, 3);
    st8(s + kPhase, 1);
}

// A positive command clears extension and speed so that the motion starts from rest. The first
// movement comes with phase 3 on the next run; this one already draws the part.
void retracted(const OverlayCode& c, u32 s) {
    c.run(0xB2, 0xBC, 6);
    const i32 cmd = command();
    if (cmd == 0) return leave(c);
    if (cmd < 0) return free_slot(c, s);
    c.run(0xBE, 0xE0, 14);
    st16(s + kExtension, 0);
    st16(s + kExtendSpeed, 0);
    c.call(p_mnk::f_060120EC, at::kSound, kExtendSound);
    c.run(0xE2, 0xE6, 3);
    st8(s + kPhase, 3);
    draw(c, s);
}

// Speed grows by 3 a frame and is added to the extension: 3, 9, 18 and so on up to 234 on the 12th
// frame. The 13th gives 273, which is cut to 256 and ends the phase. The command is not read here,
// so a drop to 0 waits until phase 4.
void extending(const OverlayCode& c, u32 s) {
    c.run(0xE8, 0x10E, 18);
    const u32 speed = ld16(s + kExtendSpeed) + 3;
    st16(s + kExtendSpeed, speed);
    const u32 extension = ld16(s + kExtension) + speed;
    st16(s + kExtension, extension);
    if (i16(extension) > i16(kFullyOut)) {
        c.run(0x110, 0x120, 7);
        // The cut comes before the shape is written, since a t above 256 would carry the blend
        // past the extended pose.
        st16(s + kExtension, kFullyOut);
        const u32 extra = c.call(p_mnk::f_0602AF0C, at::kExtraFirst, 40, 10);
        c.run(0x122, 0x12E, 5);
        st16(s + kExtraWait, extra);
        const u32 wait = c.call(p_mnk::f_0602AF0C, at::kSeriesFirst, 40, 20);
        c.run(0x130, 0x134, 3);
        st16(s + kSeriesWait, wait);
        st8(s + kPhase, 4);
    }
    c.run(0x136, 0x13A, 3);
    shape(c, at::kExtendShape, lds16(s + kExtension));
    draw(c, s);
}

// The only phase that starts a retraction. A negative command leaves the series wait alone and
// goes straight to the hit step, which turns it into phase 8.
void waiting(const OverlayCode& c, u32 s) {
    c.run(0x13C, 0x146, 6);
    const i32 cmd = command();
    if (cmd == 0) {
        c.run(0x148, 0x14C, 3);
        st8(s + kPhase, 6);
        return draw(c, s);
    }
    if (cmd > 0) {
        c.run(0x14E, 0x15A, 7);
        if (expired(s + kSeriesWait)) {
            c.run(0x15C, 0x170, 8);
            st16(s + kVolleys, 0);
            const u32 interval = c.call(p_mnk::f_0602AF0C, at::kInterval, 4, 1);
            c.run(0x172, 0x178, 5);
            // Countdown and reload start out equal. The first volley is left to phase 5 on the
            // next run.
            st8(s + kCountdown, interval);
            st8(s + kReload, interval);
            st8(s + kPhase, 5);
        }
    }
    hit_step(c, s);
}

// A nonzero answer from the interval step means no volley is due. Command 0 is not acted on here,
// so a series once begun runs to its end before phase 4 can retract the part.
void volleys(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x17A, 0x17E, 3);
    if (c.call(p_mnk::f_0602B56C, at::kIntervalStep, s) != 0) return hit_step(c, s);
    c.run(0x180, 0x1A2, 18);
    // Volleys 0 to 4 take lists 0, 1, 2, 3 and 0 again. The count is raised first, so it reads 5
    // after the last one and passes the test against 4.
    const u32 k = ld16(s + kVolleys);
    st16(s + kVolleys, k + 1);
    const u32 list = ld32(kVolleyLists + 4 * (k & 3));
    push(ctx, kDownward64);
    c.call(p_mnk::f_06032562, at::kVolley, s, list, 0, kShotSlots);
    ctx.r[15] += 4;
    c.run(0x1B6, 0x1BE, 5);
    if (i16(ld16(s + kVolleys)) > 4) {
        c.run(0x1C0, 0x1CE, 5);
        const u32 wait = c.call(p_mnk::f_0602AF0C, at::kSeriesNext, 105, 67);
        c.run(0x1D0, 0x1D4, 3);
        st16(s + kSeriesWait, wait);
        st8(s + kPhase, 4);
    }
    hit_step(c, s);
}

// Speed grows by 2 from 0, so the extension falls from 256 to 254, 250, 244 and so on, to 16 after
// 15 frames. The 16th would give -16; 0 is stored instead, and that exact 0 ends the phase.
void retracting(const OverlayCode& c, u32 s) {
    c.run(0x1E0, 0x206, 18);
    const u32 speed = ld16(s + kExtendSpeed) + 2;
    st16(s + kExtendSpeed, speed);
    const u32 extension = ld16(s + kExtension) - speed;
    st16(s + kExtension, i16(extension) > 0 ? extension : 0);
    c.run(0x208, 0x20E, 3);
    shape(c, at::kRetractShape, lds16(s + kExtension));
    c.run(0x210, 0x21A, 5);
    if (ld16(s + kExtension) == 0) st8(s + kPhase, 2);
    draw(c, s);
}

// A timer of 40 gives 41 frames of break-up, the phase 8 frame included, and the final spawn on
// the 42nd. There is no hit test, and the command is no longer read.
void breaking(const OverlayCode& c, u32 s) {
    c.run(0x23A, 0x24E, 8);
    if (expired(s + kBreakTimer)) {
        c.run(0x250, 0x27C, 10);
        c.call(p_mnk::f_060320C0, at::kFinal, s + kRecord, kFinalList, kDebrisSlots, kDebrisCount);
        return free_slot(c, s);
    }
    c.run(0x27E, 0x28A, 7);
    const u32 countdown = ld8(s + kCountdown);
    st8(s + kCountdown, countdown - 1);
    // The value before the decrement is tested, so a reload of 1 brings the next fragment two
    // frames later. At 0 the byte has wrapped to 255, and the reload below replaces it even when
    // no fragment was made.
    if (countdown == 0) {
        c.run(0x28C, 0x2A2, 8);
        const u32 fragment = c.call(p_mnk::f_0602B58E, at::kFragment, s + kRecord, kFragmentDescriptor,
                                    kDebrisSlots, kDebrisCount);
        c.run(0x2A4, 0x2A8, 3);
        if (fragment != 0) {
            c.run(0x2AA, 0x2BC, 12);
            for (u32 i = 0; i < 12; i += 4)
                st32(fragment + kVelocityX + i, ld32(kRestVector + i));
        }
        c.run(0x2BE, 0x2C4, 3);
        const u32 r = random_below(c, at::kFragmentRandom, at::kFragmentRemainder, 3);
        c.run(0x2CE, 0x2D2, 3);
        st8(s + kCountdown, r + 1);
    }
    draw(c, s);
}
} // namespace

// Each value becomes a + ((b - a) * t >> 8), with a retracted and b extended, so t = 0 gives a and
// t = 256 gives b. The shift is arithmetic and rounds down: from 100 to 60, t = 3 gives -120 >> 8
// = -1, hence 99. The callers keep t within 0 to 256.
void f_060E4036(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4036);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 14);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[11]);
    push(ctx, ctx.macl);
    r[14] = kRetractedPose;
    r[13] = kExtendedPose;
    r[11] = kShapeValues;
    r[6] = 0;
    r[7] = kShapeCount;
    for (;;) {
        c.run(0x18, 0x3A, 19);
        r[2] = lds16(r[14]);
        r[3] = lds16(r[13]);
        r[5] = r[3] - r[2];
        ctx.macl = r[5] * r[4];
        r[0] = r[2] + u32(i32(ctx.macl) >> 8);
        st16(r[11], r[0]);
        r[14] += 2;
        r[13] += 2;
        r[11] += kShapeStride;
        r[6] += 1;
        ctx.t = i32(r[6]) >= i32(r[7]);
        // The last pass leaves before the poll, so ten values make nine polls.
        if (ctx.t) break;
        branch_poll(ctx, c.tm);
    }
    c.run(0x3C, 0x48, 10);
    ctx.macl = pop(ctx);
    r[11] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// The follow call comes before the phase is looked at, and its 0xFFFFFFFF frees the slot in
// whatever phase it is, with no fragments and no final spawn.
void f_060E40F8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E40F8);
    c.run(0x00, 0x1A, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = kExtendingCommand;
    ctx.r[12] = 0;
    const u32 s = ctx.r[14];
    c.run(0x1C, 0x28, 5);
    if (c.call(p_mnk::f_06015B4E, at::kFollow, s) == 0xFFFFFFFF) return free_slot(c, s);
    c.run(0x34, 0x58, 14);
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        [[fallthrough]];
    case 1:
        c.run(0x98, 0xA2, 6);
        if (ld32(kBattleState) == 0) return leave(c);
        c.run(0xA4, 0xB0, 3);
        st8(s + kPhase, 2);
        [[fallthrough]];
    case 2:
        return retracted(c, s);
    case 3:
        return extending(c, s);
    case 4:
        return waiting(c, s);
    case 5:
        return volleys(c, s);
    case 6:
        // The speed word still holds what it reached while extending, so it is cleared once, and
        // the first retracting step follows in the same frame.
        c.run(0x1D6, 0x1DE, 5);
        st16(s + kExtendSpeed, 0);
        st8(s + kPhase, 7);
        [[fallthrough]];
    case 7:
        return retracting(c, s);
    // Lasts a single frame. The zero countdown releases the first fragment at once, the -1
    // replaces whatever command was standing, and phase 9 keeps this block from running again.
    case 8: {
        c.run(0x21C, 0x22E, 8);
        const u32 r = random_below(c, at::kBreakRandom, at::kBreakRemainder, 10);
        c.run(0x238, 0x238, 12);
        st16(s + kBreakTimer, 40 + r);
        st8(s + kCountdown, 0);
        st32(kExtendingCommand, 0xFFFFFFFF);
        st8(s + kPhase, 9);
        return breaking(c, s);
    }
    case 9:
        return breaking(c, s);
    default:
        return leave(c);
    }
}

} // namespace p_stg_l
