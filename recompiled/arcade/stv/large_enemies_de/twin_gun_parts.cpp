// The two moving parts of the twin-gun enemy (records 0 and 1 of its run).
// In release mode a part waits, plays its script and lets a group of
// children go one every sixth frame while the script shows pattern 15; in
// aiming mode it sweeps about the direction to the nearer player or tracks
// it, and fires the frame's shot list by its distance band.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Drives both parts once per call, choosing release or aiming by the low four bits of the enemy's
// mode word. The entry builds a stack frame, copies the shot and child lists into it, and lets the
// steps of both parts share it as scratch space. Release is a small state machine kept in each
// record: 0 idle, 1 to 6 releasing, anything else closing. Aiming keeps no state number; it works
// from the record's angle and timer and a sweep bit in the enemy's flags. The timer field serves
// both modes with different meanings.
Routine r_0603BB50{module, 0x0603BB50, f_0603BB50, 870};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kFrameBytes = 264;
// The frame: scratch flag +0, aim +4, distance +8, sweep target +12, the
// script address +20, the child lists +24 and the shot list +240.
constexpr u32 kFlagAt = 0, kAimAt = 4, kDistanceAt = 8, kSweepAt = 12, kScriptAt = 20;
// The child lists have 216 bytes before the shot list begins, and the shot list has the last 24
// bytes of the frame.
constexpr u32 kChildListsAt = 24, kShotListAt = 240;

constexpr u32 kParts = 2, kHold = 0x40, kReleasePattern = 5, kReleasingPattern = 15;
constexpr u32 kReleaseWait = 5, kClosing = 7;
constexpr u32 kNear = 0x10000; // 1.0
constexpr u32 kActivity = 0x00200000, kMiddleBand = 0x00400000, kFarBand = 0x012E0000;
constexpr u32 kTurnStep = 0x200, kSweep = 0x2000, kCone = 0x2000;
constexpr u32 kShotFirstSlot = 0x100, kShotSlots = 64, kShotWord = 0x110;

struct Parts {
    SH2Context& ctx;
    const Timing& tm;
    u32 obj, frame;

    u32 at(u32 offset) const { return r_0603BB50.address + offset; }
    u32 progress() const { return ld32(kGameProgress); }
    u32 flags() const { return ld16(obj + part::kFlags); }
    // The sign of Z is dropped, so the limit of 1.0 applies equally on both sides of zero.
    u32 depth() const { return magnitude(ld32(obj + slot::kZ)); }
    u32 call3(SH2Fn fn, u32 r4, u32 r5, u32 r6, u32 ret) const {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        return call_fn(ctx, tm, fn, ret);
    }
    // The result is cut to 16 bits and sign-extended, which lets callers test its side with a
    // plain comparison against zero.
    u32 aim(u32 record, u32 ret) const { return exts16(call3(f_0602E6AC, record, 0, 0, ret)); }
    // Moves the stored angle towards the target with a step of 0x200 and rederives the pattern
    // from it, keeping the two in agreement.
    u32 turn(u32 record, u32 target, u32 ret) const {
        const u32 angle = call3(f_0602E8B2, exts16(ld16(record + rec::kAngle)), target, kTurnStep, ret);
        st16(record + rec::kAngle, angle);
        st16(record + rec::kPattern, angle_pattern(angle));
        return angle;
    }
    u32 timer(u32 record) const { return ld16(record + part::kTimer); }
    void set_timer(u32 record, u32 v) const { st16(record + part::kTimer, v); }

    // Waits out the reload, then demands that every condition hold in the same frame. A failed
    // test changes nothing, so the part simply tries again next frame.
    void idle(u32 i, u32 record) const {
        if (timer(record) != 0) {
            // The reload stands still while the enemy is at a depth of 1.0 or more.
            if (depth() < kNear) set_timer(record, timer(record) - 1);
            return;
        }
        if ((flags() & kHold) != 0) return;
        ctx.r[4] = exts16(ld16(kReleaseRangeTable + 2 * (progress() >> 5)));
        const u32 range = call_fn(ctx, tm, f_06057B4C, at(0x9C));
        ctx.r[7] = 0;
        if (call3(f_0604230C, record, range, 0, at(0xA8)) != 1) return;
        if (ld16(obj + slot::kPattern) != kReleasePattern) return;
        const i32 d = i32(aim(record, at(0xC0)));
        // Splits the field between the parts: part 0 accepts angles from -1 up and part 1 those
        // below 0, so -1 suits both.
        if (i == 0 ? d < -1 : d >= 0) return;
        if (depth() >= kNear) return;
        st16(record + part::kState, 1);
        st16(record + part::kReleaseIndex, 0);
        call3(f_060141CC, record, ld32(frame + kScriptAt), 0, at(0x108));
        st16(record + rec::kPattern, 1);
        // Clears bits 4 to 7 of the mode word for the length of the release; closing() fills them
        // again from bits 8 to 11.
        st16(obj + part::kModeWord, ld16(obj + part::kModeWord) & 0xFF0F);
    }

