// The small routines the stage 5 boss and its parts share: the part-pair
// order setters and gone counters, the pair A target setters, the track
// stepper with its class lookup and poses, the attached pieces, the drawing
// defaults and the body's target pickers and turn reversal.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_5 {

// Sets and reads the small tables through which the boss body steers its parts, moves a part along
// its track and places attached pieces. Arguments arrive in r4 to r6 of the emulated registers and
// results leave in r0, so callers depend on what remains in the registers. In the pair tables a
// negative first byte marks an entry as gone; set_live and count_gone rely on that, while some
// target setters write without the test. The track stepper asks f_060E4192 for the class of two
// positions and uses them to look up its next move.
Routine r_060E08D2{module, 0x060E08D2, f_060E08D2, 18};
Routine r_060E08F6{module, 0x060E08F6, f_060E08F6, 38};
Routine r_060E40CE{module, 0x060E40CE, f_060E40CE, 14};
Routine r_060E40EA{module, 0x060E40EA, f_060E40EA, 84};
Routine r_060E4192{module, 0x060E4192, f_060E4192, 47};
Routine r_060E41F0{module, 0x060E41F0, f_060E41F0, 168};
Routine r_060E4340{module, 0x060E4340, f_060E4340, 8};
Routine r_060E4350{module, 0x060E4350, f_060E4350, 29};
Routine r_060E438A{module, 0x060E438A, f_060E438A, 48};
Routine r_060E43EA{module, 0x060E43EA, f_060E43EA, 27};
Routine r_060E4420{module, 0x060E4420, f_060E4420, 38};
Routine r_060E4A26{module, 0x060E4A26, f_060E4A26, 29};
Routine r_060E4A60{module, 0x060E4A60, f_060E4A60, 19};
Routine r_060E4A86{module, 0x060E4A86, f_060E4A86, 19};
Routine r_060E4AAC{module, 0x060E4AAC, f_060E4AAC, 19};
Routine r_060E4AD2{module, 0x060E4AD2, f_060E4AD2, 19};
Routine r_060E4AF8{module, 0x060E4AF8, f_060E4AF8, 16};
Routine r_060E4B18{module, 0x060E4B18, f_060E4B18, 16};
Routine r_060E4B38{module, 0x060E4B38, f_060E4B38, 22};
Routine r_060E4B64{module, 0x060E4B64, f_060E4B64, 93};
Routine r_060E4C1E{module, 0x060E4C1E, f_060E4C1E, 87};
Routine r_060E4CCC{module, 0x060E4CCC, f_060E4CCC, 40};

namespace {
constexpr u32 kHeading = 94; // of the carrier or the object

// Common opening of the routines. The comma expression makes enter() run before the timing is
// read, and c is declared after tm because members are initialised in that order. Call offsets
// such as 0x0A count from the address of the routine itself.
struct Entry {
    SH2Context& ctx;
    const Timing tm;
    ObjectCalls c;
    Entry(SH2Context& context, const Routine& self)
        : ctx(context), tm((enter(context, self), timing_at_entry(context, ModuleFamily::ArcadeOverlay))),
          c{context, tm, self.address} {}
};

// The low 8 bits of r4 into one byte of every live entry, entry 0 first.
void set_live(SH2Context& ctx, const Routine& self, u32 table, u32 size, u32 at) {
    Entry e(ctx, self);
    for (u32 p = table; p < table + 2 * size; p += size) {
        // The poll stands for the loop's backward branch, so it runs between the two entries and
        // not before the first.
        if (p != table) branch_poll(ctx, e.tm);
        // Entries with a negative first byte are left untouched, so orders do not reach a lost
        // part.
        if (i32(lds8(p)) >= 0) st8(p + at, ctx.r[4]);
    }
    rts(ctx);
}
void count_gone(SH2Context& ctx, const Routine& self, u32 table, u32 size) {
    Entry e(ctx, self);
    u32 n = 0;
    for (u32 p = table; p < table + 2 * size; p += size) {
        if (p != table) branch_poll(ctx, e.tm);
        // Adds 1 for each negative first byte, giving 0, 1 or 2.
        n += i32(lds8(p)) < 0;
    }
    ctx.r[0] = n;
    rts(ctx);
}

// The stage's drawing defaults of a record, in the order the two routines
// store them (+92, +86, +8, +6, +82, the angle word when asked, then the
// velocity z, y, x), leaving r0, r1 and r3 as they do.
void drawing_defaults(SH2Context& ctx, u32 record, bool angle) {
    st32(record + 92, 0x060EE404);
    ctx.r[1] = record + 86;
    st16(ctx.r[1], 0x4200);
    st16(record + 8, 0x4200);
    st16(record + 6, 0x0080);
    ctx.r[3] = 0x0180;
    st16(record + 82, ctx.r[3]);
    ctx.r[0] = 82;
    if (angle) {
        ctx.r[0] = piece::kRotation;
        st16(record + piece::kRotation, 0);
    }
    st32(record + 56, 0);
    st32(record + 52, 0);
    st32(record + 48, 0);
}

// Steps toward x: up when below it, down otherwise.
u32 toward(i32 cur, i32 x) { return u32(cur < x ? cur + 1 : cur - 1); }
// Positions 0 to 31 form a closed ring, so 31 steps to 0.
u32 ring_up(i32 cur) { return cur + 1 > 31 ? 0 : u32(cur + 1); }
// Positions 32 to 35 form a short crossing between two points of the ring: going up it leaves 35
// for 24, going down it leaves 32 for 8.
u32 cross_up(i32 cur) { return cur + 1 > 35 ? 24 : u32(cur + 1); }
u32 cross_down(i32 cur) { return cur - 1 < 32 ? 8 : u32(cur - 1); }

// A whole number to 16.16 through the run-time doubles, unsigned conversion.
u32 fixed(const Entry& e, u32 n, u32 ret) {
    return p_stv::ships::whole_to_fixed(e.ctx, e.tm, n, ret, p_stv::f_06053E5C);
}
} // namespace

