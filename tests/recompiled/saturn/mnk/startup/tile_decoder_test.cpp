// The tile graphics decoder and its preparation routine: the stream format,
// the ring window across calls, the run copies, and what a call charges in
// each timing tier and in load timing.
#include <gtest/gtest.h>

#include <vector>

#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/startup/tile_decoder.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using p_mnk::kTileDecoderState;
using p_mnk::kGraphicsDecodeBuffer;
namespace ts = p_mnk::tile_state;

constexpr u32 kStream = 0x06020000;

// The stream format, decoded without a window.
std::vector<u8> reference(const std::vector<u8>& s) {
    std::vector<u8> out;
    for (size_t i = 0; i < s.size();) {
        const i8 c = i8(s[i++]);
        if (c == 0) break;
        if (c > 0) {
            for (int k = 0; k < c; k++) out.push_back(s[i++]);
        } else {
            const int n = c & 127, d = s[i++] + 1;
            for (int k = 0; k < n; k++) out.push_back(out[out.size() - d]);
        }
    }
    return out;
}

// Stand-ins for the decoder's instruction words, which the issue tier reads:
// the control code as the blocks describe it, the runs' element words as given.
void put_decoder_words() {
    put_words(0x06004D3C, {0xD104, 0xE000, 0x2152, 0x1101, 0x1102, 0x1143, 0x346C, 0x1144, 0x000B, 0x1165,
                           0x0607, 0xB22C});
    put_words(0x06004D54, {0x2F86, 0x2F96, 0x2FA6, 0x2FB6, 0xD608, 0xE700, 0xE800, 0x6562, 0x2558, 0x8915,
                           0x5165, 0x5061, 0x5963, 0x5A64, 0x6493, 0x8800, 0x8906, 0x5262, 0x2228, 0x8913,
                           0xA1B3, 0x0009, 0x0607, 0xB22C, 0x6054, 0x600E, 0x8800, 0x8903, 0x4015, 0x8909,
                           0xA1A1, 0xC97F, 0xE500, 0x2652, 0x6073, 0x6BF6, 0x6AF6, 0x69F6, 0x000B, 0x68F6,
                           0x6213, 0x3278, 0x3022, 0x8900, 0x6203, 0x3028, 0xEB7F, 0x3B28, 0x4B00, 0x63B3,
                           0x4B00, 0x3B3C, 0x0B23, 0x372C});
    for (u32 i = 0; i < 127; i++) {
        put_words(0x06004DC0 + 6 * i, {0x6354, 0x2430, 0x7401});
        put_words(0x0600510C + 6 * i, {0x6324, 0x2430, 0x7401});
    }
    put_words(0x060050BA, {0x3712, 0x8901, 0xAE61, 0x0009, 0xE800, 0x1682, 0x1601, 0x2652, 0x6073, 0x6BF6,
                           0x6AF6, 0x69F6, 0x000B, 0x68F6, 0x6354, 0x633C, 0x6243, 0x3238, 0x72FF, 0x3292,
                           0x8900, 0x321C, 0x6B13, 0x3B78, 0x30B2, 0x8900, 0x6B03, 0x63A3, 0x3328, 0x33B2,
                           0x8900, 0x6B33, 0x30B8, 0xE87F, 0x38B8, 0x4800, 0x6383, 0x4800, 0x383C, 0x0823,
                           0x37BC});
    put_words(0x06005406, {0xE800, 0x32A2, 0x8B00, 0x3218, 0x3712, 0x8905, 0x2008, 0x8901, 0xAE66, 0x0009,
                           0xACB3, 0x0009, 0x1622, 0x1601, 0x2652, 0x6073, 0x6BF6, 0x6AF6, 0x69F6, 0x000B,
                           0x68F6});
}

