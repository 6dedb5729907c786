// An enemy part of a parent that approaches along the depth axis, can be
// shot, drops children, and bursts into four fragments that fly apart, spawn
// its followers and each fire a shot before the part is removed.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// The explosion start of the enemy graphics; their header clashes with the kit's.
void f_0604D384(SH2Context& ctx);

Routine r_06047ACC{module, 0x06047ACC, f_06047ACC, 923};

namespace {
using namespace kit_part;

// The frame's copies of the game image's tables.
constexpr u32 kFrameBytes = 176;
constexpr u32 kHitBlock = 0xA8;
constexpr u32 kCountdowns = 0x98; // a word per progress band
constexpr u32 kSteps = 120;       // a long per progress band
constexpr u32 kOffsets = 100;
constexpr u32 kFills = 40;
constexpr u32 kDescriptor = 4;
// One copy job: `from` is an address in the game image, `to` an offset from the bottom of the
// stack frame.
struct FrameTable {
    u32 from, bytes, to;
};
// The six copies fill the frame from offset 4 to 176 without gaps, 4+36=40 up to 168+8=176. The
// first long stays free as scratch for the burst heading, the loop index and an address. The
// offset list has room for five pairs and its reader takes no count: without an x of magnitude 256
// or more it would read on into the steps.
constexpr FrameTable kTables[] = {
    {0x06071F34, 8, kHitBlock}, {0x06071F3C, 16, kCountdowns}, {0x06071F4C, 32, kSteps},
    {0x06071F6C, 20, kOffsets}, {0x06071F80, 60, kFills},      {0x06071FBC, 36, kDescriptor},
};
constexpr u32 kPartTable = 0x06079F94;
constexpr u32 kCompanions = 0x06071DDC;
constexpr u32 kShots = 0x0607A184;
constexpr u32 kFragmentScript = 0x06071E94;
constexpr u32 kSpawnListCopy = 0x060D825C;
constexpr u32 kExplosion = 0x0602C330;

constexpr u32 kAttackCounter = 114;
constexpr u32 kSideWord = 116;
// -1 until the followers are spawned, 0 while the slot's own script plays, then counted up until
// it passes 24 and the shots are fired.
constexpr u32 kBurstTimer = 118;
constexpr u32 kBurstFlag = 120;
// A word stepped by f_06031A92 to choose the pattern; not to be confused with slot::kPhase, the
// state byte that the handler branches on.
constexpr u32 kPhase = 122;
constexpr u32 kLife = 124;
constexpr u32 kBurstDelay = 0x82;
constexpr u32 kHitFlash = 0x9A;
constexpr u32 kHitSource = 0x9C;
constexpr u32 kHitPointsWord = 0x92;
constexpr u32 kBandByte = 0x98;
constexpr u32 kSpawnList = 0xA0;

// These are bits of the kFlags word. set_up keeps only its low twelve bits, so 0x0200 and 0x0400
// can be tested in later calls, while 0x8000 has to be copied to kBurstFlag first.
constexpr u32 kNoAttack = 0x0200;
constexpr u32 kNoShadow = 0x0400;
constexpr u32 kBurstOnHit = 0x8000;
// The shadow follows fragments 0 to 3 in the same run of records, which is why set_up asks for
// five. A change to either constant must be matched there.
constexpr u32 kShadowRecord = 4;
constexpr u32 kFragments = 4;

// Progress in steps of 32: 100 gives band 3, the word at kCountdowns + 6 and the long at kSteps +
// 12. Both tables hold eight entries, so progress must stay below 256 or the reads run into the
// next table.
u32 band() {
    return ld32(kGameProgress) >> 5;
}
u32 parent_mask(u32 slot) {
    return ld32(slot + slot::kParent) + kPartMask;
}
void raise_state(u32 slot) {
    st8(slot + slot::kPhase, ld8(slot + slot::kPhase) + 1);
}
// Takes the part out of its parent's mask by an AND, so mask_bits must have every bit set but the
// part's own; then moves on to the next state.
void leave_part(u32 slot, u32 mask_bits) {
    const u32 m = parent_mask(slot);
    st16(m, ld16(m) & mask_bits);
    raise_state(slot);
}

// States 1 and 2: heading from the screen centre toward the object, drawn.
void heading_and_draw(const HandlerCode& k, u32 slot) {
    k.call(f_0600C1F4, 0x5D0, slot + kit_slot::kRecord);
    k.run(0x5D4, 0x5D8, 4);
    const u32 y = k.call(f_0605B2F4, 0x5DA, lds16(slot + 30));
    k.run(0x5DE, 0x5E0, 3);
    k.ctx.r[13] = y;
    const u32 x = k.call(f_0605B2F4, 0x5E2, lds16(slot + 28));
    k.run(0x5E6, 0x5E8, 2);
    const u32 d = k.call(f_060355B8, 0x5EA, x, y);
    k.run(0x5EE, 0x5F4, 6);
    // Only the low byte of the result survives, as the high byte of the heading: 0x40 becomes
    // 0x4000.
    st16(slot + kHeading, (d & 0xFFFF) << 8);
    k.call(f_0600F03E, 0x5F6, slot + kit_slot::kRecord);
}

// Sets `freed` when no records are to be had, so that the caller does not go on to run state 1 on
// a slot already given back.
void set_up(const HandlerCode& k, u32 slot, u32 frame, bool& freed) {
    SH2Context& ctx = k.ctx;
    k.run(0x40, 0x46, 6);
    const u32 first = k.call(f_06017716, 0x48, slot, 5);
    if (first == 0) {
        k.run(0x4C, 0x50, 3);
        free_slot(slot);
        freed = true;
        return;
    }
    k.run(0x52, 0x7E, 30);
    st8(slot + slot::kKind, 0xDB);
    st8(slot + kHalfSize, 12);
    st32(slot + kPatternTable, kPartTable);
    st16(slot + kMode, kKitMode);
    st16(slot + kPattern, 1);
    // A part that may attack starts with 0x2720; approach changes it to 0x0720 once a child has
    // been made.
    const u32 colour = (ld16(slot + kFlags) & kNoAttack) != 0 ? 0x0720 : 0x2720;
    st16(slot + kBaseColour, colour);
    st16(slot + kColour, colour);
    st8(slot + kHitResponse, 0x45);
    st8(slot + kPlayerBits, 0x20);
    st8(slot + kHitFlash, 0);
    st8(slot + kHitSource, 0);
    st16(slot + kHitShape, 1);
    k.run(0x80, 0xA8, 26);
    // Bits 12 to 14 only choose between the band's countdown and 0x7FFF calls. With flags 0xA600
    // the field is 2, so the band's countdown is used, the burst flag becomes 1, and 0x0600
    // remains: no attack and no shadow. The mask must come after both reads.
    const u32 life = (lds16(slot + kFlags) >> 12) & 7;
    st16(slot + kLife, life == 0 ? 0x7FFF : ld16(frame + kCountdowns + 2 * band()));
    st16(slot + kBurstFlag, (ld16(slot + kFlags) & kBurstOnHit) != 0 ? 1 : 0);
    st16(slot + kFlags, ld16(slot + kFlags) & 0x0FFF);
    const u32 a = k.call(f_0605B91E, 0xAA);
    k.run(0xAE, 0xC4, 16);
    // A random start spreads the first child: from 7 the first counted call reaches 8 and spawns,
    // from 0 it takes eight. Once f_0604903A has stopped and stored 0xFFFF, the next counted call
    // wraps to 0 and spawns at once.
    st16(slot + kAttackCounter, a & 7);
    st16(slot + kSideWord, 0);
    st16(slot + kBurstTimer, 0xFFFF);
    st16(slot + kPhase, 0);
    st16(slot + kPartBit, 1);
    store_part_bit(k, slot, ld16(slot + kFlags), 0xC6);
    const u32 b = k.call(f_0605B91E, 0xD4);
    k.run(0xD8, 0x100, 26);
    // The delay lies in 1 to 32. State 2 decrements before it tests for zero, so a stored 0 would
    // wrap and hold the part for 65536 calls.
    st16(slot + kBurstDelay, (b & 31) + 1);
    st16(slot + kAngle, (ld16(slot + kFlags) & 0x0F00) != 0 ? ld16(slot + kHeading) : 0);
    const u32 m = parent_mask(slot);
    st16(m, ld16(m) | ld16(slot + kPartBit));
    k.call(f_0600C1F4, 0x102, slot + kit_slot::kRecord);
    k.run(0x106, 0x10C, 5);
    st16(slot + kSpeed, 0x0080);
    k.call(f_06034D68, 0x10E, slot + kit_slot::kRecord);
    k.run(0x112, 0x130, 22);
    st16(slot + kHitPointsWord, ld16(kTrailHitPoints + 2 * band()));
    st8(slot + kBandByte, ld8(kTrailValues + band()));
    const u32 companion = k.call(f_06032014, 0x132, slot + kit_slot::kRecord, kCompanions, 320, 64);
    k.run(0x136, 0x13A, 3);
    if (companion != 0) {
        k.run(0x13C, 0x14A, 10);
        st32(companion + kVelocityZ, 0);
        st32(companion + kVelocityY, 0);
        st32(companion + kVelocityX, 0);
        st16(companion + kFlags, 0);
    }
    k.run(0x14C, 0x150, 4);
    k.call(f_060448C4, 0x152, run_record(slot, 0), frame + kFills);
    k.run(0x156, 0x17A, 26);
    // Visits records 4 down to 0, the shadow included; the test comes before the decrement, so the
    // unsigned index ends the loop without being used below zero.
    for (u32 i = kShadowRecord + 1; i-- > 0;)
        st16(run_record(slot, i) + kit_record::kSizeWord, 0x0180);
    st16(slot + kSecondScale, 0x0180);
    k.call(f_06044A8C, 0x17C, run_record(slot, 0), slot + kit_slot::kRecord, frame + kOffsets);
    k.run(0x180, 0x186, 5);
    if ((ld16(slot + kFlags) & kNoShadow) == 0) k.call(f_06044370, 0x188, slot, kShadowRecord);
    k.run(0x18C, 0x18E, 2);
    request_sound(ctx, k.tm, 43, k.base + 0x190 + 4);
    k.run(0x194, 0x19E, 8);
    const u32 step = ld32(frame + kSteps + 4 * band());
    const u32 c = k.call(f_0605B91E, 0x1A0);
    k.run(0x1A4, 0x1B0, 9);
    // kHeight carries the amount approach passes along with the address of kZ. The random part, at
    // most 0x7FFF, is just under a half in 16.16 and keeps parts of one band from moving alike.
    st32(slot + kHeight, step - (c & 0x7FFF));
    raise_state(slot);
}

// State 1. Returns false when the frame ends before the shared draw.
bool approach(const HandlerCode& k, u32 slot, u32 frame) {
    k.run(0x1B2, 0x1B6, 3);
    const u32 hit = k.call(f_06027A2E, 0x1B8, slot, frame + kHitBlock);
    k.run(0x1BC, 0x1C0, 4);
    if (i32(hit) == -1) {
        if (ld16(slot + kBurstFlag) != 0) {
            k.run(0x1C2, 0x1D8, 14);
            leave_part(slot, ld16(slot + kPartBitClear));
            return false;
        }
        k.run(0x1DA, 0x1DC, 2);
        k.call(f_0601788A, 0x1DE, slot);
        k.run(0x1E2, 0x1E4, 2);
        k.call(f_06007EC8, 0x1E6, kExplosion, slot);
        return false;
    }
    k.run(0x1EA, 0x1F2, 6);
    const u32 w = k.call(f_06031A92, 0x1F4, slot + kPhase, 0x0100, 3);
    k.run(0x1F8, 0x1FC, 3);
    st16(slot + kPattern, w + 8);
    k.call(f_060163C2, 0x1FE, slot);
    k.run(0x202, 0x208, 5);
    k.call(f_06045120, 0x20A, slot + kZ, 0, ld32(slot + kHeight));
    k.run(0x20E, 0x210, 2);
    if (i32(k.call(f_0604ECF0, 0x212, slot + kit_slot::kRecord)) == -1) {
        k.run(0x216, 0x218, 2);
        k.call(f_0601788A, 0x21A, slot);
        free_slot(slot);
        return false;
    }
    k.run(0x21E, 0x226, 6);
    bool ends = ld32(slot + kZ) == 0;
    if (!ends) {
        k.run(0x228, 0x232, 8);
        const u32 life = (ld16(slot + kLife) - 1) & 0xFFFF;
        st16(slot + kLife, life);
        ends = life == 0;
    }
    if (ends) {
        k.run(0x234, 0x248, 14);
        leave_part(slot, ld16(slot + kPartBitClear));
    }
    k.run(0x24A, 0x250, 5);
    if ((ld16(slot + kFlags) & kNoShadow) == 0) {
        k.call(f_06044438, 0x252, slot, kOnSecondSurface | kShadowRecord, 0, 0);
        k.run(0x256, 0x264, 10);
        if (i32(ld32(ld32(kShadowPlane1) + linked_field::kZ)) <= i32(ld32(slot + kZ)))
            k.call(f_0600F03E, 0x266, run_record(slot, kShadowRecord));
    }
    k.run(0x26A, 0x270, 5);
    if ((ld16(slot + kFlags) & kNoAttack) == 0) {
        k.run(0x272, 0x282, 12);
        st32(frame, slot + kFlags);
        const u32 res =
            k.call(f_0604903A, 0x284, slot, slot + kAttackCounter, frame + kDescriptor, slot + kSideWord);
        k.run(0x288, 0x28A, 2);
        if (res == 0) {
            k.run(0x28C, 0x294, 6);
            st16(slot + kBaseColour, 0x0720);
            st16(slot + kColour, 0x0720);
        }
    }
    return true;
}

void burst(const HandlerCode& k, u32 slot, u32 frame) {
    k.run(0x300, 0x304, 3);
    k.call(f_0604D384, 0x306, slot + kit_slot::kRecord, 1);
    const u32 a = k.call(f_0605B91E, 0x30A);
    k.run(0x30E, 0x314, 5);
    st16(frame, (a & 0xFFFFFF00) & 0xFFFF);
    k.call(f_06044A8C, 0x316, run_record(slot, 0), slot + kit_slot::kRecord, frame + kOffsets);
    for (u32 i = 0; i < kFragments; i++) {
        const u32 rec = run_record(slot, i);
        k.run(0x31A, 0x320, 5);
        k.call(f_0601617C, 0x322, rec, kFragmentScript);
        k.run(0x326, 0x33C, 16);
        st16(rec + kit_record::kHeading, ld16(frame) + (i << 14));
        st32(rec + kit_record::kVelocityZ, sar(ld32(frame + kSteps + 4 * band()), 1));
        const u32 rnd = k.call(f_0605B91E, 0x33E);
        k.run(0x342, 0x34A, 6);
        k.call(f_06045F14, 0x34C, rec + kit_record::kVelocityX, ld16(rec + kit_record::kHeading),
               192 + (rnd & 127));
        k.run(0x350, 0x354, 4);
        k.call(f_06016520, 0x356, rec + kit_record::kX, ld16(rec + kit_record::kHeading), 0x0400);
        k.run(0x35A, 0x362, 6);
    }
    raise_state(slot);
}

void fragment_flight(const HandlerCode& k, u32 slot, u32 frame) {
    SH2Context& ctx = k.ctx;
    for (u32 i = 0; i < kFragments; i++) {
        st32(frame, i);
        k.run(0x364, 0x368, 4);
        k.call(f_0601612A, 0x36A, run_record(slot, i));
        k.call(f_06048888, 0x36E, run_record(slot, i));
        k.run(0x372, 0x378, 5);
    }
    k.run(0x37A, 0x382, 6);
    if (i32(lds16(slot + kBurstTimer)) > 24) {
        for (u32 i = 0; i < kFragments; i++) {
            st32(frame, i);
            k.run(0x384, 0x38A, 5);
            const u32 shot = k.call(f_06032014, 0x38C, run_record(slot, i), kShots, 320, 64);
            k.run(0x390, 0x392, 2);
            if (shot != 0) {
                k.run(0x394, 0x3A4, 10);
                st32(shot + kZ, 0);
                st16(shot + kFlags, 0x00C0);
                st16(shot + spawn_step::child_word::kMarker, 0x00FF);
            }
        }
        k.run(0x3A6, 0x3A8, 2);
        k.call(f_0601788A, 0x3AA, slot);
        free_slot(slot);
        return;
    }
    if (i32(lds16(slot + kBurstTimer)) <= 0) {
        if (lds16(slot + kBurstTimer) == 0xFFFFFFFF) {
            k.run(0x3AE, 0x3BE, 12);
            st32(kSpawnListCopy, ld32(slot + kSpawnList));
            push(ctx, 64);
            k.call(f_060321C2, 0x3C0, slot + kit_slot::kRecord, ld32(kSpawnListCopy), ld16(slot + kHeading),
                   0x100);
            ctx.r[15] += 4;
            k.run(0x3C4, 0x3CA, 5);
            st16(slot + kBurstTimer, ld16(slot + kBurstTimer) + 1);
        }
        k.run(0x3CC, 0x3CE, 2);
        if (i32(k.call(f_0601612A, 0x3D0, slot + kit_slot::kRecord)) >= 0) {
            k.run(0x3D4, 0x3D6, 2);
            k.call(f_0600DF42, 0x3D8, slot + kit_slot::kRecord);
            k.run(0x3DC, 0x3E6, 8);
            const u32 q = k.call(f_0605B2E0, 0x3E8, 0x8000, ld32(kCameraZWhole) - ld32(slot + kZ));
            k.run(0x3EC, 0x3F0, 4);
            st16(slot + kScale, q);
            st16(slot + kSecondScale, q);
        } else {
            k.run(0x3F2, 0x3F8, 5);
            st16(slot + kBurstTimer, ld16(slot + kBurstTimer) + 1);
        }
    }
    k.run(0x3FA, 0x40C, 16);
    for (u32 i = 0; i < kFragments; i++) {
        const u32 vz = run_record(slot, i) + kit_record::kVelocityZ;
        st32(vz, ld32(vz) - 0x00001999);
    }
    for (u32 i = 0; i < kFragments; i++) {
        k.run(0x40E, 0x412, 4);
        k.call(f_0600F03E, 0x414, run_record(slot, i));
    }
    k.run(0x418, 0x420, 6);
    if (i32(lds16(slot + kBurstTimer)) > 0) st16(slot + kBurstTimer, ld16(slot + kBurstTimer) + 1);
}

} // namespace

void f_06047ACC(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06047ACC);
    u32* r = ctx.r;
    k.run(0, 0x14, 18);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 frame = r[15];
    const u32 slot = r[4];
    r[14] = slot;
    k.run(0x16, 0x3E, 40);
    for (const FrameTable& t : kTables)
        copy_to_frame(frame + t.to, t.from, t.bytes);
    u32 state = ld8(slot + slot::kPhase);
    bool draw = false;
    if (state == 0) {
        bool freed = false;
        set_up(k, slot, frame, freed);
        if (!freed) state = 1;
    }
    if (state == 1) {
        draw = approach(k, slot, frame);
    } else if (state == 2) {
        k.run(0x296, 0x2A6, 12);
        const u32 delay = (ld16(slot + kBurstDelay) - 1) & 0xFFFF;
        st16(slot + kBurstDelay, delay);
        if (delay == 0) raise_state(slot);
        draw = true;
    } else if (state == 3) {
        burst(k, slot, frame);
    } else if (state == 4) {
        fragment_flight(k, slot, frame);
    }
    if (draw) heading_and_draw(k, slot);
    k.run(0x700, 0x70E, 12);
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
