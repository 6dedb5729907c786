// The large screen's shot-firing object and its shrinking child. The object
// falls at 1.125 a frame with NBG2, acts on its animation entry's flags
// (a child, a volley started and kept up, a linked-shot group) and is drawn
// twice: its own record and a second one reserved from the first shot pool.
// That record is never given back: it stays reserved after the slot is
// freed, until the screen clears both pools. The child asks for its sound,
// then is drawn for eight frames while its size shrinks, and ends.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/scene_objects.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

Routine r_060E567C{module, 0x060E567C, f_060E567C, 186};
Routine r_060E59BE{module, 0x060E59BE, f_060E59BE, 84};

namespace {

using namespace scene_slot;
// The fields this object reads beyond the stage's common slot.
namespace slot {
constexpr u32 kFlags = 19;        // byte: the animation entry's flags
constexpr u32 kScale = 96;        // halfword, 8.8
constexpr u32 kHeldRecord = 0xBC; // long: the first reserved shot record
} // namespace slot
using namespace slot;

// The reserved record's fields, from its own first byte.
namespace held {
constexpr u32 kPattern = 4;
constexpr u32 kDrawMode = 6;
constexpr u32 kColour = 8;
constexpr u32 kX = 36;
constexpr u32 kY = 40;
constexpr u32 kZ = 44;
constexpr u32 kSize = 82;
constexpr u32 kPatternTable = 92;
} // namespace held

constexpr u32 kScript = 0x060E9F12;
constexpr u32 kPatterns = 0x060EF640;
constexpr u32 kHeldPattern = 21;
constexpr u32 kFall = 0x00012000;     // 1.125 a frame
constexpr u32 kRemovalY = 0x00C00000; // 192.0
constexpr u32 kFirstVolley = 0x060EC090;
constexpr u32 kVolley = 0x060EC09C;
constexpr u32 kShotSlot = 0x0140;
constexpr u32 kShotSlots = 64;
constexpr u32 kChildHandler = 0x060E59BE;
constexpr u32 kChildSlot = 0xD0;
constexpr u32 kChildSlots = 48;
constexpr u32 kChildHeading = 0x2000;
constexpr u32 kChildXMask = 0x007FFFFF;
constexpr u32 kChildZ = 0xFFF00000; // -16.0
constexpr u32 kNearer = 0x00100000; // 16.0: the priority's depth bias

constexpr u32 kChildSound = 18;
constexpr u32 kChildSetUpSize = 0x0100;
constexpr u32 kChildFrames = 8;

enum Action : u32 { kChild = 1, kStartVolley = 2, kLinked = 3, kKeepVolley = 4 };

namespace at {
constexpr u32 kScriptStart = 0x46;
constexpr u32 kReserve = 0x50;
constexpr u32 kStepX = 0x84;
constexpr u32 kStepY = 0x92;
constexpr u32 kAnimate = 0xB0;
constexpr u32 kRandom = 0xE2;
constexpr u32 kSpawnChild = 0xF0;
constexpr u32 kFirstVolley = 0x10C;
constexpr u32 kVolley = 0x11E;
constexpr u32 kLinked = 0x132;
constexpr u32 kDraw = 0x146;
} // namespace at

void restore(SH2Context& ctx) {
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}
void free_slot(SH2Context& ctx, u32 s) {
    st8(s + kActive, ctx.r[13]);
    restore(ctx);
    rts(ctx);
}

// False when no record could be reserved and the slot is freed.
bool set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x20, 0x44, 30);
    st16(s + kDrawMode, 0x0080);
    st32(s + kPatternTable, kPatterns);
    st16(s + kPattern, 1);
    st16(s + kColour, ctx.r[13]);
    st16(s + kSize, 0x0100);
    st16(s + kCounter, ctx.r[13]);
    c.call(p_mnk::f_0601617C, at::kScriptStart, s + kRecord, kScript);
    c.run(0x4A, 0x52, 6);
    const u32 record = c.call(p_mnk::f_06017716, at::kReserve, s, 1);
    c.run(0x54, 0x58, 4);
    if (record == 0) {
        c.run(0x5A, 0x5E, 5);
        free_slot(ctx, s);
        return false;
    }
    c.run(0x60, 0x7A, 32);
    st16(record + held::kDrawMode, ld16(s + kDrawMode));
    st32(record + held::kPatternTable, ld32(s + kPatternTable));
    st16(record + held::kPattern, kHeldPattern);
    st16(record + held::kColour, ld16(s + kColour));
    st16(record + held::kSize, 0x0100);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return true;
}

