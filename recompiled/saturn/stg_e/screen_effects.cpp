// The end-of-game sequence's screen effects, once a frame: the one pending
// request carried out (pictures, fades, NBG1 set-ups, the message object,
// the objects of the pictures), then the background motion: NBG1's drift,
// slide or easing, the long fade's count, and NBG0's drift by picture mode
// and ship, recorded for the drifting particles.
#include "recompiled/saturn/stg_e/screen_effects.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

// Each call carries out at most one request from kSequenceEvent, clears it, and then moves the
// backgrounds by the bits that requests leave in kSequenceFlags. A request therefore acts once,
// while a flag goes on acting on later calls until it is cleared. NBG0's path depends on
// kShipVariant as well as on the flags. Registers r12 to r14 are loaded at entry and read by the
// later blocks, so the drift helpers need this routine's frame and registers in place.
Routine r_060E0C60{module, 0x060E0C60, f_060E0C60, 960};

namespace screen_effects {

namespace {

// High word of the double 65536.0, whose low word is zero. Multiplying by it turns a fraction into
// 16.16.
constexpr u32 kHighWord65536 = 0x40F00000;
constexpr u32 kLocals = 4; // the spawn count of request 0x200

} // namespace

// Each factor is pushed low word first, so that it lies in memory high word first. With 0x3FE99999
// and 0x9999999A, which is 0.8, the product is 52428.8 and the result 52428, or 0xCCCC. Nothing
// here adds back what is pushed, so the balance of r15 rests on the two double routines removing
// their arguments.
u32 scaled(const OverlayCode& c, const Step& s, u32 high, u32 low) {
    SH2Context& ctx = c.ctx;
    ctx.r[15] -= 8;
    push(ctx, low);
    push(ctx, high);
    push(ctx, 0);
    push(ctx, kHighWord65536);
    // The four pushes took 16 bytes, so this is the address of the eight bytes reserved first,
    // where the product goes.
    ctx.r[2] = ctx.r[15] + 16;
    c.run(s.tail, s.multiply_jsr + 2, s.tail_units);
    push(ctx, ctx.r[2]);
    c.call(p_mnk::f_0605729C, s.multiply_jsr);
    c.run(s.convert_jsr - 2, s.convert_jsr + 2, 4);
    return c.call(p_mnk::f_06057118, s.convert_jsr);
}

void plain_drift(const OverlayCode& c, u32 at) {
    SH2Context& ctx = c.ctx;
    u32* r = ctx.r;
    c.run(at + 0x00, at + 0x16, 20);
    const u32 x = scaled(c, {at + 0x18, 5, at + 0x18, at + 0x1E}, 0x3FE99999, 0x9999999A);
    c.run(at + 0x22, at + 0x38, 22);
    st32(r[14], ld32(r[14]) + x);
    // This double is 0.53: times 65536 it is 34734.08, truncated to 34734.
    const u32 y = scaled(c, {at + 0x3A, 8, at + 0x40, at + 0x46}, 0x3FE0F5C2, 0x8F5C28F6);
    c.run(at + 0x4A, at + 0x60, 28);
    st32(r[14] + 4, ld32(r[14] + 4) + y);
    st32(r[4], r[6]);
    st32(r[4] + 4, r[5]);
    st16(p_mnk::kVdp2Dirty, 1);
    // The block carries its own return, so effects_return must not follow it: the frame would be
    // dropped twice. The order reverses the entry's pushes: local, PR, then r8 up to r14.
    r[15] += kLocals;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[9] = pop(ctx);
    c.run(at + 0x62, at + 0x6C, 17);
    for (int i = 10; i <= 14; i++)
        r[i] = pop(ctx);
    rts(ctx);
}

void effects_return(const OverlayCode& c, u32 first) {
    SH2Context& ctx = c.ctx;
    c.run(first, first + 0x18, 32);
    st16(p_mnk::kVdp2Dirty, 1);
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

namespace {

// Y lies four bytes after X, which lets set_pair write both through the X address.
constexpr u32 kNbg1ScrollX = 0x060D864C, kNbg1ScrollY = 0x060D8650;
constexpr u32 kNbg2Scroll = 0x060D865C; // X, Y words
constexpr u32 kFadeFrames = 0x060EFAAC;
constexpr u32 kAllOffsets = 0x11F;
constexpr u32 kMinus255 = 0xFFFFFF01;
constexpr u32 kNbg1 = 2, kNbg0AndNbg2 = 5;

constexpr u32 kTitleSprite = 0x060E156C, kClosingSprite = 0x060E1700, kParticle = 0x060E1A58;
constexpr u32 kMessageHandler = 0x060372B4;
constexpr u32 kParticles = 77;
constexpr u32 kEntryDescription = 0x060E8F68, kEntryGraphics = 0x060F0014;

// Two's complement 16.16 steps per frame: -4390, about -0.067, for the drift and -186122, about
// -2.84, for the slide.
constexpr u32 kNbg1Drift = 0xFFFFEEDA, kNbg1Slide = 0xFFFD28F6;
// The negatives of the two scaled fractions: -52428 is -0.8 and -34734 is -0.53 in 16.16.
constexpr u32 kMinusX = 0xFFFF3334, kMinusY = 0xFFFF7852;
constexpr u32 kFadeLimit = 510;

namespace flag {
// kPictures is a mask over three modes, 0x200, 0x210 and 0x230, not a single flag.
constexpr u32 kNbg1Drift = 0x100, kPictures = 0x230, kNbg1Slide = 0x400, kEasing = 0x800, kLongFade = 0x4000;
constexpr u32 kLongFadeOver = 1;
} // namespace flag

// Offset B set to (v, v, v) on the screens of mask, then the fade from one
// triple to the other over frames; both pushed arguments are removed after
// the fade's call.
void offset_and_fade(Walk& w, SH2Context& ctx, u32 mask, u32 v, u32 frames, u32 from, u32 to) {
    w.call(p_mnk::f_0604E0F4, kAllOffsets);
    w.call5(p_mnk::f_06060E0C, v, 1u, mask, v, v);
    w.call5(p_mnk::f_06060CB8, to, 1u, 1u, frames, from);
    w.block(1, 1);
    // Until this line r15 stands eight bytes below the local, so the local must not be read
    // through r15 between the two calls.
    ctx.r[15] += 8;
}

void flags_or(Walk& w, u32 bits) {
    w.block(4, 8);
    st32(kSequenceFlags, ld32(kSequenceFlags) | bits);
}
// The mask names the bits to keep: 0xFFFFFEFF clears 0x100 and leaves the rest.
void flags_and(Walk& w, u32 mask) {
    w.block(4, 8);
    st32(kSequenceFlags, ld32(kSequenceFlags) & mask);
}
void set_pair(Walk& w, u32 at, u32 x, u32 y) {
    w.block(5, 9);
    st32(at, x);
    st32(at + 4, y);
}

// The end of the three picture requests: mode bits, the dark fade-in on
// sprites, NBG0 and NBG2, both screens on and NBG2 at its origin.
void picture_set_up(Walk& w, SH2Context& ctx, u32 mode) {
    // Setting bits without clearing is enough because each mode contains the one before it: 0x200,
    // then 0x210, then 0x230.
    flags_or(w, mode);
    offset_and_fade(w, ctx, 0x114, kMinus255, 15, p_mnk::kColourOffsetDark, p_mnk::kNormalColour);
    w.call(p_mnk::f_06044304, kNbg0AndNbg2);
    w.block(4, 8);
    st16(kNbg2Scroll, 0);
    st16(kNbg2Scroll + 2, 0);
}

struct ShipPicture {
    u32 copy, stream, x, y;
};
constexpr u32 kX160 = 0x00A00000, kY112 = 0x00700000;
// Rows are indexed by ship, and the start matches the drift in nbg0_drift: an axis that drifts
// negative starts at 160 or 112, the others at 0. Ship 1 here starts at (160, 112) and moves by
// (-0.8, -0.53) a frame. Change a start and its drift together.
constexpr ShipPicture kSecondPictures[] = {
    {0x85, 0x84, 0, 0}, {0x89, 0x88, kX160, kY112}, {0x93, 0x92, 0, kY112}};
constexpr ShipPicture kThirdPictures[] = {{0x87, 0x86, 0, kY112}, {0x8B, 0x8A, 0, 0}, {0x91, 0x90, kX160, 0}};
// The stream column is unused for these: choose_ship has already passed the matching numbers,
// 0x82, 0x8C and 0x8E, to f_06011822.
constexpr ShipPicture kFirstPictures[] = {{0x83, 0, 0, 0}, {0x8D, 0, 0, 0}, {0x8F, 0, 0, kY112}};

void first_pictures(Walk& w, SH2Context& ctx) {
    w.block(4, 6); // the count stored, then on to its test
    st32(ctx.r[15], kParticles);
    // The body is six words for the call and three for the count, 0x12 bytes, so the test follows
    // it directly. With the test made first, 77 particles are requested and the test runs 78
    // times.
    const u32 body = w.here(), test = body + 0x12;
    for (;;) {
        w.at(test);
        w.block(4, 7);
        if (ld32(ctx.r[15]) == 0) break;
        w.loop_back();
        w.at(body);
        w.call(p_mnk::f_06007CEC, kParticle, 0x100u, 0x80u);
        w.block(3, 7);
        st32(ctx.r[15], ld32(ctx.r[15]) - 1);
    }
    // Ends the NBG1 drift that request 0x100 started.
    flags_and(w, 0xFFFFFEFF);
    const u32 entry = w.call(p_mnk::f_06024EE0, kEntryDescription, kEntryGraphics, 0u, 1u);
    w.block(2, 3);
    // A zero entry skips the field clearing and the copy that goes with it; the ship's picture
    // below is still set up.
    if (entry != 0) {
        w.block(8, 16);
        st8(entry + 0xBE, 0);
        st8(entry + 0xBD, 0);
        st32(entry + 32, 0);
        st16(entry + 0xB0, 0);
        w.call(p_mnk::f_0604E080, 127u, 0x1000u);
    }
    w.block(4, 8);
    const u32 ship = ld32(kShipVariant);
    // A ship above 2 would index past the table, so it gets no copy and no new scroll position,
    // though the mode bits and the fade still follow.
    if (ship < 3) {
        const ShipPicture& p = kFirstPictures[ship];
        w.call(p_mnk::f_0604E080, p.copy, 0x800u);
        set_pair(w, p_mnk::kScrollImage, p.x, p.y);
    }
    picture_set_up(w, ctx, 0x200);
}

void later_pictures(Walk& w, SH2Context& ctx, u32 set, const ShipPicture* pictures, u32 mode) {
    w.call(p_mnk::f_0600DEFE, set);
    w.block(4, 8);
    const u32 ship = ld32(kShipVariant);
    if (ship < 3) {
        const ShipPicture& p = pictures[ship];
        w.call(p_mnk::f_0604E080, p.copy, 0x800u);
        w.call(p_mnk::f_06011822, p.stream);
        set_pair(w, p_mnk::kScrollImage, p.x, p.y);
    }
    picture_set_up(w, ctx, mode);
}

// The request step: the one pending request, by its whole long.
void request(Walk& w, SH2Context& ctx) {
    static constexpr u32 kCodes[] = {0x100, 0x200,  0x210,  0x230,  0x400, 0x410,
                                     0x800, 0x1000, 0x2000, 0x4000, 0x8000};
    w.block(3, 7);
    const u32 code = ld32(kSequenceEvent);
    u32 tested = 0;
    // The charge grows with the position of the match, as in a chain of compares: 0x230 is fourth,
    // so 12 words and 16 units. A code that matches nothing is charged for all eleven. Codes are
    // compared whole, so 0x500 is not 0x100 and 0x400 together.
    for (u32 k : kCodes) {
        tested++;
        if (k == code) break;
    }
    w.block(3 * tested, 4 * tested);
    switch (code) {
    case 0x100:
        offset_and_fade(w, ctx, 8, kMinus255, 90, p_mnk::kColourOffsetDark, p_mnk::kNormalColour);
        w.call(p_mnk::f_06044304, kNbg1);
        set_pair(w, kNbg1ScrollX, 0, 0x00400000);
        flags_or(w, flag::kNbg1Drift);
        w.call(p_mnk::f_06007CEC, kTitleSprite, 0u, 7u);
        break;
    case 0x200:
        first_pictures(w, ctx);
        break;
    case 0x210:
        later_pictures(w, ctx, 37, kSecondPictures, 0x210);
        break;
    case 0x230:
        later_pictures(w, ctx, 38, kThirdPictures, 0x230);
        break;
    case 0x400:
        // Clears the bits of 0x230, which stops the NBG0 drift from this same frame on.
        flags_and(w, 0xFFFFFDCF);
        w.call(p_mnk::f_0600DEFE, 36u);
        w.call(p_mnk::f_06044318, kNbg0AndNbg2);
        offset_and_fade(w, ctx, 0x108, kMinus255, 15, p_mnk::kColourOffsetDark, p_mnk::kNormalColour);
        w.call(p_mnk::f_06044304, kNbg1);
        // Y starts at 256.0 and stays there until request 0x410 sets the slide flag.
        set_pair(w, kNbg1ScrollX, 0, 0x01000000);
        w.call(p_mnk::f_06007CEC, kClosingSprite, 0u, 7u);
        break;
    case 0x410:
        flags_or(w, flag::kNbg1Slide);
        break;
    case 0x800: {
        // This bit is tested inside the slide's branch, so it has no effect unless request 0x410
        // has set the slide bit too.
        flags_or(w, flag::kEasing);
        const u32 slot = w.call(p_mnk::f_06007C38, kMessageHandler, 7u, 7u);
        w.block(2, 3);
        if (slot == 0) break;
        w.block(5, 9);
        // Ship 0 to 2 becomes 1 to 3 here, and must be stored before the slot's handler is called
        // on the next line. The sequence screen's set-up stores 0 in the same field.
        st16(slot + 0x70, ld32(kShipVariant) + 1);
        w.call_via(ld32(slot + 4), slot);
        break;
    }
    case 0x1000:
        offset_and_fade(w, ctx, 0x108, 0, 60, p_mnk::kNormalColour, p_mnk::kColourOffsetDark);
        break;
    case 0x2000:
        offset_and_fade(w, ctx, 0x114, 0, 15, p_mnk::kNormalColour, p_mnk::kColourOffsetDark);
        break;
    case 0x4000:
        flags_or(w, flag::kLongFade);
        offset_and_fade(w, ctx, 0x108, 0, 510, p_mnk::kNormalColour, p_mnk::kColourOffsetDark);
        w.block(3, 5);
        st32(kFadeFrames, 0);
        break;
    case 0x8000:
        w.block(3, 5);
        // Moves the sequence screen to its state 3, the fade out, on its next pass.
        st8(p_mnk::kSubModeByte, 3);
        break;
    default:
        break;
    }
}

// Where each NBG0 drift stands in the routine, as offsets from its entry.
constexpr u32 kPlainDrift = 0x060E11BA - 0x060E0C60;
constexpr u32 kDriftXThenY = 0x060E129E - 0x060E0C60;
constexpr u32 kDriftX = 0x060E12E6 - 0x060E0C60;
constexpr u32 kDriftCases = 0x060E1320 - 0x060E0C60;

// NBG0 X += X+, and Y by r5 when move_y; the drift (X+, y_step).
void drift_x(const OverlayCode& c, u32 at, bool move_y, u32 y_step) {
    SH2Context& ctx = c.ctx;
    const u32 x = scaled(c, {at + 0x1A, 5, at + 0x1A, at + 0x20}, 0x3FE99999, 0x9999999A);
    c.run(at + 0x24, at + 0x38, 24);
    st32(ctx.r[14], ld32(ctx.r[14]) + x);
    if (move_y) st32(ctx.r[14] + 4, ld32(ctx.r[14] + 4) + ctx.r[5]);
    st32(ctx.r[4], x);
    st32(ctx.r[4] + 4, y_step);
}

// The NBG0 drift of picture mode p for the ship, to the routine's return.
void nbg0_drift(const OverlayCode& c, Walk& w) {
    SH2Context& ctx = c.ctx;
    u32* r = ctx.r;
    w.block(10, 20);
    const u32 p = ld32(kSequenceFlags) & flag::kPictures;
    const u32 ship = ld32(kShipVariant);
    // With no picture mode set, or a ship above 2, NBG0 stays put and the recorded velocity keeps
    // its last value.
    if ((p != 0x200 && p != 0x210 && p != 0x230) || ship > 2)
        return effects_return(c, kSequenceEpilogue - c.base);
    // Three modes by three ships make cells 0 to 8: mode 0x210 with ship 2 is 3 + 2 = 5.
    const u32 cell = (p == 0x200 ? 0 : p == 0x210 ? 3 : 6) + ship;
    switch (cell) {
    case 0: // the plain drift, to the routine's return
        return plain_drift(c, kPlainDrift);
    case 1: { // (zero, Y+)
        w.at(kDriftCases);
        w.block(12, 20);
        const u32 y = scaled(c, {w.here(), 5, w.here(), w.here() + 6}, 0x3FE0F5C2, 0x8F5C28F6);
        // The second call's slot ends at offset 8 of the tail, so the walk resumes at 0x0A; scaled
        // charges its own code and does not move the walk.
        w.at(w.here() + 0x0A);
        w.block(12, 24);
        st32(r[14] + 4, ld32(r[14] + 4) + y);
        const u32 zero = scaled(c, {w.here(), 5, w.here(), w.here() + 6}, 0, 0);
        w.at(w.here() + 0x0A);
        w.block(3, 7);
        st32(r[4], zero);
        st32(r[4] + 4, y);
        break;
    }
    case 2: // (X+, -34734)
    case 3: // (X+, 0)
    case 7: {
        const u32 at = cell == 2 ? kDriftXThenY : kDriftX;
        c.run(at, at + 0x18, 20);
        drift_x(c, at, cell == 2, cell == 2 ? r[5] : r[13]);
        break;
    }
    case 4: // (-52428, -34734)
        w.at(kDriftCases + 0x60);
        w.block(9, 21);
        st32(r[14], ld32(r[14]) + r[6]);
        st32(r[14] + 4, ld32(r[14] + 4) + r[5]);
        st32(r[4], r[6]);
        st32(r[4] + 4, r[5]);
        break;
    case 5: // (0, -34734)
    case 6: {
        w.at(kDriftCases + 0x74);
        w.block(12, 20);
        st32(r[14] + 4, ld32(r[14] + 4) + r[5]);
        const u32 zero = scaled(c, {w.here(), 5, w.here(), w.here() + 6}, 0, 0);
        w.at(w.here() + 0x0A);
        w.block(3, 7);
        st32(r[4], zero);
        st32(r[4] + 4, r[5]);
        break;
    }
    case 8: // (-52428, 0)
        w.at(kDriftCases + 0x9E);
        w.block(6, 14);
        st32(r[14], ld32(r[14]) + r[6]);
        st32(r[4], r[6]);
        st32(r[4] + 4, r[13]);
        break;
    }
    effects_return(c, kSequenceEpilogue - c.base);
}

} // namespace
} // namespace screen_effects

void f_060E0C60(SH2Context& ctx) {
    using namespace screen_effects;
    const OverlayCode c(ctx, r_060E0C60);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 28);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    r[14] = p_mnk::kScrollImage;
    r[12] = kSequenceFlags;
    r[8] = kShipVariant;
    r[13] = 0;
    Walk w(c, 0x18);
    request(w, ctx);

