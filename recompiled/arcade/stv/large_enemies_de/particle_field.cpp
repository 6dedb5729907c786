// The particle field: up to 50 drifting sprites in a fixed array, released
// one after another and placed again at random on the side opposite the one
// by which they left the view. Its configuration comes from the store
// routines here, which the configuration routine calls.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"

namespace p_stv {

// Sets up a field of sprites from a stored configuration, then releases them one by one and moves
// those already released. The order of calls matters: f_0603D5AA clears the counts, f_0603D5B4
// stores a configuration, and only then can the handler f_0603D154 get past its set-up. The
// configuration stays live afterwards, since both create and update change its side words before
// asking for a placement. Records are filled in phase 0, released in phase 1 and only moved in
// phase 2.
Routine r_0603D154{module, 0x0603D154, f_0603D154, 555};
Routine r_0603D5AA{module, 0x0603D5AA, f_0603D5AA, 5};
Routine r_0603D5B4{module, 0x0603D5B4, f_0603D5B4, 35};
Routine r_0603D620{module, 0x0603D620, f_0603D620, 15};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kFieldKind = 0xC5;
constexpr u32 kFieldFirstSlot = 320, kFieldSlots = 64;
constexpr u32 kViewMargin = 32;
constexpr u32 kParticleSize = 4, kParticleDrawFlags = 0x0080;
constexpr u32 kFullViewX = 0x00B00000, kFullViewY = 0x00700000; // 176.0, 112.0
constexpr u32 kGone = 0xFFFFFFFF;

u32 link(SH2Context& ctx, const Timing& tm, u32 obj, u32 id, u32 ret) {
    ctx.r[4] = obj;
    ctx.r[5] = id;
    return call_fn(ctx, tm, f_060136A4, ret);
}
u32 config(u32 field) { return kParticleFieldConfig + field; }
u32 particle(u32 i) { return kParticleFieldRecords + kRunRecordSize * i; }

// A side word made to point away from the side the coordinate lies on
// (x = 0 counts as positive); -32768 stays as it is.
u32 side_against(u32 word, u32 coordinate) {
    // With a word of 0xFFFB (-5), a negative coordinate gives 5 and a coordinate of 0 or more
    // gives 0xFFFB. A word of 0 stays 0 either way.
    const u32 magnitude = i16(word) < 0 ? (0u - word) & 0xFFFF : word & 0xFFFF;
    return i32(coordinate) < 0 ? magnitude : (0u - magnitude) & 0xFFFF;
}

// The frame is 24 bytes of stack: the creation counter at 0, three saved side words from 2 and
// three saved spreads from 8.
struct Field {
    SH2Context& ctx;
    const Timing& tm;
    u32 obj, frame;

    u32 at(u32 offset) const { return r_0603D154.address + offset; }
    u32 call(SH2Fn fn, u32 r4, u32 r5, u32 r6, u32 ret) const {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        return call_fn(ctx, tm, fn, ret);
    }
    bool follows() const { return (ld16(config(particle::kFlags)) & particle::kFollowLink) != 0; }
    void remove() const { st8(obj + object::kKind, 0); }

    // placement_block as it stands, pushed as the placement's five longs.
    void place(u32 record, u32 ret) const {
        // Copies the configuration at the moment of the call, so side or spread changes must be
        // written before it. The 20 bytes are dropped again by the caller.
        ctx.r[15] -= 4 * particle::kPlacementLongs;
        for (u32 k = 0; k < particle::kPlacementLongs; k++)
            st32(ctx.r[15] + 4 * k, ld32(config(particle::kPlacementBlock + 4 * k)));
        ctx.r[4] = record + rec::kX;
        call_fn(ctx, tm, f_0604AC54, ret);
        ctx.r[15] += 4 * particle::kPlacementLongs;
    }

