// Gun parts that ride on a parent: the muzzle part fires one shot at the
// fire mark of its script (clearing bit 15 of the parent's word +0x70) and
// plays out its script; the launching part leaves its parent at the mark and
// flies on as a shot itself. The shot flies along the muzzle's heading until
// it leaves the screen or touches a hit entry. Handler addresses are the
// objects' identity for other code, so they stay these SH-2 addresses.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

// All three handlers are state machines driven by the phase byte of the slot in r4. The muzzle
// part hands its position, heading and the word at kWord72 to a newly started shot, which reads
// them in its setup call. The launching part needs no second slot: it changes phase in place and
// then uses the same move and the same end tests as the shot. The return address pushed on entry
// stays on the SH-2 stack until an exit path pops it, so local stack space must be given back
// before that.
Routine r_0602835E{module, 0x0602835E, f_0602835E, 167};
Routine r_060284AC{module, 0x060284AC, f_060284AC, 191};
Routine r_0602862A{module, 0x0602862A, f_0602862A, 153};

namespace {
using namespace enemies_a;
constexpr u32 kPartKind = 0x92;
constexpr u32 kShotKind = 0x81;
constexpr u32 kDrawFlags = 0x0080;
constexpr u32 kFireMark = 1;
constexpr u32 kMinimumShotSpeed = 0x200;
constexpr u32 kShotSound = 46;
constexpr u32 kLaunchSound = 40;
constexpr u32 kLauncherColour = 0x4670;
constexpr u32 kFirstShotSlot = 256, kShotSlots = 64;
constexpr u32 kVolleyOut = 0x8000;

// A shot's and the launching part's hit fields.
void set_hitting(u32 self) {
    st8(self + slot::kHitClass, 0xC1);
    st16(self + slot::kWeight, 0x0100);
}
u32 follow_parent(SH2Context& ctx, const Timing& tm, u32 self, u32 ret) {
    return via_r4(ctx, tm, f_0602F42E, self, ret);
}
// Off the screen or touching a hit entry: freed (true).
bool flight_ends(SH2Context& ctx, const Timing& tm, u32 self, u32 ret) {
    // The screen test comes first, so a slot that has left the screen never reaches f_06024BDA.
    // The two results read in opposite senses: nonzero ends the flight here, zero ends it in the
    // next test.
    if (via_r4(ctx, tm, f_06014634, self, ret) != 0) return true;
    return via_r4(ctx, tm, f_06024BDA, self, ret + 8) == 0;
}
void draw(SH2Context& ctx, const Timing& tm, u32 self) {
    // The return address is restored before the tail call, so the queueing routine returns
    // straight to this handler's caller.
    ctx.pr = pop(ctx);
    queue_tail(ctx, tm, f_0600ECAA, self + slot::kRecord);
}
void end(SH2Context& ctx, u32 self) {
    // The pushed return address must be on top of the stack here; a caller with stack locals has
    // to release them first.
    free_object(self);
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0602835E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602835E);
    u32* r = ctx.r;
    const u32 self = r[4];
    const u32 record = self + slot::kRecord;
    push(ctx, ctx.pr);
    switch (ld8(self + object::kPhase)) {
    case 0:
        part_header(self, kPartKind, kSpritePatternTable, ld16(kStageColour));
        st8(self + slot::kHitFlags, 0);
        st8(self + slot::kHitClass, 0);
        st16(self + slot::kPattern, 0);
        st16(self + slot::kSizeWord, 0x0180);
        st8(self + slot::kSizeByte, 8);
        project(ctx, tm, self, 0x060283A6);
        next_phase(self);
        // A nonzero kWord72 selects the other script, and the same word is later added to the
        // speed of the shot.
        animation_start(ctx, tm, record, ld16(self + slot::kWord72) == 0 ? kMuzzleScript : kMuzzleBonusScript,
                        0x060283BE);
        [[fallthrough]];
    case 1: {
        const u32 parent = follow_parent(ctx, tm, self, 0x060283C6);
        if (parent == 0) return end(ctx, self);
        // Until bit 0 of the script step's result is set, the part stays in this phase and is
        // simply drawn, so the lines below run once per part.
        if ((animation_step(ctx, tm, record, 0x060283D2) & kFireMark) == 0) break;
        // Bit 15 is cleared before a slot is requested, so the parent gets its flag back even when
        // no shot can be started. For example 0x8003 becomes 0x0003; the other bits belong to the
        // parent and must survive.
        st16(parent + slot::kWord70, ld16(parent + slot::kWord70) & ~kVolleyOut);
        r[4] = 0x060284AC;
        r[5] = kFirstShotSlot;
        r[6] = kShotSlots;
        polled_call(ctx, tm, f_06005D8C, 0x060283F0);
        const u32 shot = r[0];
        // With no slot for the shot the muzzle part ends at once, without playing out the rest of
        // its script.
        if (shot == 0) return end(ctx, self);
        // Copies three consecutive longwords starting at kX, so the shot starts exactly where the
        // muzzle part is in this frame.
        for (u32 k = 0; k < 3; k++)
            st32(shot + slot::kX + 4 * k, ld32(self + slot::kX + 4 * k));
        st16(shot + slot::kWord72, ld16(self + slot::kWord72));
        st16(shot + slot::kHeading, ld16(self + slot::kHeading));
        next_phase(self);
        break;
    }
    case 2: {
        const u32 parent = follow_parent(ctx, tm, self, 0x06028432);
        // The script is stepped before the parent is checked. Either a negative step result or a
        // lost parent ends the part.
        if (i32(animation_step(ctx, tm, record, 0x0602843E)) < 0 || parent == 0) return end(ctx, self);
        break;
    }
    default:
        break;
    }
    draw(ctx, tm, self);
}

