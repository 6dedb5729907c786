// The first boss: set up, it rides in with the ground, wakes its parts and
// fights first on the ground, then in the air between hover points while its
// attack director runs; when its four main parts are gone it falls, crashes
// and rides away as a wreck. Its body and shadow are VDP2 screens.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_s/first_boss.h"

namespace p_stg_s {

// Each call reads the phase byte, looks up an entry in the game's jump table and runs that state.
// Most states finish through tail or height_check, and both lead into frame_step, which moves the
// boss, measures the player, rebuilds the depth and displays it. States talk to the parts through
// command bytes in shared tables and read back status bytes and counts. The boss's travel is kept
// in kTravelGoalSecondary, with the slot's depth derived from it.
Routine r_060E29FC{module, 0x060E29FC, f_060E29FC, 2952};

namespace {
using namespace first_boss;

constexpr u32 kJumpTable = 0x060E2A40;
constexpr u32 kJumpBase = 0x060E2A36;
constexpr u32 kKind = 112;
constexpr u32 kStrength = 0x060EC9D4;
constexpr u32 kParameterTable = 0x060EBED0;
constexpr u32 kPartList = 0x060ECEA4;
constexpr u32 kFlyingSpeeds = 0x060ED0B4;
constexpr u32 kScreenRecords[3] = {0x060ED760, 0x060ED878, 0x060ED904};
constexpr u32 kScreens[3] = {1, 4, 16};
constexpr u32 kEnemiesAppeared = 0x060D3DBC;
constexpr u32 kZoomControl = 0x060D8664;
constexpr u32 kNbg01Ratio = 0x060D94C2;
constexpr u32 kChangedByte = 0x060D94DC;
constexpr u32 kPlayerFlags = 0x060C5524;
constexpr u32 kStageEnding = 0x0020;
constexpr u32 kPlayAreaIndex = 0x060900F8;
constexpr u32 kPlayAreaLock = 0x060900FC;
constexpr u32 kStageEndHandler = 0x06014CC4;
constexpr u32 kStageEndKind = 14;
constexpr u32 kCrashSound = 72;
constexpr u32 kDistance = 0x060F14C8;
constexpr u32 kDistanceWord = 0x060F14CC;
constexpr u32 kParameter = 0x060F14B8;
constexpr u32 kRecordSize = 96;
constexpr i32 kScrolledAway = 0x01F40000; // 500.0
constexpr i32 kEntryLine = i32(0xFF880000);
constexpr u32 kPlayerEye = 0xFFA00000; // -96.0

// The state entries of the jump table that the code knows.
enum : u32 {
    // Values are byte offsets from kJumpBase: 38 stands for 0x060E2A5C, the address right after
    // the table's 14 words.
    kSetUp = 38,
    kRecords = 430,
    kScreenSetUp = 552,
    kEntry = 626,
    kPartsReady = 750,
    kGround = 866,
    kHalt = 1082,
    kFlying = 1202,
    kFall = 1510,
    kWreck = 1566,
    kTail = 1714,
};

namespace at {
constexpr u32 kFirstByte = 16;
constexpr u32 kPattern = 20;
constexpr u32 kX = 52, kY = 56, kZ = 60;
constexpr u32 kVelocityX = 64, kVelocityY = 68, kVelocityZ = 72;
constexpr u32 kStepX = 76, kStepY = 80, kStepZ = 84;
constexpr u32 kSpeed = 88;
constexpr u32 kTargetY = 92, kTargetZ = 94;
constexpr u32 kOpening = 112;
constexpr u32 kDirector = 114;
constexpr u32 kHeading = 116;
constexpr u32 kTargetDistance = 118;
constexpr u32 kTargetAngle = 120;
constexpr u32 kTimer = 122;
constexpr u32 kFrames = 126;
constexpr u32 kDirectorTimer = 128;
constexpr u32 kAlternation = 130;
constexpr u32 kScoring = 0x90;
constexpr u32 kLink = 0xA0;
constexpr u32 kChildren = 0xBC;
} // namespace at

// Both groups' commands, pair by pair: group B's byte first.
void command_groups(u32 b, u32 a) {
    for (u32 i = 0; i < 4; i++) {
        st8(kPartTableB + 2 * i + part_entry::kCommand, b);
        st8(kPartSignalTable + 2 * i + part_entry::kCommand, a);
    }
}
} // namespace

void f_060E29FC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E29FC);
    for (int r = 14; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    ctx.r[15] -= local::kSize;
    const u32 locals = ctx.r[15];
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto leave = [&] {
        // The stack pointer is set from the saved address, so the pops line up whatever the state
        // left below it.
        ctx.r[15] = locals + local::kSize;
        ctx.pr = pop(ctx);
        for (int r = 8; r <= 14; r++)
            ctx.r[r] = pop(ctx);
        rts(ctx);
    };
    const auto set_state = [&](u32 state) { st8(s + p_mnk::slot::kPhase, state); };
    const auto frame_step = [&] {
        // The frame count and f_060E2608 start with state 5, so the earlier states neither age the
        // fight nor run that routine.
        if (ld8(s + p_mnk::slot::kPhase) >= 5) {
            st16(s + at::kFrames, ld16(s + at::kFrames) + 1);
            c.call(f_060E2608, 0x73E, s);
        }
        c.call(p_mnk::f_060163C2, 0x748, s);
        st32(locals + local::kVector, ld32(s + at::kX));
        // The point measured from lies 96.0 less in y than the boss's own position.
        st32(locals + local::kVector + 4, ld32(s + at::kY) + kPlayerEye);
        st32(locals + local::kVector + 8, ld32(s + at::kZ));
        c.call(p_mnk::f_0602B0E8, 0x76A, locals + local::kVector, kDistanceWord, kPlayerBearing);
        st32(kDistance, to_fixed(c, lds16(kDistanceWord), true, 0x776));
        // Velocity moves the travel goal, and the depth is the goal less the travel position: goal
        // 50.0 and position 20.0 give 30.0. A depth that a state writes into the slot is therefore
        // replaced here.
        st32(kTravelGoalSecondary, ld32(kTravelGoalSecondary) + ld32(s + at::kVelocityZ));
        const u32 z = ld32(kTravelGoalSecondary) - ld32(kTravelPosition);
        st32(s + at::kZ, z);
        st32(kMultipartEnemyDepth, z);
        c.call(p_mnk::f_0605E920, 0x7B0, 0x0401, 4);
        display(c, s, locals);
        leave();
    };
    const auto tail = [&] {
        c.call(p_mnk::f_060156B0, 0x6EC, s);
        // The stage end is started when the boss has scrolled past 500.0 undefeated, with the
        // state at 9 or below and the director below 8. Looking for kind 14 first keeps a second
        // handler from being created in later frames.
        if (i32(ld32(s + at::kY)) > kScrolledAway && ld8(s + p_mnk::slot::kPhase) <= 9 &&
            i32(lds16(s + at::kDirector)) < 8 && c.call(p_mnk::f_060159A4, 0x712, kStageEndKind, 0, 7) == 0) {
            c.call(p_mnk::f_0603B0F2, 0x71A, u32(-1));
            c.call(p_mnk::f_06007C38, 0x726, kStageEndHandler, 0, 7);
            st16(kPlayerFlags, ld16(kPlayerFlags) | kStageEnding);
        }
        frame_step();
    };
    const auto random_fragment = [&](u32 jsr) {
        // The helper takes its operands in r0 and r1, so they are loaded directly; a fragment is
        // made when it returns 0.
        ctx.r[1] = c.random(jsr);
        ctx.r[0] = 3;
        if (c.call(p_mnk::f_060567B8, jsr + 0x08) == 0) c.call(f_060E25AC, jsr + 0x10, s);
    };
    // States 6 and 7 end here: the fall once the main parts are gone, else
    // the height held at 128 by the parts in status 2.
    const auto height_check = [&] {
        const u32 n = c.call(f_060E239C, 0x59E);
        if (i32(n) > 3) {
            // From director stage 9 on, the group B commands are left as they are.
            if (i32(lds16(s + at::kDirector)) < 9) {
                for (u32 i = 0; i < 4; i++)
                    st8(kPartTableB + 2 * i + part_entry::kCommand, 0xFF);
            }
            set_state(9);
        }
        const u32 status2 = c.call(f_060E231C, 0x5C4);
        st16(s + at::kTargetZ, 128);
        // The mover works on the travel goal in place of the depth; frame_step then puts the real
        // depth back, so it has to run after this.
        st32(s + at::kZ, ld32(kTravelGoalSecondary));
        // Speed falls as parts are lost: n = 1 gives 48 and n = 4 gives 0. The depth step grows
        // with the parts in status 2, two of them giving 512.
        st16(s + at::kSpeed, (4 - n) * 16);
        st32(s + at::kStepZ, status2 * 256);
        c.call(p_mnk::f_060172F8, 0x5E0, s + 16);
        frame_step();
    };
    const auto measure = [&](u32 jsr) {
        c.call(p_mnk::f_0602B1B8, jsr, s, s + at::kTargetDistance, s + at::kTargetAngle);
    };

    const u32 state = ld8(s + p_mnk::slot::kPhase);
    // The table has 14 entries, so higher states must not index it.
    if (state >= 14) return tail();
    const u32 entry = lds16(kJumpTable + 2 * state);
    switch (entry) {
    case kSetUp: {
        st8(s + p_mnk::slot::kKind, kKind);
        st32(s + at::kX, 0);
        // The start height is -330.0, well short of the -120.0 that ends the entry.
        st32(s + at::kY, 0xFEB60000);
        st32(kTravelGoalSecondary, 0);
        st32(s + at::kStepZ, 0);
        st32(s + at::kVelocityZ, 0);
        st32(s + at::kZ, 0);
        st8(s + at::kFirstByte, 0xF0);
        st8(s + at::kScoring, 0);
        c.call(f_060E08F6, 0x7E, s + 16);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        c.call(p_mnk::f_0602AE7C, 0x96, s, kStrength);
        st16(s + at::kTargetZ, 0);
        st16(s + at::kOpening, 0);
        st16(s + at::kPattern, 2);
        c.call(p_mnk::f_06024256, 0xAE, 4);
        // Clears the whole span from the signal table through the first four bytes of table E, so
        // the tables between them are reset too and must stay in this address order.
        for (u32 a = kPartSignalTable; a < kPartTableE + 4; a++)
            st8(a, 0);
        st32(kPartGroupLevel, 0);
        st8(kLauncherCommand, 0);
        st32(kParameter, ld32(p_mnk::progress_entry(kParameterTable, 5, 4)));
        st32(kPartBCount, 0);
        st16(kDistanceWord, 256);
        st16(kPlayerBearing, 0x8000);
        st16(s + at::kAlternation, 0);
        st16(s + at::kDirectorTimer, 0);
        st16(s + at::kDirector, 0);
        push(ctx, 0xFFFF8030);
        c.call(p_mnk::f_06032562, 0x15A, s, kPartList, 0, 208);
        ctx.r[15] += 4;
        set_state(1);
        return leave();
    }
    case kRecords: {
        const u32 r1 = c.call(p_mnk::f_06017716, 0x1B6, s, 4);
        // With no four records free the state stays as it is, and the next call tries again.
        if (r1 == 0) return leave();
        const u32 r2 = r1 + kRecordSize;
        st32(r1 + 60, 0);
        st32(r1 + 64, 0x02000000);
        c.call(f_060E08F6, 0x1CC, r1);
        st32(r2 + 60, 0);
        st32(r2 + 64, 0x02000000);
        c.call(f_060E08F6, 0x1DC, r2);
        st16(r2 + 4, 1);
        c.call(p_mnk::f_06015654, 0x1EA, s, 8);
        for (u32 k = 0; k < 2; k++) {
            // The records lie 96 bytes apart. The third gets pattern 230 at x -32.0 and the fourth
            // 231 at x 32.0, both at y -81.0.
            const u32 piece = r1 + kRecordSize * (2 + k);
            c.call(f_060E08F6, 0x1F6 + 0x18 * k, piece);
            st16(piece + 4, 230 + k);
            st32(piece + 60, k == 0 ? 0xFFE00000 : 0x00200000);
            st32(piece + 64, 0xFFAF0000);
            st32(piece + 68, 0);
            st16(piece + 16, 0xFFE8);
        }
        set_state(2);
        return tail();
    }
    case kScreenSetUp:
        for (u32 k = 0; k < 3; k++)
            c.call(p_mnk::f_0605EFC4, 0x230 + 0x0A * k, kScreens[k], kScreenRecords[k]);
        st16(kZoomControl, 0x0102);
        st8(kChangedByte, ld8(kChangedByte) | kChangedScreenRatio);
        // Just the low byte is replaced, which keeps the other ratio in the same register image.
        st16(kNbg01Ratio, (ld16(kNbg01Ratio) & 0xFF00) | 0x000F);
        c.call(p_mnk::f_0605E920, 0x272, 1, 4);
        c.call(p_mnk::f_0605E920, 0x27C, 4, 2);
        set_state(3);
        return tail();
    case kEntry:
        // Command 1 goes out once, in the frame the boss passes -120.0, because the state changes
        // with it.
        if (i32(ld32(s + at::kY)) > kEntryLine) {
            set_state(4);
            for (u32 i = 0; i < 4; i++)
                st8(kPartSignalTable + 2 * i + part_entry::kCommand, 1);
        }
        return tail();
    case kPartsReady: {
        u32 waiting = 0;
        // The first byte of an entry is the part's answer; a single one that differs from 1 holds
        // the boss in this state.
        for (u32 i = 0; i < 4; i++)
            if (ld8(kPartSignalTable + 2 * i) != 1) waiting++;
        if (waiting == 0) {
            for (u32 i = 0; i < 4; i++)
                st8(kPartSignalTable + 2 * i + part_entry::kCommand, 2);
            if (ld32(kPlayAreaLock) == 0) st32(kPlayAreaIndex, 2);
            // Cleared before the change to state 5, since the tail of this same call already
            // counts one frame.
            st16(s + at::kFrames, 0);
            set_state(5);
        }
        return tail();
    }
    case kGround: {
        const u32 n = c.call(f_060E239C, 0x362);
        if (i32(n) >= 4) {
            command_groups(0xFF, 3);
            set_state(10);
        }
        const u32 status2 = c.call(f_060E231C, 0x388);
        // n = 1 gives speed 224 and n = 4 gives 176, so the boss slows down as it loses parts.
        st16(s + at::kSpeed, (5 - n) * 16 + 160);
        st32(s + at::kStepY, (status2 + 1) * 512);
        st16(s + at::kTargetY, 0xFF00);
        c.call(p_mnk::f_06017238, 0x3A4, s + 16);
        const bool fast = i32(c.call(p_mnk::f_06056D1C, 0x3AE, ld32(s + at::kVelocityY))) > 0xA000;
        // Take-off needs a result above 0.625 for the velocity, together with y below -128.0 or a
        // distance over 100.0.
        if (fast && (i32(ld32(s + at::kY)) < i32(0xFF800000) || i32(ld32(kDistance)) > 0x00640000)) {
            const u32 link = ld32(s + at::kLink);
            st32(s + at::kVelocityY, ld32(s + at::kVelocityY) - ld32(link + 52));
            c.call(p_mnk::f_06016EAE, 0x3EA, s, 60);
            set_state(6);
            st16(s + at::kTimer, 120);
            return frame_step();
        }
        if (!fast) random_fragment(0x410);
        return tail();
    }
    case kHalt: {
        const u32 t = lds16(s + at::kTimer);
        st16(s + at::kTimer, t - 1);
        // The old value is tested as signed: a timer of 120 counts down through 0 and acts on -1,
        // at the 122nd call.
        if (i32(t) < 0) {
            c.call(f_060E2500, 0x448, s);
            measure(0x456);
            // Starting with the heading on the measured angle spares the flight an opening turn;
            // measure has to come first, as it fills that word.
            st16(s + at::kHeading, ld16(s + at::kTargetAngle));
            st16(s + at::kTimer, 20);
            set_state(7);
        }
        c.call(p_mnk::f_0601708E, 0x47A, s + 16);
        return height_check();
    }
    case kFlying: {
        if (i32(lds16(s + at::kFrames)) > 2700) command_groups(0xFF, 3);
        const u32 t = ld16(s + at::kTimer);
        st16(s + at::kTimer, t - 1);
        // Here the old value 0 acts, and the new delay overwrites the wrapped count. Delays run
        // from 40 to 103.
        if (t == 0) {
            c.call(f_060E2500, 0x4C2, s);
            st16(s + at::kTimer, (c.random(0x4CE) & 63) + 40);
        }
        measure(0x4E4);
        c.call(p_mnk::f_0602B358, 0x4F2, s + at::kHeading, ld16(s + at::kTargetAngle), 512);
        i32 i = i32(lds16(s + at::kTargetDistance));
        // The cap limits the index to 16, so the speed table needs 17 words; distance 30 reads
        // word 7.
        if (i > 64) i = 64;
        st16(s + at::kSpeed, ld16(kFlyingSpeeds + 2 * u32(i >> 2)));
        c.call(p_mnk::f_06016448, 0x51C, s, ld16(s + at::kHeading));
        return height_check();
    }
    case kFall:
        if (i32(ld32(kTravelGoalSecondary)) >= 0) {
            // The fall gains 256 units a frame down to -2.0, which takes 512 frames from rest.
            i32 v = i32(ld32(s + at::kVelocityZ) - 256);
            if (v <= -0x20000) v = -0x20000;
            st32(s + at::kVelocityZ, u32(v));
        } else {
            // The goal has passed 0, so it is set back to 0 and the motion stopped before the
            // wreck state begins; the sound plays once as the state changes.
            st32(kTravelGoalSecondary, 0);
            st32(s + at::kVelocityZ, 0);
            set_state(10);
            c.call(p_mnk::f_060120EC, 0x64A, kCrashSound);
        }
        return frame_step();
    case kWreck: {
        if (i32(c.call(p_mnk::f_06056D1C, 0x662, ld32(s + at::kVelocityY))) > 0x1000) random_fragment(0x670);
        st32(s + at::kStepY, 128);
        st32(s + at::kStepX, 256);
        const u32 moving = c.call(p_mnk::f_0601708E, 0x69E, s + 16);
        // Both must hold before the wreck goes: the mover reports no motion and y is beyond 500.0.
        if (moving != 0 || i32(ld32(s + at::kY)) <= kScrolledAway) return tail();
        // Screens 4 and 1 get the default record back before the slot is given up, and leaving
        // without frame_step keeps the ended boss from being moved or displayed again.
        c.call(p_mnk::f_0605EFC4, 0x6BA, 4, kDefaultScreenRecord);
        c.call(p_mnk::f_0605EFC4, 0x6C4, 1, kDefaultScreenRecord);
        c.call(p_mnk::f_0601788A, 0x6CE, s);
        st8(s + p_mnk::slot::kKind, 0);
        return leave();
    }
    case kTail:
        return tail();
    default:
        // An entry outside the enum continues at its own address with the locals and saved
        // registers still on the stack, so leave must not run first.
        jump_via(ctx, kJumpBase + entry);
        return;
    }
}

} // namespace p_stg_s
