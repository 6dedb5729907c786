// The two turrets of the stage 6 large enemy with a marker: aimed at the
// nearer player with a three-list volley on a timer, or sweeping opposite
// ways with a shot on the angles that pass the firing test. The pattern word
// follows the angle, one of 32 directions.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Steps both turrets of one enemy in a single call. The entry copies the spawn lists to its stack
// frame, then the slot's mode word sends each turret to aimed or sweep; aimed fires the copy's
// last three lists, sweep its first. Angle, pattern and fire timer belong to each turret's own
// record, while depth, mode and reload interval are read from the slot and shared by the pair.
Routine r_060EC830{module, 0x060EC830, f_060EC830, 218};

namespace {

constexpr u32 kSpawnLists = 0x060F2E60; // four lists of 24 bytes
constexpr u32 kListsBytes = 96;
constexpr u32 kListBytes = 24;
constexpr u32 kFrameBytes = 108;
constexpr u32 kCounter = 0, kTag = 4, kVolleyLists = 8, kCopy = 12;

constexpr u32 kDepth = 60;
constexpr u32 kHoldBits = 90;
constexpr u32 kParameter = 112;
constexpr u32 kMode = 120;
constexpr u32 kInterval = 151;
constexpr u32 kRecords = 0xBC;
constexpr u32 kRecordBytes = 96;

constexpr u32 kPattern = 4;
constexpr u32 kFireTimer = 74;
constexpr u32 kAngle = 78;

constexpr u32 kHoldFire = 0x0040;
constexpr u32 kDepthLimit = 0x10000;
constexpr u32 kTurnStep = 0x100;
constexpr u32 kSweepStep = 0x1000;
constexpr u32 kFirstShotSlot = 0x100, kShotSlots = 64;
constexpr u32 kAimedTag = 0x0510, kSweepTag = 0x8110, kSweepShotWord = 0x0200;

// The direction pattern, 1 to 32, of an angle.
u32 pattern_of(u32 angle) {
    // The angle is read as signed, and 0x400 is half of one direction's 0x800, so the result is
    // the nearest direction.
    i32 q = (i32(i16(angle)) + 0x400) >> 8;
    // The division by 8 rounds toward zero on both sides, unlike a plain shift. Angle 0x7FFF gives
    // 131, then 16 and pattern 17; 0x8000 gives -124, then -15, which masks to 17 and becomes
    // pattern 18.
    q = q < 0 ? (q + 7) >> 3 : q >> 3;
    return (u32(q) & 31) + 1;
}

bool may_fire(u32 slot) {
    const u32 depth = ld32(slot + kDepth);
    const u32 magnitude = i32(depth) < 0 ? 0u - depth : depth;
    return i32(magnitude) <= i32(kDepthLimit) && (ld16(slot + kParameter) & kHoldFire) == 0;
}

// One spawner call with the slot count pushed; the spawned object or 0.
u32 spawn(const OverlayCode& c, u32 jsr, u32 slot, u32 list, u32 angle) {
    SH2Context& ctx = c.ctx;
    // The count is a stack argument and has to come off again after the call, or the frame offsets
    // and the final pops would be shifted.
    push(ctx, kShotSlots);
    const u32 shot = c.call(p_mnk::f_060324A4, jsr, slot, list, exts16(angle), kFirstShotSlot);
    ctx.r[15] += 4;
    return shot;
}

void aimed(const OverlayCode& c, u32 slot, u32 turret, u32 i, u32 frame) {
    c.run(0x38, 0x3E, 5);
    const u32 target = c.call(p_mnk::f_06031B90, 0x3C, turret);
    c.run(0x40, 0x4A, 9);
    const u32 angle = c.call(p_mnk::f_06031D96, 0x48, lds16(turret + kAngle), target, kTurnStep) & 0xFFFF;
    c.run(0x4C, 0x62, 20);
    st16(turret + kAngle, angle);
    c.run(0x64, 0x74, 15);
    st16(turret + kPattern, pattern_of(angle));
    c.run(0x76, 0x88, 18);
    // The turret has already turned by now, so a held one keeps following its target; its timer
    // stands still meanwhile.
    if (!may_fire(slot)) return;
    c.run(0x8A, 0x8E, 5);
    if (ld16(turret + kFireTimer) != 0) {
        c.run(0x90, 0x96, 9);
        st16(turret + kFireTimer, ld16(turret + kFireTimer) - 1);
        // A timer already at 0 skips this block and fires at once. An interval of 30 fires again
        // on the 30th call that passes the firing test.
        if (ld16(turret + kFireTimer) != 0) return;
    }
    c.run(0x98, 0xA6, 14);
    st16(frame + kCounter, 1);
    st16(frame + kTag, kAimedTag + i);
    for (u32 list = 1; list <= 3; list++) {
        if (list > 1) branch_poll(c.ctx, c.tm);
        c.run(0xA8, 0xB6, 16);
        const u32 shot =
            spawn(c, 0xB4, slot, ld32(frame + kVolleyLists) + kListBytes * (list - 1), ld16(turret + kAngle));
        c.run(0xB8, 0xBC, 4);
        if (shot != 0) {
            c.run(0xBE, 0xCA, 13);
            st16(shot + kParameter, ld16(frame + kTag));
            // The timer is reloaded only when a shot was made. If all three lists fail it stays at
            // 0, and the volley is tried again on the next call.
            st16(turret + kFireTimer, ld8(slot + kInterval));
        }
        c.run(0xCC, 0xD4, 10);
        st16(frame + kCounter, ld16(frame + kCounter) + 1);
    }
}

void sweep(const OverlayCode& c, u32 slot, u32 turret, u32 i, u32 frame) {
    SH2Context& ctx = c.ctx;
    c.run(0xD6, 0xE6, 18);
    if (!may_fire(slot)) return;
    ctx.r[0] = exts16(ld16(slot + kHoldBits));
    ctx.r[1] = i;
    c.run(0xE8, 0xEE, 5);
    c.call(p_mnk::f_06056B64, 0xEC);
    c.run(0xF0, 0xF4, 3);
    // With the turret's index in r[1], bit 0 of the result decides for this turret alone. A held
    // turret stops sweeping as well as firing.
    if (ctx.r[0] & 1) return;
    c.run(0xF6, 0x100, 8);
    const u32 tag = kSweepTag + i;
    u32 angle;
    bool fire;
    if (i == 1) {
        c.run(0x102, 0x116, 17);
        angle = (ld16(turret + kAngle) - kSweepStep) & 0xFFFF;
        st16(turret + kAngle, angle);
        // The step leaves the low 12 bits alone, so a turret whose bits 8 to 11 aren't clear never
        // fires while sweeping. From 0x1000 this one fires at 0, then at 0xF000 down to 0x8000,
        // and is silent from 0x7000 to 0x1000.
        fire = i16(angle) <= 0 && (angle & 0x0F00) == 0;
    } else {
        c.run(0x118, 0x130, 20);
        angle = (ld16(turret + kAngle) + kSweepStep) & 0xFFFF;
        st16(turret + kAngle, angle);
        // The opposite half: from 0 it fires at 0x1000 up to 0x7000. 0x8000 is negative as a
        // signed halfword, so it needs the separate test on the high byte.
        fire = (angle & 0x0F00) == 0 && (i16(angle) > 0 || (angle >> 8) == 0x80);
    }
    if (fire) {
        c.run(0x132, 0x13E, 10);
        const u32 shot = spawn(c, 0x13C, slot, frame + kCopy, angle);
        c.run(0x140, 0x144, 4);
        if (shot != 0) {
            c.run(0x146, 0x152, 13);
            st16(shot + kParameter, tag);
            st16(shot + 114, kSweepShotWord);
        }
    }
    c.run(0x154, 0x168, 17);
    st16(turret + kPattern, pattern_of(angle));
}

} // namespace

void f_060EC830(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060EC830);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 28);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 slot = r[14] = r[4];
    r[15] -= kFrameBytes;
    const u32 frame = r[15];
    c.run(0x18, 0x1E, 5);
    r[0] = kListsBytes;
    r[1] = frame + kCopy;
    r[2] = kSpawnLists;
    c.call(p_mnk::f_060568D8, 0x1C);
    c.run(0x20, 0x26, 6);
    // Points at the second list of the copy, so that aimed's lists 1 to 3 skip the one sweep uses.
    st32(frame + kVolleyLists, frame + kCopy + kListBytes);
    for (u32 i = 0; i < 2; i++) {
        if (i > 0) branch_poll(ctx, c.tm);
        c.run(0x28, 0x36, 14);
        const u32 turret = r[12] = ld32(slot + kRecords) + kRecordBytes * i;
        r[13] = i;
        if (ld16(slot + kMode) != 0) {
            aimed(c, slot, turret, i, frame);
        } else {
            sweep(c, slot, turret, i, frame);
        }
    }
    c.run(0x16A, 0x180, 26);
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_l
