// The scripted enemy family: its exit handler and the break-up of an enemy's
// own sprite, the radiating, exploding and ring-burst ends, the formation and
// drifting enemies and the trail emitter; and what they share (the choice of
// the explosion handler, the hand-overs, the draw choice, the spawns). Also
// the projections and display-list appends, the shot emitter on a linked
// entry, and the program's side of the sound driver.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound_memory.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "runtime/core/frame.h"

namespace p_stv {

void f_060475D0(SH2Context& ctx); // radiating explosion of a destroyed enemy (object handler)
void f_0604699C(SH2Context& ctx); // part-burst wreck (object handler)
void f_06047AA0(SH2Context& ctx); // part formation enemy (object handler)
void f_060484EE(SH2Context& ctx); // exit: shot pattern, then the kind's explosion (object handler)
void f_060485A0(SH2Context& ctx); // exploding enemy with secondary explosions (object handler)
void f_060487AE(SH2Context& ctx); // ring burst (object handler)
void f_06048AAC(SH2Context& ctx); // drifting enemy with hit test and burst (object handler)
void f_06049040(SH2Context& ctx); // drifting enemy with depth hand-over (object handler)
void f_060495D2(SH2Context& ctx); // trail emitter (object handler)
void f_06049850(SH2Context& ctx); // sprite record r4 broken up as explosion kind r5
void f_0604990C(SH2Context& ctx); // break-up riding on the linked entry, scale 1.5 (object handler)
void f_06049A98(SH2Context& ctx); // the same at scale 1.0 (object handler)
void f_06049BEA(SH2Context& ctx); // the same in the second look (object handler)
void f_06049D44(SH2Context& ctx); // break-up handed on to the landing handler (object handler)
void f_06049E4E(SH2Context& ctx); // expanding burst with its record (object handler)
void f_0604A09C(SH2Context& ctx); // drifting burst scaled by its spawn word (object handler)
void f_0604A170(SH2Context& ctx); // sprite set r5 tied to slot r4 as VDP1 character r6
void f_0604A254(SH2Context& ctx); // slot r4's current pattern sent over its character
void f_0604A2B8(SH2Context& ctx); // palette r4 into screen r5's colours from index r6
void f_0604A2DE(SH2Context& ctx); // VDP2 item r4 copied, r5 bytes; r0 = 0
void f_0604A348(SH2Context& ctx); // colour offset off for the screens of mask r4
void f_0604A3DC(SH2Context& ctx); // record r4's velocity += scroll_step >> r5
void f_0604A410(SH2Context& ctx); // record r4's velocity += scroll_step / r5
void f_0604A47C(SH2Context& ctx); // r0 = record r4's distance to the nearer present player
void f_0604A4E0(SH2Context& ctx); // r0 = distance of points r4 and r5 in x and y
void f_0604A550(SH2Context& ctx); // r0 = length of vector (r4, r5)
void f_0604A5C0(SH2Context& ctx); // child of entry r5 about record r4; index word r7 stepped
void f_0604A662(SH2Context& ctx); // linked parts of slot r4 from list r5, base angle r6
void f_0604A73E(SH2Context& ctx); // children of list r5 about slot r4, slots r6, r7
void f_0604A7DA(SH2Context& ctx); // the same with the second vector at r6
void f_0604A878(SH2Context& ctx); // sprite field and wave preset r4 (0 or 1) loaded
void f_0604A9E4(SH2Context& ctx); // point r4 at random on a line of sight from the camera
void f_0604AA68(SH2Context& ctx); // the same about the camera, the spread widening with depth
void f_0604AB08(SH2Context& ctx); // the same about the camera, fixed spreads
void f_0604AB70(SH2Context& ctx); // the same scaled by the camera's depth, kept in front of it
void f_0604AC54(SH2Context& ctx); // point r4 at random, its factor growing behind z = 0
void f_0604AD04(SH2Context& ctx); // point r4 at random at twice its words, kept in front
void f_0604B006(SH2Context& ctx); // r0 = slots of kind r4 from slot r5, r6 of them
void f_0604B04C(SH2Context& ctx); // record r4 appended to the display list
void f_0604B070(SH2Context& ctx); // the same when it lies more than 16.0 in front
void f_0604B0A2(SH2Context& ctx); // record r4 projected, its size by depth
void f_0604B116(SH2Context& ctx); // the same, its size band by depth + r5
void f_0604B1C0(SH2Context& ctx); // projected, screen test into word r5, appended in front
void f_0604B27A(SH2Context& ctx); // shot emitter riding on a linked entry (object handler)
// The sound driver's interface.
void f_0604B508(SH2Context& ctx); // sound set-up: request table r4, driver started, bank again
void f_0604B5CA(SH2Context& ctx); // sound bank r4 selected and loaded
void f_0604B7DC(SH2Context& ctx); // command queue flushed when the mailbox is free
void f_0604B83C(SH2Context& ctx); // command queue drained, waiting for the driver
void f_0604B8B2(SH2Context& ctx); // per-frame sound service
void f_0604B97A(SH2Context& ctx); // sound request r4: r0 = effect slot or -1
void f_0604BD1C(SH2Context& ctx); // driver loaded from the cartridge and started
void f_0604BD7A(SH2Context& ctx); // effect slot r4 stopped: r0 = 0, or -1 when lost
void f_0604BF34(SH2Context& ctx); // all sound stopped, every effect slot forgotten
void f_0604C0F8(SH2Context& ctx); // driver command 0x82 with byte r4: r0 = 0 or -1
void f_0604C234(SH2Context& ctx); // driver command 5 for all, byte r4
void f_0604C290(SH2Context& ctx); // driver command 3, byte r4
void f_0604C2E4(SH2Context& ctx); // driver command 4, byte r4
void f_0604C320(SH2Context& ctx); // sound request r4 (r5 = 64)
void f_0604C324(SH2Context& ctx); // sound request r4
void f_0604C328(SH2Context& ctx); // sound request r4, address r5 kept with its slot
void f_0604C358(SH2Context& ctx); // effect slot r4 faded by byte r5: r0 = 0 or -1
void f_0604C3DC(SH2Context& ctx); // tracked sound request r4: r0 = sequence number or 0
void f_0604C4F8(SH2Context& ctx); // tracked sound of sequence number r4 stopped
void f_0604ADB4(SH2Context& ctx); // r0 = -1 when record r4 is behind the camera or off screen
void f_0604ADD2(SH2Context& ctx); // r0 = -1 when record r4 is off screen by its projected size
void f_0604AE64(SH2Context& ctx); // r0 = -1 when record r4 is off screen by margin r5
void f_0604AEAA(SH2Context& ctx); // r0 = -1 when slot r4 is out of depth or view, unless web-locked
void f_0604AF08(SH2Context& ctx); // r0 = -1 when slot r4 is out of the view volume, unless web-locked
void f_0604AEE4(SH2Context& ctx); // r0 = -1 when record r4 is out of depth or the view volume
void f_0604AF96(SH2Context& ctx); // r0 = -1 when record r4 is out of the view volume by margin r5

// Routines of other parts of the program, reached by their SH-2 entries.
namespace family_entry {
constexpr u32 kSetUp = 0x060458D8;         // slot r4 set up from record r5, timer byte r6
constexpr u32 kFormationShot = 0x06044F0A; // slot r4's shots, counter r6, template stacked
constexpr u32 kTurnedParts = 0x06040E88;   // parts from r4 about leader r5 by list r6, turned
constexpr u32 kPartAt = 0x0604105C;        // part r5 of slot r4 at offsets r6, r7
constexpr u32 kViewCopies = 0x06040B68;    // view copies r5 of parts r6 by list r7
constexpr u32 kViewCopy = 0x06040AD0;      // view copy r5 of part r6
constexpr u32 kRecordLook = 0x06040DC8;    // slot r4's look into its record r5, table r6
// Handlers that the family installs or hands on, never calls.
constexpr u32 kFormationHandler = 0x060461F0;
constexpr u32 kLandingHandler = 0x06045706;
constexpr u32 kLinkedExplosion0 = 0x0604990C;
constexpr u32 kLinkedExplosion1 = 0x06049A98;
constexpr u32 kLinkedExplosion2 = 0x06049BEA;
constexpr u32 kTrailPuff = 0x0602B954;
} // namespace family_entry

namespace enemies_g {

// explosion_kind_table: the handler of kinds 0-8.
constexpr u32 kExplosionKinds = 9;
constexpr u32 kExplosionKindTable[kExplosionKinds] = {0x06028F6C,
                                                      0x060290B0,
                                                      0x060291EC,
                                                      0x06028FEC,
                                                      0x06029130,
                                                      0x0602926C,
                                                      family_entry::kLinkedExplosion0,
                                                      family_entry::kLinkedExplosion1,
                                                      family_entry::kLinkedExplosion2};

// Slots of the spawned objects: 320-383, searched upwards.
constexpr u32 kSpawnFirst = 320, kSpawnCount = 64;

// Control word bits.
constexpr u32 kPerspectiveVariant = 0x0010, kPartsTakeHeading = 0x0020;
constexpr u32 kTurnedFormation = 0x1000, kSecondView = 0x4000, kNoViews = 0x8000;

inline u32 explosion_kind(u32 control) {
    return control & 15;
}
inline u32 shot_pattern(u32 control) {
    return u32(i32(exts16(control)) >> 8) & 15;
}
inline i32 sword(u32 address) {
    return i16(ld16(address));
}
inline u32 sbyte_high(u32 word) { // the high byte of a sign-extended word, 0-255
    return u32(i32(exts16(word)) >> 8) & 0xFF;
}

// The draw routine the control word chooses: bit 12 wins over bit 4.
inline SH2Fn draw_choice(u32 control) {
    if (control & kTurnedFormation) return f_0600ECAA;
    if (control & kPerspectiveVariant) return f_0600E63A;
    return f_0600E352;
}

// One call of a family handler: its context, timing, slot and address, which
// places its call sites.
struct Handler {
    SH2Context& ctx;
    const Timing tm;
    const u32 obj;
    const u32 at;

