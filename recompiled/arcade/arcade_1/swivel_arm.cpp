// The swivel arm riding on a part of the large enemy: it eases its angle
// toward its word of the current word set, stands out along the resulting
// heading and is drawn as two records; it deploys, spawns its beam parts and
// withdraws as the large enemy's mode long goes 0, 2 and back.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/arcade_1_memory.h"
#include "recompiled/arcade/arcade_1/main_program.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_1 {

// Gives the arm one turn per call: an exit check, one step of its state, then a common tail that
// turns, places and draws it whatever the state. The state switch follows the large enemy's mode
// long and steps the script of the arm's own record, while the tail combines the eased angle with
// the heading of the parent's parent. Set-up must have stored that grandparent pointer and
// obtained the second record before the tail runs, so a failed set-up returns early.
Routine r_060E09CC{module, 0x060E09CC, f_060E09CC, 296};

namespace {
constexpr u32 kArmKind = 82;
constexpr u32 kState = 0x02, kParent = 0x08, kRecord = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kWord20 = 0x20, kX = 0x34, kArmAngle = 0x5C, kHeading = 0x5E;
constexpr u32 kScale = 0x62, kSavedColour = 0x66, kDrawing = 0x6C, kChildIndex = 0x70, kHold = 0x7E;
constexpr u32 kGrandparent = 0x84, kShape = 0x8E, kHitFlags = 0x90, kHitKinds = 0x91, kSecond = 0xBC;
constexpr u32 kTimeOutPhase = 0x74; // the large enemy's
constexpr u32 kRecordBytes = 96;

constexpr u32 kSecondScript = 0x060E9696, kDeployScript = 0x060E97BA;
constexpr u32 kWithdrawScript = 0x060E9806, kPartList = 0x060E830C, kDrawingData = 0x060EABB8;
constexpr u32 kPartFirstSlot = 256, kPartSlots = 128, kHoldFrames = 15;
constexpr u32 kStandOut = 0x3100, kHalfTurn = 0x8000;

enum : u32 { kSetUp, kIdle, kDeploying, kDeployed, kFiring, kWithdrawStart, kWithdrawing };

// Only puts the saved registers back; each exit still needs its own rts or, at the end, the jump.
void leave(SH2Context& ctx) {
    restore(ctx, 8);
}
// Gives the address and not the value, because set-up writes through it and the tail reads it;
// child index 3 lands 6 bytes into the set.
u32 target_of(u32 s) {
    return kCurrentWordSet + 2 * ld16(s + kChildIndex);
}
} // namespace

