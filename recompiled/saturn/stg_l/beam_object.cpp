// The stage 6 beam: placed at a player's x or at a random spot in front of
// the camera, it warns for 50 frames (with a blinking marker when it is near
// the play depth), widens by a size script, sweeps its hit line while its
// timer runs, then narrows and frees itself. A tracked sound follows it.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/beams.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Each call takes the slot in r4, copies four constant tables into a stack frame and dispatches on
// the phase byte: 0 sets up, 1 warns, 2 widens, 3 is the full beam, 4 narrows. Setup runs straight
// into the first warning frame and the end of widening into the first full-beam frame, so neither
// change costs a call. One halfword timer serves all phases and also drives the colour and segment
// animation. hit_step and drawing_step read the stack copies, so they depend on the frame the
// entry routine builds.
Routine r_060EBE6E{module, 0x060EBE6E, f_060EBE6E, 578};

namespace {

constexpr u32 kWidenScript = 0x060F292C, kNarrowScript = 0x060F2978;
constexpr u32 kTableA = 0x060F2DF4, kTableB = 0x060F2DFC, kTableC = 0x060F2E04, kBoxTable = 0x060F2E0C;
constexpr u32 kMarkerDataA = 0x060F6A04, kMarkerDataB = 0x060F6A2C;
constexpr u32 kSegments = 0x060F6D20;
constexpr u32 kGeneralPlace = 0x060F6D28, kVisiblePlace = 0x060F6D3C, kPlaceBytes = 20;

constexpr u32 kFrameBytes = 48;
// These offsets tile the frame: 24 bytes of boxes, then three tables of 8 bytes, ending exactly at
// kFrameBytes = 48. A change to one table's size has to move the offsets after it and the frame
// size together.
constexpr u32 kBoxCopy = 0, kTableCCopy = 24, kTableBCopy = 32, kTableACopy = 40;

namespace f {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kDrawFlags = 22, kColour = 24, kX = 52,
              kZ = 60, kVelocity = 64, kSpeed = 88, kHeading = 94, kLength = 96, kWidth = 98, kMode = 112,
              kSound = 114, kTimer = 122, kHitFlags = 0x90, kHitMask = 0x91, kHealth = 0x92, kHitByte = 0x98,
              kScript = 0xA0, kMarker = 0xBC;
} // namespace f
constexpr u32 kKindBeam = 125;
constexpr u32 kBeamMask = 0x77;
constexpr u32 kBeamSound = 0x802D;

// The depth bands of the colour word: the lowest z of each band and the
// table copy and word it takes.
struct Band {
    i32 from;
    u32 table, word;
};
// The upper halves are -100, -300, -500, -700 and -1000, in falling order because drawing_step
// takes the first band whose limit z reaches. The INT32_MIN entry catches the rest, so a colour is
// found for every z. A z of -400 in the upper half fails the first two and takes table C at word
// 0. Adding the timer's low bit then picks halfword 0 or 1 there, or 2 or 3 in the far bands, so
// the colour alternates as the timer counts.
constexpr Band kBands[] = {{i32(0xFF9C0000), kTableACopy, 0}, {i32(0xFED40000), kTableBCopy, 0},
                           {i32(0xFE0C0000), kTableCCopy, 0}, {i32(0xFD440000), kTableACopy, 2},
                           {i32(0xFC180000), kTableBCopy, 2}, {INT32_MIN, kTableCCopy, 2}};

// The last call takes 0x00500000 on the stack besides its register arguments. The caller drops it
// again, which keeps r15 at the frame base for the code that follows.
void hit_step(const OverlayCode& c, u32 slot, u32 frame) {
    SH2Context& ctx = c.ctx;
    c.run(0x300, 0x304, 4);
    c.call(p_mnk::f_06034D68, 0x302, slot + f::kRecord);
    c.run(0x306, 0x30A, 5);
    c.call(p_mnk::f_060298C0, 0x308, slot, frame + kBoxCopy);
    c.run(0x30C, 0x31A, 12);
    push(ctx, 0x00500000);
    c.call(p_mnk::f_0602819E, 0x318, slot, slot + f::kX, slot + f::kVelocity, 0x800Au);
    ctx.r[15] += 4;
}

void drawing_step(const OverlayCode& c, u32 slot, u32 frame) {
    c.run(0x320, 0x336, 22);
    const u32 t = ld16(slot + f::kTimer);
    const i32 z = i32(ld32(slot + f::kZ));
    for (const Band& b : kBands) {
        if (z < b.from) continue;
        st16(slot + f::kColour, ld16(frame + b.table + 2 * (b.word + (t & 1))));
        break;
    }
    c.run(0x338, 0x34E, 20);
    const bool negative = i32(ld32(slot + f::kX)) < 0;
    // The segment number cycles through 0x263 to 0x26A. As the timer falls, it steps down for a
    // negative x and up otherwise, which mirrors the motion on the two sides. With t = 10 a
    // negative x gives 0x263 + 2 = 0x265, a positive one 0x263 + ((7 - 10) & 7) = 0x268.
    st16(kSegments, 0x263 + (negative ? t & 7 : (7 - t) & 7));
    c.run(0x350, 0x356, 5);
    c.call(p_mnk::f_06010BE8, 0x354, slot + f::kRecord, slot + f::kX, kSegments);
}

// One random placement from a placement record: its x offset and z words
// first, then the record as the stack argument.
void place_once(const OverlayCode& c, u32 slot, u32 record, u32 jsr) {
    SH2Context& ctx = c.ctx;
    c.run(jsr - 0x16, jsr + 2, 24);
    // The whole parts of x and z go into the shared record itself, not just the copy, so they must
    // be written before the 20 bytes are copied to the stack. An x of 0x00400000 is stored as
    // 0x0040. The position already in the slot is thus an input to the new one.
    st16(record, ld32(slot + f::kX) >> 16);
    st16(record + 4, ld32(slot + f::kZ) >> 16);
    ctx.r[15] -= kPlaceBytes;
    p_mnk::copy_table(ctx.r[15], record, kPlaceBytes);
    c.call(p_mnk::f_0604E930, jsr, slot + f::kX);
    ctx.r[15] += kPlaceBytes;
}

// Mode 1 places by a player, mode 2 retries until the spot passes the size and visibility tests,
// and other modes take one general placement. Mode 1 with no ship returned also drops through to
// the general placement.
void place(const OverlayCode& c, u32 slot) {
    c.run(0x70, 0x76, 6);
    const u32 mode = ld16(slot + f::kMode);
    if (mode == 1) {
        c.run(0x78, 0x7C, 4);
        const u32 ship = c.call(p_mnk::f_0602AFB6, 0x7A, slot);
        c.run(0x7E, 0x80, 3);
        if (ship != 0) {
            c.run(0x82, 0x8E, 11);
            const u32 p = ld32(ship + 52);
            const u32 magnitude = i32(p) < 0 ? 0u - p : p;
            // Within 48 units of the centre the beam takes the player's x exactly. Farther out it
            // lands beyond the player, away from the centre, by 16 units plus a random part below
            // 16. A player at 64.0 with r = 0x00080000 (8.0) gives 64 + 16 + 8 = 88.0. This path
            // leaves z as it was.
            if (i32(magnitude) < 0x00300000) {
                st32(slot + f::kX, p);
                return;
            }
            const u32 r = c.random(0x90) & 0x000FFFFF;
            c.run(0x94, 0xA4, 14);
            st32(slot + f::kX, i32(p) < 0 ? p - r - 0x00100000 : p + r + 0x00100000);
            return;
        }
    } else if (mode == 2) {
        // Each retry draws a new position and calls f_0604EEA6 on the record before the two sizes
        // are read. A width or length above 0x100, or a result of 0xFFFFFFFF from the second test,
        // sends it round again. Polling happens before each repeat but not before the first try.
        for (bool first = true;; first = false) {
            if (!first) branch_poll(c.ctx, c.tm);
            place_once(c, slot, kVisiblePlace, 0xC0);
            c.run(0xC4, 0xC8, 4);
            c.call(p_mnk::f_0604EEA6, 0xC6, slot + f::kRecord);
            c.run(0xCA, 0xD8, 14);
            if (i32(lds16(slot + f::kWidth)) > 0x100 || i32(lds16(slot + f::kLength)) > 0x100) continue;
            const u32 off = c.call(p_mnk::f_0604EBFC, 0xD6, slot + f::kRecord);
            c.run(0xDA, 0xDE, 4);
            if (off != 0xFFFFFFFF) return;
        }
    }
    place_once(c, slot, kGeneralPlace, 0xF8);
}

// Returns false when the slot was freed without a record.
bool initialise(const OverlayCode& c, u32 slot) {
    c.run(0x40, 0x46, 5);
    const u32 marker = c.call(p_mnk::f_06017716, 0x44, slot, 1u);
    c.run(0x48, 0x4C, 3);
    if (marker == 0) {
        // Clearing the kind gives the slot up. The caller still runs the hit and drawing steps
        // once after this return.
        st8(slot + f::kKind, 0);
        return false;
    }
    c.run(0x4E, 0x6E, 28);
    st8(slot + f::kKind, kKindBeam);
    st16(slot + f::kDrawFlags, 0x1080);
    st8(slot + f::kHitFlags, 0);
    st8(slot + f::kHitMask, 0);
    st8(slot + f::kSize, 8);
    place(c, slot);
    c.run(0x100, 0x104, 5);
    c.call(p_mnk::f_0602A748, 0x102, slot + f::kRecord, 0u);
    c.run(0x106, 0x120, 34);
    st16(slot + f::kSpeed, 0x5000);
    st8(slot + f::kHitByte, 80);
    st16(slot + f::kHealth, 80);
    // Length and width are set only after place, whose mode 2 test reads the same two halfwords
    // for its own purpose.
    st16(slot + f::kLength, 0x480);
    st16(slot + f::kWidth, 3);
    // The warning runs in this same call, so the timer already stands at 49 when it ends. It
    // reaches 0 on the fiftieth call, counting this one.
    st16(slot + f::kTimer, 50);
    c.call(p_mnk::f_060507A6, 0x11E, lds16(slot + f::kSound));
    c.run(0x122, 0x12A, 8);
    const u32 a = c.call(p_mnk::f_06056D1C, 0x128, ld32(slot + f::kZ) - ld32(p_mnk::kCameraPosition + 8));
    c.run(0x12C, 0x136, 8);
    const u32 d = c.call(p_mnk::f_060355B8, 0x134, ld32(slot + f::kX) - ld32(p_mnk::kCameraPosition), 0u - a);
    c.run(0x138, 0x140, 7);
    // The mask keeps the second argument within 0 to 127, with 64 standing for d = 0; d = 10 gives
    // 74.
    const u32 sound = c.call(p_mnk::f_0605068C, 0x13E, kBeamSound, (d + 64) & 127);
    c.run(0x142, 0x158, 32);
    st16(slot + f::kSound, sound);
    st32(slot + f::kScript, kWidenScript);
    const u32 m = ld32(slot + f::kMarker);
    st16(m + 6, 128);
    st32(m + 92, ld32(p_mnk::kTextLanguage) != 0 ? kMarkerDataB : kMarkerDataA);
    c.run(0x15A, 0x170, 36);
    // The marker takes the beam's position once, so this has to follow place.
    st32(m + 36, ld32(slot + f::kX));
    st32(m + 40, ld32(slot + 56));
    st32(m + 44, ld32(slot + f::kZ));
    st16(m + 4, 1);
    st16(m + 8, 224);
    st8(slot + f::kPhase, 1);
    return true;
}

void warning(const OverlayCode& c, u32 slot) {
    SH2Context& ctx = c.ctx;
    c.run(0x180, 0x18A, 9);
    const u32 t = (ld16(slot + f::kTimer) - 1) & 0xFFFF;
    st16(slot + f::kTimer, t);
    if (t == 0) {
        c.run(0x18C, 0x192, 7);
        // The timer's address is kept on the stack across the call and popped as the store
        // address, so push and pop must stay paired. This last warning frame returns before the
        // marker is touched.
        push(ctx, slot + f::kTimer);
        const u32 timer = c.call(p_mnk::f_0602AF0C, 0x190, 70u, 120u);
        c.run(0x194, 0x19A, 8);
        st16(pop(ctx), timer);
        st8(slot + f::kPhase, 2);
        return;
    }
    c.run(0x19C, 0x1A8, 11);
    const u32 z = ld32(slot + f::kZ);
    const u32 magnitude = i32(z) < 0 ? 0u - z : z;
    if (i32(magnitude) >= 0x00080000) return;
    const u32 m = ld32(slot + f::kMarker);
    c.run(0x1AA, 0x1B4, 9);
    // The marker needs z within 8 units of zero. Its halfword at + 4 starts at 1, and the
    // exclusive-or with 3 swaps it between 1 and 2 every fourth frame: with the marker in range
    // throughout, t = 48 makes it 2 and t = 44 makes it 1 again.
    if ((t & 3) == 0) st16(m + 4, ld16(m + 4) ^ 3);
    c.run(0x1B6, 0x1BA, 4);
    c.call(p_mnk::f_0604EEA6, 0x1B8, m);
    c.run(0x1BC, 0x1CA, 14);
    st16(m + 84, 0x1FF);
    st16(m + 14, 0xFFBF);
    c.call(p_mnk::f_0604EE50, 0x1C8, m);
}

// Narrowing calls this with the timer already at 0, so it wraps to 0xFFFF. That does no harm to
// the animation, which uses just the low one and three bits and continues in step across the wrap.
void count_down(const OverlayCode& c, u32 slot, u32 at) {
    c.run(at, at + 6, 7);
    st16(slot + f::kTimer, ld16(slot + f::kTimer) - 1);
}

// The size script's next first word; 0 is its end.
u32 script_word(const OverlayCode& c, u32 slot, u32 at) {
    c.run(at, at + 8, 8);
    return ld16(ld32(slot + f::kScript));
}
// Each call consumes one pair of halfwords, length then width, so a script lasts one frame per
// pair. Check script_word first: a zero length is the end mark and must not be taken as a size.
void take_pair(const OverlayCode& c, u32 slot, u32 at) {
    c.run(at, at + 0x12, 18);
    const u32 script = ld32(slot + f::kScript);
    st16(slot + f::kLength, ld16(script));
    st16(slot + f::kWidth, ld16(script + 2));
    st32(slot + f::kScript, script + 4);
}

// The beam phase's frame, after the widening when it ends in the same call.
void beam(const OverlayCode& c, u32 slot, u32 frame) {
    c.run(0x240, 0x246, 6);
    // The zero test comes before the decrement, so a timer of 2 gives two ordinary frames and ends
    // the phase on the third call. Widening frames have already been taken from the same timer.
    if (ld16(slot + f::kTimer) != 0) {
        count_down(c, slot, 0x248);
    } else {
        c.run(0x250, 0x256, 5);
        c.call(p_mnk::f_060507A6, 0x254, lds16(slot + f::kSound));
        c.run(0x258, 0x266, 16);
        // The mask is cleared before this frame's hit_step, and the phase change takes effect at
        // the next call. The narrowing script is loaded now so that phase 4 finds its first pair
        // ready.
        st8(slot + f::kHitMask, 0);
        st32(slot + f::kScript, kNarrowScript);
        st8(slot + f::kPhase, 4);
    }
    hit_step(c, slot, frame);
    drawing_step(c, slot, frame);
}

} // namespace

