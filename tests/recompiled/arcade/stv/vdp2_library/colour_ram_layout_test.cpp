// Colour RAM areas handed to screens by mode, the release that comes first,
// the refusals, and the palette loads that find a screen's colours through
// its offset field.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

// Runs the colour RAM layout (f_0605B072), the release (f_0605B050) and the palette load
// (f_0605AFAC) on images in memory, with their helper routines stood in. A layout reads the mode
// from the RAMCTL image, records the screen's mask in the owner table and passes the area's number
// to the offset setter. The setter stores that number in the CRAOFA or CRAOFB image, and the
// palette load later finds its target from there. Owners persist between calls, so each test
// depends on the order of its layouts and releases.
constexpr u32 kRamctl = kVdp2RegisterImage + 0x0E;
constexpr u32 kShift12 = 0x06054022;

void shift_right_12(SH2Context& ctx) {
    ctx.r[0] = u32(i32(ctx.r[0]) >> 12);
    rts(ctx);
}

// The offset-field pair as the system library keeps it: CRAOFA and CRAOFB
// nibbles by screen (no BGON work here: the tests pass a flag of 0).
struct OffsetField {
    // word is the address of the image word that holds the field and shift is the lowest bit of
    // its nibble.
    u32 mask, word, shift;
};
// Masks 0x04 and 0x02 share the lowest nibble of CRAOFA, and 0x08 and 0x80 share the next, so
// setting one screen of such a pair moves the other too.
constexpr OffsetField kFields[] = {
    {0x100, kCraofbImage, 4}, {0x04, kCraofaImage, 0}, {0x02, kCraofaImage, 0}, {0x08, kCraofaImage, 4},
    {0x80, kCraofaImage, 4},  {0x10, kCraofaImage, 8}, {0x20, kCraofaImage, 12}, {0x01, kCraofbImage, 0},
};
// Each set bit of the mask in R4 is handled, so one call can write several fields. Offset 3 for
// mask 0x20 replaces the top nibble of CRAOFA with 3.
void set_offsets(SH2Context& ctx) {
    g_calls.push_back({callee::kSetColourRamOffset, ctx.r[4], ctx.r[5], ctx.r[6], 0, ctx.pr});
    for (const OffsetField& f : kFields)
        if (ctx.r[4] & f.mask) {
            // The mark comes before the word, the order the library's own setters keep for a
            // commit falling between the two.
            st8(kRegisterChanges, ld8(kRegisterChanges) | 0x80);
            st16(f.word, (ld16(f.word) & ~(15u << f.shift)) | ctx.r[5] << f.shift);
        }
    rts(ctx);
}
// The mask must equal one entry exactly, unlike in the setter; a value that matches no entry comes
// back unchanged.
void read_offset(SH2Context& ctx) {
    u32 v = ctx.r[4];
    for (const OffsetField& f : kFields)
        if (ctx.r[4] == f.mask) v = (ld16(f.word) >> f.shift) & 7;
    ctx.r[0] = v;
    rts(ctx);
}

class ColourRam : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        stand_in(kShift12, shift_right_12);
        stand_in(callee::kSetColourRamOffset, set_offsets);
        stand_in(callee::kColourRamOffset, read_offset);
    }
    // Mode bits are 12 and 13 of RAMCTL; the rest of the word becomes 0.
    void mode(u32 m) { put16(kRamctl, m << 12); }
    // Returns R0, which is the colour RAM address handed out, or 0 for a refusal.
    u32 lay_out(u32 mask, u32 colours) {
        ctx.r[4] = mask;
        ctx.r[5] = colours;
        ctx.r[6] = 0;
        mark_saved();
        run(f_0605B072);
        expect_saved();
        return ctx.r[0];
    }
    u32 owner(u32 area) const { return get32(kColourRamOwners + 4 * area); }
};

TEST_F(ColourRam, areas_by_mode_in_ascending_order) {
    mode(1);
    const u32 screens[] = {0x04, 0x08, 0x10, 0x20};
    for (u32 n = 0; n < 4; n++) {
        EXPECT_EQ(lay_out(screens[n], 16), 0x25F00000 + 0x200 * n);
        EXPECT_EQ(owner(n), screens[n]);
        // The setter receives the area's index, not its address, as the offset.
        EXPECT_EQ(g_calls.back(), (Call{callee::kSetColourRamOffset, screens[n], n, 0, 0, 0x0605B10A}));
    }
    EXPECT_EQ(get16(kCraofaImage), 0x3210u);
    // 0x600 is 3 times 0x200, the byte offset of the last area, left in MACL by the
    // multiplication.
    EXPECT_EQ(ctx.macl, 0x600u);
    // Laying a mask out again gives the lowest free area: its own.
    EXPECT_EQ(lay_out(0x08, 0), 0x25F00200u);
    // Releasing one screen of a shared area leaves the other as owner.
    put32(kColourRamOwners + 16, 0x30);
    // Screen 0x10 owns area 2 alone and area 4 together with 0x20, so one release has to empty the
    // first and only drop a bit from the second.
    ctx.r[4] = 0x10;
    run(f_0605B050);
    EXPECT_EQ(owner(4), 0x20u);
    EXPECT_EQ(owner(2), 0u);
    // Mode 2: areas of 0x400 bytes.
    std::memset(g_wram_h + (kColourRamOwners & 0xFFFFF), 0, 36);
    mode(2);
    lay_out(0x04, 1);
    // A colour takes four bytes in mode 2, so 256 of them fill 0x400 bytes and area 1 starts
    // there.
    EXPECT_EQ(lay_out(0x08, 1), 0x25F00400u);
}

