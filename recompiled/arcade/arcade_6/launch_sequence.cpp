// The stage 6 enemy's launch sequence: it launches two part groups, watches
// the last part of the first while its record 0 cycles faster, then plays its
// effect record and runs three release stages paced by record 2's script.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_6 {

// Runs a repeating launch held in two flag words of the object. The state word asks for a launch
// and then turns the watch on; when the watched part's script gets far enough, the other word is
// armed for the release stages, and a new unrequested launch needs both the watch and the release
// to be over. Each call goes through launch or watch, then effect, then release, so what the first
// step sets off can begin in the same call. The enemy's records share one base pointer: 0 carries
// the cycle, 2 paces the release and 5 is the effect.
Routine r_060EB114{module, 0x060EB114, f_060EB114, 671};

namespace {
namespace e = enemy_f1;
using p_stv::kCameraX;
constexpr u32 kFrameBytes = 0x23C, kWork = 0x000, kRepeatB = 0x004, kRepeatA = 0x008;
// From 0x00C the frame holds E in 0xB0 bytes, D and C in 0x90 each, and B and A in 0x30 each,
// which ends at the frame size of 0x23C.
constexpr u32 kCopyE = 0x00C, kCopyD = 0x0BC, kCopyC = 0x14C, kCopyB = 0x1DC, kCopyA = 0x20C, kRepeatList = 24;
constexpr u32 kRequested = 0x0400, kStart = 0x0800, kSecond = 0x4000, kWatch = 0x8000;
constexpr u32 kReleaseFlag = 0x0800, kStage1 = 0x0400, kStage2 = 0x0200, kArmed = 0x0E00;
constexpr u32 kLaunchDirection = 0xFFFF8000, kFirstPartSlot = 0x100, kRepeatSlot = 0x140, kSlotsSearched = 64;
constexpr u32 kBurstSkip = 16, kLeastCountdown = 30, kSecondLife = 3, kRecordBytes = 0x60;
constexpr u32 kCycleSpeedUp = 8, kCycleSlowDown = 16, kCycleLimit = 0x100, kCyclePatterns = 6;
constexpr u32 kFirstCyclePattern = 2, kDepthRange = 0x00020000, kDrawDepth = 0xFFFE0000, kEffectScale = 0x00018000;

struct Sequence {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    u32 run() const { return ld32(obj + e::kRun); }
    u32 record(u32 n) const { return run() + n * kRecordBytes; }
    u32 state() const { return ld16(obj + e::kState); }
    void set_state(u32 v) const { st16(obj + e::kState, v); }
    u32 flags() const { return ld16(obj + e::kFlags); }
    void set_flags(u32 v) const { st16(obj + e::kFlags, v); }
    // The comparison is signed, so a countdown below 0 counts as resting too.
    bool resting() const {
        return ld8(obj + e::kPhase) == kSecondLife || i32(lds16(obj + e::kCountdown)) < i32(kLeastCountdown);
    }
    // Sets all three release bits at once. The test matters because this can be asked for on
    // several calls running, and a second arming would bring back stages already done.
    void arm() const {
        if ((flags() & kReleaseFlag) == 0) set_flags(flags() | kArmed);
    }
    u32 spawn(u32 list, u32 direction, u32 first, u32 at) const {
        return c.call5(p_stv::f_0602EFC0, at, obj, list, direction, first, kSlotsSearched);
    }

    // Hands over the address of the phase together with the speed, and shows the result plus 2: a
    // result of 3 gives pattern 5.
    void cycle_advance(u32 at) const {
        const u32 r0 = record(0);
        const u32 n = c.call(p_stv::f_0602E5AE, at, r0 + e::kCyclePhase, lds16(r0 + e::kCycleSpeed), kCyclePatterns);
        st16(record(0) + run_record::kPattern, n + kFirstCyclePattern);
    }
    // From 0, adding 8 a call brings the speed to 0x100 after 32 calls. The limiting call sits
    // between the addition and the advance, so the cycle moves at the limited speed.
    void cycle_step() const {
        st16(record(0) + e::kCycleSpeed, ld16(record(0) + e::kCycleSpeed) + kCycleSpeedUp);
        st16(record(0) + e::kCycleSpeed,
             c.call(p_stv::f_06027B02, 0x2A2, lds16(record(0) + e::kCycleSpeed), kCycleLimit));
        cycle_advance(0x2BA);
    }

