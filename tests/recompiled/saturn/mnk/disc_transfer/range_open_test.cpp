// The CD layer's start for the library and a file's sector range opened from
// its directory entry or from the CD block's directory.
#include "tests/recompiled/saturn/mnk/disc_transfer/disc_fixture.h"

namespace disc_test {
namespace {

constexpr u32 kSource = kHandle + handle::kSource;
constexpr u32 kEntry = 0x0604E000;

struct Layer {
    u32 start = 0, start_flag = 0, start_work = 0;
    u32 info = 0, info_size = 0;
    u32 open = 1;
    int opens = 0;
};
Layer g_layer;

void start_layer(SH2Context& ctx) {
    g_layer.start_work = ctx.r[4];
    g_layer.start_flag = ctx.r[5];
    ctx.r[0] = g_layer.start;
    rts(ctx);
}
// Fills the record r5 points at: frame 0x1000, the size the test chose, then four bytes ending in
// the attribute 0x80. The return value in r0 is set apart from the record, so a failing answer
// still leaves a filled record behind.
void information(SH2Context& ctx) {
    put32(ctx.r[5], 0x1000);
    put32(ctx.r[5] + 4, g_layer.info_size);
    put_bytes(ctx.r[5] + 8, {1, 2, 3, 0x80});
    ctx.r[0] = g_layer.info;
    rts(ctx);
}
// The sector forms: CD-DA 2352, Form 2 2324, Form 1 2048, both form bits none.
void data_bytes(SH2Context& ctx) {
    const u32 a = ctx.r[4];
    // Bit 0x40 is tested first, so it wins over both form bits; 0x18 gives 0, 0x10 gives 2324 and
    // 0x80 falls through to 2048.
    ctx.r[0] = a & 0x40 ? 2352 : (a & 0x18) == 0x18 ? 0 : a & 0x10 ? 2324 : 2048;
    rts(ctx);
}
void open_range(SH2Context& ctx) {
    g_layer.opens++;
    EXPECT_EQ(ctx.r[4], kSource);
    ctx.r[0] = g_layer.open;
    rts(ctx);
}

class RangeTest : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        g_layer = Layer{};
        stand_in(cd_source::kStartLayer, start_layer);
        stand_in(cd_source::kFileInformation, information);
        stand_in(cd_source::kDataBytes, data_bytes);
        stand_in(cd_source::kOpenRange, open_range);
        // Fills the source's 96 bytes with 0xEE, so a field the routine never writes can be told
        // from one it sets to zero.
        for (u32 i = 0; i < 96; i++)
            put_bytes(kSource + i, {0xEE});
    }
    // Opens a range with the source in r4, the entry address in r5 (0 for none) and the file id in
    // r6. Saved registers, return address and stack pointer are checked on every call, so the
    // tests look only at the answer and the fields.
    u32 open(u32 entry, u32 id) {
        ctx.r[4] = kSource;
        ctx.r[5] = entry;
        ctx.r[6] = id;
        mark_saved();
        run(0x06065EBA);
        expect_saved();
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        return ctx.r[0];
    }
};

