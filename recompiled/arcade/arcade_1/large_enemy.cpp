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
constexpr u32 kEndObject = 0x06012CCC;
// The routine's offsets of its common tail and of its stage-end tail.
constexpr u32 kCommonTail = 0x1098, kStageEnd = 0x12C6;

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
    case Tail::movement:
    case Tail::drawing:
        common_tail(c, kCommonTail, tail);
        break;
    case Tail::stage_end:
        stage_end_tail(e);
        break;
    case Tail::epilogue:
        break;
    }
    epilogue(ctx, c.tm);
}

} // namespace p_arcade_1
