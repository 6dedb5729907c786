// The parts an enemy carries for the length of one animation: each stays on
// its parent (at fixed offsets, on a circle about it, or at an offset by the
// parent's heading) and, in the frame its script ends, hands its slot to the
// wreck handler, which flies off along the heading the member chose. The
// last member instead stays on unseen and casts off a series of wrecks.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_0602CA20{module, 0x0602CA20, f_0602CA20, 87};
Routine r_0602CACE{module, 0x0602CACE, f_0602CACE, 87};
Routine r_0602CBB2{module, 0x0602CBB2, f_0602CBB2, 96};
Routine r_0602CC72{module, 0x0602CC72, f_0602CC72, 89};
Routine r_0602CD5A{module, 0x0602CD5A, f_0602CD5A, 112};
Routine r_0602CE74{module, 0x0602CE74, f_0602CE74, 190};

namespace {
using namespace enemies_bc;

// How a member follows its parent and what its cast-off does.
enum class Member { fixed, orbit, aimed, orbit_aimed, by_heading };

// The set-up every member shares, up to the projection (which the member
// following by heading leaves to its first draw).
void set_up(SH2Context& ctx, const Timing& tm, u32 s, u32 kind, bool project, u32 ret) {
    st8(s + slot::kKind, kind);
    st16(s + slot::kDrawMode, parts::kDrawMode);
    st32(s + slot::kPatternTable, kSpritePatternTable);
    st16(s + slot::kColour, parts::kColour);
    if (kind == parts::kFixedKind) st16(s + slot::kBaseColour, parts::kColour);
    st8(s + slot::kCredit, 0);
    st8(s + slot::kHit, 0);
    st16(s + slot::kPattern, 0);
    st8(s + slot::kSize, parts::kSize);
    if (!project) return;
    ctx.r[4] = s + slot::kRecord;
    call_fn(ctx, tm, f_0600BEF8, ret);
}
void start_script(SH2Context& ctx, const Timing& tm, u32 s, u32 ret) {
    st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
    ctx.r[4] = s + slot::kRecord;
    ctx.r[5] = kContactRideScript;
    call_fn(ctx, tm, f_060141CC, ret);
}
void clear_part_out(u32 word) {
    st16(word, ld16(word) & (parts::kPartOut - 1));
}
u32 script_step(SH2Context& ctx, const Timing& tm, u32 s, u32 ret) {
    ctx.r[4] = s + slot::kRecord;
    return call_fn(ctx, tm, f_0601417A, ret);
}
void hand_over(SH2Context& ctx, const Timing& tm, u32 s, u32 ret) {
    ctx.r[4] = parts::kWreckHandler;
    ctx.r[5] = s;
    call_fn(ctx, tm, f_06005F68, ret);
}
void add_aim(SH2Context& ctx, const Timing& tm, u32 s, u32 ret) {
    ctx.r[4] = s + slot::kRecord;
    const u32 d = call_fn(ctx, tm, f_0602E6AC, ret);
    st16(s + slot::kHeading, ld16(s + slot::kHeading) + d);
}

// The parent while the part is linked, the part placed on it; 0 when gone.
u32 place(SH2Context& ctx, const Timing& tm, u32 s, Member m, u32 ret) {
    ctx.r[4] = s;
    switch (m) {
    case Member::orbit:
    case Member::orbit_aimed:
        return call_fn(ctx, tm, f_06013B9E, ret) == kYes ? 0 : 1;
    case Member::by_heading: {
        const u32 p = call_fn(ctx, tm, f_0602F418, ret);
        if (p == 0) return 0;
        const u32 h = ld16(p + slot::kHeading);
        st16(s + slot::kHeading, h);
        const u32 table = ld32(parts::kHeadingOffsetTables + 4 * lds16(s + slot::kWord112));
        const u32 e = table + 8 * ((h + 0x80) >> 11);
        st32(s + slot::kX, ld32(p + slot::kX) + ld32(e));
        st32(s + slot::kY, ld32(p + slot::kY) + ld32(e + 4));
        st32(s + slot::kZ, ld32(p + slot::kZ));
        return p;
    }
    default:
        return call_fn(ctx, tm, f_0602F42E, ret);
    }
}

// The run step of the members that hand themselves over: false when the
// parent has gone and the slot was freed (nothing to draw).
bool run_step(SH2Context& ctx, const Timing& tm, const Routine& self, Member m, u32 entry_sp) {
    const u32 s = ctx.r[14];
    const u32 at = self.address;
    const u32 parent = place(ctx, tm, s, m, at + 0x60);
    if (parent == 0) {
        st8(s + slot::kKind, 0);
        return false;
    }
    if (script_step(ctx, tm, s, at + 0x68) == 0) return true;
    switch (m) {
    case Member::fixed:
        clear_part_out(parent + slot::kWord112);
        break;
    case Member::aimed:
        clear_part_out(parent + slot::kWord112);
        add_aim(ctx, tm, s, at + 0x78);
        break;
    case Member::orbit: {
        const u32 p = ld32(s + slot::kParent);
        clear_part_out(p + slot::kWord112);
        st16(s + slot::kHeading, ld16(s + slot::kHeading) + ld16(p + slot::kHeading));
        break;
    }
    case Member::orbit_aimed:
        // A word of the callers' stack frames, not the parent's, as the game has it.
        clear_part_out(entry_sp + 100);
        add_aim(ctx, tm, s, at + 0x78);
        break;
    case Member::by_heading:
        break;
    }
    hand_over(ctx, tm, s, at + 0x84);
    if (m == Member::by_heading) {
        st16(s + slot::kWord114, 0);
        st16(s + slot::kWord112, 0);
    }
    return true;
}

// A member that hands itself over: set-up in phase 0, the run step in phases
// 0 and 1, the draw as the tail call.
void handed_over(SH2Context& ctx, const Routine& self, Member m, u32 kind) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 entry_sp = r[15];
    push(ctx, r[14]);
    if (m == Member::orbit_aimed) push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 s = r[14];
    const u32 phase = ld8(s + slot::kPhase);
    bool draw = false;
    if (phase <= 1) {
        if (phase == 0) {
            set_up(ctx, tm, s, kind, m != Member::by_heading, self.address + 0x40);
            start_script(ctx, tm, s, self.address + 0x50);
        }
        draw = run_step(ctx, tm, self, m, entry_sp);
    }
    if (draw) r[4] = s + slot::kRecord;
    ctx.pr = pop(ctx);
    if (m == Member::orbit_aimed) r[8] = pop(ctx);
    r[14] = pop(ctx);
    if (!draw) return rts(ctx);
    const u32 from = self.address + 2 * (self.size - 2);
    tail_fn(ctx, tm, f_0600E48E, from, 0x0600E48E);
}