    Handler(SH2Context& c, const Routine& self)
        : ctx(c), tm(core_entry(c, self)), obj(c.r[4]), at(self.address) {}

    u32 record() const { return obj + slot::kRecord; }
    u32 control() const { return ld16(obj + slot::kControl); }
    u32 phase() const { return ld8(obj + slot::kPhase); }
    void poll() { branch_poll(ctx, tm); }
    u32 fn(SH2Fn f, u32 off) { return enemies_bc::call_fn(ctx, tm, f, at + off); }
    u32 fn4(SH2Fn f, u32 r4, u32 off) {
        ctx.r[4] = r4;
        return fn(f, off);
    }
    u32 random(u32 off) { return fn(f_06058176, off); }
    // A tail call: the saves of r14 down to r[lowest] and PR undone first, so
    // that the callee returns to this routine's caller.
    void tail(int lowest, SH2Fn f) {
        enemies_bc::restore(ctx, lowest);
        poll();
        jump(ctx, f);
    }

    // exit_sequence steps 1 and 2.
    void release(u32 off) { fn4(f_06015792, obj, off); }
    void fire_shots(u32 off) {
        ctx.r[5] = shot_pattern(control());
        fn4(f_06042974, record(), off);
    }
    // exit_sequence step 3, storing form: false for kinds 9-15, which store nothing.
    bool keep_explosion(u32 kind) {
        if (kind >= kExplosionKinds) return false;
        st32(obj + slot::kKept, kExplosionKindTable[kind]);
        return true;
    }
    void zero_velocity() {
        st32(obj + slot::kVelocityZ, 0);
        st32(obj + slot::kVelocityY, 0);
        st32(obj + slot::kVelocityX, 0);
    }
    // The slot set up again from its own record, then activated with handler.
    void hand_over(u32 handler, u32 off) {
        ctx.r[4] = obj;
        ctx.r[5] = ld32(obj + slot::kSetupRecord);
        ctx.r[6] = 0;
        fn(f_060458D8, off);
        activate(handler, off + 8);
    }
    void activate(u32 handler, u32 off) {
        ctx.r[4] = handler;
        ctx.r[5] = obj;
        fn(f_06005F68, off);
    }
    // One spawn from a one-entry list with the kept handler, at the record
    // at (the slot's own when 0); r0 the object or 0.
    u32 spawn_kept(u32 list, u32 off, u32 at_record = 0) {
        st32(list, ld32(obj + slot::kKept));
        return spawn_list(list, off, at_record);
    }
    // An empty list (a kind 9-15 with no handler kept) spawns nothing; the
    // spawner then answers with a register that holds no object, which counts
    // as no spawn here.
    u32 spawn_list(u32 list, u32 off, u32 at_record = 0) {
        const bool empty = ld32(list) == 0;
        ctx.r[5] = list;
        ctx.r[6] = kSpawnFirst;
        ctx.r[7] = kSpawnCount;
        const u32 spawned = fn4(f_0602EABA, at_record ? at_record : record(), off);
        return empty ? 0 : spawned;
    }
    // A trail puff at the slot's position facing heading, its word +88 = 0x100.
    void trail_puff(u32 heading, u32 off) {
        push(ctx, kSpawnCount);
        push(ctx, kSpawnFirst);
        push(ctx, 0);
        push(ctx, heading);
        ctx.r[5] = ld32(obj + slot::kX);
        ctx.r[6] = ld32(obj + slot::kY);
        ctx.r[7] = ld32(obj + slot::kZ);
        const u32 puff = fn4(f_0602EC96, family_entry::kTrailPuff, off);
        ctx.r[15] += 16;
        if (puff != 0) st16(puff + slot::kWord88, 0x0100);
    }
    void draw(u32 record_address, u32 off) { fn4(draw_choice(control()), record_address, off); }
    u32 child(i32 k) const { return ld32(obj + slot::kChildren) + u32(k) * rec::kBytes; }
};

} // namespace enemies_g
} // namespace p_stv