// A request of up to 0x100 colours looks for one free area; a larger one needs the whole colour
// RAM, with no owner in the way and a size the mode can hold.
TEST_F(ColourRam, limits_and_refusals) {
    struct Case {
        const char* what;
        u32 mode, colours, owners[4], whole;
        u32 result, whole_after;
    };
    const Case cases[] = {
        {"0x100 colours take one area", 0, 0x100, {}, 0, 0x25F00000, 0},
        {"0x101 take the whole colour RAM", 0, 0x101, {}, 0, 0x25F00000, 0x10},
        {"mode 0 takes 0x400", 0, 0x400, {}, 0, 0x25F00000, 0x10},
        {"mode 0 refuses 0x401", 0, 0x401, {}, 0, 0, 0},
        {"mode 1 takes 0x800", 1, 0x800, {}, 0, 0x25F00000, 0x10},
        {"mode 1 refuses 0x801", 1, 0x801, {}, 0, 0, 0},
        {"the whole only with every area free", 0, 0x200, {0, 0, 0, 8}, 0, 0, 0},
        {"no free area", 0, 16, {1, 2, 4, 8}, 0, 0, 0},
        {"someone owns the whole", 1, 16, {}, 0x20, 0, 0x20},
        {"mode 3 has no areas", 3, 16, {}, 0, 0, 0},
        {"mode 3 gives the whole for any larger request", 3, 0x100000, {}, 0, 0x25F00000, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mode(c.mode);
        // Rewriting the owners for each case keeps one case's layout from deciding the next.
        for (u32 n = 0; n < 4; n++)
            put32(kColourRamOwners + 4 * n, c.owners[n]);
        put32(kColourRamWholeOwner, c.whole);
        EXPECT_EQ(lay_out(0x10, c.colours), c.result);
        EXPECT_EQ(get32(kColourRamWholeOwner), c.whole_after);
    }
}

TEST_F(ColourRam, mode_change_leaves_the_upper_areas_to_the_release) {
    mode(1);
    // Area 5 exists in mode 1 but lies beyond the four areas of mode 0, so this owner is left over
    // once the mode changes.
    put32(kColourRamOwners + 4 * 5, 0x20);
    mode(0);
    EXPECT_EQ(lay_out(0x04, 0x300), 0x25F00000u); // areas 4-7 are not looked at
    EXPECT_EQ(owner(5), 0x20u);
    EXPECT_EQ(lay_out(0x20, 0x300), 0u); // the whole is taken; the release still runs
    EXPECT_EQ(owner(5), 0u);
}

// The target is the screen's offset times 256 colours plus the first colour, scaled by the colour
// size. Offset 3 in mode 0 gives 3 * 0x200 = 0x600; offset 1 in mode 2 gives 0x400; sprite colour
// 0x380 at offset 0 gives 0x700.
TEST_F(ColourRam, palettes_land_at_the_screens_offset) {
    const u32 source = 0x060C4000;
    // Every source word carries its own index, so a stored value shows which word it came from.
    for (u32 k = 0; k < 0x100; k++)
        put16(source + 2 * k, 0x8000 | k);
    watch(vdp2_test::kColourRam, 0x1000);
    struct Case {
        const char* what;
        u32 mode, screen, craofa, craofb, first, count;
        u32 at;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {"nothing for 0 colours", 0, 0x10, 0x0300, 0, 0, 0, 0, {}},
        {"one colour in mode 2, one long", 2, 0x10, 0x0100, 0, 0, 1, 0x25F00400, {4}},
        {"two colours in mode 2, four words", 2, 0x10, 0x0100, 0, 0, 2, 0x25F00400, {2, 2, 2, 2}},
        {"NBG2 at offset 3 in mode 0", 0, 0x10, 0x0300, 0, 0, 1, 0x25F00600, {2}},
        {"the sprite's 64 colours at 0x380", 1, 0x100, 0, 0, 0x380, 64, 0x25F00700, std::vector<int>(64, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mode(c.mode);
        put16(kCraofaImage, c.craofa);
        put16(kCraofbImage, c.craofb);
        g_stores.clear();
        ctx.r[4] = c.screen;
        ctx.r[5] = c.first;
        ctx.r[6] = c.count;
        ctx.r[7] = source;
        mark_saved();
        run(f_0605AFAC);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.count);
        // This must stop the case on a mismatch, because the loop below indexes the expected sizes
        // by store number.
        ASSERT_EQ(g_stores.size(), c.sizes.size());
        u32 a = c.at;
        for (size_t k = 0; k < g_stores.size(); k++) {
            EXPECT_EQ(g_stores[k].address, a);
            EXPECT_EQ(g_stores[k].size, c.sizes[k]);
            a += c.sizes[k];
        }
        // A single long joins source words 0 and 1, hence 0x80008001; word stores begin with
        // 0x8000 alone.
        if (!g_stores.empty()) { EXPECT_EQ(g_stores[0].value, c.sizes[0] == 4 ? 0x80008001u : 0x8000u); }
    }
}

} // namespace
