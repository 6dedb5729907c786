// The program entry and the C start-up: the stack, two areas cleared and two
// copied, the runtime error word cleared, then the main loop. The areas'
// bounds are longs of the game image, read at run time; each loop re-reads its
// end before every byte, so a loop that overwrites its own bound stops there.
#include "recompiled/saturn/mnk/startup/program_start.h"

#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06004000{module, 0x06004000, f_06004000, 5};
Routine r_06004030{module, 0x06004030, f_06004030, 9};
Routine r_06004042{module, 0x06004042, f_06004042, 9};
Routine r_06004054{module, 0x06004054, f_06004054, 2};
Routine r_06004058{module, 0x06004058, f_06004058, 47};

namespace {
constexpr u32 kInitialStack = 0x06100000; // the first address above high work RAM
constexpr u32 kStartTail = 0x06004030;
constexpr u32 kMainLoop = 0x06007A84;

// Bounds of the four areas.
constexpr u32 kZeroAStart = 0x06073494, kZeroAEnd = 0x06073498;
constexpr u32 kZeroBStart = 0x06068E70, kZeroBEnd = 0x06068E74;
constexpr u32 kCopyASource = 0x06073484, kCopyADest = 0x06073488, kCopyAEnd = 0x0607348C;
constexpr u32 kCopyBSource = 0x06068E60, kCopyBDest = 0x06068E64, kCopyBEnd = 0x06068E68;

// The main loop, which the SH-2 code enters through the register it loaded the
// literal into.
void enter_main_loop(SH2Context& ctx, u32 ret) {
    call(ctx, f_06007A84, ret);
}

// The tail's own idle loop: time keeps running while the master turns here.
[[noreturn]] void idle(SH2Context& ctx, const Timing& tm, u32 at) {
    for (;;) {
        block(ctx, tm, 3);
        issue(ctx, tm, at); // BRA to itself with its slot
        branch_poll(ctx, tm);
    }
}

// The two tails after the entry: start-up, error word, main loop, idle.
[[noreturn]] void first_tail(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    issue(ctx, tm, 0x06004030); // BSR with its slot
    branch_poll(ctx, tm);
    call(ctx, f_06004058, 0x06004034);

    block(ctx, tm, 8);
    issue(ctx, tm, 0x06004034, 0x06004038);
    r[3] = kRuntimeErrorWord;
    r[2] = 0;
    r[1] = kMainLoop;
    issue(ctx, tm, 0x0600403A); // JSR with the store in its slot
    st32(r[3], r[2]);
    branch_poll(ctx, tm);
    enter_main_loop(ctx, 0x0600403E);
    idle(ctx, tm, 0x0600403E);
}
[[noreturn]] void second_tail(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    issue(ctx, tm, 0x06004042);
    branch_poll(ctx, tm);
    call(ctx, f_06004058, 0x06004046);

    block(ctx, tm, 8);
    issue(ctx, tm, 0x06004046, 0x0600404A);
    r[0] = 0;
    r[1] = kRuntimeErrorWord;
    r[3] = kMainLoop;
    issue(ctx, tm, 0x0600404C);
    st32(r[1], r[0]);
    branch_poll(ctx, tm);
    enter_main_loop(ctx, 0x06004050);
    idle(ctx, tm, 0x06004050);
}

// One clearing loop: the test block, then (while below the end) a poll and the body.
void zero_area(SH2Context& ctx, const Timing& tm, u32 end_ptr_reg, u32 end_reg, u32 test_at, u32 body_at) {
    u32* r = ctx.r;
    for (;;) {
        block(ctx, tm, 6);
        issue(ctx, tm, test_at, test_at + 2);
        r[end_reg] = ld32(r[end_ptr_reg]);
        ctx.t = r[5] >= r[end_reg];
        issue(ctx, tm, test_at + 4); // BF
        if (ctx.t) return;
        branch_poll(ctx, tm);
        block(ctx, tm, 4);
        issue(ctx, tm, body_at);
        st8(r[5], r[4]);
        issue(ctx, tm, body_at + 2);
        r[5] += 1;
    }
}
} // namespace

