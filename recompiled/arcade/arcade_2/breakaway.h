// What the two breakaway parts of the stage 3 carrier share: their attached
// frame, which follows the parent, takes hits and copies the parent's
// colour, and the two children of their burst, facing opposite ways.
#pragma once
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2::part {

// The flag word of the parent-colour copy.
constexpr u32 kColourFlag = 0x74;

// Where the calls of an attached frame stand.
struct AttachedAt {
    u32 keep, view, hit, award, colour, draw, mark;
};

// The attached frame: a part whose parent is gone frees its slot when out of
// view and breaks away when in view; one shot down scores and breaks away;
// otherwise it is drawn depth_bias nearer in its bands.
template <typename Leave, typename BreakAway>
void attached_frame(const StageCode& c, u32 s, const AttachedAt& at, u32 score, u32 depth_bias, Leave leave,
                    BreakAway break_away) {
    c.run(at.keep - 0x0C, at.keep - 2, 6);
    if (c.call(p_stv::f_06013AA2, at.keep, s) == kDestroyed) {
        c.run(at.keep + 4, at.view - 2, 4);
        if (c.call(p_stv::f_0604AF08, at.view, s) == kDestroyed) {
            c.run(at.view + 4, at.view + 8, 3);
            st8(s + kKind, 0);
            return leave(c);
        }
        return break_away();
    }
    c.run(at.keep + 0x18, at.hit - 2, 6);
    if (c.call(p_stv::f_06024A90, at.hit, s, kCarrierHitBlock) == kDestroyed) {
        c.run(at.hit + 4, at.award - 2, 5);
        c.call(p_stv::f_06026F26, at.award, s, score);
        return break_away();
    }
    c.run(at.hit + 0x12, at.colour - 2, 5);
    c.call(p_stv::f_060412A0, at.colour, s, s + kColourFlag);
    c.run(at.colour + 4, at.draw - 2, 7);
    c.call(p_stv::f_0600E0C0, at.draw, s + kRecord, ld32(s + kZ) + depth_bias);
    c.run(at.draw + 4, at.mark - 2, 4);
    c.call(p_stv::f_0602770A, at.mark, s + kRecord);
    leave(c);
}

// Two children of a burst list at the part, the first facing the part's
// heading (its high byte) and the second the opposite way; a child that
// found no slot gets no heading.
inline void opposite_children(const StageCode& c, u32 s, u32 list, u32 first_at, u32 second_at) {
    const u32 first = c.call(p_stv::f_0604A73E, first_at, s, list, kHighSlots, 64);
    c.run(first_at + 4, second_at - 2, 8);
    if (first != 0) st16(first + kHeading, u32(i32(lds16(s + kHeading)) >> 8) & 0xFF);
    const u32 second = c.call(p_stv::f_0604A73E, second_at, s, list, kHighSlots, 64);
    c.run(second_at + 4, second_at + 0x2A, 16);
    if (second != 0) st16(second + kHeading, u32((i32(lds16(s + kHeading)) + 0x8000) >> 8) & 0xFF);
}

// A frame of the linger after the burst: the counter at `counter` goes up,
// and the slot is freed undrawn when it reaches `end`.
template <typename Leave>
void linger_frame(const StageCode& c, u32 s, u32 counter, u32 end, u32 draw_at, Leave leave) {
    c.run(draw_at - 0x18, draw_at - 0x0A, 6);
    const u32 n = u16(ld16(s + counter) + 1);
    st16(s + counter, n);
    if (n == end) {
        c.run(draw_at - 8, draw_at - 4, 3);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.call(p_stv::f_0600ECAA, draw_at, s + kRecord);
    leave(c);
}

} // namespace p_arcade_2::part
