// The large-enemy kit and enemies D: the small routines that large enemies,
// bosses and the stage overlays' objects call each frame to switch scroll
// screens, stop motion, place the records of a record run (shadows,
// formations, offsets), leap, step values, glide a depth, keep a distance,
// draw engine flames, ride a frame and test how near a player is.
#pragma once
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Declared here: their subsystem's header brings memory names that clash with
// its includers'.
void f_0605B2F4(SH2Context& ctx);

void f_06044304(SH2Context& ctx); // scroll screens r4 on
void f_06044318(SH2Context& ctx); // scroll screens r4 off
void f_0604432E(SH2Context& ctx); // slot r4's motion cleared but for keep mask r5

void f_06044366(SH2Context& ctx); // record r4 a shadow drawn from table r5
void f_06044370(SH2Context& ctx); // run record r5 a shadow; -1 without a run
void f_0604439E(SH2Context& ctx); // run record r5 cast onto its frame
void f_06044438(SH2Context& ctx); // the same at offset r6, r7
void f_060444D4(SH2Context& ctx); // record r5 cast at offset r6, r7 onto the stacked frame
void f_06044568(SH2Context& ctx); // run record r5 cast with pattern r6 at offset r7, stacked y
void f_06044604(SH2Context& ctx); // run record r5 cast with run record r6's pattern
void f_0604469C(SH2Context& ctx); // run records from r5 cast at list r7's offsets

void f_06044768(SH2Context& ctx); // depth-range flag of slot r4 and run records r5 .. r6 - 1
void f_060448C4(SH2Context& ctx); // records from r4 filled from entry table r5
void f_060448FC(SH2Context& ctx); // run record r5 given slot r4's drawing fields

void f_06044816(SH2Context& ctx); // launch speed for height r4
void f_06044868(SH2Context& ctx); // one frame of a leap; 1 on touch-down

void f_06044960(SH2Context& ctx); // formation from list r6 about leader r5, colours
void f_060449BC(SH2Context& ctx); // the same turned by the leader's heading
void f_06044A8C(SH2Context& ctx); // formation, positions only
void f_06044ADE(SH2Context& ctx); // the same turned by the leader's heading

void f_06044B90(SH2Context& ctx); // run record r5 at offset r6, r7 from slot r4, colours
void f_06044C00(SH2Context& ctx); // the same, position only
void f_06044C4E(SH2Context& ctx); // the offset turned by the heading, colours
void f_06044D20(SH2Context& ctx); // the offset turned by the heading, position only

void f_06044DD4(SH2Context& ctx); // colour word following the parent, flag word r5

void f_06044E10(SH2Context& ctx); // depth glide controller against the scroll
void f_06044F9E(SH2Context& ctx); // depth glide controller, plain

void f_060450D4(SH2Context& ctx); // record r4's depth += its depth velocity
void f_060450DE(SH2Context& ctx); // restoring step of +68 by +44
void f_06045120(SH2Context& ctx); // long r4 stepped by r6 toward r5
void f_06045168(SH2Context& ctx); // word r4 stepped by r6 toward r5
void f_060451CC(SH2Context& ctx); // velocity r4 moving position r5 to r6
void f_0604525A(SH2Context& ctx); // the same with a wider near zone
void f_060452F2(SH2Context& ctx); // the same toward final velocity r5

void f_060453A2(SH2Context& ctx); // velocity x keeping distance r5 from the nearer player
void f_06045494(SH2Context& ctx); // velocity y keeping distance r5 from the nearer player
void f_06045496(SH2Context& ctx); // its entry after the push of r14
void f_06045552(SH2Context& ctx); // long r4 set to keep distance r6 at angle r5
void f_06045694(SH2Context& ctx); // long r4 accelerated to keep distance r6 at angle r5

void f_060457E0(SH2Context& ctx); // velocity x stepped by r7 toward distance r6
void f_06045870(SH2Context& ctx); // velocity y stepped by r7 toward distance r6

void f_060458F0(SH2Context& ctx); // engine flame at offset r5, r6 from record r4
void f_06045988(SH2Context& ctx); // the same turned with the record

void f_06045A6E(SH2Context& ctx); // depth glide start against the scroll
void f_06045AF4(SH2Context& ctx); // depth glide start, plain
void f_06045B4A(SH2Context& ctx); // depth glide run against the scroll
void f_06045C28(SH2Context& ctx); // depth glide run, plain

void f_06045D1A(SH2Context& ctx); // slot r4 on the surface frame: depth, x and y
void f_06045D3E(SH2Context& ctx); // slot r4's x and y against the surface frame
void f_06045D66(SH2Context& ctx); // slot r4's x and y against its linked frame
void f_06045D7C(SH2Context& ctx); // slot r4's offsets against its linked frame

void f_06045DD8(SH2Context& ctx); // list r4's first longs from table r5 by progress

void f_06045E40(SH2Context& ctx); // proximity test of record r4
void f_06045EAE(SH2Context& ctx); // the same, the distance stored at r6

void f_06045F14(SH2Context& ctx); // pair r4 = length r6 along heading r5
void f_06045F36(SH2Context& ctx); // point r4 += offset r6, r7 turned by heading r5
void f_06045FD0(SH2Context& ctx); // offset r5, r6 turned by heading r4 into the stacked pair

void f_06046084(SH2Context& ctx); // occupied slots of kinds other than r4, r6 from slot r5

