// The sprite graphics decoder: the stream format's worked examples, the
// registers it leaves, the count-0 tail, stores outside work RAM and through
// the watch, and what a decode charges: block units, loop-back polls, fixed
// load-time prices and the cycle model with the combat flags it clears.
#include <gtest/gtest.h>

#include <vector>

#include "recompiled/saturn/mnk/startup/sprite_decoder.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;

// The stream and output lie 0x10000 apart, which leaves room for the longest output here and for
// the 256 bytes one test plants below kOut.
constexpr u32 kStream = 0x06020000;
constexpr u32 kOut = 0x06030000;
// A call site that the transfer record prices with fixed units (buffer 8, 220 a tick).
constexpr u32 kPricedSite = 0x060118EC;

// The stream decoded as plain loops; consumed gets the stream bytes read.
std::vector<u8> reference(const std::vector<u8>& s, size_t* consumed = nullptr) {
    std::vector<u8> out;
    for (size_t i = 0; i < s.size();) {
        const i8 c = i8(s[i++]);
        // Updated at each control byte, so after the end code it counts the whole stream, the 0
        // included.
        if (consumed) *consumed = i;
        if (c == 0) break;
        if (c > 0) {
            for (int k = 0; k < c; k++)
                out.push_back(s[i++]);
        } else {
            // The distance byte is stored less one, so it reaches 1 to 256 back: 0x85 0x01 copies
            // 5 bytes from 2 behind. The size is taken afresh for every byte, so a copy longer
            // than its distance repeats its own output.
            const size_t n = size_t(c & 127), d = size_t(s[i++]) + 1;
            for (size_t k = 0; k < n; k++)
                out.push_back(out[out.size() - d]);
        }
    }
    return out;
}

class SpriteDecoder : public MnkTest {
  protected:
    void put_stream(const std::vector<u8>& s, u32 at = kStream) {
        for (size_t i = 0; i < s.size(); i++)
            put_bytes(at + u32(i), {s[i]});
    }
    // Runs one decode with r4 as output and r5 as stream, and checks that it returns to pr. The
    // poll budget is not reset here, so ticks() adds up over successive calls unless the test
    // restores it.
    void decode(u32 out = kOut, u32 stream = kStream, u32 pr = kReturn) {
        ctx.r[4] = out;
        ctx.r[5] = stream;
        ctx.pr = pr;
        p_mnk::decode_sprite_graphics_06004704(ctx);
        EXPECT_EQ(ctx.pc, pr);
    }
    // The caller's stack as the priced call site leaves it.
    void priced_site() { put32(ctx.r[15] + 8, 0x06023714); }
    std::vector<u8> output(u32 n, u32 at = kOut) {
        std::vector<u8> v;
        for (u32 k = 0; k < n; k++)
            v.push_back(u8(get8(at + k)));
        return v;
    }
    // A tick is 15 units in the middle tier and the remainder stays pending, so 39 units show as 2
    // ticks and 9 pending.
    u32 units() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
};

// Builds one literal record without the end code, which the caller appends. n must be 1 to 127: 0
// would be the end code, and from 128 the control byte is negative and means a back-reference.
std::vector<u8> literal_of(u32 n, u8 first) {
    std::vector<u8> s{u8(n)};
    for (u32 k = 0; k < n; k++)
        s.push_back(u8(first + k));
    return s;
}

