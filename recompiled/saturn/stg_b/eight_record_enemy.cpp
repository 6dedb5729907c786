// The eight-record enemy: a body of four records with four cycling effect
// records. It opens, fires ten volley ticks of linked shots on its side's
// ticks, waits, closes and leaves; shot down, it wrecks with explosions,
// drifts toward the centre, fires one aimed shot and breaks up into an
// explosion object.
#include "recompiled/saturn/stg_b/stg_b.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b {

// Each call copies the tables into a stack frame and then dispatches on the phase byte: set-up,
// active, wreck, break-up. While active, a second state field runs from opening through volleys,
// waiting and closing to leaving. Active and wreck share one drawing tail, while set-up and
// break-up return without it. The counter and shot-state fields are reused: they pace the volleys,
// then time the wreck's aimed shot, and the counter last counts the break-up fragments. Only a
// result of free makes the entry clear the kind byte.
Routine r_060E52B4{module, 0x060E52B4, f_060E52B4, 921};

namespace {
// The frame is filled without gaps: three work words at 0, 32 bytes of linked parts at 12, 72
// bytes holding two volley lists and the aimed block at 44, 8 bytes of headings at 116 and 16
// bytes of offsets at 124, which end at 140.
constexpr u32 kFrameBytes = 140;
constexpr u32 kParts = 12; // frame tables
constexpr u32 kListA = 44;
constexpr u32 kListB = 68;
constexpr u32 kAimedBlock = 92;
constexpr u32 kEffectHeadings = 116;
constexpr u32 kEffectOffsets = 124;

// Slot fields.
constexpr u32 kKind = 0;
constexpr u32 kPhase = 2;
constexpr u32 kAimedShot = 12;
constexpr u32 kSprite = 16;
// The same offset as the sprite record: the size is that record's first byte.
constexpr u32 kSize = 16;
constexpr u32 kPattern = 20;
constexpr u32 kDrawFlags = 22;
constexpr u32 kColour = 24;
constexpr u32 kX = 52;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kDepth = 84;
constexpr u32 kScale = 96;
constexpr u32 kSavedColour = 102;
constexpr u32 kGraphics = 108;
constexpr u32 kSpawnParameter = 112;
constexpr u32 kShotState = 114;
constexpr u32 kSubState = 116;
constexpr u32 kTimer = 122;
constexpr u32 kCounter = 124;
constexpr u32 kCleared = 126;
constexpr u32 kScriptSteps = 0x8C;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kScoreFlags = 0x90;
constexpr u32 kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92;
constexpr u32 kHitFlash = 0x9A;
constexpr u32 kMultiplier = 0x9C;
constexpr u32 kRecordRun = 0xBC;

constexpr u32 kKindByte = 0xE8;
constexpr u32 kGraphicsData = 0x060F1B00;
constexpr u32 kHitPointTable = 0x060ECE90;
constexpr u32 kOpening = 0x060E9DA8;
constexpr u32 kClosing = 0x060E9DEC;
constexpr u32 kCycle = 0x060E9E30;
constexpr u32 kScriptStart = 0x060426A4;
constexpr u32 kHitBlock = 0x060ECD98;
constexpr u32 kFragments = 0x060F2010; // the fragment spawn record
constexpr u32 kFragmentSpreadX = kFragments + 12;
constexpr u32 kFragmentSpreadY = kFragments + 16;
constexpr u32 kFragmentHandler = kFragments + 24;
constexpr u32 kWreckExplosion = 0x0602C5C0;
constexpr u32 kBreakExplosion = 0x0602C28C;
constexpr u32 kHeldDepth = 0x00040000;
constexpr u32 kDrift = 1966;

namespace at {
constexpr u32 kCopy = 0x060E52E4;
constexpr u32 kReserve = 0x060E5326;
constexpr u32 kProject = 0x060E53A6;
constexpr u32 kClear = 0x060E53B0;
constexpr u32 kLook[4] = {0x060E53BC, 0x060E53D2, 0x060E53E8, 0x060E5414};
constexpr u32 kScript[2] = {0x060E53F4, 0x060E5420};
constexpr u32 kEffect[2] = {0x060E5466, 0x060E54C0};
constexpr u32 kEffectX[2] = {0x060E547C, 0x060E54D6};
constexpr u32 kEffectY[2] = {0x060E5494, 0x060E54EE};
constexpr u32 kMoveStart = 0x060E5530;
constexpr u32 kLinkedParts = 0x060E556C;
constexpr u32 kHit = 0x060E55EA;
constexpr u32 kShots = 0x060E55F6;
constexpr u32 kScore = 0x060E5600;
constexpr u32 kMoveScript = 0x060E5676;
constexpr u32 kMove = 0x060E567E;
constexpr u32 kOpen = 0x060E56C0;
constexpr u32 kStartClose = 0x060E56DC;
constexpr u32 kVolley = 0x060E5762;
constexpr u32 kAttach = 0x060E5772;
constexpr u32 kCloseStep = 0x060E57F0;
constexpr u32 kOutside = 0x060E5822;
constexpr u32 kRelease = 0x060E582E;
constexpr u32 kCycleStep = 0x060E5852;
constexpr u32 kEffectPlace[2] = {0x060E5868, 0x060E5878};
constexpr u32 kFragment = 0x060E58E8;
constexpr u32 kDriftLimit = 0x060E592A;
constexpr u32 kAimed = 0x060E5952;
constexpr u32 kWreckMove = 0x060E59A2;
constexpr u32 kPlace[3] = {0x060E59D2, 0x060E59DC, 0x060E59E6};
constexpr u32 kPlaceSeat = 0x060E59F0;
constexpr u32 kDraw[3] = {0x060E5A02, 0x060E5A12, 0x060E5A22};
constexpr u32 kDrawSeat = 0x060E5A34;
constexpr u32 kDrawBody = 0x060E5A3E;
constexpr u32 kScaleDivide = 0x060E5A52; // five calls, 12 bytes apart
constexpr u32 kHandOver = 0x060E5ABE;
constexpr u32 kBreakFragment = 0x060E5ACC;
} // namespace at

// With exit the slot keeps whatever kind byte it has; with free the entry clears it after the
// phase handler returns.
enum class End { exit, free };

// What the phase handlers share for one call. The frame address points into the emulated stack and
// holds only until the entry gives the frame back.
struct Eight {
    const OverlayCode& c;
    u32 s, frame;
    // Call sites are listed as full addresses, while the call helper takes them relative to the
    // routine's base.
    u32 jsr(u32 address) const { return address - c.base; }
    // Reads the run pointer afresh each time, and is valid only once set-up has reserved the
    // records. Records 0 to 3 are the body, 4 to 7 the effects.
    u32 record(u32 k) const { return ld32(s + kRecordRun) + kChildRecordSize * k; }
};

End set_up(const Eight& e) {
    const OverlayCode& c = e.c;
    SH2Context& ctx = c.ctx;
    const u32 s = e.s;
    // Must come first: everything below that uses a record needs the run reserved here. On failure
    // no field has been written yet and the slot is freed.
    if (c.call(p_mnk::f_06017716, e.jsr(at::kReserve), s, 8) == 0) return End::free;
    st8(s + kKind, kKindByte);
    st16(s + kDrawFlags, 0x0080);
    st16(s + kPattern, 20);
    st8(s + kSize, 180);
    st32(s + kGraphics, kGraphicsData);
    st16(s + kSavedColour, 0x0180);
    st16(s + kColour, 0x0180);
    st8(s + kHitMask, 5);
    st8(s + kScoreFlags, 0x20);
    st16(s + kHitShape, 19);
    st8(s + kHitFlash, 0);
    st8(s + kMultiplier, 0);
    // One halfword per 16 steps of game progress: progress 37 gives index 2, which is byte offset
    // 4.
    st16(s + kHitPoints, ld16(kHitPointTable + 2 * (ld32(p_mnk::kGameProgress) >> 4)));
    c.call(p_mnk::f_0600C1F4, e.jsr(at::kProject), s + kSprite);
    c.call(p_mnk::f_0604432E, e.jsr(at::kClear), s, 16);

    constexpr u32 kBodyPatterns[4] = {1, 21, 4, 2};
    for (u32 k = 0; k < 4; k++) {
        c.call(p_mnk::f_060448FC, e.jsr(at::kLook[k]), s, k, kGraphicsData);
        // Only records 2 and 3 get a script: the opening for 2, the endless cycle for 3. The
        // pattern is written after the start call, so the value from the table is the one that
        // stands.
        if (k >= 2)
            c.call(p_mnk::f_0601617C, e.jsr(at::kScript[k - 2]), e.record(k), k == 2 ? kOpening : kCycle);
        st16(e.record(k) + child_record::kPattern, kBodyPatterns[k]);
    }
    st16(e.record(3) + 86, 0x02A0);
    st16(e.record(3) + 8, 0x02A0);

    // Work words for the loop below: the byte offset of the next effect record, starting at record
    // 4, the next offset pair to read, and the end of the pairs.
    st32(e.frame + 0, 4 * kChildRecordSize);
    st32(e.frame + 4, e.frame + kEffectOffsets);
    st32(e.frame + 8, e.frame + kFrameBytes);
    for (u32 i = 0; i < 4; i++) {
        // The calls alternate between two sets of sites, so effects 0 and 2 use the first set, 1
        // and 3 the second.
        const u32 pass = i & 1;
        const u32 rec = ld32(s + kRecordRun) + ld32(e.frame + 0);
        const u32 entry = ld32(e.frame + 4);
        c.call(p_mnk::f_060488A2, e.jsr(at::kEffect[pass]), rec, 0x0180, 2);
        // The destination address lies on the stack during the call and is then dropped by hand,
        // so the callee sees the stack pointer 4 lower.
        push(ctx, rec + 60);
        // Each table entry is a pair of signed halfwords, x first and y 2 bytes on.
        st32(rec + 60, c.call(p_mnk::f_0605B2F4, e.jsr(at::kEffectX[pass]), lds16(entry)));
        ctx.r[15] += 4;
        push(ctx, rec + 64);
        st32(rec + 64, c.call(p_mnk::f_0605B2F4, e.jsr(at::kEffectY[pass]), lds16(entry + 2)));
        ctx.r[15] += 4;
        // This is -6.0 in 16.16.
        st32(rec + 68, 0xFFFA0000);
        st16(rec + child_record::kAngle, ld16(e.frame + kEffectHeadings + 2 * i));
        st32(e.frame + 4, entry + 4);
        st32(e.frame + 0, ld32(e.frame + 0) + kChildRecordSize);
        // Polls only when another pair of effects follows: after effect 1 the pointer is 8 bytes
        // short of the end, after effect 3 it has reached it.
        if (pass == 1 && ld32(e.frame + 4) < ld32(e.frame + 8)) branch_poll(ctx, c.tm);
    }

    c.call(p_mnk::f_06034380, e.jsr(at::kMoveStart), s, kScriptStart);
    st32(s + kDepth, ld32(s + kZ));
    // Only the volley state counts this down, so the first volley tick comes 60 frames after the
    // opening has finished.
    st16(s + kTimer, 60);
    st16(s + kCounter, 0);
    st16(s + kCleared, 0);
    st16(s + kShotState, 0);
    // The low byte of the spawn parameter is both the side and the first sub-state. A value of 1
    // begins with the opening; 0 matches no case in the active switch, which then does nothing
    // until the field changes.
    st16(s + kSubState, ld16(s + kSpawnParameter) & 0xFF);
    c.call(p_mnk::f_0603242C, e.jsr(at::kLinkedParts), s, e.frame + kParts, 208, 48);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return End::exit;
}

// Places the four body records first and draws them afterwards, so the draw calls work from this
// frame's positions. Needs the record run, so a path that has released it must not come here.
End drawing_tail(const Eight& e) {
    const OverlayCode& c = e.c;
    const u32 s = e.s;
    for (u32 k = 0; k < 3; k++)
        c.call(p_mnk::f_06044B90, e.jsr(at::kPlace[k]), s, k, 0, 0);
    c.call(p_mnk::f_06044C00, e.jsr(at::kPlaceSeat), s, 3, 0, 0);
    // Records 0 and 2 are passed a depth 2.0 below the body's z and record 1 a depth 2.0 above it.
    c.call(p_mnk::f_0600E1D2, e.jsr(at::kDraw[0]), e.record(0), ld32(s + kZ) - 0x00020000);
    c.call(p_mnk::f_0600E1D2, e.jsr(at::kDraw[1]), e.record(2), ld32(s + kZ) - 0x00020000);
    c.call(p_mnk::f_0600E1D2, e.jsr(at::kDraw[2]), e.record(1), ld32(s + kZ) + 0x00020000);
    // Record 3 is left out while the phase byte is 2. Wreck stores 3 before its last call to this
    // tail, so that frame includes it again.
    if (ld8(s + kPhase) != 2) c.call(p_mnk::f_0600DF42, e.jsr(at::kDrawSeat), e.record(3));
    c.call(p_mnk::f_0600DF42, e.jsr(at::kDrawBody), s + kSprite);
    for (u32 i = 0; i < 5; i++) {
        const u32 depth = ld32(p_mnk::kCameraPosition + 8) - ld32(s + kZ);
        const u32 scale = c.call(p_mnk::f_0605B2E0, e.jsr(at::kScaleDivide + 12 * i), 0x0001E000, depth);
        // The first result goes to the slot itself, the next four to records 0 to 3. Nothing in
        // the loop changes the depth they are worked out from.
        st16(i == 0 ? s + kScale : e.record(i - 1) + 80, scale);
    }
    return End::exit;
}

// Shot state and counter both start at 0 and move together on each tick, so the state tells even
// ticks from odd ones. Side 1 fires list A on counts 0, 2, 4, 6 and 8; side 0 fires list B on 1,
// 3, 5, 7 and 9. The tick is counted whether or not a shot was made.
void volleys(const Eight& e) {
    const OverlayCode& c = e.c;
    SH2Context& ctx = c.ctx;
    const u32 s = e.s;
    const u32 timer = ld16(s + kTimer) - 1;
    st16(s + kTimer, timer);
    // The field is 16 bits wide, so the test is made on the value as stored.
    if (u16(timer) == 0) {
        st16(s + kTimer, 60);
        const u32 side = ld16(s + kSpawnParameter) & 0xFF;
        const bool state = ld16(s + kShotState) != 0;
        u32 list = 0;
        if (state && side == 0) list = kListB;
        if (!state && side == 1) list = kListA;
        if (list != 0) {
            // The fifth argument goes on the stack and is dropped after the call.
            push(ctx, 48);
            const u32 shot = c.call(p_mnk::f_060324A4, e.jsr(at::kVolley), s, e.frame + list, 0, 208);
            ctx.r[15] += 4;
            if (shot != 0) {
                c.call(p_mnk::f_06015A52, e.jsr(at::kAttach), shot);
                const i32 count = i32(lds16(s + kCounter));
                const i32 second = list == kListB ? 3 : 2, third = list == kListB ? 5 : 4;
                // Two of a side's five volleys get a special value: for list A count 2 gives 1 and
                // count 4 gives 2, for list B counts 3 and 5 do the same. The others get 0.
                st16(shot + kCounter, count == second ? 1 : count == third ? 2 : 0);
            }
        }
        st16(s + kShotState, ld16(s + kShotState) ^ 1);
        st16(s + kCounter, ld16(s + kCounter) + 1);
    }
    // Reached after ten ticks of 60 frames, 600 in all. The 90 replaces the 60 just loaded and
    // times the wait in sub-state 3.
    if (ld16(s + kCounter) == 10) {
        st16(s + kSubState, ld16(s + kSubState) + 1);
        st16(s + kTimer, 90);
    }
}

End active(const Eight& e) {
    const OverlayCode& c = e.c;
    const u32 s = e.s;
    // Lifts the body by 4.0 for the hit test only; both ways out of the test have to deal with the
    // lift.
    st32(s + kZ, ld32(s + kZ) + kHeldDepth);
    if (c.call(p_mnk::f_06027A2E, e.jsr(at::kHit), s, kHitBlock) == 0xFFFFFFFF) {
        c.call(p_mnk::f_060464A8, e.jsr(at::kShots), s + kSprite, 3);
        c.call(p_mnk::f_0602A246, e.jsr(at::kScore), s, 20000);
        // The wreck counts this down before its aimed shot, so the first try comes on its 64th
        // frame. The shot state of 1 set next is what sends the wreck into its drifting branch.
        st16(s + kCounter, 64);
        st16(s + kShotState, 1);
        st8(s + kKind, 0xFF);
        st8(s + kScoreFlags, 0);
        st8(s + kHitMask, 0);
        st16(s + kColour, ld16(s + kSavedColour));
        // This path returns before the common restore below, so the lift is undone here.
        st32(s + kZ, ld32(s + kDepth));
        st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
        st8(s + kPhase, 2);
        return End::exit;
    }
    // If z is still exactly the held depth plus 4.0, the next line takes the lift off: held
    // 0x00100000, lifted 0x00140000, back to 0x00100000. Any other z becomes the new held depth as
    // it stands, lift included.
    if (ld32(s + kZ) != ld32(s + kDepth) + kHeldDepth) st32(s + kDepth, ld32(s + kZ));
    st32(s + kZ, ld32(s + kDepth));
    c.call(p_mnk::f_060344D4, e.jsr(at::kMoveScript), s);
    c.call(p_mnk::f_060163C2, e.jsr(at::kMove), s);

    const u32 body = e.record(2);
    switch (ld16(s + kSubState)) {
    case 1:
        // A negative result marks the end of the script. The closing script is started at once,
        // but it is not stepped until sub-state 4, after the volleys and the wait.
        if (i32(c.call(p_mnk::f_0601612A, e.jsr(at::kOpen), body)) < 0) {
            st16(e.record(2) + child_record::kPattern, 19);
            c.call(p_mnk::f_0601617C, e.jsr(at::kStartClose), e.record(2), kClosing);
            st16(s + kSubState, ld16(s + kSubState) + 1);
        }
        break;
    case 2:
        volleys(e);
        break;
    case 3: {
        const u32 left = ld16(s + kTimer) - 1;
        st16(s + kTimer, left);
        if (u16(left) == 0) st16(s + kSubState, ld16(s + kSubState) + 1);
        break;
    }
    case 4:
        if (i32(c.call(p_mnk::f_0601612A, e.jsr(at::kCloseStep), body)) < 0) {
            st16(e.record(2) + child_record::kPattern, 4);
            st16(s + kScriptSteps, 1);
            st16(s + kSubState, ld16(s + kSubState) + 1);
        }
        break;
    case 5:
        if (c.call(p_mnk::f_0604ED24, e.jsr(at::kOutside), s) == 0xFFFFFFFF) {
            // The records are released before the entry clears the kind byte, and returning here
            // skips the drawing tail, which would still use them.
            c.call(p_mnk::f_0601788A, e.jsr(at::kRelease), s);
            return End::free;
        }
        break;
    default:
        break;
    }

    c.call(p_mnk::f_0601612A, e.jsr(at::kCycleStep), e.record(3));
    for (u32 i = 0; i < 4; i++) {
        c.call(p_mnk::f_060488D4, e.jsr(at::kEffectPlace[i & 1]), s + kSprite, e.record(4 + i), 0, 0);
        if ((i & 1) == 1 && i < 3) branch_poll(c.ctx, c.tm);
    }
    return drawing_tail(e);
}

// The spawn record is a single one at a fixed address, and wreck and break-up need different
// handlers and x spreads (160.0 and 120.0). Each therefore fills it in again just before spawning.
void fragment_record(u32 handler, u32 spread_x) {
    st32(kFragmentHandler, handler);
    st32(kFragmentSpreadX, spread_x);
    st32(kFragmentSpreadY, 0x005A0000);
}

End wreck(const Eight& e) {
    const OverlayCode& c = e.c;
    const u32 s = e.s;
    const u32 timer = ld16(s + kTimer) + 1;
    st16(s + kTimer, timer);
    // The timer carries on from whatever the active phase left and counts up, so the first burst
    // comes within eight frames and then one every eight, three spawn calls each.
    if ((timer & 7) == 0) {
        fragment_record(kWreckExplosion, 0x00A00000);
        for (u32 n = 3; n > 0; n--) {
            st16(e.frame, n);
            c.call(p_mnk::f_0602B58E, e.jsr(at::kFragment), s + kSprite, kFragments, 320, 64);
            if (n > 1) branch_poll(c.ctx, c.tm);
        }
    }
    // Shot state above 0 means drifting with the shot still to come, 0 that it was launched, and
    // negative that the tries ran out.
    if (i32(lds16(s + kShotState)) > 0) {
        // Pulls toward x 0 by about 0.03 per frame; an x of exactly 0 counts as the positive side.
        // From rest, 34 steps add up to 66844, just past the limit value of 1.0.
        const u32 vx = ld32(s + kVelocityX) + (i32(ld32(s + kX)) >= 0 ? 0 - kDrift : kDrift);
        st32(s + kVelocityX, vx);
        st32(s + kVelocityX,
             c.call(p_mnk::f_0602AE54, e.jsr(at::kDriftLimit), ld32(s + kVelocityX), 0x00010000));
        bool fire = true;
        // Once the counter is 0 it stays there, so a failed shot is tried again on the very next
        // frame.
        if (ld16(s + kCounter) != 0) {
            const u32 left = ld16(s + kCounter) - 1;
            st16(s + kCounter, left);
            fire = u16(left) == 0;
        }
        if (fire) {
            const u32 shot =
                c.call(p_mnk::f_06032014, e.jsr(at::kAimed), s + kSprite, e.frame + kAimedBlock, 320, 64);
            if (shot != 0) {
                st32(s + kAimedShot, shot);
                st16(s + kShotState, 0);
            } else {
                st16(s + kShotState, ld16(s + kShotState) + 1);
                // The state starts at 1 and rises with each failure: 2, 3, then 4, which becomes
                // 0xFFFF. That allows three tries.
                if (i32(lds16(s + kShotState)) > 3) st16(s + kShotState, 0xFFFF);
            }
        }
        c.call(p_mnk::f_06016330, e.jsr(at::kWreckMove), s);
        return drawing_tail(e);
    }
    // After a launch the wreck stays in this phase until the shot's halfword at 114 reads 0;
    // running out of tries ends the wait at once.
    if (ld16(ld32(s + kAimedShot) + 114) == 0 || i32(lds16(s + kShotState)) < 0) st8(s + kPhase, 3);
    return drawing_tail(e);
}

End break_up(const Eight& e) {
    fragment_record(kBreakExplosion, 0x00780000);
    // The counter arrives as 0, because the wreck tries its shot only at 0. Eight frames spawn one
    // fragment call each, and the ninth hands the slot to the explosion. The result is exit, not
    // free, since the slot lives on under its new handler.
    if (i32(lds16(e.s + kCounter)) >= 8) {
        e.c.call(p_mnk::f_06007EC8, e.jsr(at::kHandOver), kBreakExplosion, e.s);
    } else {
        e.c.call(p_mnk::f_0602B58E, e.jsr(at::kBreakFragment), e.s + kSprite, kFragments, 320, 64);
        st16(e.s + kCounter, ld16(e.s + kCounter) + 1);
    }
    return End::exit;
}
} // namespace

