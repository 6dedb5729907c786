// A child of the mother object: it climbs from y 224.0 at its variant's
// depth, turns outward while the mother's frame carries flag 98, and is
// taken in by a beam when it comes within 256 of the mother while her frame
// carries 99 and her intake count allows. The beam loops 6 to 9 times, the
// child spawns its parts and slows to a standstill while the beam closes.
// Three records of the shot pool draw the beam and its two ends.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Runs one child slot per call as a machine of four phases: phase 0 sets up and goes straight on
// to the first climb, phase 1 climbs, phase 2 is the beam's hold and phase 3 its closing. The
// mother is looked up anew in each call, and phases 1 to 3 end the child when the lookup gives 0.
// The beam's records are reached through kHeldRecord, so nothing may touch them before set_up()
// has obtained them.
Routine r_060505C2{module, 0x060505C2, f_060505C2, 465};

using namespace scene_objects;

namespace {

// kMotherFlags and kIntake are offsets in the mother's slot, kLoops one in the child's own.
constexpr u32 kMotherFlags = 19, kIntake = 126, kLoops = 122;
constexpr u32 kRecordBytes = 96;

struct Child {
    SH2Context& ctx;
    const Timing& tm;
    u32 s;

    // The three held records lie back to back: the near end at beam() + 96, the far end at beam()
    // + 192.
    u32 beam() const { return ld32(s + slot::kHeldRecord); }
    u32 near_end() const { return beam() + kRecordBytes; }
    u32 far_end() const { return beam() + 2 * kRecordBytes; }
    u32 with_r4(SH2Fn fn, u32 r4, u32 ret) {
        ctx.r[4] = r4;
        return scene_call(ctx, tm, fn, ret);
    }
    void start(u32 record, u32 script, u32 ret) {
        ctx.r[5] = script;
        with_r4(f_060141CC, record, ret);
    }
    void next_phase() { st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1); }
    void end(u32 ret) {
        with_r4(f_06015792, s, ret);
        st8(s + slot::kActive, 0);
    }
    // The mother while she holds the link, else 0.
    u32 mother(u32 ret) { return with_r4(f_0602F418, s, ret); }
    void draw_self(u32 ret) {
        with_r4(f_0600DBAE, s + slot::kRecord, ret);
        st16(s + slot::kScale, 0x0100);
    }
    bool set_up();
    // False when the child has ended.
    bool climb();
    bool held(u32 mother);
    bool closing();
    void draw_beam(u32 mother);
};

bool Child::set_up() {
    u32* r = ctx.r;
    st16(s + slot::kDrawFlags, 0x00A0);
    st32(s + slot::kShapes, kChildFrames);
    // Word 112 is the variant: 2, for example, takes pattern 17 and the depth at kChildDepths + 8.
    st16(s + slot::kPattern, ld16(s + slot::kWord112) + 15);
    st16(s + slot::kColour, 0x0300);
    st16(s + slot::kScale2, 320);
    st8(s + slot::kSize, 32);
    st32(s + slot::kZ, ld32(kChildDepths + 4 * lds16(s + slot::kWord112)));
    r[5] = 3;
    // Without its three records the child gives up at once. This path clears kActive alone and
    // does not go through end(), as there is nothing held yet.
    if (with_r4(f_0601562A, s, 0x06050606) == 0) {
        st8(s + slot::kActive, 0);
        return false;
    }
    for (u32 k = 0; k < 3; k++) {
        const u32 c = beam() + k * kRecordBytes;
        st16(c + 6, 0x0080);
        st32(c + 92, ld32(s + slot::kShapes));
        st16(c + 4, 0);
        st16(c + 8, 0x0400);
        st16(c + 82, 0x0100);
        // Polled between passes, so twice for three records and not after the last.
        if (k < 2) branch_poll(ctx, tm);
    }
    st8(beam(), 0);
    start(beam(), kBeamScript, 0x06050646);
    start(near_end(), kBeamEndScript, 0x06050654);
    // The masks give 6 to 9 loops, a speed of 256 to 511 and a heading of -2048 to 2047.
    // f_060315C4 has to follow the heading, here as in climb().
    st16(s + kLoops, 6 + (scene_call(ctx, tm, f_06058176, 0x0605065C) & 3));
    st16(s + slot::kSpeed, 256 + (scene_call(ctx, tm, f_06058176, 0x0605066A) & 0xFF));
    st16(s + slot::kHeading, (scene_call(ctx, tm, f_06058176, 0x06050678) & 0xFFF) - 2048);
    with_r4(f_060315C4, s + slot::kRecord, 0x06050688);
    next_phase();
    with_r4(f_0600BEF8, s + slot::kRecord, 0x06050696);
    return true;
}