// The stand-in words price each block as the decoder charges it.
TEST(TileDecoderWords, stand_in_words_give_the_block_units) {
    std::memset(g_wram_h, 0, kWorkRamSize);
    put_decoder_words();
    const u32 blocks[][3] = {
        {0x06004D54, 0x06004D66, 21}, {0x06004D68, 0x06004D74, 16}, {0x06004D76, 0x06004D7A, 6},
        {0x06004D7C, 0x06004D7E, 3},  {0x06004D84, 0x06004D8A, 7},  {0x06004D8C, 0x06004D8E, 3},
        {0x06004D90, 0x06004D92, 3},  {0x06004D94, 0x06004DA2, 19}, {0x06004DA4, 0x06004DAA, 5},
        {0x06004DAC, 0x06004DAC, 1},  {0x06004DAE, 0x06004DBE, 10}, {0x06004DC0, 0x06004DC4, 7},
        {0x06005400, 0x06005404, 7},  {0x060050BA, 0x060050BC, 3},  {0x060050BE, 0x060050C0, 3},
        {0x060050C2, 0x060050D4, 25}, {0x060050D6, 0x060050E2, 10}, {0x060050E4, 0x060050E4, 1},
        {0x060050E6, 0x060050EC, 5},  {0x060050EE, 0x060050EE, 1},  {0x060050F0, 0x060050F6, 5},
        {0x060050F8, 0x060050F8, 1},  {0x060050FA, 0x0600510A, 10}, {0x06005406, 0x0600540A, 4},
        {0x0600540C, 0x0600540C, 1},  {0x0600540E, 0x06005410, 3},  {0x06005412, 0x06005414, 3},
        {0x06005416, 0x06005418, 3},  {0x0600541A, 0x0600541C, 3},  {0x0600541E, 0x0600542E, 24},
        {0x06004D3C, 0x06004D4E, 23},
    };
    for (const auto& b : blocks) EXPECT_EQ(default_block_units(b[0], b[1]), b[2]) << std::hex << b[0];
}

class TileDecoder : public MnkTest {
  protected:
    void put_stream(const std::vector<u8>& s, u32 at = kStream) {
        for (size_t i = 0; i < s.size(); i++) put_bytes(at + u32(i), {s[i]});
    }
    void prepare(u32 window, u32 stream, u32 length) {
        ctx.r[4] = window;
        ctx.r[5] = stream;
        ctx.r[6] = length;
        p_mnk::f_06004D3C(ctx);
    }
    u32 decode() {
        ctx.pr = kReturn;
        p_mnk::decode_tile_graphics_06004D54(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        return ctx.r[0];
    }
    u32 field(u32 offset) { return get32(kTileDecoderState + offset); }
    // The callers' loop: pieces until one is shorter than the window.
    std::vector<u8> decode_all(u32 window, u32 length, std::vector<u32>* pieces = nullptr) {
        prepare(window, kStream, length);
        std::vector<u8> out;
        for (;;) {
            const u32 n = decode();
            if (pieces) pieces->push_back(n);
            for (u32 k = 0; k < n; k++) out.push_back(u8(get8(window + k)));
            if (n < length) return out;
        }
    }
};

TEST_F(TileDecoder, preparation_fills_the_state_and_returns_its_registers) {
    ctx.r[7] = 0x77;
    prepare(kGraphicsDecodeBuffer, kStream, 0x2000);
    EXPECT_EQ(field(ts::kSource), kStream);
    EXPECT_EQ(field(ts::kPendingCount), 0u);
    EXPECT_EQ(field(ts::kPendingFrom), 0u);
    EXPECT_EQ(field(ts::kWindowStart), kGraphicsDecodeBuffer);
    EXPECT_EQ(field(ts::kWindowEnd), kGraphicsDecodeBuffer + 0x2000);
    EXPECT_EQ(field(ts::kWindowLength), 0x2000u);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[1], kTileDecoderState);
    EXPECT_EQ(ctx.r[4], kGraphicsDecodeBuffer + 0x2000);
    EXPECT_EQ(ctx.r[7], 0x77u);
    EXPECT_EQ(ctx.pc, kReturn);
}

