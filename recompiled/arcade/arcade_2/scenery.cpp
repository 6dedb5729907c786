// Stage 3's scenery: a sprite placed once at a random x across the view at
// the depth its spawner gave, carried each frame by the layer entry with id
// 4, drawn with perspective (its pattern by depth) or flat (the spawn word as
// its pattern), and freed once it has passed out of the screen.
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

// Steps one slot through a phase byte: phase 0 sets it up and returns without drawing, phase 1
// waits for y to rise above 0, and phase 2 tests each frame whether the sprite has left the
// screen. Phases 1 and 2 share the tail that moves y by the linked layer entry's motion and then
// jumps to a draw routine. The spawn word chosen at set-up is read again by that tail, so it must
// stay unchanged while the slot lives.
Routine r_060E0464{module, 0x060E0464, f_060E0464, 136};

namespace {
namespace scenery {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kY = 0x38, kZ = 0x3C, kSizeWord = 0x62, kGraphics = 0x6C, kSpawnWord = 0x70;
constexpr u32 kWord7A = 0x7A, kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kLinked = 0xA0;
} // namespace scenery
using namespace scenery;

constexpr u32 kLayerId = 4, kSpread = 0x0100;
constexpr u32 kNear = 0xFD000000, kMiddle = 0xFC000000; // -768.0 and -1024.0
constexpr u32 kNearColour = 0x24E0, kFarColour = 0x24F0;
constexpr u32 kLinkedVelocityY = 0x34, kLinkedScale = 0x54;

// The spawn word is compared as signed: 3 or a negative word means perspective, while 4 means flat
// and is also the pattern number.
bool flat(u32 s) {
    return i32(lds16(s + kSpawnWord)) > 3;
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x20, 0x3A, 14);
    st16(s + kDrawFlags, 0x0080);
    st32(s + kGraphics, kSceneryGraphics);
    // The spawner leaves the depth in the y field, so it is copied to z before the calls below
    // place the object.
    st32(s + kZ, ld32(s + kY));
    st8(s + kRecord, 0x80);
    st8(s + kHitFlags, 0);
    st8(s + kHitMask, 0);
    st16(s + kHitShape, 0);
    c.call(p_stv::f_06027428, 0x3C, s + kRecord, kSpread);
    c.call(p_stv::f_060136A4, 0x46, s, kLayerId);
    c.run(0x4A, 0x56, 7);
    st16(s + kWord7A, 0);
    if (flat(s)) {
        c.run(0x58, 0x66, 8);
        st16(s + kColour, kFarColour);
        st16(s + kPattern, ld16(s + kSpawnWord));
        st16(s + kSizeWord, 0x0100);
    } else {
        c.run(0x68, 0x72, 6);
        const i32 z = i32(ld32(s + kZ));
        // Both limits are exclusive: -700.0 gives pattern 1, -768.0 and -900.0 give 2, and -1024.0
        // gives 3.
        if (z > i32(kNear)) {
            c.run(0x74, 0x7A, 4);
            st16(s + kPattern, 1);
            st16(s + kColour, kNearColour);
        } else {
            c.run(0x7C, 0x88, 7);
            st16(s + kColour, kFarColour);
            st16(s + kPattern, z > i32(kMiddle) ? 2 : 3);
        }
    }
    c.run(0x8A, 0x8E, 3);
    st8(s + kPhase, 1);
}

void carry_and_draw(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xC4, 0xD0, 7);
    const u32 linked = ld32(s + kLinked);
    const u32 drop = c.call(p_stv::f_06057B24, 0xD2, ld32(linked + kLinkedVelocityY), ld32(linked + kLinkedScale) >> 8);
    c.run(0xD6, 0xE6, 8);
    // A negative result from the call raises y, towards the value above 0 that phase 1 waits for.
    st32(s + kY, ld32(s + kY) - drop);
    const bool is_flat = flat(s);
    c.run(0xF4, 0x108, 10);
    // The registers come back before the jump, so the draw routine returns straight to this
    // routine's caller and nothing may follow it here.
    restore(ctx, 12);
    ctx.r[4] = s + kRecord;
    jump(ctx, is_flat ? p_stv::f_0600ECAA : p_stv::f_0600DBAE);
}
} // namespace

void f_060E0464(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0464);
    save(ctx, 12);
    const u32 s = ctx.r[14] = ctx.r[4];
    c.run(0x00, 0x1E, 14);
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        c.run(0x10A, 0x10E, 5);
        restore(ctx, 12);
        return rts(ctx);
    case 1:
        c.run(0x90, 0x98, 5);
        if (i32(ld32(s + kY)) > 0) st8(s + kPhase, 2);
        break;
    case 2:
        c.run(0xA0, 0xA4, 3);
        // All ones ends the object: its kind is cleared and it returns undrawn.
        if (c.call(p_stv::f_06014634, 0xA6, s) == 0xFFFFFFFF) {
            c.run(0xAA, 0xB0, 4);
            st8(s + kKind, 0);
            restore(ctx, 12);
            return rts(ctx);
        }
        break;
    default:
        break;
    }
    carry_and_draw(c, s);
}

} // namespace p_arcade_2
