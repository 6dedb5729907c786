// The turret part riding on the large enemy: it eases its angle toward its
// entry of the turret targets, sits out along that angle from its parent,
// draws itself in two layers, and follows the part gate: activating when it
// opens, spawning its part list while it is 2, and deactivating when it
// closes.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b {

// Runs one step of a turret part per call, from the slot address passed in r4. The part number
// picks both the starting angle and the live target to steer toward, while the word at kAttackMode
// moves the state from set-up through activation, spawning and deactivation back to waiting. Apart
// from the two failure exits, each call ends with the same steering, placing and drawing steps.
// The part leans on two slots above it: the parent supplies the colour and credited byte, the
// parent's parent the speed mode and base angle.
Routine r_060E0A3C{module, 0x060E0A3C, f_060E0A3C, 332};

using namespace turret;

namespace {
constexpr u32 kState = 2, kParent = 8, kFirstByte = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kWord32 = 32, kX = 52, kOffset = 92, kAngle = 94, kWidth = 98, kRestore = 102;
constexpr u32 kDrawing = 108, kPartNumber = 112, kPauseCount = 126, kOwner = 0x84, kValue8E = 0x8E;
constexpr u32 kCredited = 0x90, kHitMask = 0x91, kSecond = 0xBC;
// The first record sits inside the slot at 16, so a slot offset less 16 is the same field's record
// offset: kX at 52 becomes 36 and kAngle at 94 becomes 78, the offsets written into the second
// record below.
constexpr u32 kRecord = 16, kRecordBytes = 96, kOwnerMode = 116;
constexpr u32 kHalfTurn = 0x8000;

void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}
u32 target_of(u32 s) {
    return kAttackParams + 2 * ld16(s + kPartNumber);
}
} // namespace

void f_060E0A3C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0A3C);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 10);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 s = r[14];
    const u32 rec = s + kRecord;
    if (c.call(p_mnk::f_06015D48, 0x12, s) == u32(-1)) {
        c.run(0x16, 0x1A, 3);
        st8(s, 0);
        leave(ctx);
        rts(ctx);
        return;
    }
    c.run(0x1C, 0x2A, 8);
    st8(s + kCredited, ld8(ld32(s + kParent) + kCredited));
    const u32 gate = kAttackMode;
    switch (ld8(s + kState)) {
    case 0: {
        st8(s, kKind);
        const u32 second = c.call(p_mnk::f_06017716, 0x2C, s, 1);
        c.run(0x30, 0x34, 3);
        if (second == 0) {
            st8(s, 0);
            leave(ctx);
            rts(ctx);
            return;
        }
        st32(s + kOwner, ld32(ld32(s + kParent) + kParent));
        c.call(p_mnk::f_0602AD64, 0x3E, s);
        c.run(0x42, 0x6C, 22);
        st8(s + kFirstByte, 0x78);
        st16(s + kDrawFlags, 0x80);
        st16(s + kColour, 0);
        st16(s + kRestore, 0);
        st16(s + kWidth, 0x180);
        st32(s + kDrawing, destructible::kDrawing);
        st16(s + kWord32, 0xFFFC);
        st16(s + kValue8E, 30);
        st8(s + kHitMask, 0x84);
        r[1] = ld32(s + kSecond);
        r[2] = rec;
        r[0] = kRecordBytes;
        c.call(p_mnk::f_060568D8, 0x6E);
        c.run(0x72, 0x78, 4);
        st16(ld32(s + kSecond) + 16, 0xFFFC);
        c.call(p_mnk::f_0601617C, 0x7A, ld32(s + kSecond), kSecondScript);
        c.run(0x7E, 0x96, 14);
        // Storing the starting angle as both the shared target and the part's own offset leaves no
        // gap between them, so the part doesn't begin with a swing.
        const u32 t = ld16(kInitialTargets + 2 * ld16(s + kPartNumber));
        st16(target_of(s), t);
        st16(s + kOffset, t);
        st16(s + kPattern, 5);
        st8(s + kState, 1);
    }
        [[fallthrough]];
    case 1:
        c.run(0x98, 0x9E, 4);
        if (ld32(gate) != 0) {
            c.call(p_mnk::f_0601617C, 0xA0, rec, kActivateScript);
            st8(s + kState, 2);
        }
        break;
    case 2:
        if (i32(c.call(p_mnk::f_0601612A, 0xAA, rec)) < 0) st8(s + kState, 3);
        break;
    case 3:
        c.run(0xB4, 0xBC, 5);
        if (ld32(gate) == 0) {
            // A gate that is neither 0 nor 2 leaves the part waiting in this state.
            st8(s + kState, 5);
        } else if (ld32(gate) == 2) {
            push(ctx, 128);
            c.call(p_mnk::f_06032562, 0xC6, s, kPartList, 0, 256);
            r[15] += 4;
            c.run(0xCA, 0xD2, 5);
            st16(s + kPauseCount, kPause);
            st8(s + kState, 4);
        }
        break;
    case 4:
        c.run(0xD4, 0xDA, 4);
        if (ld32(gate) != 2) {
            // The old value is tested, so a pause of N takes N + 2 calls: starting at 1 it reads
            // 1, 0, then -1, which returns to state 3. Calls with the gate still at 2 don't count,
            // so one stay at 2 gives one spawn.
            const u32 v = ld16(s + kPauseCount);
            st16(s + kPauseCount, v - 1);
            if (i16(v) < 0) st8(s + kState, 3);
        }
        break;
    case 5:
        c.call(p_mnk::f_0601617C, 0xE6, rec, kDeactivateScript);
        st8(s + kState, 6);
        [[fallthrough]];
    case 6:
        if (i32(c.call(p_mnk::f_0601612A, 0xF0, rec)) < 0) st8(s + kState, 1);
        break;
    default:
        break;
    }

    c.run(0x100, 0x10E, 8);
    const u32 mode = lds16(ld32(s + kOwner) + kOwnerMode);
    const u32 speed = mode == 0   ? c.call(p_mnk::f_0602AF0C, 0x110, 32, 96)
                      : mode == 1 ? c.call(p_mnk::f_0602AF0C, 0x11C, 48, 128)
                                  : c.call(p_mnk::f_0602AF0C, 0x128, 64, 160);
    c.call(p_mnk::f_0602B3C8, 0x134, s + kOffset, lds16(target_of(s)), speed);
    c.run(0x138, 0x14E, 12);
    st16(s + kColour, ld16(ld32(s + kParent) + kColour));
    st16(s + kAngle, ld16(s + kOffset) + ld16(ld32(s + kOwner) + kAngle));
    // Placement needs the outward angle, so it comes before the half turn: a part placed along
    // 0x4000 is then drawn at 0xC000.
    c.call(p_mnk::f_060160E0, 0x150, s + kX, s + kX, ld16(s + kAngle), kReach);
    c.run(0x154, 0x15A, 4);
    st16(s + kAngle, ld16(s + kAngle) + kHalfTurn);
    c.call(p_mnk::f_0600F1BC, 0x15C, rec);
    const u32 second = ld32(s + kSecond);
    c.call(p_mnk::f_0601612A, 0x164, second);
    c.run(0x168, 0x186, 16);
    for (u32 i = 0; i < 12; i += 4)
        st32(second + 36 + i, ld32(s + kX + i));
    st16(second + 78, ld16(s + kAngle));
    r[4] = second;
    // Restoring pr before the jump makes f_0600F1BC return straight to this routine's caller, with
    // the second record still in r4.
    leave(ctx);
    jump(ctx, p_mnk::f_0600F1BC);
}

} // namespace p_stg_b