TEST_F(TileDecoder, worked_example_through_a_four_byte_window) {
    put_stream({0x03, 0x61, 0x62, 0x63, 0x82, 0x02, 0x00});
    prepare(kGraphicsDecodeBuffer, kStream, 4);
    EXPECT_EQ(decode(), 4u);
    EXPECT_EQ(get32(kGraphicsDecodeBuffer), 0x61626361u);
    EXPECT_EQ(field(ts::kPendingFrom), kGraphicsDecodeBuffer + 1);
    EXPECT_EQ(field(ts::kPendingCount), 1u);
    EXPECT_EQ(field(ts::kSource), kStream + 6);

    EXPECT_EQ(decode(), 1u);
    EXPECT_EQ(get8(kGraphicsDecodeBuffer), 0x62u);
    EXPECT_EQ(field(ts::kSource), 0u);

    put32(kTileDecoderState + ts::kSource, 0);
    EXPECT_EQ(decode(), 0u);
    EXPECT_EQ(field(ts::kSource), 0u);
    EXPECT_EQ(field(ts::kPendingFrom), kGraphicsDecodeBuffer + 1);  // the rest is left as it was
    EXPECT_EQ(field(ts::kWindowLength), 4u);
}

TEST_F(TileDecoder, streams_come_out_whole_through_the_ring) {
    std::vector<u8> long_literal{0x7F};
    for (int i = 0; i < 127; i++) long_literal.push_back(u8(i * 7));
    long_literal.push_back(0);
    struct Case {
        const char* name;
        std::vector<u8> stream;
        u32 window;
        std::vector<u32> pieces;
    };
    const Case cases[] = {
        {"end code first", {0x00}, 0x100, {0}},
        {"one call with a large window", {0x03, 0x61, 0x62, 0x63, 0x82, 0x02, 0x00}, 0x100, {5}},
        {"a back-reference repeating the byte it just wrote", {0x01, 0x61, 0x84, 0x00, 0x00}, 0x100, {5}},
        {"exactly one window, then the end code", {0x04, 1, 2, 3, 4, 0x00}, 4, {4, 0}},
        {"a literal longer than the room", {0x06, 1, 2, 3, 4, 5, 6, 0x00}, 4, {4, 2}},
        {"control byte 0x80 writes nothing", {0x02, 9, 8, 0x80, 0x05, 0x81, 0x00, 0x00}, 0x100, {3}},
        {"distance 0 repeats the last byte", {0x01, 0x9C, 0x85, 0x00, 0x00}, 0x100, {6}},
        {"a full literal run of 127", long_literal, 0x100, {127}},
        // 403 bytes through a 256-byte ring, at distances 127, 256 and 200:
        // reads before the start wrap up, reads at the end split the piece.
        {"back-references across the ring",
         {0x7F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
          26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50,
          51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75,
          76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100,
          101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120,
          121, 122, 123, 124, 125, 126, 127, 0xFF, 0x7E, 0xFF, 0xFF, 0x96, 0xC7, 0x00},
         0x100, {0x100, 147}},
        {"a back-reference cut off by the full window", {0x03, 1, 2, 3, 0x8A, 0x02, 0x00}, 8, {8, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_stream(c.stream);
        std::vector<u32> pieces;
        const std::vector<u8> out = decode_all(kGraphicsDecodeBuffer, c.window, &pieces);
        EXPECT_EQ(out, reference(c.stream));
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(field(ts::kSource), 0u);
    }
}

TEST_F(TileDecoder, cut_off_back_reference_keeps_its_wrapped_read_position) {
    // 3 literal bytes, then 10 bytes from 3 behind through an 8-byte window:
    // 5 fit, 5 are owed.
    put_stream({0x03, 1, 2, 3, 0x8A, 0x02, 0x00});
    prepare(kGraphicsDecodeBuffer, kStream, 8);
    EXPECT_EQ(decode(), 8u);
    EXPECT_EQ(field(ts::kPendingCount), 5u);
    // The copy read window+0..+4 and would go on at +5.
    EXPECT_EQ(field(ts::kPendingFrom), kGraphicsDecodeBuffer + 5);
    // Distance 1 from the window start reads the window's last byte, and the
    // piece that reaches the end goes on from the start within the call.
    put_stream({0x08, 1, 2, 3, 4, 5, 6, 7, 8, 0x83, 0x00, 0x00});
    prepare(kGraphicsDecodeBuffer, kStream, 8);
    EXPECT_EQ(decode(), 8u);
    EXPECT_EQ(field(ts::kPendingCount), 0u);
    EXPECT_EQ(decode(), 3u);
    EXPECT_EQ(get8(kGraphicsDecodeBuffer) | get8(kGraphicsDecodeBuffer + 1) << 8 | get8(kGraphicsDecodeBuffer + 2) << 16, 0x080808u);
}

TEST_F(TileDecoder, registers_at_return) {
    put_stream({0x02, 0x9C, 0x11, 0x00});
    prepare(kGraphicsDecodeBuffer, kStream, 0x100);
    for (int i = 8; i <= 11; i++) ctx.r[i] = 0x1000 + i;
    const u32 sp = ctx.r[15];
    ctx.pr = kReturn;
    p_mnk::decode_tile_graphics_06004D54(ctx);
    EXPECT_EQ(ctx.r[0], 2u);
    EXPECT_EQ(ctx.r[7], 2u);
    EXPECT_EQ(ctx.r[6], kTileDecoderState);
    EXPECT_EQ(ctx.r[5], 0u);
    EXPECT_EQ(ctx.r[4], kGraphicsDecodeBuffer + 2);
    EXPECT_EQ(ctx.r[3], 0x11u);
    for (int i = 8; i <= 11; i++) EXPECT_EQ(ctx.r[i], 0x1000u + i);
    EXPECT_EQ(ctx.r[15], sp);
    EXPECT_EQ(ctx.pr, kReturn);
    EXPECT_EQ(ctx.pc, kReturn);
}

std::vector<std::pair<u32, u32>> g_watched;
void record_store(u32 address, u32 value, int size, const void*) {
    if (size == 1) g_watched.emplace_back(address, value);
}

TEST_F(TileDecoder, run_copies_store_the_low_byte_and_report_the_whole_register) {
    put_stream({0x02, 0x9C, 0x11, 0x00});
    prepare(kGraphicsDecodeBuffer, kStream, 0x100);
    g_watched.clear();
    sh2_set_watch(kGraphicsDecodeBuffer, 1);  // only the first byte of the window
    g_sh2_watch_report = record_store;
    EXPECT_EQ(decode(), 2u);
    ASSERT_EQ(g_watched.size(), 1u);
    EXPECT_EQ(g_watched[0], std::make_pair(kGraphicsDecodeBuffer, 0xFFFFFF9Cu));
    EXPECT_EQ(get8(kGraphicsDecodeBuffer), 0x9Cu);
}

TEST_F(TileDecoder, windows_and_streams_outside_plain_work_ram) {
    struct Case {
        const char* name;
        u32 window, stream;
    };
    const Case cases[] = {
        {"cache-through work RAM", kGraphicsDecodeBuffer | 0x20000000, kStream | 0x20000000},
        {"window in VDP2 memory, through the bus", 0x25E00000, kStream},
        {"low work RAM", 0x00240000, 0x00250000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_stream({0x02, 0x41, 0x42, 0x82, 0x01, 0x00}, c.stream & ~0x20000000u);
        prepare(c.window, c.stream, 0x100);
        EXPECT_EQ(decode(), 4u);
        EXPECT_EQ(rt::ld32(c.window), 0x41424142u);
    }
}

TEST_F(TileDecoder, entry_outside_the_runs_leaves_through_the_call_path) {
    prepare(kGraphicsDecodeBuffer, kStream, 0x2000);
    put32(kTileDecoderState + ts::kPendingCount, 200);  // no record owes that much
    EXPECT_EXIT(decode(), testing::ExitedWithCode(1), "call to 06004C0A, not an entry of an active module");
}

// Timing: with the budget above 0 every tick shows in the budget.
TEST_F(TileDecoder, finished_stream_charges_by_tier) {
    struct Case {
        const char* name;
        Flags flags;
        i32 cpu;
        i32 ticks;
        u32 pending;
    };
    const Case cases[] = {
        {"middle tier: 21 + 19 units", {0, 1, 0, 0, 0}, 0, 2, 10},
        {"branch tier: nothing", {}, 0, 0, 0},
        {"middle tier on the slave: nothing", {0, 1, 0, 0, 0}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        prepare(kGraphicsDecodeBuffer, 0, 0x100);
        set(c.flags);
        ctx.cpu = c.cpu;
        ctx.poll_budget = kBudget;
        EXPECT_EQ(decode(), 0u);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, c.pending);
    }
}

TEST_F(TileDecoder, middle_tier_charges_each_block_and_element) {
    // Blocks 21 + 16, control byte 7 + 3, literal 5 + 1 + 10, one element 7,
    // loop control 3 + 3, control byte 7, finish 19: 102 units.
    put_stream({0x01, 0x61, 0x00});
    prepare(kGraphicsDecodeBuffer, kStream, 0x100);
    set({0, 1, 0, 0, 0});
    ctx.poll_budget = kBudget;
    EXPECT_EQ(decode(), 1u);
    EXPECT_EQ(ticks(), 6);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 12u);
}

TEST_F(TileDecoder, branch_tier_polls_only_at_the_loop_back_edges) {
    // Three records: the first control byte is free, each later one costs a poll.
    put_stream({0x01, 0x61, 0x81, 0x00, 0x01, 0x62, 0x00});
    prepare(kGraphicsDecodeBuffer, kStream, 0x100);
    ctx.poll_budget = kBudget;
    EXPECT_EQ(decode(), 3u);
    EXPECT_EQ(ticks(), 3);
}

TEST_F(TileDecoder, load_timing_prices_each_instruction) {
    // A literal of 16 bytes that begin on a 16-byte boundary, then the end code.
    // Line pricing (mode 6/1: access 16, stream 20, divisor 229): the control
    // path costs 448 steps, the run 40 + 15 x 24; 848 steps = 4240 units, 18 ticks.
    // Without it (the call at 0x060119FE from 0x06008804: divisor 220) every
    // branch costs 8 and every load the full price: 1092 steps, 24 ticks.
    struct Case {
        const char* name;
        u16 mode;
        u32 pr;
        i32 ticks;
    };
    const Case cases[] = {
        {"priced by line", 0x0601, kReturn, 18},
        {"full price", 0x0000, 0x060119FE, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<u8> s{0x10};
        for (int i = 0; i < 16; i++) s.push_back(u8(0x30 + i));
        s.push_back(0);
        put_stream(s, kStream - 1);
        prepare(kGraphicsDecodeBuffer, kStream - 1, 0x2000);
        set({0, 0, 0, 1, c.mode});
        put32(ctx.r[15] + 4, 0x06008804);
        ctx.poll_budget = kBudget;
        ctx.pr = c.pr;
        p_mnk::decode_tile_graphics_06004D54(ctx);
        EXPECT_EQ(ctx.r[0], 16u);
        EXPECT_EQ(ctx.pc, c.pr);
        EXPECT_EQ(ticks(), c.ticks);  // no branch poll while the record charges
    }
}

TEST_F(TileDecoder, finished_stream_under_load_timing) {
    // Entry block 104 steps, finish block 96: 1000 units at divisor 220 are 4 ticks.
    prepare(kGraphicsDecodeBuffer, 0, 0x100);
    set({0, 0, 0, 1, 0});
    put32(ctx.r[15] + 4, 0x06008804);
    ctx.poll_budget = kBudget;
    ctx.pr = 0x060119FE;
    p_mnk::decode_tile_graphics_06004D54(ctx);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ticks(), 4);
}

TEST_F(TileDecoder, issue_tier_reports_every_instruction_and_decodes_the_same) {
    put_decoder_words();
    const std::vector<u8> s{0x03, 0x61, 0x62, 0x63, 0x82, 0x02, 0x84, 0x00, 0x00};
    put_stream(s);
    set({1, 1, 0, 1, 0x0602});
    const std::vector<u8> out = decode_all(kGraphicsDecodeBuffer, 0x100);
    EXPECT_EQ(out, reference(s));
    EXPECT_FALSE(sh2_issue::retiring());
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    EXPECT_GT(ticks(), 0);
    // The same work with the middle tier's units costs a different, fixed amount:
    // what the issue tier charged came from the model, not from the block table.
    const u64 cycles = sh2_issue::master.issue_cycle;
    SetUp();
    put_decoder_words();
    put_stream(s);
    set({0, 1, 0, 1, 0x0602});
    EXPECT_EQ(decode_all(kGraphicsDecodeBuffer, 0x100), reference(s));
    EXPECT_EQ(sh2_issue::master.issue_cycle, 0u);
    EXPECT_GT(cycles, 0u);
}

}  // namespace