TEST_F(RangeTest, the_start_keeps_the_started_bit_and_maps_the_layers_answer) {
    struct Case {
        u32 layer, result;
    };
    const Case cases[] = {{0, 0},
                          {u32(-13), u32(-23)},
                          {u32(-14), u32(-2)},
                          {u32(-15), u32(-3)},
                          {u32(-16), u32(-25)},
                          {u32(-10), u32(-1)},
                          {u32(-2), u32(-1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(i32(c.layer));
        // The low bit is the started bit and begins set. Success leaves 0xF0F0F0F1, a failure
        // gives 0xF0F0F0F0, and the other bits show that nothing else in the word is disturbed.
        put32(kWorkArea + work::kLibraryFlags, 0xF0F0F0F1);
        g_layer.start = c.layer;
        ctx.r[4] = 1;
        mark_saved();
        run(0x06065E30);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(g_layer.start_work, kWorkArea + work::kCdLayerWork);
        EXPECT_EQ(g_layer.start_flag, 1u);
        EXPECT_EQ(get32(kWorkArea + work::kLibraryFlags), c.layer == 0 ? 0xF0F0F0F1u : 0xF0F0F0F0u);
    }
}

TEST_F(RangeTest, a_range_from_an_entry_counts_2048_byte_sectors) {
    struct Case {
        u8 attribute;
        u32 size;
        u32 kept_size, data_bytes, sectors, shortfall;
    };
    // Sectors are counted in 2048 bytes whatever the sector form: 2049 bytes take 2 sectors and
    // fall 4096 - 2049 = 2047 short, and 100 bytes with 0x40 fall 1948 short, not 2252. Attribute
    // 0x80 rounds the size itself up, 4097 to 6144, leaving no shortfall. With 0x18, which has no
    // data bytes, the shortfall stays 0.
    const Case cases[] = {
        {0x80, 1, 2048, 2048, 1, 0},    {0x00, 2049, 2049, 2048, 2, 2047}, {0x00, 4096, 4096, 2048, 2, 0},
        {0x00, 0, 0, 2048, 0, 0},       {0x18, 100, 100, 0, 1, 0},         {0x40, 100, 100, 2352, 1, 1948},
        {0x80, 4097, 6144, 2048, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.attribute) << " " << std::dec << c.size);
        put32(kEntry + dir_entry::kFrame, 0x2345);
        put32(kEntry + dir_entry::kLength, c.size);
        put_bytes(kEntry + dir_entry::kUnitSize, {4, 5, 6, c.attribute});
        EXPECT_EQ(open(kEntry, 17), 1u);
        EXPECT_EQ(get32(kSource + source::kFileId), 17u);
        EXPECT_EQ(get32(kSource + source::kFrame), 0x2345u);
        EXPECT_EQ(get32(kSource + source::kSize), c.kept_size);
        EXPECT_EQ(get32(kSource + source::kUnitSize), 0x04050600u | c.attribute);
        EXPECT_EQ(get32(kSource + source::kDataBytes), c.data_bytes);
        EXPECT_EQ(get32(kSource + source::kSectorCount), c.sectors);
        EXPECT_EQ(get32(kSource + source::kShortfall), c.shortfall);
        for (u32 f : {source::kBufferMode, source::kReadStatus, source::kRequested, source::kAccounted})
            EXPECT_EQ(get32(kSource + f), 0u);
        EXPECT_EQ(get32(kSource + source::kMostPerPlay), 0x7FFFFFFFu);
    }
}

TEST_F(RangeTest, without_an_entry_the_cd_blocks_directory_gives_the_file) {
    g_layer.info_size = 4097; // a directory keeps the size the CD block reports
    // Entry 0 sends the routine to the information call. The attribute there is 0x80 as well, yet
    // 4097 is not rounded to 6144 as it is for an entry.
    EXPECT_EQ(open(0, 9), 1u);
    EXPECT_EQ(get32(kSource + source::kFrame), 0x1000u);
    EXPECT_EQ(get32(kSource + source::kSize), 4097u);
    EXPECT_EQ(get32(kSource + source::kSectorCount), 3u);

    // Refills the source so that the file id found below must come from the second open.
    for (u32 i = 0; i < 96; i++)
        put_bytes(kSource + i, {0xEE});
    g_layer.info = u32(-11);
    EXPECT_EQ(open(0, 12), 0u);
    EXPECT_EQ(get32(kSource + source::kFileId), 12u);
    // Still the one open from the first half: a failed information call ends the routine before
    // the layer's open, though after the file id is stored.
    EXPECT_EQ(g_layer.opens, 1);
}

TEST_F(RangeTest, a_failed_layer_open_leaves_the_request_fields) {
    g_layer.open = 0;
    put32(kEntry + dir_entry::kLength, 100);
    EXPECT_EQ(open(kEntry, 3), 0u);
    // The sector count is worked out before the layer's open is called, so it is there even when
    // that open fails.
    EXPECT_EQ(get32(kSource + source::kSectorCount), 1u);
    // Everything from the buffer mode on is written only after a successful open, so the 0xEE fill
    // must survive here.
    for (u32 i = source::kBufferMode; i < 96; i++)
        EXPECT_EQ(get8(kSource + i), 0xEEu) << i;
}

} // namespace
} // namespace disc_test
