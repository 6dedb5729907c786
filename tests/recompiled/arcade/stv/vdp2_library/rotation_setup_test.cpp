// The rotation-parameter set-up: argument checks, the sets in use and the
// mode, the centres through double precision, entry A's 0-degree rotation
// and its copy into entry B, and the table-address image.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

constexpr u32 kRpmd = kVdp2RegisterImage + 0xB0, kRpta = kVdp2RegisterImage + 0xBC;
constexpr u32 kEntryB = kRotationSetsAt + kRotationSetSize;

// A sine table whose entry for 0 degrees is not 0, so the start
// coordinates show the formula.
void sine_of_zero_not_zero(SH2Context& ctx) {
    // Angle 0 gives 0x100, and the angle's upper bits are added so that a lookup of a larger angle
    // would give a different result.
    ctx.r[0] = 0x100 + (ctx.r[4] >> 8);
    rts(ctx);
}

class RotationSetup : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        stand_in_runtime();
        screen(320, 224);
    }
    void screen(u32 w, u32 h) {
        put16(kVdp2ScreenWidth, w);
        put16(kVdp2ScreenHeight, h);
    }
    // The arguments go in r4 to r7: the table's address, the number of sets, then the use of set A
    // and of set B.
    void set_up(u32 table, u32 sets, u32 a, u32 b) {
        ctx.r[4] = table;
        ctx.r[5] = sets;
        ctx.r[6] = a;
        ctx.r[7] = b;
        mark_saved();
        run(f_0605C2A4);
        expect_saved();
    }
    // Everything the routine may write, filled with a mark.
    void fill() {
        // The mark differs from the zeros the routine stores, so a cell written as 0 can be told
        // from one left alone. Tests that look for untouched cells must call this before set_up.
        for (u32 a = 0x060D18D0; a < 0x060D18FC; a++)
            put8(a, 0xEE);
        for (u32 a = 0x060D1F94; a < 0x060D1FA4; a++)
            put8(a, 0xEE);
        for (u32 a = kRotationSetsAt; a < kRotationSetsAt + 2 * kRotationSetSize; a++)
            put8(a, 0xEE);
        put16(kRotationSetCount, 0xEEEE);
        put16(kRpmd, 0xEEEE);
        put32(kRpta, 0xEEEEEEEE);
    }
};

TEST_F(RotationSetup, rejects_bad_uses_before_writing_anything) {
    struct Case {
        u32 a, b;
    };
    // Set B's use may be 0, 1 or 2, so 3 and 0xFFFFFFFF fail. Set A's use of 2 fails, and 0x100
    // fails with b = 0 or 2, though the next test shows it accepted with b = 1. The refusal
    // returns 2 and leaves every checked cell marked.
    for (const Case& c : {Case{2, 0}, Case{0x100, 0}, Case{1, 3}, Case{0x100, 2}, Case{0, 0xFFFFFFFF}}) {
        SCOPED_TRACE(c.a);
        fill();
        set_up(0x25E6FF00, 2, c.a, c.b);
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(get32(0x060D18D0), 0xEEEEEEEEu);
        EXPECT_EQ(get32(0x060D18D4), 0xEEEEEEEEu);
        EXPECT_EQ(get32(kRotationCentreX), 0xEEEEEEEEu);
        EXPECT_EQ(get32(kRotationSetsAt), 0xEEEEEEEEu);
        EXPECT_EQ(get16(kRotationSetCount), 0xEEEEu);
        EXPECT_EQ(get16(kRpmd), 0xEEEEu);
    }
}