    void create() const {
        // The running count is the index of the record to fill; the handler raises it after each
        // call.
        const u32 record = particle(exts16(ld16(kParticleFieldCount)));
        st8(record + rec::kKind, kParticleSize);
        st16(record + rec::kDrawMode, kParticleDrawFlags);
        st32(record + rec::kPatternTable, ld32(config(particle::kPieceTable)));
        // Keeps three random bits and adds 1, giving patterns 1 to 8.
        st16(record + rec::kPattern, (call_fn(ctx, tm, f_06058176, at(0x9C)) & 7) + 1);
        const u32 colour = ld16(config(particle::kColour));
        st16(record + rec::kNormalColour, colour);
        st16(record + rec::kColour, colour);
        for (u32 k = 0; k < 3; k++)
            st32(record + rec::kVelocityX + 4 * k, ld32(config(particle::kVelocityX + 4 * k)));
        for (u32 k = 0; k < 3; k++)
            st32(record + rec::kX + 4 * k, 0);
        if ((ld16(config(particle::kFlags)) & particle::kFullViewStart) != 0) {
            // The spread over the whole view replaces the sides and the
            // plane spreads for this one placement.
            for (u32 k = 0; k < 3; k++)
                st16(frame + 2 + 2 * k, ld16(config(particle::kSideX + 2 * k)));
            for (u32 k = 0; k < 3; k++)
                st32(frame + 8 + 4 * k, ld32(config(particle::kSpreadX + 4 * k)));
            st16(config(particle::kSideX), 0);
            st16(config(particle::kSideY), 0);
            st32(config(particle::kSpreadX), kFullViewX);
            st32(config(particle::kSpreadY), kFullViewY);
            place(record, at(0x13A));
            // Puts the configured sides and spreads back; otherwise the next record would save the
            // full-view values as if they were the configuration, and update would place with
            // them.
            for (u32 k = 0; k < 3; k++)
                st16(config(particle::kSideX + 2 * k), ld16(frame + 2 + 2 * k));
            for (u32 k = 0; k < 3; k++)
                st32(config(particle::kSpreadX + 4 * k), ld32(frame + 8 + 4 * k));
        } else {
            place(record, at(0x17E));
        }
        call(f_0604B0A2, record, 0, 0, at(0x188));
    }

    void update() const {
        // Covers just the released records; those still waiting keep the position create gave
        // them. The bound is read again on each pass.
        for (u32 i = 0; i32(i) < i32(exts16(ld16(obj + particle::kReleased))); i = (i + 1) & 0xFFFF) {
            if (i != 0) branch_poll(ctx, tm);
            const u32 record = particle(i);
            // The linked entry's motion is taken off first, then the particle's own velocity is
            // added, so both act before the view tests.
            if (follows()) {
                ctx.r[4] = obj;
                ctx.r[5] = record;
                call_fn(ctx, tm, f_0603D620, at(0x32A));
            }
            for (u32 k = 0; k < 3; k++)
                st32(record + rec::kX + 4 * k, ld32(record + rec::kX + 4 * k) + ld32(record + rec::kVelocityX + 4 * k));
            call(f_0604B0A2, record, 0, 0, at(0x35E));
            if (call(f_0604AF96, record, kViewMargin, 0, at(0x36A)) == kGone) {
                // A particle lost at x of 0 or more gets a negative side word and so comes back
                // from the other side. The new signs stay in the configuration, but each lost
                // particle sets both words again for itself.
                st16(config(particle::kSideX), side_against(ld16(config(particle::kSideX)), ld32(record + rec::kX)));
                st16(config(particle::kSideY), side_against(ld16(config(particle::kSideY)), ld32(record + rec::kY)));
                place(record, at(0x3F2));
            } else if (call(f_0604ADD2, record, 0, 0, at(0x400)) == 0) {
                call(f_0604B070, record, 0, 0, at(0x40A));
            }
        }
    }

    // Returns false on the frame that releases the last record.
    bool release() const {
        // An interval of 3 releases one particle every fourth call: three calls count down to 0
        // and the next one releases. An interval of 0 releases one per call.
        const u32 timer = ld16(kParticleFieldTimer);
        if (timer != 0) {
            st16(kParticleFieldTimer, timer - 1);
            return true;
        }
        st16(config(particle::kStartDelay), 0);
        st16(kParticleFieldTimer, ld16(config(particle::kReleaseInterval)));
        const u32 released = ld16(obj + particle::kReleased) + 1;
        st16(obj + particle::kReleased, released);
        // Once every created record is out, phase 2 skips this method for good. Returning false
        // makes the handler skip update for this one call.
        if (exts16(released) == exts16(ld16(kParticleFieldCount))) {
            st8(obj + object::kPhase, 2);
            return false;
        }
        return true;
    }
};
} // namespace