void f_060284AC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060284AC);
    u32* r = ctx.r;
    const u32 self = r[4];
    const u32 record = self + slot::kRecord;
    push(ctx, ctx.pr);
    // The stage flags go into an 8-byte local table; stage 7 reads its
    // eighth byte, which nothing writes.
    r[15] -= 8;
    const u32 flags = r[15];
    for (u32 k = 0; k < kStageShotFlagBytes; k++)
        st8(flags + k, ld8(kStageShotFlags + k));
    const u32 phase = ld8(self + object::kPhase);
    // Phases above 2 do nothing, but the 8 local bytes must still be released before the return
    // address is popped.
    if (phase > 2) {
        r[15] += 8;
        ctx.pr = pop(ctx);
        return rts(ctx);
    }
    // Setup does not return: the shot also moves, is tested and is drawn in the same call, and
    // phase 2 makes later calls skip this block.
    if (phase <= 1) {
        st8(self + object::kKind, kShotKind);
        st16(self + slot::kDrawMode, kDrawFlags);
        st32(self + slot::kPatternTable, kSpritePatternTable);
        st16(self + slot::kPattern, 0);
        st16(self + slot::kColourRestore, ld16(kStageColour));
        st16(self + slot::kColour, ld16(kStageColour));
        set_hitting(self);
        st8(self + slot::kHitFlags, 0);
        st16(self + slot::kHitSize, 1);
        st16(self + slot::kSizeWord, 0x0180);
        st8(self + slot::kSizeByte, 4);
        st8(self + slot::kHitStrength, 10);
        const u32 speed = shot_speed() + lds16(self + slot::kWord72);
        // The sum is compared as a signed number and raised to at least 0x200, so a negative
        // kWord72 cannot stall or reverse the shot. A sum of 0x1C0 is stored as 0x200, while 0x240
        // is kept.
        st16(self + slot::kSpeed, i32(speed) > i32(kMinimumShotSpeed) ? speed : kMinimumShotSpeed);
        via_r4(ctx, tm, f_060315C4, record, 0x0602852A);
        sound_effect(ctx, tm, kShotSound, 0x06028532);
        if (ld8(flags + ld32(kCurrentStage)) != 0) {
            // The linked entry's Y step is subtracted once, during setup, and not again in later
            // frames.
            const u32 step = ld32(ld32(kLinkedEntryPointer) + kLinkedEntryStepY);
            st32(self + slot::kVelocityY, ld32(self + slot::kVelocityY) - step);
        }
        project(ctx, tm, self, 0x06028556);
        // The signed word is scaled up by 256: 0x0010 gives 0x1000, and 0xFFF0, which is -16,
        // gives -0x1000.
        st32(self + slot::kVelocityZ, lds16(self + slot::kWord70) << 8);
        animation_start(ctx, tm, record, kShotScript, 0x0602856A);
        st8(self + object::kPhase, 2);
    }
    via_r4(ctx, tm, f_06014412, self, 0x06028578);
    const bool ends = flight_ends(ctx, tm, self, 0x06028582);
    if (!ends) animation_step(ctx, tm, record, 0x0602859C);
    // Both exits below pop the return address, so the local table is dropped first; nothing reads
    // it after setup.
    r[15] += 8;
    if (ends) return end(ctx, self);
    draw(ctx, tm, self);
}

void f_0602862A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602862A);
    u32* r = ctx.r;
    const u32 self = r[4];
    const u32 record = self + slot::kRecord;
    push(ctx, ctx.pr);
    switch (ld8(self + object::kPhase)) {
    case 0:
        part_header(self, kPartKind, kLauncherPatterns, kLauncherColour);
        st8(self + slot::kHitFlags, 0);
        st16(self + slot::kPattern, 0);
        st8(self + slot::kHitStrength, 10);
        // The hit fields are filled in while the part is still attached, but the hit entry test is
        // first made in phase 2.
        set_hitting(self);
        st16(self + slot::kSizeWord, 0x0100);
        st8(self + slot::kSizeByte, 8);
        project(ctx, tm, self, 0x06028672);
        next_phase(self);
        animation_start(ctx, tm, record, kLauncherScript, 0x06028684);
        [[fallthrough]];
    case 1:
        if (follow_parent(ctx, tm, self, 0x0602868C) == 0) return end(ctx, self);
        if ((animation_step(ctx, tm, record, 0x06028698) & kFireMark) == 0) break;
        // Unlike the muzzle's shot, the part takes shot_speed() as it is, with neither a kWord72
        // bonus nor a minimum.
        st16(self + slot::kSpeed, shot_speed());
        sound_effect(ctx, tm, kLaunchSound, 0x060286B4);
        via_r4(ctx, tm, f_060315C4, record, 0x060286BC);
        // From the next call on the parent is no longer consulted, so losing it cannot end the
        // part any more.
        next_phase(self);
        break;
    case 2:
        // The script's result is ignored here; flight_ends alone decides when the flying part is
        // freed.
        animation_step(ctx, tm, record, 0x060286D4);
        via_r4(ctx, tm, f_06014412, self, 0x060286DC);
        if (flight_ends(ctx, tm, self, 0x060286E4)) return end(ctx, self);
        break;
    default:
        break;
    }
    draw(ctx, tm, self);
}

} // namespace p_stv
