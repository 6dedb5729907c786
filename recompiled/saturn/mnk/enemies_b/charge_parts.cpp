// Shot charge parts: an enemy's gun points, each riding on its parent while
// the charge script plays, then turning its own slot into the enemy shot.
// The members differ in how they follow the parent and how they choose the
// shot's heading; the burst emitter instead fires a counted burst of shots
// from its place, one every seven frames, and then ends.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/fighter_kit.h"

namespace p_mnk {

// Five of the entries share charge_part and differ by a constant Member; the sixth, f_06030358, is
// the burst emitter with a frame of its own. charge_part sets up in phase 0, then in the same call
// follows the parent, steps the script and draws. When the script ends it settles the heading and
// gives the slot to the shot handler. The emitter shares charge_set_up and release_parent, but
// afterwards stays in phase 2 and makes its shots as separate slots through f_0603217A. Its word B
// holds the shots left and its timer the wait between them.
Routine r_0602FF04{module, 0x0602FF04, f_0602FF04, 86};
Routine r_0602FFB2{module, 0x0602FFB2, f_0602FFB2, 113};
Routine r_06030096{module, 0x06030096, f_06030096, 95};
Routine r_06030156{module, 0x06030156, f_06030156, 115};
Routine r_0603023E{module, 0x0603023E, f_0603023E, 140};
Routine r_06030358{module, 0x06030358, f_06030358, 232};

namespace {
using namespace helper_slot;

// A mask, not the bit: ANDing with it keeps bits 0 to 14 and clears bit 15.
constexpr u32 kParentBit15 = 0x7FFF;

enum class Follow { offsets, turned, table };
enum class Heading { spawner, parent, player, cleared };

// What sets one member apart. second and locals describe the stack frame, so charge_part and
// undo_frame must both go by the same Member or the pops will not match the pushes.
struct Member {
    u32 kind;
    Follow follow;
    Heading heading;
    int second; // the register the prologue pushes after r14, or 0
    u32 locals; // bytes of locals: the parent's slot
};

// The set-up common to the family: kind, sprite fields, the one projection
// where the member makes it; the script start is the caller's.
void charge_set_up(SH2Context& ctx, const HandlerCode& c, u32 kind, bool project) {
    u32* r = ctx.r;
    c.run(0x10, 0x2C, 12);
    st8(r[14] + slot::kKind, kind);
    st16(r[14] + enemy_slot::kDrawFlags, 0x80);
    st32(r[14] + enemy_slot::kPatternTable, kCommonPatternTable);
    // The saved colour is written for kind 0x92 alone; kind 0x93 leaves that field as it was.
    if (kind == 0x92) st16(r[14] + enemy_slot::kSavedColour, kEnemyShotColour);
    st16(r[14] + kColour, kEnemyShotColour);
    c.run(0x2E, 0x3C, 10);
    st8(r[14] + enemy_slot::kPlayerBits, 0);
    st8(r[14] + enemy_slot::kHitClass, 0);
    st16(r[14] + 16 + helper_record::kPattern, 0);
    st8(r[14] + kHalfSize, 8);
    if (project) c.call(f_0600C1F4, 0x3C, r[14] + 16);
}

// Moves the phase from 0 to 1, so later frames skip the set-up and the script is not started
// again.
void start_script(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x40, 0x4A, 8);
    st8(r[14] + slot::kPhase, ld8(r[14] + slot::kPhase) + 1);
    c.call(f_0601617C, 0x4A, r[14] + 16, kChargeScript);
}

// Pops in the reverse of charge_part's pushes, with the optional second register between PR and
// r14. It stops short of returning, so that draw can end in a jump.
void undo_frame(SH2Context& ctx, const Member& m) {
    u32* r = ctx.r;
    r[15] += m.locals;
    ctx.pr = pop(ctx);
    if (m.second != 0) r[m.second] = pop(ctx);
    r[14] = pop(ctx);
}

void leave(SH2Context& ctx, const Member& m) {
    undo_frame(ctx, m);
    rts(ctx);
}

// The parent's bit 15 of its word +112 cleared: the parent may charge anew.
void release_parent(u32 parent) {
    st16(parent + enemy_slot::kWordA, ld16(parent + enemy_slot::kWordA) & kParentBit15);
}

// Keeps the part on its parent for this frame; false when the parent is gone
// (the slot is then free). `parent` receives the parent's slot.
bool follow(SH2Context& ctx, const HandlerCode& c, const Member& m, u32& parent) {
    u32* r = ctx.r;
    c.run(0x4E, 0x50, 2);
    switch (m.follow) {
    case Follow::offsets:
        parent = c.call(f_06032912, 0x50, r[14]);
        if (m.locals) st32(r[15], parent);
        if (parent != 0) return true;
        break;
    case Follow::turned:
        // This call reports a lost parent by 0xFFFFFFFF and not by 0, and the parent's slot has to
        // be read from the link afterwards.
        if (c.call(f_06015B4E, 0x50, r[14]) != 0xFFFFFFFF) {
            parent = ld32(r[14] + slot::kParent);
            return true;
        }
        break;
    case Follow::table: {
        parent = c.call(f_060328FC, 0x50, r[14]);
        if (parent == 0) break;
        c.run(0x54, 0x66, 14);
        // Here the part's word A is an index into a table of list pointers, four bytes apart.
        const u32 list = ld32(kChargePlacements + 4 * lds16(r[14] + enemy_slot::kWordA));
        const u32 h = ld16(parent + kHeading);
        // The part takes over the parent's heading each frame, and the shot later keeps the last
        // one.
        st16(r[14] + kHeading, h);
        // One entry of 8 bytes, an x and a y offset, for each 0x800 of heading, with the borders
        // 0x80 early: 0x077F picks entry 0, 0x0780 entry 1, and 0x4000 entry 8.
        const u32 entry = list + 8 * ((h + 0x80) >> 11);
        c.run(0x68, 0x7E, 14);
        st32(r[14] + kX, ld32(parent + kX) + ld32(entry));
        st32(r[14] + kY, ld32(parent + kY) + ld32(entry + 4));
        st32(r[14] + kZ, ld32(parent + kZ));
        return true;
    }
    }
    c.run(0x54, 0x58, 4);
    free_slot(r[14]);
    return false;
}

void draw(SH2Context& ctx, const HandlerCode& c, const Member& m) {
    c.run(0xA0, 0xA8, 6);
    // Set before undo_frame, which pops the caller's r14 over the slot.
    ctx.r[4] = ctx.r[14] + 16;
    undo_frame(ctx, m);
    jump(ctx, f_0600E822);
}

void charge_part(SH2Context& ctx, const Routine& self, const Member& m) {
    const HandlerCode c(ctx, self);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 8);
    push(ctx, r[14]);
    if (m.second != 0) push(ctx, r[m.second]);
    push(ctx, ctx.pr);
    r[15] -= m.locals;
    r[14] = r[4];
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase > 1) {
        c.run(0xAA, 0xAA, 3);
        return leave(ctx, m);
    }
    if (phase == 0) {
        charge_set_up(ctx, c, m.kind, m.follow != Follow::table);
        start_script(ctx, c);
    }
    u32 parent = 0;
    if (!follow(ctx, c, m, parent)) return leave(ctx, m);
    c.run(0x80, 0x82, 2);
    // A non-zero result ends the charge. Whichever way this goes, draw still runs, so the slot is
    // also drawn in the frame in which it changes over.
    if (c.call(f_0601612A, 0x82, r[14] + 16) != 0) {
        c.run(0x86, 0x8A, 4);
        // The parent is known to be there, since follow has just returned true. The placed member
        // leaves the parent's bit alone.
        if (m.heading != Heading::cleared) release_parent(parent);
        // The part's own heading counts as relative to the parent's, and the sum wraps at 16 bits:
        // 0xC000 plus 0x8000 gives 0x4000.
        if (m.heading == Heading::parent)
            st16(r[14] + kHeading, ld16(r[14] + kHeading) + ld16(parent + kHeading));
        if (m.heading == Heading::player) {
            const u32 d = c.call(f_06031B90, 0x8A, r[14] + 16);
            c.run(0x8E, 0x92, 4);
            st16(r[14] + kHeading, ld16(r[14] + kHeading) + d);
        }
        c.call(f_06007EC8, 0x96, kEnemyShotHandler, r[14]);
        // Word A was the placement index up to here. Both words are cleared after the handover, so
        // the shot does not start with that index.
        if (m.heading == Heading::cleared) {
            c.run(0x9A, 0x9E, 4);
            st16(r[14] + enemy_slot::kWordB, 0);
            st16(r[14] + enemy_slot::kWordA, 0);
        }
    }
    draw(ctx, c, m);
}