void f_060E52B4(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E52B4);
    c.run(0x00, 0x2E, 28);
    push(ctx, ctx.r[14]);
    ctx.r[14] = ctx.r[4];
    for (int i = 13; i >= 8; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const Eight e{c, ctx.r[14], ctx.r[15]};
    copy_table(e.frame + kEffectOffsets, 0x060EA848, 16);
    copy_table(e.frame + kEffectHeadings, 0x060EA858, 8);
    ctx.r[0] = 72;
    ctx.r[1] = e.frame + kListA;
    ctx.r[2] = 0x060EA860;
    // This copier takes its byte count, destination and source in r0, r1 and r2, so they are
    // loaded by hand.
    c.call(p_mnk::f_060568D8, e.jsr(at::kCopy));
    copy_table(e.frame + kParts, 0x060EA8A8, 32);

    End end = End::exit;
    switch (ld8(e.s + kPhase)) {
    case 0:
        end = set_up(e);
        break;
    case 1:
        end = active(e);
        break;
    case 2:
        end = wreck(e);
        break;
    case 3:
        end = break_up(e);
        break;
    default:
        break;
    }
    if (end == End::free) st8(e.s + kKind, 0);
    // The frame must go before the pops, which take the saved registers back in the reverse of the
    // order they were pushed.
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_b