    // The script advances on every call, even while the timer holds back the next group. idle()
    // leaves the timer at 0, so the first group goes as soon as pattern 15 shows.
    void releasing(u32 record) const {
        call3(f_0601417A, record, 0, 0, at(0x126));
        if (ld16(record + rec::kPattern) != kReleasingPattern) return;
        if (timer(record) != 0) {
            set_timer(record, timer(record) - 1);
            return;
        }
        const u32 t = ld16(kReleaseStartTable + 2 * (progress() >> 4));
        // Lists are 12 bytes apart: start 3 with index 2 gives offset 60. The sum must stay at 17
        // or below for the list to end before the shot list.
        const u32 offset = ((t + ld16(record + part::kReleaseIndex)) * 12) & 0xFF;
        push(ctx, kShotSlots);
        push(ctx, kShotFirstSlot);
        ctx.r[4] = record;
        ctx.r[5] = frame + kChildListsAt + offset;
        ctx.r[6] = 0;
        ctx.r[7] = record + part::kReleaseIndex;
        call_fn(ctx, tm, f_0604A5C0, at(0x196));
        ctx.r[15] += 8;
        // The callee receives the index by address, and an index back at 0 means that the groups
        // are finished.
        if (ld16(record + part::kReleaseIndex) == 0) st16(record + part::kState, kClosing);
        set_timer(record, kReleaseWait);
    }

    void closing(u32 record) const {
        // A negative result marks the end of the script; until then the part stays in this state.
        if (i32(call3(f_0601417A, record, 0, 0, at(0x1B6))) >= 0) return;
        const u32 mode = ld16(obj + part::kModeWord);
        // Copies bits 8 to 11 down to bits 4 to 7: 0x0301 becomes 0x0331. The low four bits, which
        // select the mode, are untouched.
        st16(obj + part::kModeWord, mode | ((u32(i32(exts16(mode)) >> 4)) & 0xF0));
        st16(record + part::kState, 0);
        set_timer(record, ld8(obj + part::kReload));
    }

    void release(u32 i, u32 record) const {
        const i32 s = i32(exts16(ld16(record + part::kState)));
        if (s == 0)
            idle(i, record);
        else if (s >= 1 && s <= 6)
            releasing(record);
        else
            closing(record);
    }

