// Fragments thrown over the level of a scenery entry: a random speed, heading
// and pitch, then each frame they slow down, fall under gravity, bounce with
// damping and release children, until their fourth landing, the edge of the
// view or the wrong side of the level ends them. While the entry falls they
// drift with the scroll instead and release another kind of child. The
// second kind flies over entry B, splits in two by its sprite set and mostly
// ends at its first landing.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06046528{module, 0x06046528, f_06046528, 335};
Routine r_060467F4{module, 0x060467F4, f_060467F4, 417};

namespace {
using namespace kit_part;

constexpr u32 kRate = 122;     // 1/256 picture a frame
constexpr u32 kCounter = 124;  // the child spawners' counter
constexpr u32 kLandings = 126; // the object ends at its fourth
// A different field from slot::kPhase, the state byte that tells run_fragment whether set_up has
// run.
constexpr u32 kPhase = 128;    // 8.8 picture count
constexpr u32 kFallGravity = 0x1F5C;
constexpr u32 kFirstPattern = 101;
constexpr u32 kTableBytes = 16;
constexpr u32 kFrameSize = 16;
// child_template fields the fragments write.
constexpr u32 kSpreadX = 12;
constexpr u32 kSpreadY = 16;
constexpr u32 kTemplateHandler = 24;

struct Variant {
    const Routine& self;
    bool second;
    u32 entry;     // the entry pointer of set-up motion, height and the tests
    u32 sets;      // sprite-set table
    u32 set_field; // where the sprite set is kept
    u32 templ;     // child_template
    u32 end;       // the epilogue's offset
};

// pointer is the address of a cell that holds the entry's address. Both are read anew on each
// call, so a changed link takes effect at once.
u32 entry_field(u32 pointer, u32 field) {
    return ld32(ld32(pointer) + field);
}

// Undoes run_fragment's pushes in reverse order but does not return: the caller must follow with
// rts or a tail jump. It also gives r14 back to the caller, so later code has to take the slot
// from a local.
void leave(SH2Context& ctx, const HandlerCode& k, const Variant& v) {
    k.run(v.end, v.end + 10, 9);
    ctx.r[15] += kFrameSize;
    ctx.pr = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}
void end(SH2Context& ctx, const HandlerCode& k, const Variant& v, u32 slot) {
    free_slot(slot);
    leave(ctx, k, v);
    rts(ctx);
}

// Runs while the state byte is 0 and needs the sprite-set table already copied to the frame at
// r15.
void set_up(const HandlerCode& k, const Variant& v, u32 slot) {
    u32* r = k.ctx.r;
    k.run(0x16, 0x34, 24);
    st8(slot + slot::kKind, 0xD0);
    st16(slot + kMode, kKitMode);
    st32(slot + kPatternTable, kCommonPatternTable);
    st16(slot + kPattern, 1);
    st8(slot + kHitResponse, 0);
    st8(slot + kPlayerBits, 0);
    st8(slot + kHalfSize, 4);
    const u32 r1 = k.call(f_0605B91E, 0x36);
    k.run(0x3A, 0x42, 6);
    // The mask gives a speed from 0x0200 to 0x05FF.
    st16(slot + kSpeed, 0x0200 + (r1 & 0x03FF));
    const u32 r2 = k.call(f_0605B91E, 0x44);
    k.run(0x48, 0x4E, 5);
    st16(slot + kHeading, r2 & 0xFF00);
    const u32 r3 = k.call(f_0605B91E, 0x50);
    k.run(0x54, 0x5C, 6);
    // The pitch lies between -63 and 64. The second kind reads it again at a landing to decide
    // whether it may bounce.
    st16(slot + kAngle, (r3 & 0x7F) - 63);
    k.call(f_06034DD0, 0x5E, slot + 16);
    k.run(0x62, 0x6C, 8);
    // The first flight is faster than the stored speed, which bounce later damps: a stored 0x0200
    // is launched at 0x0300.
    k.call(f_06045F14, 0x6E, slot + kVelocityX, ld16(slot + kHeading), lds16(slot + kSpeed) + 0x100);
    k.run(0x72, 0x86, 16);
    // The entry's own step is added on top, so the fragment starts with the motion of the level it
    // is thrown over.
    st32(slot + kVelocityX, ld32(slot + kVelocityX) + entry_field(v.entry, linked_field::kStepX));
    st32(slot + kVelocityY, ld32(slot + kVelocityY) + entry_field(v.entry, linked_field::kStepY));
    k.call(f_06016E34, 0x88, slot, 60);
    k.run(0x8C, 0x96, 8);
    // Height counts from the entry's depth, so 0 is the level at which f_06044868 reports a
    // landing.
    st32(slot + kHeight, ld32(slot + kZ) - entry_field(v.entry, linked_field::kZ));
    if (v.second && i32(ld32(slot + kHeight)) < 0) {
        k.run(0x98, 0xA4, 9);
        st16(slot + kBaseColour, ld16(slot + kBaseColour) + 0x2000);
        st16(slot + kColour, ld16(slot + kBaseColour));
    }
    k.run(0xA6, 0xA8, 2);
    k.call(f_0600C1F4, 0xAA, slot + 16);
    const u32 r4 = k.call(f_0605B91E, 0xAE);
    k.run(0xB2, 0xBE, 9);
    // The draw picks one of the eight halfwords in the frame's table copy, so values that the
    // table repeats come up more often.
    st16(slot + v.set_field, ld16(r[15] + 2 * (r4 & 7)));
    if (v.second) st16(slot + kWord114, 0x00FF);
    const u32 r5 = k.call(f_0605B91E, 0xC0);
    k.run(0xC4, 0xD8, 14);
    // The mask keeps bits 0, 3 and 6, so the rate is one of 0, 1, 8, 9, 64, 65, 72 and 73. At 0
    // the picture stands still.
    st16(slot + kRate, r5 & 0x49);
    st16(slot + kCounter, v.second ? 0xFFFF : 0);
    st16(slot + kLandings, 0);
    st16(slot + kPhase, 0);
    st8(slot + slot::kPhase, 1);
}

// A landing's bounce: the damping, the next launch and the count.
void bounce(const HandlerCode& k, const Variant& v, u32 slot, u32 at) {
    // at is the offset of this stretch in the running routine, which differs between the two
    // kinds. f_06044868 has just set height and vertical speed to 0, so the new launch starts from
    // the level itself.
    k.run(at, at + 14, 12);
    const u32 vx = ld32(slot + kVelocityX);
    // Takes off a sixteenth, 0x1000 becoming 0x0F00. The shift rounds down, so a value from 1 to
    // 15 loses nothing while -1 goes to 0.
    st32(slot + kVelocityX, vx - sar(vx, 4));
    const u32 third = kit_divide(k, entry_field(v.entry, linked_field::kStepY), 3, at + 16);
    k.run(at + 20, at + 40, 16);
    // Velocity y is not damped by a share of itself; a third of the entry's current y step is
    // taken off instead.
    st32(slot + kVelocityY, ld32(slot + kVelocityY) - third);
    const u32 speed = ld16(slot + kSpeed);
    st16(slot + kSpeed, speed - sar(exts16(speed), 4));
    // Without sideways motion there is no new launch. The height then stays 0, which f_06044868
    // reports as a landing again on the next frame, so the count keeps rising and still ends the
    // fragment.
    if (ld32(slot + kVelocityX) == 0 && ld32(slot + kVelocityY) == 0) {
        k.run(at + 42, at + 46, 3);
        st32(slot + kVelocityZ, 0);
    } else {
        k.run(at + 48, at + 52, 4);
        // The leap height follows the damped speed: 0x0200 has become 0x01E0, and shifted left by
        // 10 that is 0x78000, or 7.5 in 16.16.
        const u32 launch = k.call(f_06044816, at + 54, lds16(slot + kSpeed) << 10);
        k.run(at + 58, at + 58, 1);
        st32(slot + kVelocityZ, launch);
    }
    k.run(at + 60, at + 66, 6);
    st16(slot + kLandings, ld16(slot + kLandings) + 1);
}

// One frame of either kind. A new fragment goes through set_up and straight on into its first
// frame of motion; a state byte above 1 only restores the registers and returns.
void run_fragment(SH2Context& ctx, const Variant& v) {
    const HandlerCode k(ctx, v.self);
    u32* r = ctx.r;
    k.run(0, 0x14, 16);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[15] -= kFrameSize;
    // Copied on every call, because the frame lasts for one call only, although just set_up reads
    // it.
    copy_to_frame(r[15], v.sets, kTableBytes);
    r[14] = r[4];
    const u32 slot = r[14];
    const u32 phase = ld8(slot + slot::kPhase);
    if (phase > 1) {
        leave(ctx, k, v);
        return rts(ctx);
    }
    if (phase == 0) set_up(k, v, slot);

    k.run(0xDA, 0xDC, 2);
    k.call(f_06016FAA, 0xDE, slot + 16);
    k.run(0xE2, 0xE4, 2);
    k.call(f_06016FDE, 0xE6, slot + 16);
    k.run(0xEA, 0xF2, 7);
    const u32 w = lds16(slot + v.set_field);
    if (i16(ld16(ld32(v.entry) + kEntryFalling)) != 0) {
        k.run(0xF4, 0x10A, 18);
        // Gravity acts before the move here, the reverse of f_06044868. There is no landing test
        // either, so the landing count stands still while the entry falls.
        st32(slot + kVelocityZ, ld32(slot + kVelocityZ) - kFallGravity);
        st32(slot + kHeight, ld32(slot + kHeight) + ld32(slot + kVelocityZ));
        k.call(f_0604E1BC, 0x10C, slot + 16, 14);
        k.run(0x110, 0x118, 6);
        // The template sits at a fixed address shared by all fragments of this kind, and another
        // branch stores a different handler in it, so the handler is written before each spawn.
        st32(v.templ + kTemplateHandler, kFallingChild);
        k.call(f_06048B8E, 0x11A, slot, slot + kCounter, v.templ);
    } else if (!v.second) {
        k.run(0x11E, 0x122, 3);
        const u32 landed = k.call(f_06044868, 0x124, slot + kVelocityZ, slot + kHeight);
        k.run(0x128, 0x12A, 2);
        if (landed != 0) bounce(k, v, slot, 0x12C);
        k.run(0x170, 0x178, 6);
        st32(v.templ + kTemplateHandler, kNormalChild);
        k.call(f_06048ABA, 0x17A, slot, 0x0100, slot + kCounter, v.templ);
    } else if (w == 0) {
        k.run(0x11E, 0x12A, 10);
        st32(slot + kHeight, ld32(slot + kHeight) + ld32(slot + kVelocityZ));
    } else {
        k.run(0x12C, 0x130, 3);
        const u32 landed = k.call(f_06044868, 0x132, slot + kVelocityZ, slot + kHeight);
        k.run(0x136, 0x138, 2);
        if (landed != 0) {
            k.run(0x13A, 0x150, 18);
            st32(v.templ + kSpreadY, 0);
            st32(v.templ + kSpreadX, 0);
            st32(v.templ + kTemplateHandler, kLandingChild);
            k.call(f_0604903A, 0x152, slot, slot + kCounter, v.templ, slot + kWord114);
            k.run(0x156, 0x162, 9);
            const i32 pitch = i16(ld16(slot + kAngle));
            // Only pitches -4 to -1 go on to bounce, 4 of the 128 values set_up can draw. The
            // landing child has been asked for by then, so it appears either way.
            if (pitch < -4 || pitch > -1) return end(ctx, k, v, slot);
            bounce(k, v, slot, 0x164);
            k.run(0x1A6, 0x1A8, 2);
            k.call(f_06045D1A, 0x1AA, slot);
        }
    }
    k.run(0x1AE, 0x1B0, 2);
    k.call(f_060163C2, 0x1B2, slot);
    k.run(0x1B6, 0x1B8, 2);
    k.call(f_06045D1A, 0x1BA, slot);
    k.run(0x1BE, 0x1C0, 2);
    if (k.call(f_0604ECF0, 0x1C2, slot + 16) != 0) return end(ctx, k, v, slot);
    k.run(0x1C6, 0x1CE, 6);
    // Bounce has already counted this frame's landing, so the fourth ends the fragment before it
    // is drawn again.
    if (i16(ld16(slot + kLandings)) > 3) return end(ctx, k, v, slot);
    k.run(0x1D0, 0x1DA, 8);
    const u32 picture = k.call(f_06031A92, 0x1DC, slot + kPhase, lds16(slot + kRate), 8);
    k.run(0x1E0, 0x1F0, 12);
    // Each set takes eight patterns in a row: set 2 with picture 3 gives 101 + 16 + 3 = 120.
    st16(slot + kPattern, kFirstPattern + 8 * lds16(slot + v.set_field) + picture);
    const i32 level = i32(entry_field(v.entry, linked_field::kZ));
    const i32 z = i32(ld32(slot + kZ));
    bool keep = !(level > z);
    // Set 0 lives while its z is below the level and set 1 while it is at or above it, so the two
    // part at the level. Another set value ends at once.
    if (v.second) keep = w == 0 ? level > z : w == 1 ? level <= z : false;
    k.run(0x1F2, 0x1FA, 6);
    if (!keep) return end(ctx, k, v, slot);
    // The registers are restored first, so f_0600DF42 returns directly to this routine's caller.
    leave(ctx, k, v);
    r[4] = slot + 16;
    jump(ctx, f_0600DF42);
}

// The second kind keeps its set in kPointIndex because its kWord114 is handed to the landing
// spawner.
const Variant kOverA{r_06046528, false, kShadowPlane1, 0x06071EBC, kWord114, 0x0607A13C, 0x28E};
const Variant kOverB{r_060467F4, true, kShadowPlane2, 0x06071ECC, kPointIndex, 0x0607A160, 0x330};

} // namespace

void f_06046528(SH2Context& ctx) {
    run_fragment(ctx, kOverA);
}

void f_060467F4(SH2Context& ctx) {
    run_fragment(ctx, kOverB);
}

} // namespace p_mnk
