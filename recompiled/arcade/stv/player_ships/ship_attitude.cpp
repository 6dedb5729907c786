// A player ship's attitude: its velocity from the lever with the push back
// into its rectangle, the bank step and the bank pattern, and the attached
// parts that open beside it.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Turns lever input and the words of one object slot, passed in r4, into velocity, bank and
// patterns. The four routines do not call one another; they meet in the slot's fields. The word at
// 0x7A has two uses: f_0601A3A2 counts held steering in it with a sign, while f_0601A534 and,
// under the kPartsOut flag, f_0601A668 read it as the frame of the opening parts. Results go back
// through r0, except for the velocity, which is stored in the slot.
Routine r_0601A3A2{module, 0x0601A3A2, f_0601A3A2, 154};
Routine r_0601A4D6{module, 0x0601A4D6, f_0601A4D6, 43};
Routine r_0601A534{module, 0x0601A534, f_0601A534, 154};
Routine r_0601A668{module, 0x0601A668, f_0601A668, 245};

namespace {
using namespace ships;
constexpr u32 kNoSteering = 0x4000; // flag word: level out
constexpr u32 kPartsOut = 0x1000;
constexpr u32 kFullPush = 0x10000;
constexpr i32 kBankStep = 0x80, kBankLimit = 0x800, kBankLevel = 64;
// The counter may pass the roll threshold of 35 and stops at 51; levelling by 4 a call then takes
// 13 calls to bring 51 to 0.
constexpr i32 kCounterLimit = 51, kCounterLevel = 4, kRollStart = 35;
constexpr u32 kPartsFrame = 0x7A;
constexpr u32 kPartRecords[2] = {0x120, 0x180};
constexpr u32 kPartWord8 = 0x0070;
constexpr u32 kPartsLocals = 132;

inline u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    return direct_on(ctx, tm, f_0605376C, v, ret);
}

// A word moved toward 0 by step, or set to 0 when nearer than a step.
void level(SH2Context& ctx, const Timing& tm, u32 at, i32 step, u32 ret) {
    const i32 v = i32(lds16(at));
    if (i32(absolute(ctx, tm, u32(v), ret)) < step)
        st16(at, 0);
    else
        st16(at, u32(v > 0 ? v - step : v + step));
}

// 1.0 times 65536.0 through the run-time doubles: the push of 1.0 made the
// way the game forms it.
u32 push_of_one(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    r[15] -= 8;
    const u32 area = r[15];
    // Each double goes on low long first, so that its high long ends at the lower address, as
    // big-endian order needs. The result is 0x10000, the same size as kFullPush.
    push(ctx, 0);
    push(ctx, kDouble1High);
    push(ctx, 0);
    push(ctx, kDouble65536High);
    push(ctx, area);
    direct(ctx, tm, f_06053CEC, ret);
    return direct(ctx, tm, f_06053B68, ret + 4);
}

struct Heading {
    u32 bits, direction;
};
// Directions run 0 to 255 round the circle, 32 apart here. A diagonal lies between its two single
// bits: 0x50 is 0x10 with 0x40, so 96 falls between 128 and 64.
constexpr Heading kHeadings[] = {{0x10, 128}, {0x20, 0},   {0x40, 64},  {0x50, 96},
                                 {0x60, 32},  {0x80, 192}, {0x90, 160}, {0xA0, 224}};
} // namespace

void f_0601A668(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601A668);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11, 10, 9}, 0, true);
    const u32 s = r[4];
    u32 bits = r[5];
    const bool both = ld8(kPresence) != 0 && ld8(kPresence + 1) != 0;
    const u32 e = kShipBounds + bounds::kEntrySize * (both ? 0 : ld32(kCameraMode));

    u32 speed = lds16(s + slot::kSpeed);
    const i32 w7c = i32(lds16(s + slot::kWord124));
    // A non-zero word 124 takes precedence over the slowdown for open parts. A value of 40 counts
    // as 32 and adds 512; without it, parts frame 10 takes off 80, and frame 20 or later 160.
    if (w7c != 0) {
        speed += 16 * u32(std::min(w7c, 32));
    } else if ((ld16(s + slot::kWord128) & kPartsOut) != 0) {
        speed -= 8 * u32(std::min(i32(lds16(s + kPartsFrame)), 20));
    }
    branch_poll(ctx, tm);

    u32 push_x = 0, push_y = 0;
    const i32 x = i32(ld32(s + slot::kX)), y = i32(ld32(s + slot::kY));
    // Past an edge, the mask drops the lever bit that leads further out and keeps the other three,
    // so the ship can still slide along the edge. The push is added apart from the speed, so it
    // brings the ship back even with the lever centred.
    if (x > i32(ld32(e + bounds::kXMax))) {
        bits &= 0xB0;
        push_x = 0u - kFullPush;
    } else if (x < i32(ld32(e + bounds::kXMin))) {
        bits &= 0x70;
        push_x = push_of_one(ctx, tm, 0x0601A718);
    }
    branch_poll(ctx, tm);
    if (y > i32(ld32(e + bounds::kYMax))) {
        bits &= 0xE0;
        push_y = 0u - kFullPush;
    } else if (y < i32(ld32(e + bounds::kYMin))) {
        bits &= 0xD0;
        push_y = push_of_one(ctx, tm, 0x0601A76A);
    }
    branch_poll(ctx, tm);

    bits &= 0xF0;
    u32 direction = 0;
    if (bits == 0) {
        speed = 0;
    } else {
        for (const Heading& h : kHeadings) {
            if (h.bits == bits) {
                direction = h.direction;
                break;
            }
        }
    }
    branch_poll(ctx, tm);
    const i32 v = i32(exts16(speed));
    st32(s + slot::kVelocityX, u32(v * i32(lds16(kDirectionXTable + 2 * direction))) + push_x);
    // The Y table's sign is opposite to the slot's Y axis, so its product is subtracted while the
    // push keeps its own sign.
    st32(s + slot::kVelocityY, push_y - u32(v * i32(lds16(kDirectionYTable + 2 * direction))));
    frame.ret();
}