// With no configuration counted, the handler removes its object during set-up, so this also keeps
// a new field from starting until one is stored.
void f_0603D5AA(SH2Context& ctx) {
    core_entry(ctx, r_0603D5AA);
    st16(kParticleFieldCount, 0);
    st16(kParticleFieldConfigs, 0);
    rts(ctx);
}

void f_0603D5B4(SH2Context& ctx) {
    core_entry(ctx, r_0603D5B4);
    // The configuration arrives by value on the caller's stack. It is read straight from r15,
    // which works because nothing has been pushed here first.
    for (u32 k = 0; k < kParticleFieldConfigLongs; k++)
        st32(kParticleFieldConfig + 4 * k, ld32(ctx.r[15] + 4 * k));
    st16(kParticleFieldConfigs, ld16(kParticleFieldConfigs) + 1);
    rts(ctx);
}

// Uses the velocity of the entry linked to the object in r4, so a particle with the same velocity
// as that entry stands still once update has added its own.
void f_0603D620(SH2Context& ctx) {
    core_entry(ctx, r_0603D620);
    const u32 entry = ld32(ctx.r[4] + display_text::placed::kLink), record = ctx.r[5];
    for (u32 k = 0; k < 3; k++)
        st32(record + rec::kX + 4 * k, ld32(record + rec::kX + 4 * k) - ld32(entry + rec::kVelocityX + 4 * k));
    rts(ctx);
}

void f_0603D154(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603D154);
    u32* r = ctx.r;
    enemies_bc::save(ctx, 8);
    r[15] -= 24;
    r[14] = r[4];
    const Field f{ctx, tm, r[14], r[15]};
    // Read once: the tests below use the phase as it was on entry, even after set-up has stored 1.
    // Any phase above 2 does nothing.
    const u32 phase = ld8(r[14] + object::kPhase);
    bool go_on = phase <= 2;
    if (phase == 0) {
        go_on = false;
        // Gives up if the search over slots 320 to 383 returns a nonzero low byte, if there are no
        // sprites to make, or if no configuration is stored.
        if ((f.call(f_0604B006, kFieldKind, kFieldFirstSlot, kFieldSlots, f.at(0x2A)) & 0xFF) != 0 ||
            ld16(kFieldSpriteCount) == 0 || ld16(kParticleFieldConfigs) == 0) {
            f.remove();
        } else if (f.follows() &&
                   link(ctx, tm, r[14], ld16(config(particle::kLinkId)), f.at(0x6C)) == kGone) {
            f.remove();
        } else {
            st8(r[14] + object::kKind, kFieldKind);
            st8(r[14] + slot::kCredit, 0);
            st8(r[14] + slot::kHit, 0);
            st16(f.frame, 0);
            // Creation appends at kParticleFieldCount, which is not cleared here; it has to be 0
            // already for the records to start at the front of the array.
            for (bool first = true; i32(ld16(f.frame)) < i32(exts16(ld16(kFieldSpriteCount))); first = false) {
                if (!first) branch_poll(ctx, tm);
                f.create();
                st16(kParticleFieldCount, ld16(kParticleFieldCount) + 1);
                st16(f.frame, ld16(f.frame) + 1);
            }
            st16(kParticleFieldTimer, ld16(config(particle::kStartDelay)));
            st16(r[14] + particle::kReleased, 0);
            st8(r[14] + object::kPhase, 1);
            // Lets release run in the same call, so with a start delay of 0 the first particle is
            // released at once.
            go_on = true;
        }
    }
    if (go_on && phase <= 1) go_on = f.release();
    if (go_on) f.update();
    r[15] += 24;
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