TEST_F(SpriteDecoder, streams_expand_as_the_format_says) {
    struct Case {
        const char* name;
        std::vector<u8> stream;
        u32 length;
        // The sums are 1 for entry, 21 for a literal record, 31 for a back-reference, 7 per byte
        // copied and 10 for the end code. Two literal bytes and a 5-byte copy give 1 + 35 + 31 +
        // 35 + 10 = 112.
        u32 middle_units; // combat on the master
    };
    std::vector<u8> full = literal_of(127, 1);
    full.push_back(0);
    // After 127 literal bytes, 0xFF 0xFF copies 127 bytes from 256 back. The reads run from kOut -
    // 129 to kOut - 3, all below the output.
    std::vector<u8> far{0x7F};
    for (u32 k = 0; k < 127; k++)
        far.push_back(u8(k));
    far.push_back(0xFF);
    far.push_back(0xFF);
    far.push_back(0);
    const Case cases[] = {
        {"empty stream", {0x00}, 0, 1 + 10},
        {"127 literal bytes through every step", full, 127, 1 + 21 + 7 * 127 + 10},
        {"one literal byte runs only the last step", {0x01, 0x99, 0x00}, 1, 1 + 21 + 7 + 10},
        {"one byte repeated at distance 1", {0x01, 0x5A, 0xFF, 0x00, 0x00}, 128, 1 + 28 + 31 + 7 * 127 + 10},
        {"a back-reference reads what it has just written",
         {0x02, 0x41, 0x42, 0x85, 0x01, 0x00},
         7,
         1 + 35 + 31 + 35 + 10},
        {"distance 256 reaches before the output start", far, 254, 1 + 21 + 7 * 127 + 31 + 7 * 127 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once per test, but these cases share one test, so it is run again
        // before each stream.
        SetUp();
        set({0, 1, 0, 0, 0});
        // Gives the 256 bytes below the output distinct values, so a copy from a wrong distance
        // shows.
        for (u32 k = 0; k < 0x100; k++)
            put_bytes(kOut - 0x100 + k, {u8(0xC0 ^ k)});
        put_stream(c.stream);
        ctx.r[2] = 0x2222;
        ctx.r[3] = 0x3333;
        ctx.r[6] = 0x6666;
        decode();
        std::vector<u8> before;
        for (u32 k = 0; k < 0x100; k++)
            before.push_back(u8(0xC0 ^ k));
        std::vector<u8> want = c.stream == far ? std::vector<u8>{} : reference(c.stream);
        if (c.stream == far) {
            // The reference cannot reach before the output; the memory there can.
            std::vector<u8> all = before;
            for (size_t k = 1; k < 128; k++)
                all.push_back(far[k]);
            for (size_t k = 0; k < 127; k++)
                all.push_back(all[all.size() - 256]);
            // Drops the 256 planted bytes and keeps the 254 that the decoder should have written.
            want.assign(all.begin() + 0x100, all.end());
        }
        EXPECT_EQ(output(c.length), want);
        EXPECT_EQ(ctx.r[0], c.length);
        EXPECT_EQ(ctx.r[7], c.length);
        EXPECT_EQ(ctx.r[4], kOut + c.length);
        size_t consumed = 0;
        reference(c.stream, &consumed);
        EXPECT_EQ(ctx.r[5], kStream + u32(consumed));
        EXPECT_EQ(ctx.t, 1u);
        // With the end code first, no byte is copied, so r3 and r6 must still hold the values
        // planted above.
        if (c.length == 0) {
            EXPECT_EQ(ctx.r[3], 0x3333u);
            EXPECT_EQ(ctx.r[6], 0x6666u);
        } else {
            // r3 keeps the last byte copied, sign-extended: 0x99 is left as 0xFFFFFF99.
            EXPECT_EQ(ctx.r[3], u32(i32(i8(want.back()))));
        }
        EXPECT_EQ(units(), c.middle_units);
    }
}

TEST_F(SpriteDecoder, registers_after_a_back_reference) {
    put_stream({0x02, 0x41, 0x82, 0x85, 0x01, 0x00});
    decode();
    EXPECT_EQ(output(7), (std::vector<u8>{0x41, 0x82, 0x41, 0x82, 0x41, 0x82, 0x41}));
    EXPECT_EQ(ctx.r[2], kOut + 5); // after the last byte it read back
    EXPECT_EQ(ctx.r[3], 0x00000041u);
    // The copy enters a row of 127 steps of 6 code bytes each. Five bytes skip 122 steps, which
    // leaves the offset 732.
    EXPECT_EQ(ctx.r[6], u32(6 * (127 - 5)));
    EXPECT_EQ(ctx.r[5], kStream + 6);
}

// A back-reference count of 0 skips all 127 steps, 6 * 127 = 762, and runs on into the code that
// fills the tile decoder's state. That code takes r4 as window start and r6 as length, so the
// leftover 762 is stored as a window length.
TEST_F(SpriteDecoder, count_0_runs_into_the_tile_set_up) {
    put_stream({0x01, 0x77, 0x80, 0x00});
    set({0, 1, 0, 0, 0});
    decode();
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[1], 0x0607B22Cu);
    EXPECT_EQ(ctx.r[4], kOut + 1 + 763);
    EXPECT_EQ(ctx.r[5], kStream + 4);
    EXPECT_EQ(ctx.r[6], 762u);
    // Source, two zeros, window start, window end and length. The end is the start plus 762: kOut
    // + 2 + 762 = kOut + 764.
    const u32 state[] = {kStream + 4, 0, 0, kOut + 2, kOut + 1 + 763, 762};
    for (u32 k = 0; k < 6; k++)
        EXPECT_EQ(get32(0x0607B22C + 4 * k), state[k]) << k;
    EXPECT_EQ(units(), 1 + 28 + 7 + 3 + 3 + 16 + 24u);
}

TEST_F(SpriteDecoder, each_store_is_offered_to_the_watch_with_the_whole_register) {
    // Static, so the lambda can reach it without a capture; it therefore outlives the test body
    // and is cleared first.
    static std::vector<std::pair<u32, u32>> stores;
    stores.clear();
    g_sh2_watch_report = [](u32 a, u32 v, int, const void*) { stores.push_back({a, v}); };
    sh2_set_watch(0x060FFFFE, 4);
    put_stream({0x03, 0x80, 0x01, 0x7F, 0x00});
    decode(0x060FFFFE);
    // The watch sees the sign-extended register, 0xFFFFFF80, while memory receives 0x80. The third
    // address is just past the end of high work RAM and must be reported too.
    const std::vector<std::pair<u32, u32>> want = {
        {0x060FFFFE, 0xFFFFFF80}, {0x060FFFFF, 0x01}, {0x06100000, 0x7F}};
    EXPECT_EQ(stores, want);
    EXPECT_EQ(g_wram_h[0xFFFFE], 0x80);
    EXPECT_EQ(g_wram_h[0xFFFFF], 0x01);
}