TEST_F(RotationSetup, sets_in_use_and_the_mode) {
    struct Case {
        u32 a, b, use_a, mode;
    };
    // The mode is 2 for a = b = 1 and 1 for a = 0 with b = 1; the other pairs give 0. It is chosen
    // from the whole word of a, while only the low byte is stored: 0x100 with b = 1 stores a use
    // of 0, yet gives mode 0 and not 1.
    for (const Case& c : {Case{1, 1, 1, 2}, Case{0, 1, 0, 1}, Case{1, 0, 1, 0}, Case{1, 2, 1, 0}, Case{0x100, 1, 0, 0},
                          Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(c.a * 16 + c.b);
        fill();
        set_up(0x25E6FF00, 1, c.a, c.b);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(get8(kRotationUseA), c.use_a);
        EXPECT_EQ(get8(kRotationUseB), c.b);
        EXPECT_EQ(get16(kRotationMode), c.mode);
        EXPECT_EQ(get16(kRpmd), c.mode);
        for (u32 a : {kTiltAngle, kTiltAngle + 4, kZAngle, kZAngle + 4, kDisplayAngle, kDisplayAngle + 4})
            EXPECT_EQ(get32(a), 0u);
        EXPECT_EQ(get16(0x060D18FA), 0xEEEEu);
    }
}

TEST_F(RotationSetup, entry_a_is_the_unit_rotation_about_the_centre) {
    fill();
    set_up(0x25E6FF00, 1, 1, 0);
    // Half of 320 is 160 (0xA0) and half of 224 is 112 (0x70), held in the upper 16 bits as 16.16
    // fixed point. Both sets get their centre even though only one set is asked for.
    const u32 cx = 0x00A00000, cy = 0x00700000;
    EXPECT_EQ(get32(kRotationCentreX), cx);
    EXPECT_EQ(get32(kRotationCentreX + 4), cx);
    EXPECT_EQ(get32(kRotationCentreY), cy);
    EXPECT_EQ(get32(kRotationCentreY + 4), cy);
    // With a sine of 0 at 0 degrees only the unit terms remain, 1.0 at offsets 16, 20, 28 and 44.
    // The sine terms at 0, 4, 12 and 24 vanish here, which is why the next test uses another
    // table.
    const u32 longs[] = {0, 0, 0, 0, 0x10000, 0x10000, 0, 0x10000, 0, 0, 0, 0x10000, 0};
    for (u32 k = 0; k < 13; k++)
        EXPECT_EQ(get32(kRotationSetsAt + 4 * k), longs[k]) << 4 * k;
    // Pairs of offset and value. The words at 58 and 66 are never written and keep the mark, as do
    // the bytes from 84 up to the end of the entry.
    const u32 words[][2] = {{52, 160}, {54, 112}, {56, 400}, {58, 0xEEEE}, {60, 160}, {62, 112}, {64, 0}, {66, 0xEEEE}};
    for (const auto& w : words)
        EXPECT_EQ(get16(kRotationSetsAt + w[0]), w[1]) << w[0];
    for (u32 off : {68u, 72u})
        EXPECT_EQ(get32(kRotationSetsAt + off), 0u);
    for (u32 off : {76u, 80u})
        EXPECT_EQ(get32(kRotationSetsAt + off), 0x10000u);
    for (u32 off = 84; off < 104; off++)
        EXPECT_EQ(get8(kRotationSetsAt + off), 0xEEu);
    EXPECT_EQ(get32(kEntryB), 0xEEEEEEEEu); // one set asked for
    EXPECT_EQ(get32(0x060D18D4), 0x25E6FF00u);
    // The image holds half the table's offset from 0x25E00000: 0x6FF00 / 2 is 0x37F80. The full
    // address is kept apart, unchanged.
    EXPECT_EQ(get32(kRpta), 0x00037F80u);
    EXPECT_EQ(get16(kRotationSetCount), 1u);
}

TEST_F(RotationSetup, start_coordinates_from_the_sine_of_zero) {
    stand_in(callee::kSineLookup, sine_of_zero_not_zero);
    screen(352, 240);
    set_up(0x25E71000, 1, 1, 0);
    // The centre is now 176 by 120. The first start coordinate is 0x100 * 120 = 0x7800 and the
    // second is -(0x100 * 176), stored as 0xFFFF5000.
    const u32 cx = 0x00B00000, cy = 0x00780000, s = 0x100;
    EXPECT_EQ(get32(kRotationCentreX), cx);
    EXPECT_EQ(get32(kRotationCentreY), cy);
    EXPECT_EQ(get32(kRotationSetsAt + 0), u32((u64(s) * cy) >> 16));
    EXPECT_EQ(get32(kRotationSetsAt + 4), 0u - u32((u64(s) * cx) >> 16));
    EXPECT_EQ(get32(kRotationSetsAt + 12), 0u - s);
    EXPECT_EQ(get32(kRotationSetsAt + 24), s);
    EXPECT_EQ(get32(kRpta), 0x00038800u);
}

TEST_F(RotationSetup, two_sets_copy_entry_a_into_b) {
    // The second count has its upper half set and must still act as 2, so only the low 16 bits are
    // used.
    for (u32 sets : {2u, 0x00010002u}) {
        SCOPED_TRACE(sets);
        fill();
        set_up(0x25E6FF00, sets, 1, 1);
        for (u32 off = 0; off < 84; off += 2) {
            // The two unwritten words are skipped by the copy too, so entry B keeps its own mark
            // there.
            const bool reserved = off == 58 || off == 66;
            EXPECT_EQ(get16(kEntryB + off), reserved ? 0xEEEEu : get16(kRotationSetsAt + off)) << off;
        }
        for (u32 off = 84; off < 104; off++)
            EXPECT_EQ(get8(kEntryB + off), 0xEEu);
        EXPECT_EQ(get16(kRotationSetCount), 2u);
    }
}

TEST_F(RotationSetup, table_address_and_screen_size_edges) {
    struct Case {
        u32 table, image;
    };
    // The bits below 0x80 are not simply halved: 0x7E gives 0x0F and not 0x3F, and 0x44 gives 1
    // and not 0x22.
    for (const Case& c : {Case{0x25E0007E, 0x0000000F}, Case{0x25E00044, 0x00000001}, Case{0x25E71000, 0x00038800}}) {
        set_up(c.table, 1, 1, 0);
        EXPECT_EQ(get32(kRpta), c.image);
        EXPECT_EQ(get32(0x060D18D4), c.table);
    }
    // The width is taken as unsigned and halved with truncation: 65535 / 2 gives 0x7FFF, where a
    // signed reading of -1 would give 0. A height of 0 is accepted and gives a centre of 0.
    screen(0xFFFF, 0);
    set_up(0x25E6FF00, 1, 1, 0);
    EXPECT_EQ(get16(kRotationSetsAt + 52), 0x7FFFu);
    EXPECT_EQ(get32(kRotationCentreX), 0x7FFF0000u);
    EXPECT_EQ(get32(kRotationCentreY), 0u);
}

} // namespace