    // False when list A placed no part: the request stays pending.
    bool launch() const {
        // List A decides the outcome: without a part from it, B is not tried and the watch does
        // not start. B is optional and only sets kSecond when it places something.
        const u32 a = spawn(frame + kCopyA, kLaunchDirection, kFirstPartSlot, 0x10A);
        if (a == 0) return false;
        st32(frame + kWork, a);
        if (spawn(frame + kCopyB, kLaunchDirection, kFirstPartSlot, 0x124) != 0) set_state(state() | kSecond);
        st32(obj + e::kWatched, ld32(frame + kWork));
        return true;
    }
    void end_launch() const {
        // The start bit is cleared here and not on a failed launch, which is what makes a failed
        // request come round again on the next call.
        set_state(state() & 0xF7FF);
        set_state(state() | kWatch);
        st16(obj + e::kEffect, 0);
        st16(record(0) + e::kCycleSpeed, 0);
    }

    void watch() const {
        const u32 p = ld32(obj + e::kWatched);
        if (ld16(p + 0x14) == 5) {
            if (state() & kRequested) {
                c.call(p_stv::f_06014570, 0x192, obj + e::kX, lds16(obj + e::kAngle), 0x100);
            } else {
                // The fifth argument travels on the stack. The second push goes on top of the
                // first, so both words are dropped together by the 8 added at the end. The two
                // calls form a near mirror pair: 77 and -76, 0x2800 and -0x2800.
                push(ctx, 0x00002800);
                c.call(p_stv::f_06041E54, 0x1AC, obj + e::kRecord, 77, 0xFFFFFFD1, 0x180);
                push(ctx, 0xFFFFD800);
                c.call(p_stv::f_06041E54, 0x1C0, obj + e::kRecord, 0xFFFFFFB4, 0xFFFFFFD1, 0x180);
                ctx.r[15] += 8;
            }
        }
        if (ld16(p + 0x14) < 4) {
            // The repeat lists begin 24 bytes into the 0x30-byte copies, halfway through each.
            st32(frame + kRepeatB, frame + kCopyB + kRepeatList);
            st32(frame + kRepeatA, frame + kCopyA + kRepeatList);
            // Repeats one time more than the part's pattern number, so pattern 2 spawns three
            // times from each list in use. kWork can serve as the counter because launch() has
            // already moved its part to kWatched.
            for (st32(frame + kWork, 0); i32(ld32(frame + kWork)) < i32(ld16(p + 0x14) + 1);
                 st32(frame + kWork, ld32(frame + kWork) + 1)) {
                spawn(ld32(frame + kRepeatA), lds16(run() + 0xAE), kRepeatSlot, 0x1F6);
                if (state() & kSecond) spawn(ld32(frame + kRepeatB), lds16(run() + 0xAE), kRepeatSlot, 0x214);
            }
        }
        const u32 script = ld32(p + 0x68);
        // Script positions are compared as addresses, so this covers entry 27 and whatever lies
        // after it. It leaves without cycle_step(), and effect() advances the cycle instead, since
        // the flag is now set.
        if (script >= kLaunchedPartEntry27) {
            st16(record(0) + e::kCycleSpeed, ld16(record(0) + e::kCycleSpeed) - kCycleSlowDown);
            st16(obj + e::kEffect, 1);
            return;
        }
        if (script == kLaunchedPartEntry22) arm();
        cycle_step();
    }

    void first_half() const {
        if (state() & kStart) {
            set_state(state() | kRequested);
            st16(obj + e::kBurst, kBurstSkip);
            if (launch()) end_launch();
        } else if ((state() & kWatch) == 0 && (flags() & kReleaseFlag) == 0) {
            // Drops 0x4000 and 0x0400, so a launch that nobody requested starts without kSecond or
            // kRequested.
            set_state(state() & 0xBBFF);
            // Resting is tested first and skips the spawning, yet still turns the watch on.
            if (resting() || launch()) end_launch();
        } else if ((state() & kWatch) == 0) {
            // the release stages run after the watch
        } else if (resting()) {
            // Drops the watch and kSecond together; the release is armed here because no part is
            // being watched to do it.
            set_state(state() & 0x3FFF);
            arm();
            cycle_step();
        } else {
            watch();
        }
    }

