// The stage 1 large enemy's frame: one state handler a frame, chosen through
// the table of code offsets in the image, then the shared tails that hit-test,
// move and draw it, with the time-out phases by age, and the epilogue. The
// stage-end tail hands the stage back to the main program.
#include "recompiled/arcade/arcade_1/large_enemy.h"

namespace p_arcade_1 {

Routine r_060E16A8{module, 0x060E16A8, f_060E16A8, 1945};

namespace {
using namespace enemy;

constexpr u32 kStateTable = 0x060E16F4, kStateBase = 0x060E16E4, kStates = 27;
constexpr u32 kHitParameters = 0x060E7CAA, kPartArcs = 0x060E7D4C, kPartArcsEnd = 0x060E7D64;
constexpr u32 kScore = 50000, kPartTurn = 0x300;
constexpr u32 kSecondPhaseAge = 2400, kThirdPhaseAge = 4800, kTimeLimit = 7200;
constexpr u32 kEndObject = 0x06012CCC;
// The routine's offsets of its tails.
constexpr u32 kHitTail = 0x1098, kMovementTail = 0x10D6, kDrawingTail = 0x10E2, kStageEnd = 0x12C6;

void epilogue(SH2Context& ctx) {
    ctx.r[15] += kLocals;
    restore(ctx, 8);
    rts(ctx);
}

void hit_tail(const LargeEnemy& e) {
    const StageCode& c = e.c;
    u32* r = c.ctx.r;
    const u32 s = e.s;
    const u32 hit = c.call(p_stv::f_06024A90, kHitTail, s, kHitParameters);
    c.run(kHitTail + 4, kHitTail + 8, 3);
    if (i32(hit) >= 0 || ld8(s + kState) >= kWithdraw) return;
    c.run(kHitTail + 0x0A, kHitTail + 0x10, 4);
    e.set_state(kDestroyed);
    c.call(p_stv::f_06027864, kHitTail + 0x12);
    c.run(kHitTail + 0x16, kHitTail + 0x1A, 3);
    if (ld16(s + kDurability) == 0) {
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
        c.call(p_stv::f_06026F26, kHitTail + 0x26, s, kScore);
    }
    c.run(kHitTail + 0x2A, kHitTail + 0x2E, 3);
    st8(s + kHitFlags, r[13]);
    st8(s + kHitKinds, r[13]);
}

void movement_tail(const LargeEnemy& e) {
    e.c.call(p_stv::f_060143C8, kMovementTail, e.s);
    e.c.call(p_stv::f_060151AC, kMovementTail + 6, e.s);
}

// Age, time-out phase, the body, record 0 and the four parts.
void drawing_tail(const LargeEnemy& e) {
    const StageCode& c = e.c;
    SH2Context& ctx = c.ctx;
    u32* r = ctx.r;
    const u32 s = e.s;
    c.run(kDrawingTail, kDrawingTail + 0x12, 10);
    const u32 old = e.sword(kAge);
    e.set_word(kAge, old + 1);
    const u32 now = e.sword(kAge);
    if (i32(old) > i32(kThirdPhaseAge)) {
        if (i32(now) > i32(kTimeLimit)) {
            if (ld8(s + kState) < kWithdraw) e.set_state(kWithdraw);
        } else {
            e.set_word(kTimeOut, r[8]);
        }
    } else if (i32(now) > i32(kSecondPhaseAge)) {
        e.set_word(kTimeOut, r[9]);
    }
    c.call(p_stv::f_0602770A, kDrawingTail + 0x30, e.rec());
    c.call(p_stv::f_0600EF32, kDrawingTail + 0x38, e.rec());
    c.run(kDrawingTail + 0x3C, kDrawingTail + 0x42, 4);
    if (ld8(kRecordZeroFlag) != 0) {
        const u32 zero = ld32(s + kRun);
        c.call(p_stv::f_0601417A, kDrawingTail + 0x48, zero);
        c.call(p_stv::f_0600EF70, kDrawingTail + 0x52, e.rec(), ld32(s + kRun), 0);
    }
    c.run(kDrawingTail + 0x56, kDrawingTail + 0x5E, 5);
    const u32 mode = lds8(kPartsDrawMode);
    r[0] = mode;
    if (mode != 1 && mode != 2) return;
    const u32 copy = e.sword(kAim);
    st16(e.local(8), copy);
    u32 record = ld32(s + kRun) + kRecordBytes;
    for (u32 entry = kPartArcs;;) {
        for (int half = 0; half < 2; half++) {
            st32(e.local(0), record);
            st32(e.local(4), entry);
            const u32 target = mode == 1 ? lds16(e.local(8)) : lds16(entry);
            push(ctx, lds16(entry + 2));
            c.call(p_stv::f_060281AC, kDrawingTail + 0x8C + 0x30 * half, record + 78, target, kPartTurn,
                   lds16(entry + 4));
            if (half == 1) r[15] += 8;
            c.call_via(0x06044E14, kDrawingTail + 0x98 + 0x30 * half, e.rec(), ld32(e.local(0)), 0, 0);
            record = ld32(e.local(0)) + kRecordBytes;
            entry = ld32(e.local(4)) + 6;
        }
        if (entry >= kPartArcsEnd) break;
        c.loop();
    }
}

void stage_end_tail(const LargeEnemy& e) {
    const StageCode& c = e.c;
    c.run(kStageEnd, kStageEnd + 4, 3);
    st32(kCameraMode, c.ctx.r[8]);
    c.call(p_stv::f_06005CD8, kStageEnd + 6, kEndObject, 0, 7);
    c.run(kStageEnd + 0x0A, kStageEnd + 0x12, 5);
    st16(kGameFlags, ld16(kGameFlags) | 0x0020);
}

// The handler for a table offset; false for an offset that is none of them.
bool dispatch(const LargeEnemy& e, u32 offset, Tail& tail) {
    switch (offset) {
    case 70:
        tail = e.set_up();
        return true;
    case 564:
        tail = e.entry_flight();
        return true;
    case 722:
        tail = e.glide();
        return true;
    case 896:
        tail = e.approach();
        return true;
    case 940:
        tail = e.hold();
        return true;
    case 984:
        tail = e.attack_set_up();
        return true;
    case 1172:
        tail = e.cycle_leg();
        return true;
    case 1306:
        tail = e.cycle_drift();
        return true;
    case 1476:
        tail = e.pursuit_start();
        return true;
    case 1576:
        tail = e.pursuit();
        return true;
    case 1814:
        tail = e.bursts();
        return true;
    case 2080:
        tail = e.dash_start();
        return true;
    case 2204:
        tail = e.dash();
        return true;
    case 2240:
        tail = e.wait();
        return true;
    case 2420:
        tail = e.animation();
        return true;
    case 2506:
        tail = e.re_arm();
        return true;
    case 2680:
        tail = e.roaming_salvo();
        return true;
    case 2944:
        tail = e.volley_set_up();
        return true;
    case 3014:
        tail = e.volleys();
        return true;
    case 3346:
        tail = e.tracking_set_up();
        return true;
    case 3366:
        tail = e.waiting_flight();
        return true;
    case 3540:
        tail = e.firing_flight();
        return true;
    case 3696:
        tail = e.withdrawal_set_up();
        return true;
    case 3716:
        tail = e.receding();
        return true;
    case 3836:
        tail = e.leaving();
        return true;
    case 3872:
        tail = e.destruction_set_up();
        return true;
    case 3930:
        tail = e.wreck();
        return true;
    default:
        return false;
    }
}
} // namespace

void f_060E16A8(SH2Context& ctx) {
    const StageCode c(ctx, r_060E16A8);
    u32* r = ctx.r;
    c.run(0x00, 0x24, 19);
    push(ctx, r[14]);
    r[14] = r[4];
    push(ctx, r[13]);
    r[13] = 0;
    for (int i = 12; i >= 8; i--)
        push(ctx, r[i]);
    r[9] = 1;
    r[10] = 0x300;
    r[8] = 2;
    r[11] = kRandom;
    push(ctx, ctx.pr);
    r[12] = 0x06027BEC;
    r[15] -= kLocals;
    const LargeEnemy e{c, r[14], r[15]};
    const u32 state = ld8(e.s + kState);
    Tail tail = Tail::hit;
    if (state < kStates) {
        r[1] = 2 * state;
        r[0] = lds16(kStateTable + r[1]);
        if (!dispatch(e, r[0], tail)) {
            jump_via(ctx, kStateBase + r[0]);
            return;
        }
    }
    switch (tail) {
    case Tail::hit:
        hit_tail(e);
        [[fallthrough]];
    case Tail::movement:
        movement_tail(e);
        [[fallthrough]];
    case Tail::drawing:
        drawing_tail(e);
        break;
    case Tail::stage_end:
        stage_end_tail(e);
        break;
    case Tail::epilogue:
        break;
    }
    epilogue(ctx);
}

} // namespace p_arcade_1