    // Requests walk different lengths of code, so the position is set afresh where their paths
    // meet.
    w.at(0x3A0);
    w.block(4, 7);
    // Cleared whether or not the code matched, so a request cannot repeat. The flags are read
    // after the request, so a motion it starts moves in this same frame.
    st32(kSequenceEvent, 0);
    if (ld32(r[12]) & flag::kNbg1Drift) {
        w.block(4, 7);
        st32(kNbg1ScrollY, ld32(kNbg1ScrollY) + kNbg1Drift);
    }
    w.at(0x3B6);
    w.block(4, 7);
    if (ld32(r[12]) & flag::kNbg1Slide) {
        w.block(4, 7);
        if (ld32(r[12]) & flag::kEasing) {
            w.block(6, 8);
            // One 64th of the distance from zero: 0x01000000 gives 0x40000, or 4.0, and the step
            // shrinks as Y does. The shift rounds down, so a Y of 63 gives step 0 while -1 gives
            // step 1.
            const i32 d = i32(ld32(kNbg1ScrollY)) >> 6;
            const u32 step = d < 0 ? 0u - u32(d) : u32(d);
            w.call(p_mnk::f_06045120, kNbg1ScrollY, 0u, step);
        } else {
            w.block(4, 7);
            st32(kNbg1ScrollY, ld32(kNbg1ScrollY) + kNbg1Slide);
        }
    }
    w.at(0x3F0);
    w.block(4, 7);
    if (ld32(r[12]) & flag::kLongFade) {
        w.block(4, 7);
        // The count is tested before it is raised. It is 0 on the frame of the request, so the
        // test first succeeds on the 512th frame, when it reads 511.
        if (i32(ld32(kFadeFrames)) > i32(kFadeLimit)) {
            w.block(8, 14);
            // Clearing the fade bit makes this happen once; bit 0 stays behind as the mark that
            // the fade is over.
            st32(r[12], (ld32(r[12]) & 0xFFFFBFFF) | flag::kLongFadeOver);
            w.call(p_mnk::f_06044318, kNbg1);
        }
        w.block(4, 8);
        st32(kFadeFrames, ld32(kFadeFrames) + 1);
    }
    w.at(0x420);
    // The drift blocks take these as inputs: r4 where the velocity is recorded, r6 and r5 the
    // negative X and Y steps.
    r[4] = kDriftVelocity;
    r[6] = kMinusX;
    r[5] = kMinusY;
    nbg0_drift(c, w);
}

} // namespace p_stg_e
