// The drifting sprite field: an undrawn object that creates its sprites in
// the drift work area, releases them one at a time and streams them across
// the view, placing a sprite anew on the far side when it leaves.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

// Runs an object through three phases held in its slot: set_up() creates the sprites, release()
// lets them go one by one, and sprite_step() moves those already released. A successful set-up
// continues into release() and sprite_step() within the same call. The shared state is the work
// area's single drift record and its counters, so the record and the number to create must be
// stored before the object's first call. Placement factors in that record change while the field
// runs.
Routine r_06040C58{module, 0x06040C58, f_06040C58, 620};
Routine r_06041124{module, 0x06041124, f_06041124, 15};

namespace {

constexpr u32 kFieldKind = 0xC5;
constexpr u32 kLastSlotsFirst = 320;
constexpr u32 kLastSlotsCount = 64;
constexpr u32 kReleased = 0x7E;
constexpr u32 kLinkedEntry = 0xA0;
constexpr u32 kEntryMotion = 48; // three longs
constexpr u32 kSpriteSize = 4;
constexpr u32 kPlainDraw = 0x80;
constexpr u32 kPatterns = 7;
constexpr u32 kScatterX = 0x00B00000;
constexpr u32 kScatterY = 0x00700000;
constexpr u32 kViewMargin = 32;
// Sprite record fields.
constexpr u32 kSize = 0;
constexpr u32 kPattern = 4;
constexpr u32 kDrawFlags = 6;
constexpr u32 kColour = 8;
constexpr u32 kX = 36;
constexpr u32 kY = 40;
constexpr u32 kZ = 44;
constexpr u32 kVelocity = 48;
constexpr u32 kSavedColour = 86;
constexpr u32 kGraphics = 92;

u32 sprite_address(u32 i) {
    return drift_work::kSprites + i * drift_work::kSpriteBytes;
}
u32 field(u32 offset) {
    return drift_work::kRecord + offset;
}

// Passes a copy of the record's placement block on the stack, starting at kXFactor. Whatever the
// record holds at this moment is what the callee gets, so callers change the factors or spreads
// first.
void place(const HandlerCode& c, u32 sprite, u32 jsr) {
    u32* r = c.ctx.r;
    r[15] -= kPlacementBytes;
    for (u32 k = 0; k < kPlacementBytes; k += 4)
        st32(r[15] + k, ld32(field(drift_record::kXFactor) + k));
    c.call(f_0604EA7C, jsr, sprite + kX);
    c.run(jsr + 4, jsr + 6, 2);
    r[15] += kPlacementBytes;
}

// The first placement of a sprite; the scattered start lends the record a
// block of its own for it and puts the record's values back after.
void first_placement(const HandlerCode& c, u32 sprite) {
    c.run(0xB6, 0xBE, 5);
    if ((ld16(field(drift_record::kFlags)) & drift_record::kScattered) == 0) {
        place(c, sprite, 0xC0);
        return;
    }
    c.run(0xC8, 0xE6, 16);
    const u32 x_factor = ld16(field(drift_record::kXFactor));
    const u32 y_factor = ld16(field(drift_record::kYFactor));
    const u32 x_spread = ld32(field(drift_record::kXSpread));
    const u32 y_spread = ld32(field(drift_record::kYSpread));
    // Zero factors with spreads of 176.0 and 112.0 replace the record's own for this one
    // placement.
    st16(field(drift_record::kXFactor), 0);
    st16(field(drift_record::kYFactor), 0);
    st32(field(drift_record::kXSpread), kScatterX);
    st32(field(drift_record::kYSpread), kScatterY);
    place(c, sprite, 0xE8);
    c.run(0xF0, 0xFE, 8);
    // Needed because the next sprite and every later re-placement read these same fields; without
    // it the scatter values would stay in force.
    st16(field(drift_record::kXFactor), x_factor);
    st16(field(drift_record::kYFactor), y_factor);
    st32(field(drift_record::kXSpread), x_spread);
    st32(field(drift_record::kYSpread), y_spread);
}

void create(const HandlerCode& c, u32 sprite) {
    c.run(0x80, 0x8C, 8);
    st8(sprite + kSize, kSpriteSize);
    st16(sprite + kDrawFlags, kPlainDraw);
    st32(sprite + kGraphics, ld32(field(drift_record::kGraphics)));
    const u32 draw = c.random(0x8E);
    c.run(0x92, 0xB4, 18);
    // The mask leaves 0 to 7, so the pattern is one of 1 to 8.
    st16(sprite + kPattern, (draw & kPatterns) + 1);
    st16(sprite + kColour, ld16(field(drift_record::kColour)));
    st16(sprite + kSavedColour, ld16(field(drift_record::kColour)));
    // Each sprite starts with the same velocity; they differ in pattern and placement.
    for (u32 k = 0; k < 12; k += 4)
        st32(sprite + kVelocity + k, ld32(field(drift_record::kVelocity) + k));
    // The position is cleared before the placement routine is handed its address.
    st32(sprite + kX, 0);
    st32(sprite + kY, 0);
    st32(sprite + kZ, 0);
    first_placement(c, sprite);
    c.call(f_0604EEA6, 0x100, sprite);
}

// A factor that points back from the side the sprite left on.
u32 facing_back(u32 factor, u32 position) {
    const u32 size = i16(factor) < 0 ? 0u - factor : factor;
    return i32(position) >= 0 ? 0u - size : size;
}

void sprite_step(const HandlerCode& c, u32 s) {
    const bool follows = (ld16(field(drift_record::kFlags)) & drift_record::kFollows) != 0;
    // Sprites are released in index order, so the first kReleased entries are the moving ones;
    // those after them stay where create() put them.
    for (u32 i = 0; i32(i) < i32(lds16(s + kReleased)); i++) {
        const u32 sprite = sprite_address(i);
        c.run(0x180, 0x18A, 6);
        // Takes the linked entry's motion off the position before the sprite's own velocity is
        // added.
        if (follows) c.call(f_06041124, 0x18C, s, sprite);
        c.run(0x190, 0x1B0, 18);
        for (u32 k = 0; k < 12; k += 4)
            st32(sprite + kX + k, ld32(sprite + kX + k) + ld32(sprite + kVelocity + k));
        c.call(f_0604EEA6, 0x1B2, sprite);
        c.run(0x1B6, 0x1BA, 3);
        if (c.call(f_0604ED9E, 0x1BC, sprite, kViewMargin) == 0xFFFFFFFF) {
            c.run(0x1C4, 0x1F0, 22);
            // The new signs are written into the shared record, not into a copy. That does not
            // disturb the next sprite, because facing_back() starts from the magnitude and sets
            // the sign afresh from that sprite's position.
            st16(field(drift_record::kXFactor),
                 facing_back(ld16(field(drift_record::kXFactor)), ld32(sprite + kX)));
            st16(field(drift_record::kYFactor),
                 facing_back(ld16(field(drift_record::kYFactor)), ld32(sprite + kY)));
            place(c, sprite, 0x1F2);
        } else {
            c.run(0x200, 0x204, 3);
            // Reached only by a sprite still within the view margin; a zero answer leads on to
            // f_0604EE74.
            if (c.call(f_0604EBFC, 0x206, sprite) == 0) {
                c.run(0x20A, 0x20E, 3);
                c.call(f_0604EE74, 0x210, sprite);
            }
        }
        branch_poll(c.ctx, c.tm);
    }
}

// The set-up; false when the field refuses to start and has freed its slot.
bool set_up(const HandlerCode& c, u32 s) {
    c.run(0x10, 0x18, 5);
    const u32 others =
        c.call(f_0604EE18, 0x1A, kFieldKind, kLastSlotsFirst, kLastSlotsCount);
    c.run(0x1E, 0x2E, 9);
    // Three reasons to give up: the search over slots 320 to 383 for this kind answers nonzero, no
    // sprites are asked for, or no drift record has been stored. Clearing the kind byte frees the
    // slot.
    if (others != 0 || ld16(drift_work::kToCreate) == 0 || ld16(drift_work::kStoredCount) == 0) {
        c.run(0x30, 0x32, 2);
        st8(s + slot::kKind, 0);
        return false;
    }
    c.run(0x34, 0x3C, 5);
    if (ld16(field(drift_record::kFlags)) & drift_record::kFollows) {
        c.run(0x3E, 0x42, 3);
        // A following field cannot run without its entry, so -1 also frees the slot, before any
        // sprite has been created.
        if (c.call(f_06015654, 0x44, s, ld16(field(drift_record::kEntryId))) == 0xFFFFFFFF) {
            c.run(0x4C, 0x4E, 2);
            st8(s + slot::kKind, 0);
            return false;
        }
    }
    c.run(0x50, 0x5E, 8);
    st8(s + slot::kKind, kFieldKind);
    st8(s + large_slot::kHitFlags, 0);
    st8(s + large_slot::kHitMask, 0);
    // The work area holds 50 sprites; creation stops there whatever the
    // sprites-to-create word asks.
    for (u32 n = 0; i32(n) < i32(lds16(drift_work::kToCreate)); n++) {
        // Creation continues from the count in the work area, which f_060410AE clears. The word is
        // sign-extended and compared unsigned, so a negative count stops the loop as well.
        const u32 created = lds16(drift_work::kCreated);
        if (created >= drift_work::kSpriteCount) break;
        create(c, sprite_address(created));
        c.run(0x104, 0x10C, 5);
        st16(drift_work::kCreated, created + 1);
        branch_poll(c.ctx, c.tm);
    }
    c.run(0x110, 0x124, 11);
    st16(drift_work::kReleaseTimer, ld16(field(drift_record::kFirstDelay)));
    st16(s + kReleased, 0);
    // Written last, once the timer and the released count are ready for release().
    st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
    return true;
}

// The releasing phase; false when this call released the last sprite.
bool release(const HandlerCode& c, u32 s) {
    c.run(0x130, 0x136, 4);
    const u32 timer = ld16(drift_work::kReleaseTimer);
    if (timer != 0) {
        c.run(0x138, 0x13C, 3);
        // A delay of 3 waits on three calls and releases on the fourth; an interval of 0 releases
        // a sprite on every call.
        st16(drift_work::kReleaseTimer, timer - 1);
        return true;
    }
    c.run(0x140, 0x164, 18);
    st16(field(drift_record::kFirstDelay), 0);
    st16(drift_work::kReleaseTimer, ld16(field(drift_record::kInterval)));
    const u32 released = ld16(s + kReleased) + 1;
    st16(s + kReleased, released);
    // Equality ends the phase, so the count must rise by one at a time from the zero set in
    // set_up().
    if (exts16(released) != lds16(drift_work::kCreated)) return true;
    c.run(0x166, 0x16C, 4);
    st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
    // False makes f_06040C58 skip sprite_step() on this call; the new phase value starts the plain
    // streaming on the next.
    return false;
}

} // namespace

void f_06041124(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06041124);
    c.run(0x00, 0x1C, 19);
    const u32 entry = ld32(ctx.r[4] + kLinkedEntry);
    // Three longs, x, y and z, are subtracted in place; r4 is the field's slot and r5 the sprite,
    // as sprite_step() passes them.
    for (u32 k = 0; k < 12; k += 4)
        st32(ctx.r[5] + kX + k, ld32(ctx.r[5] + kX + k) - ld32(entry + kEntryMotion + k));
    rts(ctx);
}

void f_06040C58(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06040C58);
    u32* r = ctx.r;
    c.run(0x00, 0x0C, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 s = r[14] = r[4];
    u32 phase = ld8(s + slot::kPhase);
    bool go_on = true;
    if (phase == 0) {
        go_on = set_up(c, s);
        // Only the local copy moves on here; the slot's phase byte is advanced inside set_up() and
        // release().
        phase = 1;
    }
    if (go_on && phase == 1) {
        go_on = release(c, s);
        phase = 2;
    }
    if (go_on && phase == 2) sprite_step(c, s);
    c.run(0x220, 0x22A, 8);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