void f_060460C4(SH2Context& ctx); // one-shot sprite, eight counted pictures
void f_0604621E(SH2Context& ctx); // one-shot sprite, thirteen counted pictures
void f_0604635A(SH2Context& ctx); // one-shot sprite playing an effect record's script

void f_060464A8(SH2Context& ctx); // shot pattern r5 from record r4
void f_06046528(SH2Context& ctx); // bouncing fragment over entry A
void f_060467F4(SH2Context& ctx); // bouncing fragment over entry B
void f_06046B36(SH2Context& ctx); // thrown fragment that bursts on contact
void f_06046DAA(SH2Context& ctx); // part released at its script's end mark
void f_06046FFE(SH2Context& ctx); // the same, released at any marked entry
void f_0604725E(SH2Context& ctx); // attached animation effect
void f_0604751E(SH2Context& ctx); // heading from record r4 toward the nearer player
void f_060475B0(SH2Context& ctx); // part released from a large enemy, then shootable
void f_06047886(SH2Context& ctx); // single shot from slot r4 with vector r6, r7
void f_06047934(SH2Context& ctx); // launched object riding its parent

void f_06047ACC(SH2Context& ctx); // fragmenting part: approach, burst into four, fire
void f_0604831E(SH2Context& ctx); // linked part r4 on its parent or a parent's record, offset turned by r5
void f_06048414(SH2Context& ctx); // record r4 thrown out and flown back to target r5
void f_060484F2(SH2Context& ctx); // wandering particle record r4
void f_06048760(SH2Context& ctx); // point r4 snapped to r5 on the axes within r6
void f_060487E8(SH2Context& ctx); // velocity r6 stopped near target r5, axis by axis
void f_06048876(SH2Context& ctx); // record r4's x, y += velocity
void f_06048888(SH2Context& ctx); // record r4's x, y, z += velocity
void f_060488A2(SH2Context& ctx); // record r4's fixed drawing fields, +82 = r5, +72 = r6
void f_060488D4(SH2Context& ctx); // part r5 on anchor r4 at offset r6, r7, then queued
void f_06048948(SH2Context& ctx); // the same turned by the anchor's heading
void f_06048A3E(SH2Context& ctx); // spawn step chosen by stage and entry state
void f_06048ABA(SH2Context& ctx); // children while less than 32.0 above the current entry
void f_06048B8E(SH2Context& ctx); // children in the current entry's depth band
void f_06048C3A(SH2Context& ctx); // drifting particle on an anchor entry
void f_06048EE0(SH2Context& ctx); // effect child held at the current entry
void f_0604903A(SH2Context& ctx); // children by the second entry's depth and a side word
void f_0604913E(SH2Context& ctx); // the same every sixteenth count, offset turned
void f_0604923A(SH2Context& ctx); // thirteen-picture effect timed against the second entry

// Record k of an object's run; the index is never compared with the count.
inline u32 run_record(u32 slot, u32 index) {
    return ld32(slot + kit_slot::kRun) + kit_record::kRecordSize * exts16(index);
}
// A whole-unit offset made 16.16 by the fixed-point library.
inline u32 int_to_fixed(const HandlerCode& k, u32 value, u32 jsr) {
    return k.call(f_0605B2F4, jsr, value);
}
// The run-time library's signed division, dividend r1 and divisor r0.
inline u32 kit_divide(const HandlerCode& k, u32 dividend, u32 divisor, u32 jsr) {
    k.ctx.r[1] = dividend;
    k.ctx.r[0] = divisor;
    polled_call(k.ctx, k.tm, f_06056594, k.base + jsr + 4);
    return k.ctx.r[0];
}
// The absolute value of a long as the routines compute it inline.
inline u32 magnitude(u32 v) {
    return i32(v) < 0 ? 0 - v : v;
}
// The distance between two longs: their difference made not negative, both
// modulo 2^32, so a difference of 2^31 stays negative.
inline u32 distance(u32 a, u32 b) {
    return i32(a - b) >= 0 ? a - b : b - a;
}

// An offset (X, Y), already 16.16, turned by a heading word: the low 32 bits
// of each product, the sums wrapping, the shift arithmetic.
struct Turned {
    u32 x, y;
};
inline Turned turned(u32 heading, u32 x, u32 y) {
    const u32 h = (heading & 0xFFFF) >> 8;
    const u32 s = direction_x(h), c = direction_y(h);
    return {sar(x * c - y * s, 8), sar(x * s + y * c, 8)};
}

// Copies a game-image table into a handler's stack frame, long by long.
inline void copy_to_frame(u32 to, u32 from, u32 bytes) {
    for (u32 i = 0; i < bytes; i += 4)
        st32(to + i, ld32(from + i));
}
// The part bit 1 << (flags & 15) through the run-time variable shift, stored
// with its complement.
void store_part_bit(const HandlerCode& k, u32 slot, u32 flags, u32 jsr);
// The attach point of a parent's current pattern: words i and i + 1 of its
// pattern record, plus the extra offsets +118 and +120, added to x and y.
// The calls of the conversion stand at jsr, jsr + 8, jsr + 16 and jsr + 24.
void add_attach_point(const HandlerCode& k, u32 slot, u32 jsr);
// The size step of the sized sprites: with a size word s of at least the
// threshold both scale words = (s << 8) / depth, both 1 when that is 0.
void sized_scale(const HandlerCode& k, u32 slot, u32 size, u32 threshold, u32 jsr);

} // namespace p_mnk