constexpr Member kFixed{0x92, Follow::offsets, Heading::spawner, 0, 4};
constexpr Member kTurnedParent{0x93, Follow::turned, Heading::parent, 0, 0};
constexpr Member kFixedAimed{0x92, Follow::offsets, Heading::player, 8, 4};
constexpr Member kTurnedAimed{0x93, Follow::turned, Heading::player, 8, 0};
constexpr Member kPlaced{0x92, Follow::table, Heading::cleared, 13, 0};

// The burst emitter's frame: r14, r13, r12, r8, PR and MACL.
void emitter_leave(SH2Context& ctx) {
    u32* r = ctx.r;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    for (int i = 12; i <= 14; i++)
        r[i] = pop(ctx);
    rts(ctx);
}

// One shot from the emitter's place along its heading; then the count, and
// the parent released with the last.
void fire(SH2Context& ctx, const HandlerCode& c, u32 parent) {
    u32* r = ctx.r;
    c.run(0x120, 0x13A, 14);
    // Pushed last to first: the heading ends on top as stack argument 0, then word A as 0, then
    // the two slot range words. The 16 bytes come off after the call.
    push(ctx, kDownward64Long);
    push(ctx, kShotFirstSlot);
    push(ctx, 0);
    push(ctx, lds16(r[14] + kHeading));
    c.call(f_0603217A, 0x13C, kEnemyShotHandler, ld32(r[14] + kX), ld32(r[14] + kY),
               ld32(r[14] + kZ));
    c.run(0x140, 0x14C, 8);
    r[15] += 16;
    // The result of the spawn is not looked at, so a shot that found no slot still counts. A count
    // of 3 leaves 2, 1, 0 and makes three attempts. The count must start at 1 or more, because 0
    // would wrap to 0xFFFF.
    const u32 left = (ld16(r[14] + enemy_slot::kWordB) - 1) & 0xFFFF;
    st16(r[14] + enemy_slot::kWordB, left);
    if (left != 0) {
        c.run(0x14E, 0x152, 4);
        st16(r[14] + enemy_slot::kTimer, 7);
        return emitter_leave(ctx);
    }
    c.run(0x154, 0x15C, 7);
    release_parent(parent);
    free_slot(r[14]);
    emitter_leave(ctx);
}
} // namespace