// A long hold one way followed by steering the other way starts a roll,
// which the caller runs; the words are left as they were for it.
void f_0601A3A2(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601A3A2);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13});
    push(ctx, r[5]);
    const u32 s = r[4], steer = r[5];
    const u32 counter = s + kPartsFrame;
    const u32 m = absolute(ctx, tm, steer, 0x0601A3BA);
    r[0] = 0;
    // Steering below 1.0 in 16.16 counts as none, and the flag levels the ship whatever the lever
    // does.
    if (i32(m) < i32(kFullPush) || (ld16(s + slot::kWord128) & kNoSteering) != 0) {
        level(ctx, tm, counter, kCounterLevel, 0x0601A3E6);
        level(ctx, tm, s + slot::kBank, kBankLevel, 0x0601A41A);
        r[0] = 0;
    } else if (i32(steer) > 0) {
        const i32 c = i32(lds16(counter));
        // With the counter at -35 or lower, steering the positive way returns 1; at -34 it only
        // counts back up to -33 and banks by 0x80.
        if (c <= -kRollStart) {
            r[0] = 1;
        } else {
            if (c < kCounterLimit) st16(counter, u32(c + 1));
            st16(s + slot::kBank, u32(std::min(i32(lds16(s + slot::kBank)) + kBankStep, kBankLimit)));
        }
    } else {
        const i32 c = i32(lds16(counter));
        if (c >= kRollStart) {
            r[0] = 0xFFFFFFFF;
        } else {
            if (c > -kCounterLimit) st16(counter, u32(c - 1));
            st16(s + slot::kBank, u32(std::max(i32(lds16(s + slot::kBank)) - kBankStep, -kBankLimit)));
        }
    }
    branch_poll(ctx, tm);
    r[15] += 4;
    frame.ret();
}

void f_0601A4D6(SH2Context& ctx) {
    core_entry(ctx, r_0601A4D6);
    u32* r = ctx.r;
    // The copy lies below the stack pointer, which is not moved, so it must be read before
    // anything is pushed.
    const u32 copy = r[15] - 64;
    for (u32 k = 0; k < 64; k += 4)
        st32(copy + k, ld32(kShipBankPatterns + k));
    r[5] = copy;
    // The mask keeps the index within the 64 entries, negative values included: -1 reads entry 63.
    r[0] = lds8(copy + (lds16(r[4] + slot::kBankIndex) & 0x3F)) + 1;
    rts(ctx);
}

// Frames 11 on report the parts as open; from 16 on the parts are drawn and
// the ship holds its last opening pattern.
void f_0601A534(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601A534);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11}, kPartsLocals);
    const u32 s = r[4];
    r[14] = s;
    // The locals hold 96 bytes of offsets, 16 of part patterns and 17 of ship patterns, 129 in all
    // within the 132 reserved.
    const u32 offsets = frame.base(), patterns = offsets + 96, ship_patterns = offsets + 112;
    for (u32 k = 0; k < 16; k += 4)
        st32(ship_patterns + k, ld32(kPartsShipPatterns + k));
    st8(ship_patterns + 16, ld8(kPartsShipPatterns + 16));
    for (u32 k = 0; k < 16; k += 2)
        st16(patterns + k, ld16(kPartsPatterns + k));
    r[1] = offsets;
    r[2] = kPartsOffsets;
    r[0] = 96;
    direct(ctx, tm, f_060533DC, 0x0601A566);

    const u32 k = ld16(r[14] + kPartsFrame);
    u32 result = 0, index = k;
    if (k >= 11) result = 0xFFFF;
    if (k >= 16) {
        for (u32 part = 0; part < 2; part++) {
            const u32 rec = ld32(r[14] + slot::kPartBlock) + kPartRecords[part];
            // The parts cycle through eight patterns by frame: frame 18 uses entry 2.
            st16(rec + 4, ld16(patterns + 2 * (ld16(r[14] + kPartsFrame) & 7)));
            st16(rec + 8, kPartWord8);
            // Each ship has two x, y, z offsets of 12 bytes; ship 2's second part starts at 48 +
            // 12 = 60. The 96 bytes copied cover ship numbers 0 to 3.
            const u32 vec = offsets + exts8(ld8(kCurrentShipByte) * 24) + 12 * part;
            for (u32 a = 0; a < 12; a += 4)
                st32(rec + 0x3C + a, ld32(vec + a));
            r[4] = r[14] + slot::kRecord;
            r[5] = rec;
            r[6] = ld32(r[14] + slot::kZ) + 0x20000;
            direct(ctx, tm, f_0600E1FA, part == 0 ? 0x0601A5FA : 0x0601A632);
        }
        index = 15;
    }
    branch_poll(ctx, tm);
    st16(r[14] + slot::kPattern, ld8(ship_patterns + index));
    r[0] = result;
    frame.ret();
}

} // namespace p_stv