void act(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xB4, 0xC4, 16);
    switch (lds8(s + kFlags)) {
    case kChild:
        c.run(0xC6, 0xE4, 24);
        push(ctx, kChildSlots);
        push(ctx, kChildSlot);
        push(ctx, ctx.r[13]);
        push(ctx, kChildHeading); // the random call's delay slot
        ctx.r[5] = 0u - (c.call(p_mnk::f_0605B91E, at::kRandom) & kChildXMask);
        c.run(0xE6, 0xF2, 8);
        c.call(p_mnk::f_0603217A, at::kSpawnChild, kChildHandler, ctx.r[5], ctx.r[13], kChildZ);
        c.run(0xF4, 0xFA, 5);
        ctx.r[15] += 16;
        st8(s + kFlags, ctx.r[13]);
        return;
    case kStartVolley:
        c.run(0xFC, 0x10E, 13);
        c.call(p_mnk::f_06032014, at::kFirstVolley, s + kRecord, kFirstVolley, kShotSlot, kShotSlots);
        c.run(0x110, 0x114, 5);
        st8(s + kFlags, kKeepVolley);
        [[fallthrough]];
    case kKeepVolley:
        c.run(0x116, 0x120, 9);
        c.call(p_mnk::f_06032014, at::kVolley, s + kRecord, kVolley, kShotSlot, kShotSlots);
        return;
    case kLinked:
        c.run(0x122, 0x134, 14);
        push(ctx, kChildSlots);
        c.call(p_mnk::f_06032562, at::kLinked, s, kLinkedShots, ctx.r[13], kChildSlot);
        c.run(0x136, 0x13A, 5);
        ctx.r[15] += 4;
        st8(s + kFlags, ctx.r[13]);
        return;
    default:
        return;
    }
}

} // namespace

void f_060E567C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E567C);
    c.run(0x00, 0x0E, 18);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = 0;
    const u32 s = ctx.r[14];
    ctx.r[0] = ld8(s + kPhase);
    if (ctx.r[0] == 0) {
        if (!set_up(c, s)) return;
    } else {
        c.run(0x10, 0x12, 3);
        if (ctx.r[0] != 1) {
            c.run(0x14, 0x1E, 12);
            restore(ctx);
            return rts(ctx);
        }
    }
    c.run(0x7C, 0x86, 12);
    st32(s + kY, ld32(s + kY) + kFall);
    st32(ctx.r[15], kNbg2Steps);
    st32(s + kX, ld32(s + kX) + c.call(p_mnk::f_0605B2F4, at::kStepX, ld32(kNbg2Steps)));
    c.run(0x88, 0x94, 12);
    st32(s + kY, ld32(s + kY) + c.call(p_mnk::f_0605B2F4, at::kStepY, ld32(ld32(ctx.r[15]) + 4)));
    c.run(0x96, 0xA2, 10);
    if (i32(ld32(s + kY)) >= i32(kRemovalY)) {
        c.run(0xA4, 0xA8, 5);
        return free_slot(ctx, s);
    }
    c.run(0xAA, 0xB2, 4);
    c.call(p_mnk::f_0601612A, at::kAnimate, s + kRecord);
    act(c, s);
    c.run(0x13C, 0x148, 7);
    c.call(p_mnk::f_0600EB0C, at::kDraw, s + kRecord, kNearer);
    c.run(0x14A, 0x16A, 26);
    const u32 record = ld32(s + kHeldRecord);
    st32(record + held::kX, ld32(s + kX));
    st32(record + held::kY, ld32(s + kY));
    st32(record + held::kZ, ld32(s + kZ));
    ctx.r[4] = record;
    restore(ctx);
    jump(ctx, p_mnk::f_0600E89C);
}

void f_060E59BE(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E59BE);
    c.run(0x00, 0x0C, 14);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const auto restore = [&] {
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
    };
    ctx.r[0] = ld8(s + kPhase);
    if (ctx.r[0] == 0) {
        c.run(0x18, 0x3E, 34);
        st16(s + kDrawMode, 0x0080);
        st32(s + kPatternTable, kPatterns);
        st16(s + kPattern, 20);
        st16(s + kColour, 0x0600);
        st16(s + kSize, kChildSetUpSize);
        st16(s + kScale, 0x0100);
        st16(s + kCounter, kChildFrames);
        c.call(p_mnk::f_060120EC, 0x3C, kChildSound);
        c.run(0x40, 0x46, 7);
        st8(s + kPhase, ld8(s + kPhase) + 1);
    } else {
        c.run(0x0E, 0x10, 3);
        if (ctx.r[0] != 1) {
            c.run(0x12, 0x16, 7);
            restore();
            return rts(ctx);
        }
    }
    c.run(0x48, 0x66, 26);
    const u32 left = lds16(s + kCounter);
    st16(s + kSize, left << 5);
    st16(s + kCounter, lds16(s + kCounter) - 1);
    if (i32(exts16((left - 1) + 1)) > 0) {
        c.run(0x68, 0x72, 8);
        ctx.r[4] = s + kRecord;
        restore();
        return jump(ctx, p_mnk::f_0600F068);
    }
    c.run(0x74, 0x7C, 9);
    st8(s + kActive, 0);
    restore();
    rts(ctx);
}

} // namespace p_stg_e
