// The steps that the remains handlers share: their stack frame, the
// companion choice and spawn, the group unpack and marking, the hand-overs,
// the behaviour step, the trail puff, the part placement, the draw choice and
// the drawing pass. Each step walks its own code from where its handler has
// it, so its blocks are charged at their own addresses in that handler.
#pragma once
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"

namespace p_mnk::remains_steps {

// The blocks of a handler in their order from offset `at`: each charges at
// its start, and a call's block ends in its JSR and delay slot, so the call
// returns to where the next block begins.
struct Walk {
    const HandlerCode& c;
    u32 at;

    void run(u32 instructions) {
        c.run(at, at + 2 * (instructions - 1), instructions + instructions / 2);
        at += 2 * instructions;
    }
    template <typename... Args> u32 call(SH2Fn fn, Args... args) {
        run(2);
        return c.call(fn, at - 4, args...);
    }
    u32 random() { return call(f_0605B91E); }
    // The taken backward branch that closes a loop's pass.
    void loop_back() const { branch_poll(c.ctx, c.tm); }
    u32 slot() const { return c.ctx.r[14]; }
};

inline u32 control(u32 slot) {
    return ld16(slot + remains::kControl);
}
inline u32 companion_kind(u32 slot) {
    return control(slot) & remains_control::kKindMask;
}
inline bool alive(u32 slot) {
    return ld16(slot + remains::kAlive) != 0;
}
// (control word >> 8) & 15, shifted arithmetically as the game does.
inline u32 shot_pattern_number(u32 slot) {
    return u32(i32(exts16(control(slot))) >> 8) & 15;
}
inline u32 record_at(u32 slot, u32 index) {
    return ld32(slot + remains::kRun) + exts16(index) * run_field::kSize;
}
// An index with the view bits the placement routines read: player 2's view
// with control bit 14, player 1's otherwise.
inline u32 view_flagged(u32 slot, u32 index) {
    const bool second = (control(slot) & remains_control::kSecondView) != 0;
    return exts16(index) + (second ? remains_control::kSecondViewFlag : remains_control::kFirstView);
}
// i < end as the loops compare them, signed 16-bit.
inline bool before(u32 i, u32 end) {
    return i32(i16(i)) < i32(i16(end));
}
inline bool flag_hand_over() {
    return (ld16(kPlayerFlags) & remains_data::kFlagsHandOver) != 0;
}
// z no longer above player 1's depth limit.
inline bool depth_reached(u32 slot) {
    const u32 entry = ld32(p_mnk::kShadowPlane1);
    return i32(ld32(slot + remains::kZ)) <= i32(ld32(entry + remains_data::kEntryDepth));
}

// The prologue every handler has: r14 down to r8 and PR saved, `locals`
// bytes reserved, r14 = the slot; and the epilogue that undoes it.
void enter_frame(SH2Context& ctx, u32 locals);
void leave_frame(Walk& w, u32 locals);

void companion_choice(Walk& w);
void shot_pattern(Walk& w, u32 record);
void group_unpack(Walk& w);
void companion_spawn(Walk& w, u32 list);
void mark_group_a(Walk& w);
// Group B's draw flags and draw mode, and with `turns` a random turn direction each.
void mark_group_b(Walk& w, bool turns);
void mark_body_and_core(Walk& w, u32 core_index);

void re_set_up(Walk& w);
void install(Walk& w, u32 handler);
void hand_over(Walk& w, u32 handler);
void random_successor(Walk& w);

void behaviour_step(Walk& w);
void trail_puff(Walk& w);
// The scroll step of the handlers that add it every frame.
void scroll_step(Walk& w);

void draw(Walk& w, u32 record);
void place_parts(Walk& w);
// Group A, the core record (placed first), the body and group B; with
// `by_visibility` only the records whose group-B partner is visible.
void drawing_pass(Walk& w, u32 core_index, bool by_visibility);
// The dying step of single mode: the animation runs only once the alive flag
// is 0 (always with `always_animate`), its end frees the slot; true when
// the object goes on to move and be drawn.
bool dying_animation(Walk& w, bool always_animate);
void move_and_draw_alone(Walk& w);

} // namespace p_mnk::remains_steps