void f_060E4A26(SH2Context& ctx) { set_live(ctx, r_060E4A26, kPairC, kPairCEntry, kAim); }
void f_060E4A60(SH2Context& ctx) { set_live(ctx, r_060E4A60, kPairC, kPairCEntry, kFireCycles); }
void f_060E4A86(SH2Context& ctx) { set_live(ctx, r_060E4A86, kPairB, kPairBEntry, kVolleyCount); }
void f_060E4AAC(SH2Context& ctx) { set_live(ctx, r_060E4AAC, kPairA, kPairAEntry, kTrackTarget); }
void f_060E4AD2(SH2Context& ctx) { set_live(ctx, r_060E4AD2, kPairA, kPairAEntry, kSweepOrder); }
void f_060E4AF8(SH2Context& ctx) { count_gone(ctx, r_060E4AF8, kPairC, kPairCEntry); }
void f_060E4B18(SH2Context& ctx) { count_gone(ctx, r_060E4B18, kPairB, kPairBEntry); }
void f_060E4B38(SH2Context& ctx) { count_gone(ctx, r_060E4B38, kPairA, kPairAEntry); }

void f_060E08D2(SH2Context& ctx) {
    Entry e(ctx, r_060E08D2);
    drawing_defaults(ctx, ctx.r[4], false);
    ctx.r[2] = 0;
    rts(ctx);
}

// Same defaults as f_060E08D2 plus a zero angle word. It leaves r5 at zero, so a caller that still
// needs r5 has to save it first.
void f_060E08F6(SH2Context& ctx) {
    Entry e(ctx, r_060E08F6);
    drawing_defaults(ctx, ctx.r[4], true);
    ctx.r[5] = 0;
    rts(ctx);
}