void f_0602FF04(SH2Context& ctx) {
    charge_part(ctx, r_0602FF04, kFixed);
}
void f_0602FFB2(SH2Context& ctx) {
    charge_part(ctx, r_0602FFB2, kTurnedParent);
}
void f_06030096(SH2Context& ctx) {
    charge_part(ctx, r_06030096, kFixedAimed);
}
void f_06030156(SH2Context& ctx) {
    charge_part(ctx, r_06030156, kTurnedAimed);
}
void f_0603023E(SH2Context& ctx) {
    charge_part(ctx, r_0603023E, kPlaced);
}

void f_06030358(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06030358);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 10);
    for (int i = 14; i >= 12; i--)
        push(ctx, r[i]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    // Read once before the set-up. In the first frame it stays 0 although the slot already says 1,
    // and the code below then takes the same path as for phase 1.
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase > 2) {
        c.run(0x1C0, 0x1C0, 3);
        return emitter_leave(ctx);
    }
    if (phase == 0) {
        charge_set_up(ctx, c, 0x92, true);
        c.run(0x40, 0x5E, 14);
        // Rounds the heading to one of 256 directions; the mask brings negative values back into
        // range, so 0xFF80 gives 0 and 0xC000 gives 0xC0.
        const u32 i = sar(lds16(r[14] + kHeading) + 0x80, 8) & 0xFF;
        const u32 distance = lds16(r[14] + enemy_slot::kWordA);
        ctx.macl = direction_x(i) * distance;
        // Word A is the distance by which the muzzle is moved out along the heading. This is done
        // once, on the offsets from the parent, so following the parent keeps it.
        st32(r[14] + kOffsetX, ld32(r[14] + kOffsetX) + ctx.macl);
        c.run(0x60, 0x6C, 10);
        ctx.macl = direction_y(i) * distance;
        st32(r[14] + kOffsetY, ld32(r[14] + kOffsetY) - ctx.macl);
        c.run(0x6E, 0x78, 8);
        c.call(f_0601617C, 0x78, r[14] + 16, kChargeScript);
        c.run(0x7C, 0x80, 4);
        st8(r[14] + slot::kPhase, 1);
    }
    c.run(0x82, 0x84, 2);
    const u32 parent = c.call(f_06032912, 0x84, r[14]);
    if (parent == 0) {
        c.run(0x88, 0x8C, 4);
        free_slot(r[14]);
        return emitter_leave(ctx);
    }
    if (phase == 2) {
        c.run(0xA8, 0xB0, 7);
        const u32 wait = ld16(r[14] + enemy_slot::kTimer);
        // The shot before left 7 here: six calls count it down to 1 and return, the seventh
        // reaches 0 and fires. A timer already at 0 fires at once and is not taken below zero.
        if (wait != 0) {
            c.run(0xB2, 0xB8, 6);
            st16(r[14] + enemy_slot::kTimer, wait - 1);
            if (((wait - 1) & 0xFFFF) != 0) return emitter_leave(ctx);
        }
        return fire(ctx, c, parent);
    }
    c.run(0x8E, 0x90, 2);
    if (c.call(f_0601612A, 0x90, r[14] + 16) == 0) {
        c.run(0x94, 0xA6, 12);
        // The same pops as emitter_leave, but ending in a jump, with r4 set while r14 still holds
        // the slot.
        r[4] = r[14] + 16;
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        r[8] = pop(ctx);
        for (int i = 12; i <= 14; i++)
            r[i] = pop(ctx);
        return jump(ctx, f_0600E822);
    }
    c.run(0xBA, 0xBE, 4);
    // The first shot leaves in the very frame in which the script ends; phase 2 times the ones
    // after it.
    st8(r[14] + slot::kPhase, 2);
    fire(ctx, c, parent);
}

} // namespace p_mnk