// One wreck of the series; the last one ends it and frees the slot.
void cast_wreck(SH2Context& ctx, const Timing& tm, u32 s, u32 parent) {
    u32* r = ctx.r;
    r[4] = parts::kWreckHandler;
    r[5] = ld32(s + slot::kX);
    r[6] = ld32(s + slot::kY);
    r[7] = ld32(s + slot::kZ);
    push(ctx, exts16(parts::kWreckSlots));
    push(ctx, parts::kWreckFirstSlot);
    push(ctx, 0);
    push(ctx, lds16(s + slot::kHeading));
    call_fn(ctx, tm, f_0602EC96, 0x0602CFD0);
    r[15] += 16;
    const u32 left = (ld16(s + slot::kWord114) - 1) & 0xFFFF;
    st16(s + slot::kWord114, left);
    if (left != 0) {
        st16(s + parts::kWreckWait, parts::kWreckInterval);
        return;
    }
    clear_part_out(parent + slot::kWord112);
    st8(s + slot::kKind, 0);
}

// The series member's frame; true when the part is to be drawn.
bool series_frame(SH2Context& ctx, const Timing& tm, u32 s, u32 phase) {
    if (phase == 0) {
        set_up(ctx, tm, s, parts::kFixedKind, true, 0x0602CEB4);
        const u32 i = rounded_direction(ld16(s + slot::kHeading));
        const u32 d = lds16(s + slot::kWord112);
        st32(s + slot::kOffsetX, ld32(s + slot::kOffsetX) + lds16(kDirectionXTable + 2 * i) * d);
        st32(s + slot::kOffsetY, ld32(s + slot::kOffsetY) - lds16(kDirectionYTable + 2 * i) * d);
        start_script(ctx, tm, s, 0x0602CEF2);
    }
    const u32 parent = place(ctx, tm, s, Member::fixed, phase <= 1 ? 0x0602CF0A : 0x0602CF7E);
    if (parent == 0) {
        st8(s + slot::kKind, 0);
        return false;
    }
    if (phase <= 1) {
        if (script_step(ctx, tm, s, 0x0602CF16) == 0) return true;
        st8(s + slot::kPhase, 2);
    } else {
        const u32 wait = ld16(s + parts::kWreckWait);
        if (wait != 0) {
            st16(s + parts::kWreckWait, wait - 1);
            if (wait != 1) return false;
        }
    }
    cast_wreck(ctx, tm, s, parent);
    return false;
}
} // namespace

void f_0602CA20(SH2Context& ctx) {
    handed_over(ctx, r_0602CA20, Member::fixed, parts::kFixedKind);
}
void f_0602CACE(SH2Context& ctx) {
    handed_over(ctx, r_0602CACE, Member::orbit, parts::kOrbitKind);
}
void f_0602CBB2(SH2Context& ctx) {
    handed_over(ctx, r_0602CBB2, Member::aimed, parts::kFixedKind);
}
void f_0602CC72(SH2Context& ctx) {
    handed_over(ctx, r_0602CC72, Member::orbit_aimed, parts::kOrbitKind);
}
void f_0602CD5A(SH2Context& ctx) {
    handed_over(ctx, r_0602CD5A, Member::by_heading, parts::kFixedKind);
}

void f_0602CE74(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602CE74);
    const u32 s = open_handler(ctx);
    const u32 phase = ld8(s + slot::kPhase);
    const bool draw = phase <= 2 && series_frame(ctx, tm, s, phase);
    close_handler(ctx, tm, draw, f_0600E48E, 0x0602CF22, 0x0600E48E);
}

} // namespace p_stv