    void aiming(u32 i, u32 record) const {
        const u32 d = aim(record, at(0x20A));
        st16(frame + kAimAt, d);
        // Beyond 1.0, or while held, the part still follows the player but cannot fire.
        if (depth() > kNear || (flags() & kHold) != 0) {
            turn(record, d, at(0x232));
            return;
        }
        // This helper takes its operands in r0 and r1. Bit 0 of its result switches the part off
        // for the frame, turning included.
        ctx.r[0] = exts16(ld16(obj + part::kOffBits));
        ctx.r[1] = i;
        if ((call_fn(ctx, tm, f_060535B4, at(0x250)) & 1) != 0) return;
        ctx.r[7] = 0;
        // The distance in the frame may be read only after a nonzero result.
        if (call3(f_0604237A, record, kActivity, frame + kDistanceAt, at(0x266)) == 0) return;
        const u32 dist = ld32(frame + kDistanceAt);
        u32 flag = 0;
        // In the far band the part tracks the aim directly and the timer counts down. At 0 it asks
        // for a shot every frame until one succeeds, because only success reloads it.
        if (i32(dist) >= i32(kFarBand)) {
            turn(record, d, at(0x366));
            const u32 count = ld16(record + part::kTimer);
            if (count == 0) {
                flag = 1;
            } else {
                set_timer(record, count - 1);
                flag = ((count - 1) & 0xFFFF) == 0 ? 1 : 0;
            }
        } else {
            const u32 side = i == 0 ? 0x100 : 0x1000;
            const bool set = (flags() & side) != 0;
            // The target lies 0x2000 to one side, with its low byte cleared: aim 0x1234 gives
            // 0x3200 with the bit set, and 0xF200, sign-extended, without it.
            const u32 target = exts16((set ? d + kSweep : d - kSweep) & 0xFF00);
            st16(frame + kSweepAt, target);
            st16(frame + kFlagAt, set ? 1 : 0);
            const u32 angle = call3(f_0602E8B2, exts16(ld16(record + rec::kAngle)), target, kTurnStep, at(0x2C2));
            st16(record + rec::kAngle, angle);
            // Reaching the target flips this part's sweep bit, so the next frame heads for the
            // other side, and asks for a single shot.
            if (exts16(angle) == target) {
                st16(obj + part::kFlags, flags() ^ side);
                flag = 1;
            }
            st16(record + rec::kPattern, angle_pattern(angle));
            if (i32(dist) >= i32(kMiddleBand)) {
                // The middle band drops the end-of-sweep shot and uses the timer as an upward
                // counter. With length 16 and factor 4, shots fall on counts 4, 8, 12 and 16, then
                // a pause lasts until count 64 resets it.
                flag = 0;
                const u32 old = exts16(ld16(record + part::kTimer));
                const u32 count = (old + 1) & 0xFFFF;
                set_timer(record, count);
                const u32 length = ld16(kBurstLengthTable + 2 * (progress() >> 5));
                const u32 factor = ld16(kBurstFactorTable + 2 * (progress() >> 5));
                if (i32(old) < i32(length)) {
                    if ((count & 3) == 0) flag = 2;
                } else if (i32(exts16(count)) >= i32(length * factor)) {
                    set_timer(record, 0);
                }
            }
        }
        st16(frame + kFlagAt, flag);
        if (flag == 0) return;
        // No shot leaves unless the gun has come close enough to the true aim, whatever the band
        // asked for.
        ctx.r[4] = d - exts16(ld16(record + rec::kAngle));
        if (i32(call_fn(ctx, tm, f_0605376C, at(0x3A4))) > i32(kCone)) return;
        push(ctx, kShotSlots);
        ctx.r[7] = kShotFirstSlot;
        // The angle argument comes from the pattern, not the exact angle: pattern 5 gives 4 << 11
        // = 0x2000.
        const u32 spawned = call3(f_0602EFC0, obj, frame + kShotListAt,
                                  (exts16(ld16(record + rec::kPattern)) - 1) << 11, at(0x3C4));
        ctx.r[15] += 4;
        if (spawned == 0) return;
        st16(spawned + slot::kSpawnFlags, kShotWord + i);
        // Burst shots carry flag 2 and must not reload, since that would overwrite the burst
        // counter.
        if (flag == 1) set_timer(record, ld8(obj + part::kReload));
    }
};
} // namespace

void f_0603BB50(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603BB50);
    u32* r = ctx.r;
    const u32 at = r_0603BB50.address;
    enemies_bc::save(ctx, 8);
    push(ctx, ctx.macl);
    r[15] -= kFrameBytes;
    r[14] = r[4];
    const Parts p{ctx, tm, r[14], r[15]};
    // The lists are copied afresh on every call, before either part can use them.
    for (u32 k = 0; k < kPartShotListBytes; k += 4)
        st32(p.frame + kShotListAt + k, ld32(kPartShotList + k));
    r[0] = kPartChildListBytes;
    r[1] = p.frame + kChildListsAt;
    r[2] = kPartChildLists;
    call_fn(ctx, tm, f_060533DC, at + 0x36);
    st32(p.frame + kScriptAt, kTwinGunScript);
    for (u32 i = 0; i32(exts16(i)) < i32(kParts); i++) {
        if (i != 0) branch_poll(ctx, tm);
        const u32 record = ld32(p.obj + slot::kRun) + kRunRecordSize * i;
        // The mode is read again for each part, but the writes in idle() and closing() leave these
        // four bits alone.
        if ((ld16(p.obj + part::kModeWord) & 0xF) != 0)
            p.release(i, record);
        else
            p.aiming(i, record);
    }
    r[15] += kFrameBytes;
    ctx.macl = pop(ctx);
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