// Three control bytes make two trips back to the loop head, one tick each; the first control byte
// costs no poll.
TEST_F(SpriteDecoder, loop_back_branches_poll_only_without_a_load_charge) {
    put_stream({0x01, 0x11, 0x81, 0x00, 0x00});
    decode();
    EXPECT_EQ(ticks(), 2);
}

TEST_F(SpriteDecoder, fixed_load_prices_and_no_leftover_between_calls) {
    // 20 entry + 2 x 180 control bytes + a 2-byte literal (280 + 2 x 160) + 60
    // = 1040 units: 4 ticks at 220, 160 dropped, so a second call takes 4 again.
    set({0, 0, 0, 1, 0});
    put_stream({0x02, 0x41, 0x42, 0x00});
    priced_site();
    decode(kOut, kStream, kPricedSite);
    EXPECT_EQ(ticks(), 4);
    decode(kOut, kStream, kPricedSite);
    // Carrying over the 160 units would make the second call 1200 units, or 5 ticks, and the total
    // 9.
    EXPECT_EQ(ticks(), 8);
    // The empty stream: 260 units, one tick.
    put_stream({0x00});
    ctx.poll_budget = kBudget;
    decode(kOut, kStream, kPricedSite);
    EXPECT_EQ(ticks(), 1);
}

TEST_F(SpriteDecoder, the_transfer_record_holds_for_the_whole_call) {
    // A store that switches the mode to the cycle model's screens changes nothing.
    set({0, 0, 0, 1, 0});
    put_stream({0x7F});
    for (u32 k = 0; k < 127; k++)
        put_bytes(kStream + 1 + k, {u8(k)});
    put_bytes(kStream + 128, {0x00});
    priced_site();
    decode(kOut, kStream, kPricedSite);
    const i32 plain = ticks();
    ctx.poll_budget = kBudget;
    // Fires at the first stored byte, with 126 still to copy, so a decoder that read the mode
    // again during the call would charge differently.
    g_sh2_watch_report = [](u32, u32, int, const void*) { put16(0x0608FFB8, 0x0601); };
    sh2_set_watch(kOut, 1);
    decode(kOut, kStream, kPricedSite);
    EXPECT_EQ(ticks(), plain);
}

TEST_F(SpriteDecoder, cycle_model_clears_the_combat_flags_and_restores_them) {
    static u8 seen_combat, seen_fast;
    g_sh2_watch_report = [](u32, u32, int, const void*) {
        seen_combat = ostrel_timing::combat_active;
        seen_fast = ostrel_timing::fast_combat;
    };
    sh2_set_watch(kOut, 1);
    put_stream({0x02, 0x41, 0x42, 0x00});
    set({0, 1, 1, 1, 0x0601});
    // 9 is neither flag value, so the checks also fail if the hook never runs.
    seen_combat = seen_fast = 9;
    decode();
    EXPECT_EQ(seen_combat, 0);
    EXPECT_EQ(seen_fast, 0);
    EXPECT_EQ(ostrel_timing::combat_active, 1);
    EXPECT_EQ(ostrel_timing::fast_combat, 1);
    EXPECT_EQ(output(2), (std::vector<u8>{0x41, 0x42}));
    EXPECT_GT(ticks(), 0);

    // Also when an exception passes through.
    g_sh2_watch_report = [](u32, u32, int, const void*) { throw RunStop{}; };
    // The throw comes from the first store, so the flags must be put back without a normal return.
    EXPECT_THROW(decode(), RunStop);
    EXPECT_EQ(ostrel_timing::combat_active, 1);
    EXPECT_EQ(ostrel_timing::fast_combat, 1);
}

TEST_F(SpriteDecoder, cycle_model_starts_every_call_with_an_empty_cache) {
    // The 66 stream bytes span five 16-byte cache lines. If lines stayed cached between calls, the
    // second decode would cost less than the first.
    std::vector<u8> s = literal_of(64, 0);
    s.push_back(0);
    put_stream(s);
    set({0, 0, 0, 1, 0x0601});
    decode();
    const i32 first = ticks();
    ctx.poll_budget = kBudget;
    decode();
    EXPECT_EQ(ticks(), first);
    // The same stream read through the cache-through mirror never hits.
    ctx.poll_budget = kBudget;
    decode(kOut, kStream | 0x20000000);
    EXPECT_GT(ticks(), first);
    EXPECT_EQ(output(64), reference(s));
}

TEST_F(SpriteDecoder, issue_tier_decodes_the_same) {
    const std::vector<u8> s{0x03, 0x61, 0x62, 0x63, 0x82, 0x02, 0x84, 0x00, 0x00};
    put_stream(s);
    set({1, 1, 0, 1, 0x0602});
    decode();
    EXPECT_EQ(output(9), reference(s));
    // A cycle count above 0 shows that the issue model ran, which the matching output alone would
    // not prove.
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    EXPECT_FALSE(sh2_issue::retiring());
}

} // namespace