void f_060EBE6E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060EBE6E);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 28);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 frame = r[15];
    const u32 slot = r[14] = r[4];
    copy_table(frame + kTableACopy, kTableA, 8);
    copy_table(frame + kTableBCopy, kTableB, 8);
    copy_table(frame + kTableCCopy, kTableC, 8);
    copy_table(frame + kBoxCopy, kBoxTable, 24);
    c.run(0x18, 0x3E, 64);
    st16(slot + f::kHeading, 0x8000);
    switch (ld8(slot + f::kPhase)) {
    case 0:
        if (!initialise(c, slot)) {
            hit_step(c, slot, frame);
            drawing_step(c, slot, frame);
            break;
        }
        warning(c, slot);
        drawing_step(c, slot, frame);
        break;
    case 1:
        warning(c, slot);
        drawing_step(c, slot, frame);
        break;
    case 2:
        if (script_word(c, slot, 0x1D0) == 0) {
            c.run(0x1F0, 0x204, 22);
            st16(slot + f::kLength, 0x180);
            st16(slot + f::kWidth, 0x180);
            // The hit mask stays zero through the warning and widening and is set here, before
            // beam runs its first hit_step.
            st8(slot + f::kHitMask, kBeamMask);
            st8(slot + f::kPhase, 3);
            beam(c, slot, frame);
            break;
        }
        count_down(c, slot, 0x206);
        take_pair(c, slot, 0x20E);
        drawing_step(c, slot, frame);
        break;
    case 3:
        beam(c, slot, frame);
        break;
    case 4:
        count_down(c, slot, 0x270);
        if (script_word(c, slot, 0x278) == 0) {
            c.run(0x2A0, 0x2A4, 4);
            // The slot is passed to this call before its kind is cleared, and nothing is drawn on
            // the frame that ends the script.
            c.call(p_mnk::f_0601788A, 0x2A2, slot);
            c.run(0x2A6, 0x2AA, 4);
            st8(slot + f::kKind, 0);
            break;
        }
        take_pair(c, slot, 0x282);
        drawing_step(c, slot, frame);
        break;
    default:
        hit_step(c, slot, frame);
        drawing_step(c, slot, frame);
        break;
    }
    c.run(0x360, 0x376, 26);
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_l