void f_060E40CE(SH2Context& ctx) {
    Entry e(ctx, r_060E40CE);
    push(ctx, ctx.pr);
    // r5 is the record and the call below clears it, so it is kept on the stack and reloaded into
    // r4 afterwards.
    push(ctx, ctx.r[5]);
    e.c.call(f_060E08F6, 0x0A, ctx.r[5]);
    ctx.r[4] = ld32(ctx.r[15]);
    st16(ctx.r[4] + 82, 0x0180);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Places one attached piece: its offset is rotated by the carrier's heading, added to the
// carrier's position, and the record is submitted for drawing.
void f_060E40EA(SH2Context& ctx) {
    Entry e(ctx, r_060E40EA);
    push(ctx, ctx.macl);
    const u32 carrier = ctx.r[4], record = ctx.r[5];
    const u32 counter = ld8(record + piece::kCounter);
    st8(record + piece::kCounter, counter + 1);
    // A row holds four 16-bit patterns and the low two bits of the counter step through them. The
    // byte counter wraps at 256, a multiple of 4, so the loop does not skip.
    st16(record + piece::kPattern, ld16(kPieceLoops + lds16(record + piece::kRow) * 8 + (counter & 3) * 2));
    st16(record + piece::kWord16, ld16(carrier + 32));
    // The top byte of the heading, 0 to 255, indexes both direction tables.
    const u32 h = ld16(carrier + kHeading) >> 8;
    const u32 x = lds16(p_stv::kDirectionXTable + 2 * h), y = lds16(p_stv::kDirectionYTable + 2 * h);
    const u32 ox = ld32(record + piece::kOffset), oy = ld32(record + piece::kOffset + 4);
    // The shift by 8 removes the scale of the direction tables, where 256 stands for one. The
    // product is formed in 32 bits, so a 16.16 offset of 128 or more could overflow at full scale;
    // the body's pieces use 57 at most.
    st32(record + piece::kPosition, ld32(carrier + part::kX) + u32(i32(ox * y - oy * x) >> 8));
    st32(record + piece::kPosition + 4, ld32(carrier + part::kY) + u32(i32(ox * x + oy * y) >> 8));
    st32(record + piece::kPosition + 8, ld32(carrier + part::kZ) + ld32(record + piece::kOffset + 8));
    st16(record + piece::kRotation, ld16(record + piece::kRotation) + ld16(carrier + kHeading));
    ctx.macl = pop(ctx);
    e.c.tail_call(p_stv::f_0600EE28, record, 0);
}

// Looks up the class of a track position in a table first copied to the emulated stack. Its result
// selects a row or a column of the route matrix in f_060E41F0.
void f_060E4192(SH2Context& ctx) {
    Entry e(ctx, r_060E4192);
    // The copy lies right below the caller's stack pointer, PR below it.
    const u32 position = ctx.r[4];
    ctx.r[15] -= kTrackClassBytes;
    const u32 frame = ctx.r[15];
    push(ctx, ctx.pr);
    ctx.r[0] = kTrackClassBytes;
    ctx.r[1] = frame;
    ctx.r[2] = kTrackClassTable;
    e.c.bare(p_stv::f_060533DC, 0x16);
    // The position is compared without sign, so a negative one such as 0xFFFF also takes the last
    // entry, 35.
    u32 index = position & 0xFFFF;
    if (index >= 35) index = 35;
    ctx.r[0] = ld32(frame + 4 * index);
    ctx.pr = pop(ctx);
    ctx.r[15] += kTrackClassBytes;
    rts(ctx);
}

// Moves a part one place along its track toward its target. Returns 265 while the timer is
// running, 0 when the chosen move finds the part already there, and -1 otherwise.
void f_060E41F0(SH2Context& ctx) {
    Entry e(ctx, r_060E41F0);
    save(ctx, {14, 13, 12});
    constexpr u32 kFrame = 84;
    ctx.r[15] -= kFrame;
    const u32 frame = ctx.r[15];
    const u32 obj = ctx.r[14] = ctx.r[4];
    ctx.r[0] = kTrackRouteBytes;
    ctx.r[1] = frame;
    ctx.r[2] = kTrackRouteMatrix;
    e.c.bare(p_stv::f_0605349C, 0x1A);
    auto leave = [&](u32 result) {
        ctx.r[0] = result;
        ctx.r[15] += kFrame;
        restore(ctx, {14, 13, 12});
        rts(ctx);
    };
    const u32 t = lds16(obj + track::kTimer);
    st16(obj + track::kTimer, t - 1);
    // The old timer value is tested, so a period of 4 gives four waiting calls and then one step.
    if (i32(t) > 0) return leave(265);
    st16(obj + track::kTimer, ld16(obj + track::kPeriod));
    const i32 cur = i32(lds16(obj + track::kPosition)), tgt = i32(lds16(obj + track::kTarget));
    ctx.r[13] = u32(cur);
    const u32 a = e.c.call(f_060E4192, 0x3E, u32(cur));
    const u32 b = e.c.call(f_060E4192, 0x48, u32(tgt));
    // Rows are nine bytes long: class 2 to class 5 reads cell 23. The row product is cut to a
    // signed byte, so the class must stay below 15.
    const u32 cell = exts8(9 * a) + exts16(b);
    st16(obj + track::kAction, lds8(frame + cell));
    const u32 action = lds16(obj + track::kAction);
    // Unsigned comparison, so negative actions are caught too. The position is kept and -1 is
    // returned.
    if (action >= 12) {
        st16(obj + track::kPosition, u32(cur));
        return leave(0xFFFFFFFF);
    }
    const u32 entry = lds16(kTrackActionTable + 2 * action);
    u32 p;
    // The table gives byte offsets and the cases are those offsets, not action numbers.
    switch (entry) {
    case 24: p = toward(cur, 24); break;
    case 28:
        // toward() has no standstill and steps down when both values are equal, so arrival must be
        // tested first.
        if (cur == 8) return leave(0);
        p = toward(cur, 8);
        break;
    case 30:
        if (cur == tgt) return leave(0);
        p = toward(cur, tgt);
        break;
    // Splits the crossing in the middle: 34 and 35 leave upward to 24, 32 and 33 leave downward to
    // 8.
    case 64: p = cur >= 34 ? cross_up(cur) : cross_down(cur); break;
    case 90: p = cross_down(cur); break;
    case 100: p = cross_up(cur); break;
    // Enters the crossing at its upper end, the one joined to 24; offset 114 enters at 32, the end
    // joined to 8.
    case 110: p = 35; break;
    case 114: p = 32; break;
    case 118: p = ring_up(cur); break;
    case 130: p = 31; break;
    // From 21 to 27 the part heads for 24. Outside that stretch it moves away from 24, with 31
    // wrapping to 0. Offset 150 uses the same scheme around 8.
    case 134: p = cur <= 20 ? u32(cur - 1) : cur >= 28 ? ring_up(cur) : toward(cur, 24); break;
    case 150: p = cur <= 4 ? u32(cur - 1) : cur >= 12 ? u32(cur + 1) : toward(cur, 8); break;
    default:
        // The action code at the table plus the offset runs the rest of the
        // routine from there.
        jump_via(ctx, kTrackActionTable + entry);
        return;
    }
    st16(obj + track::kPosition, p);
    leave(0xFFFFFFFF);
}

// Gives both pair A entries the same target without testing whether they are gone, unlike
// f_060E4AAC.
void f_060E4340(SH2Context& ctx) {
    Entry e(ctx, r_060E4340);
    st8(kPairA + kPairAEntry + kTrackTarget, ctx.r[4]);
    st8(kPairA + kTrackTarget, ctx.r[4]);
    ctx.r[0] = ctx.r[4];
    rts(ctx);
}

void f_060E4350(SH2Context& ctx) {
    Entry e(ctx, r_060E4350);
    // Rounds the angle to the nearest of 32 directions, each 0x800 wide, by adding half a width
    // first. 0x4000 gives 8, and 0xFE00 rounds to 0.
    const u32 d = (u32(i32(exts16(ctx.r[4]) + 0x400) >> 11)) & 31;
    st8(kPairA + kTrackTarget, d + 1);
    // The second entry gets the mirrored direction: for d = 8 the targets are 9 and 25. Direction
    // 0 would give 33, so it is stored as 0.
    const u32 other = d == 0 ? 0 : 33 - d;
    st8(kPairA + kPairAEntry + kTrackTarget, other);
    ctx.r[0] = other;
    rts(ctx);
}

// Reads three signed words from r5 and stores them as the record's offset. Returns the address
// after them in r0, so that a caller can read on from there.
void f_060E438A(SH2Context& ctx) {
    Entry e(ctx, r_060E438A);
    save(ctx, {14, 13});
    const u32 record = ctx.r[14] = ctx.r[4];
    const u32 words = ctx.r[13] = ctx.r[5];
    for (u32 i = 0; i < 2; i++) {
        const u32 whole = e.c.call(p_stv::f_06057B4C, 0x14 + 0x14 * i, lds16(words + 2 * i));
        // 0x00018000 is 1.5 in 16.16. The third word is converted below without this factor.
        st32(record + piece::kOffset + 4 * i, e.c.call(p_stv::f_06057B24, 0x1E + 0x14 * i, whole, 0x00018000));
    }
    st32(record + piece::kOffset + 8,
         p_stv::ships::whole_to_fixed(ctx, e.tm, lds16(words + 4), 0x060E43CA, p_stv::f_06053BF4));
    ctx.r[0] = words + 6;
    restore(ctx, {14, 13});
    rts(ctx);
}

void f_060E43EA(SH2Context& ctx) {
    Entry e(ctx, r_060E43EA);
    const u32 base = ctx.r[5] == 0 ? kTrackPoses : kTrackPosesSecond;
    // Two poses belong to each position and r6 picks one of them: position 5 with r6 = 1 is pose
    // 11 of the table chosen by r5.
    const u32 n = exts16(kTrackPoseBytes * (2 * lds16(ctx.r[4] + track::kPosition) + ctx.r[6]));
    ctx.r[0] = base + n;
    rts(ctx);
}

void f_060E4420(SH2Context& ctx) {
    Entry e(ctx, r_060E4420);
    const u32 obj = ctx.r[4], d = ctx.r[5], pose = ctx.r[6];
    st16(d + 4, ld16(pose + 2));
    st16(d + 6, ld16(pose + 4));
    st16(d + 8, ld16(pose + 6));
    // An arithmetic shift keeps the sign: 0xC000 is stored as 0xFFC0, or -64.
    st16(d + 10, u32(i32(lds16(pose + 8)) >> 8));
    e.c.tail_call(p_stv::f_06013B36, d + 4, lds16(obj + kHeading));
}

// Picks the target of a dash, with x from -128 to 127, and leaves it in the step fields with a
// zero z. Returns the last measured distance in r0.
void f_060E4B64(SH2Context& ctx) {
    Entry e(ctx, r_060E4B64);
    save(ctx, {14, 13});
    const u32 obj = ctx.r[14] = ctx.r[4];
    st32(obj + boss::kStepZ, 0);
    u32 d = 0;
    for (u32 tries = 0;;) {
        const u32 x = (e.c.random(0x18) & 255) - 128;
        st32(obj + boss::kStepX, fixed(e, x, 0x060E4B84));
        const u32 r = e.c.random(0x3C);
        const u32 m = exts16(e.c.call(p_stv::f_06027BEC, 0x48, 192, 96));
        st32(obj + boss::kStepY, fixed(e, (r & 127) - m, 0x060E4BB8));
        d = e.c.call(p_stv::f_060044DE, 0x8C, obj + boss::kStepX, obj + boss::kX);
        // A point is accepted when the measure from the present position is above 100. The fourth
        // try is taken whatever its distance, so the loop is bounded.
        if (i32(d) > 100) break;
        if (++tries == 4) break;
        branch_poll(ctx, e.tm);
    }
    ctx.r[0] = d;
    restore(ctx, {14, 13});
    rts(ctx);
}

// Chooses the next goal of the final phase. The parity of the frame count selects between
// f_06027FE6 and a random x, with y in -127..-64 on odd frames and -111..-48 on even ones.
void f_060E4C1E(SH2Context& ctx) {
    Entry e(ctx, r_060E4C1E);
    save(ctx, {14});
    const u32 obj = ctx.r[14] = ctx.r[4];
    if (ld16(obj + boss::kFrames) & 1) {
        e.c.call(p_stv::f_06027FE6, 0x16, obj);
        st16(obj + boss::kSeekY, 0u - (e.c.random(0x1E) & 63) - 64);
    } else {
        st16(obj + boss::kSeekX, (e.c.random(0x30) & 255) - 128);
        st16(obj + boss::kSeekY, 0u - (e.c.random(0x42) & 63) - 48);
    }
    // The goal lasts 90 to 153 calls at most before final_phase() picks another.
    st16(obj + boss::kWanderTimer, (e.c.random(0x56) & 63) + 90);
    st32(obj + boss::kStepX, (e.c.random(0x66) & 0x7F0) + 0x400);
    st32(obj + boss::kStepY, (e.c.random(0x76) & 0x7F0) + 0x400);
    const u32 speed = (e.c.random(0x86) & 0x1F0) + 0x180;
    st16(obj + boss::kSpeed, speed);
    ctx.r[0] = speed;
    restore(ctx, {14});
    rts(ctx);
}

// Stores a new turn target and a random time of 120 to 247, then points the two pair A parts at
// places 1 and 17, half a ring of 32 apart. The sign of the target decides which part gets which;
// zero counts as not positive.
void f_060E4CCC(SH2Context& ctx) {
    Entry e(ctx, r_060E4CCC);
    save(ctx, {14});
    const u32 obj = ctx.r[14] = ctx.r[4];
    st16(obj + boss::kTurnTarget, ctx.r[5]);
    st16(obj + boss::kReversalTimer, (e.c.random(0x12) & 127) + 120);
    const bool positive = i32(lds16(obj + boss::kTurnTarget)) > 0;
    st8(kPairA + kTrackTarget, positive ? 1 : 17);
    const u32 other = positive ? 17 : 1;
    st8(kPairA + kPairAEntry + kTrackTarget, other);
    ctx.r[0] = other;
    restore(ctx, {14});
    rts(ctx);
}
} // namespace p_arcade_5