    bool step_ends_pass(u32 rec, u32 at) const { return i32(c.call(p_stv::f_0601417A, at, rec)) < 0; }

    void effect() const {
        if (ld16(obj + e::kEffect) == 0) return;
        // At the script's end the record is rewound for the next time instead of being drawn.
        if (step_ends_pass(record(5), 0x2E4)) {
            st16(obj + e::kEffect, 0);
            c.call(p_stv::f_060141CC, 0x2F2, record(5), kEffectScript);
        } else {
            c.call(p_stv::f_0600E778, 0x300, record(5), kDrawDepth);
            const u32 depth = ld32(kCameraX + 8) - ld32(obj + e::kZ);
            st16(record(5) + e::kRecordScale, c.call(p_stv::f_06057B38, 0x318, kEffectScale, depth));
        }
        cycle_advance(0x33A);
    }

    // One of the two spawning stages; it waits on +0x5A and on record 2.
    void release_stage(u32 table, u32 script, u32 clear, u32 at) const {
        // While the hold is nonzero, record 2's script is not stepped either, so the pause is
        // added to the script's length.
        if (ld16(obj + e::kHold) != 0) return;
        if (!step_ends_pass(record(2), at)) return;
        u32 z = ld32(obj + e::kZ);
        if (i32(z) < 0) z = 0u - z;
        // Spawns only when the depth is within 0x20000 of 0 on either side. Further away the stage
        // still moves on, starting its script and clearing its flag.
        if (i32(z) < i32(kDepthRange))
            c.call5(p_stv::f_0602F07E, at + 0x20, obj, table, lds16(run() + 0xAE), kFirstPartSlot, kSlotsSearched);
        c.call(p_stv::f_060141CC, at + 0x2C, record(2), script);
        set_flags(flags() & clear);
    }
    // Takes one stage a call, in the order stage 1, stage 2, rest. Each waits for record 2's
    // script to end and then starts the script that the next one waits for.
    void release() const {
        if ((flags() & kReleaseFlag) == 0) return;
        if (flags() & kStage1) {
            const u32 table = ld8(obj + e::kPhase) == kSecondLife ? frame + kCopyE : frame + kCopyC;
            return release_stage(table, kReleaseScript1, 0xFBFF, 0x36A);
        }
        if (flags() & kStage2) return release_stage(frame + kCopyD, kReleaseScript2, 0xFDFF, 0x3C6);
        if (!step_ends_pass(record(2), 0x41A)) return;
        c.call(p_stv::f_060141CC, 0x426, record(2), kReleaseRestScript);
        // Clears 0x0E00, all the bits that arm() set, so a later arm() can take effect again.
        set_flags(flags() & 0xF1FF);
        if ((state() & kWatch) == 0) set_state(state() & 0xEFFF);
    }
};

} // namespace

void f_060EB114(SH2Context& ctx) {
    saved_frame(ctx, r_060EB114, kFrameBytes, [&](const ObjectCalls& c, u32 obj, u32 frame) {
        // The tables are copied before the flag is tested, so a call that does nothing else still
        // makes the copies.
        copy_longs(frame + kCopyA, kLaunchTableA, kLaunchTableBytes);
        copy_longs(frame + kCopyB, kLaunchTableB, kLaunchTableBytes);
        c.copy_block(kReleaseTableCBytes, frame + kCopyC, kReleaseTableC, 0x5C);
        // D is copied with C's byte count, and their slots in the frame are equally large.
        c.copy_block(kReleaseTableCBytes, frame + kCopyD, kReleaseTableD, 0x6E);
        c.copy_block(kReleaseTableEBytes, frame + kCopyE, kReleaseTableE, 0x80);
        if ((ld16(obj + e::kState) & e::kSequenceFlag) == 0) return;
        const Sequence s{ctx, c, obj, frame};
        s.first_half();
        s.effect();
        s.release();
    });
}

} // namespace p_arcade_6