bool Child::climb() {
    u32* r = ctx.r;
    const u32 m = mother(0x060506A2);
    if (m == 0) {
        end(0x060506AE);
        return false;
    }
    const i32 flags = i8(ld8(m + kMotherFlags));
    if (flags == 98) {
        r[5] = ld32(s + slot::kY);
        const u32 angle = with_r4(f_06031E14, ld32(s + slot::kX), 0x060506CA);
        // The low byte of the angle is taken as signed and widened to the heading's scale: 0x40
        // becomes 0x4000, 0xC0 becomes -0x4000.
        r[5] = exts8(angle) << 8;
        r[6] = 512;
        st16(s + slot::kHeading, with_r4(f_0602E8B2, lds16(s + slot::kHeading), 0x060506E2));
        with_r4(f_060315C4, s + slot::kRecord, 0x060506EA);
    }
    // The count lies in the mother's slot and is shared by the children linked to her: with 1
    // left, the first in range takes it to 0 and the others climb on. The signed test also refuses
    // a negative count.
    if (flags == 99 && i16(ld16(m + kIntake)) > 0) {
        r[5] = s + slot::kX;
        if (with_r4(f_060044DE, m + slot::kX, 0x06050706) < 256) {
            st16(m + kIntake, ld16(m + kIntake) - 1);
            with_r4(f_06011B44, 20, 0x0605071C);
            // The rest of this call still runs as a climb; held() takes over in the next one.
            next_phase();
        }
    }
    with_r4(f_06014412, s, 0x06050728);
    // Both conditions are needed: a child still at a positive y lives on even when f_0602E058
    // returns nonzero.
    if (with_r4(f_0602E058, s + slot::kRecord, 0x06050730) != 0 && i32(ld32(s + slot::kY)) < 0) {
        end(0x06050742);
        return false;
    }
    draw_self(0x0605074C);
    return true;
}

bool Child::held(u32 m) {
    u32* r = ctx.r;
    with_r4(f_06014412, s, 0x06050772);
    with_r4(f_0601417A, near_end(), 0x0605077C);
    // A negative result from the beam's record counts as one loop. With kLoops at 6, the sixth
    // such result brings it to 0 and puts the closing scripts on both records.
    if (i32(with_r4(f_0601417A, beam(), 0x06050786)) < 0) {
        st16(s + kLoops, ld16(s + kLoops) - 1);
        if (i16(ld16(s + kLoops)) <= 0) {
            start(beam(), kBeamCloseScript, 0x060507A6);
            start(near_end(), kBeamEndCloseScript, 0x060507B4);
            // 48 is an argument passed on the stack, dropped by hand after the call.
            push(ctx, 48);
            r[5] = kChildParts;
            r[6] = 0;
            r[7] = 208;
            with_r4(f_0602F07E, s, 0x060507CA);
            r[15] += 4;
            r[5] = 60;
            with_r4(f_06014E84, s, 0x060507D6);
            next_phase();
        }
    }
    draw_self(0x060507E0);
    draw_beam(m);
    return true;
}

// Returns false once the beam's closing script gives a negative result; the caller then ends the
// child without drawing the beam again.
bool Child::closing() {
    with_r4(f_060150BA, s + slot::kRecord, 0x0605080A);
    with_r4(f_06014412, s, 0x06050812);
    with_r4(f_0601417A, near_end(), 0x0605081C);
    return i32(with_r4(f_0601417A, beam(), 0x06050826)) >= 0;
}

void Child::draw_beam(u32 m) {
    u32* r = ctx.r;
    const u32 b = beam(), near = near_end(), far = far_end();
    // The far end is never given a script, so it copies this half-word from the near end to stay
    // in step with it.
    st16(far + 4, ld16(near + 4));
    st32(b + 36, ld32(m + slot::kX));
    st32(b + 40, ld32(m + slot::kY) + 0xFFF90000);
    st32(b + 44, ld32(m + slot::kZ));
    st32(near + 36, ld32(s + slot::kX));
    st32(near + 40, ld32(s + slot::kY));
    st32(near + 44, ld32(s + slot::kZ));
    // Moves the beam's origin 31.0 towards the child's side; an x of 0 goes with the negative
    // side. This has to come before the far end copies the position.
    st32(b + 36, ld32(b + 36) + (i32(ld32(s + slot::kX)) > 0 ? 0x001F0000 : 0xFFE10000));
    st32(far + 36, ld32(b + 36));
    st32(far + 40, ld32(b + 40));
    st32(far + 44, ld32(b + 44));
    r[5] = s + slot::kX;
    r[6] = b + 36;
    r[7] = 0x00040000;
    with_r4(f_0600F778, b, 0x060508AE);
    with_r4(f_0600DBAE, near, 0x060508B6);
    with_r4(f_0600DBAE, far, 0x060508BE);
}

} // namespace

void f_060505C2(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_060505C2);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    const u32 s = r[4];
    r[14] = s;
    Child c{ctx, tm, s};
    switch (ld8(s + slot::kPhase)) {
    case 0:
        if (c.set_up()) c.climb();
        break;
    case 1:
        c.climb();
        break;
    case 2: {
        const u32 m = c.mother(0x06050760);
        if (m == 0)
            c.end(0x0605076A);
        else
            c.held(m);
        break;
    }
    case 3: {
        const u32 m = c.mother(0x060507F4);
        if (m == 0)
            c.end(0x06050800);
        else if (!c.closing())
            c.end(0x06050832);
        else
            c.draw_beam(m);
        break;
    }
    default:
        break;
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_stv