void f_06004000(SH2Context& ctx) {
    enter(ctx, r_06004000);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    issue(ctx, tm, 0x06004000, 0x06004004);
    r[0] = kInitialStack;
    r[15] = r[0];
    r[0] = kStartTail;
    issue(ctx, tm, 0x06004006); // JMP with its slot
    first_tail(ctx, tm);
}

void f_06004030(SH2Context& ctx) {
    enter(ctx, r_06004030);
    first_tail(ctx, timing_at_entry(ctx, ModuleFamily::SaturnMain));
}

void f_06004042(SH2Context& ctx) {
    enter(ctx, r_06004042);
    second_tail(ctx, timing_at_entry(ctx, ModuleFamily::SaturnMain));
}

void f_06004054(SH2Context& ctx) {
    enter(ctx, r_06004054);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 3);
    issue(ctx, tm, 0x06004054); // RTS with its slot
    rts(ctx);
}

void f_06004058(SH2Context& ctx) {
    enter(ctx, r_06004058);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // Zero area A.
    block(ctx, tm, 8);
    issue(ctx, tm, 0x06004058);
    r[3] = kZeroAStart;
    issue(ctx, tm, 0x0600405A);
    r[5] = ld32(r[3]);
    issue(ctx, tm, 0x0600405C);
    r[6] = kZeroAEnd;
    issue(ctx, tm, 0x0600405E); // BRA with r4 = 0 in its slot
    r[4] = 0;
    zero_area(ctx, tm, 6, 3, 0x06004066, 0x06004062);

    // Zero area B.
    block(ctx, tm, 7);
    issue(ctx, tm, 0x0600406C, 0x0600406E);
    r[1] = kZeroBStart;
    r[6] = kZeroBEnd;
    issue(ctx, tm, 0x06004070);
    r[5] = ld32(r[1]);
    zero_area(ctx, tm, 6, 2, 0x06004078, 0x06004074);

    // Copy area A.
    block(ctx, tm, 11);
    issue(ctx, tm, 0x0600407E, 0x06004080);
    r[1] = kCopyADest;
    r[3] = kCopyASource;
    issue(ctx, tm, 0x06004082);
    r[4] = ld32(r[1]);
    issue(ctx, tm, 0x06004084);
    r[6] = kCopyAEnd;
    issue(ctx, tm, 0x06004086);
    r[5] = ld32(r[3]);
    for (;;) {
        block(ctx, tm, 6);
        issue(ctx, tm, 0x06004092, 0x06004094);
        r[2] = ld32(r[6]);
        ctx.t = r[4] >= r[2];
        issue(ctx, tm, 0x06004096);
        if (ctx.t) break;
        branch_poll(ctx, tm);
        block(ctx, tm, 8);
        issue(ctx, tm, 0x0600408A);
        r[3] = lds8(r[5]);
        issue(ctx, tm, 0x0600408C);
        st8(r[4], r[3]);
        issue(ctx, tm, 0x0600408E, 0x06004090);
        r[4] += 1;
        r[5] += 1;
    }

    // Copy area B.
    block(ctx, tm, 11);
    issue(ctx, tm, 0x06004098);
    r[1] = kCopyBDest;
    issue(ctx, tm, 0x0600409A);
    r[4] = ld32(r[1]);
    issue(ctx, tm, 0x0600409C, 0x0600409E);
    r[3] = kCopyBSource;
    r[6] = kCopyBEnd;
    issue(ctx, tm, 0x060040A0);
    r[5] = ld32(r[3]);
    for (;;) {
        block(ctx, tm, 6);
        issue(ctx, tm, 0x060040AC, 0x060040AE);
        r[2] = ld32(r[6]);
        ctx.t = r[4] >= r[2];
        issue(ctx, tm, 0x060040B0);
        if (ctx.t) break;
        branch_poll(ctx, tm);
        block(ctx, tm, 8);
        issue(ctx, tm, 0x060040A4, 0x060040A6);
        r[3] = lds8(r[5]);
        r[5] += 1;
        issue(ctx, tm, 0x060040A8);
        st8(r[4], r[3]);
        issue(ctx, tm, 0x060040AA);
        r[4] += 1;
    }

    block(ctx, tm, 3);
    issue(ctx, tm, 0x060040B2); // RTS with its slot
    rts(ctx);
}

} // namespace p_mnk