void f_060E09CC(SH2Context& ctx) {
    const StageCode c(ctx, r_060E09CC);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 10);
    save(ctx, 8);
    r[14] = r[4];
    const u32 s = r[14];
    const u32 rec = s + kRecord;
    if (c.call(p_stv::f_06013D98, 0x12, s) == u32(-1)) {
        c.run(0x16, 0x1A, 3);
        st8(s, 0);
        leave(ctx);
        rts(ctx);
        return;
    }
    c.run(0x1C, 0x2A, 8);
    st8(s + kHitFlags, ld8(ld32(s + kParent) + kHitFlags));
    switch (ld8(s + kState)) {
    case kSetUp: {
        st8(s, kArmKind);
        const u32 second = c.call(p_stv::f_0601562A, 0x2C, s, 1);
        c.run(0x30, 0x34, 3);
        // Without a second record the slot is given up at once, because the tail uses that pointer
        // on every call that reaches it.
        if (second == 0) {
            st8(s, 0);
            leave(ctx);
            rts(ctx);
            return;
        }
        st32(s + kGrandparent, ld32(ld32(s + kParent) + kParent));
        c.call(p_stv::f_06027A44, 0x3E, s);
        c.run(0x42, 0x6C, 22);
        st8(s + kRecord, 120);
        st16(s + kDrawFlags, 0x80);
        st16(s + kColour, 0);
        st16(s + kSavedColour, 0);
        st16(s + kScale, 0x180);
        st32(s + kDrawing, kDrawingData);
        st16(s + kWord20, 0xFFFC);
        st16(s + kShape, 30);
        st8(s + kHitKinds, 0x84);
        r[1] = ld32(s + kSecond);
        r[2] = rec;
        r[0] = kRecordBytes;
        c.call(p_stv::f_060533DC, 0x6E);
        c.run(0x72, 0x78, 4);
        st16(ld32(s + kSecond) + 16, 0xFFFC);
        c.call(p_stv::f_060141CC, 0x7A, ld32(s + kSecond), kSecondScript);
        c.run(0x7E, 0x96, 14);
        const u32 v = ld16(kStartAngles + 2 * ld16(s + kChildIndex));
        // The start angle goes into both the target word and the arm angle, so the first easing
        // has no difference to close.
        st16(target_of(s), v);
        st16(s + kArmAngle, v);
        st16(s + kPattern, 5);
        st8(s + kState, kIdle);
    }
        // Set-up runs on into idle, so a mode that is already non-zero starts the deployment in
        // the same call.
        [[fallthrough]];
    case kIdle:
        c.run(0x98, 0x9E, 4);
        if (ld32(kLargeEnemyMode) != 0) {
            c.call(p_stv::f_060141CC, 0xA0, rec, kDeployScript);
            st8(s + kState, kDeploying);
        }
        break;
    case kDeploying:
        if (i32(c.call(p_stv::f_0601417A, 0xAA, rec)) < 0) st8(s + kState, kDeployed);
        break;
    case kDeployed:
        c.run(0xB4, 0xBC, 5);
        if (ld32(kLargeEnemyMode) == 0) {
            st8(s + kState, kWithdrawStart);
        } else if (ld32(kLargeEnemyMode) == 2) {
            // The fifth argument travels on the stack and its 4 bytes are dropped after the call;
            // otherwise leave would restore the registers from the wrong place.
            push(ctx, kPartSlots);
            c.call(p_stv::f_0602F07E, 0xC6, s, kPartList, 0, kPartFirstSlot);
            r[15] += 4;
            c.run(0xCA, 0xD2, 5);
            st16(s + kHold, kHoldFrames);
            st8(s + kState, kFiring);
        }
        break;
    case kFiring:
        c.run(0xD4, 0xDA, 4);
        if (ld32(kLargeEnemyMode) != 2) {
            const u32 v = ld16(s + kHold);
            st16(s + kHold, v - 1);
            // The test uses the count from before the decrement: starting at 15, sixteen calls
            // outside mode 2 read 15 down to 0, and the seventeenth reads -1 and returns to
            // deployed. Calls in mode 2 leave the count alone.
            if (i16(v) < 0) st8(s + kState, kDeployed);
        }
        break;
    case kWithdrawStart:
        c.call(p_stv::f_060141CC, 0xE6, rec, kWithdrawScript);
        st8(s + kState, kWithdrawing);
        [[fallthrough]];
    case kWithdrawing:
        if (i32(c.call(p_stv::f_0601417A, 0xF0, rec)) < 0) st8(s + kState, kIdle);
        break;
    default:
        break;
    }

    c.run(0x100, 0x10E, 8);
    const u32 phase = lds16(ld32(s + kGrandparent) + kTimeOutPhase);
    // Both numbers grow with the phase, and any phase other than 0 and 1 takes the last pair.
    const u32 rate = phase == 0   ? c.call(p_stv::f_06027BEC, 0x110, 32, 96)
                     : phase == 1 ? c.call(p_stv::f_06027BEC, 0x11C, 48, 128)
                                  : c.call(p_stv::f_06027BEC, 0x128, 64, 160);
    c.call(p_stv::f_060280A8, 0x134, s + kArmAngle, lds16(target_of(s)), rate);
    c.run(0x138, 0x14E, 12);
    st16(s + kColour, ld16(ld32(s + kParent) + kColour));
    // The sum wraps at 16 bits: 0xF000 plus 0x2000 is stored as 0x1000.
    st16(s + kHeading, ld16(ld32(s + kGrandparent) + kHeading) + ld16(s + kArmAngle));
    c.call(p_stv::f_06014130, 0x150, s + kX, s + kX, lds16(s + kHeading), kStandOut);
    c.run(0x154, 0x15A, 4);
    // The half turn comes after the stand-out, so the arm is displaced along one heading and drawn
    // facing the opposite one, 0x2000 becoming 0xA000. It does not build up, since the heading is
    // computed afresh on each call.
    st16(s + kHeading, ld16(s + kHeading) + kHalfTurn);
    c.call(p_stv::f_0600EE28, 0x15C, rec);
    const u32 second = ld32(s + kSecond);
    c.call(p_stv::f_0601417A, 0x164, second);
    c.run(0x168, 0x186, 16);
    // The second record's fields sit 16 bytes lower than the slot's, just as the arm's own record
    // starts at 0x10: 0x34 becomes 36 and 0x5E becomes 78.
    copy_longs(second + 36, s + kX, 12);
    st16(second + 78, ld16(s + kHeading));
    r[4] = second;
    leave(ctx);
    jump(ctx, p_stv::f_0600EE28);
}

} // namespace p_arcade_1
