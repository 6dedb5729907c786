// The packed graphics stream decoders.
#include <random>

#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "runtime/board/io_ports.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Checks two decoders of the same packed format: f_0600472C expands a whole stream at once, while
// f_06004776 starts a windowed decode and each following f_06004790 call delivers the next piece
// into the window buffer. The start must come first, because the window calls are given no
// arguments of their own and continue where the last one ended. Expected bytes come from
// written-out cases or from expand, a plain decoder run on random streams. The later tests measure
// charged time, and set the timing remainders and the poll budget before each measured call.
constexpr u32 kStream = 0x06050000;
constexpr u32 kOut = 0x06060000;
constexpr u32 kWindow = 0x06094998;

void put_stream(const std::vector<u8>& s) {
    for (size_t i = 0; i < s.size(); i++)
        put8(kStream + u32(i), s[i]);
}
std::vector<u8> read(u32 at, u32 n) {
    std::vector<u8> v;
    for (u32 i = 0; i < n; i++)
        v.push_back(u8(get8(at + i)));
    return v;
}

// The format's plain reading, for comparing with random streams.
std::vector<u8> expand(const std::vector<u8>& s) {
    std::vector<u8> out;
    // A control byte of 0 ends the stream, 1 to 0x7F announces that many literal bytes, and 0x80
    // or more a copy from earlier output. The stream must hold the final 0 and no copy may reach
    // before the first output byte, as neither is checked.
    for (size_t i = 0; s[i] != 0;) {
        const u8 c = s[i++];
        if (c < 0x80) {
            for (int k = 0; k < c; k++)
                out.push_back(s[i++]);
        } else {
            // Distances are stored less one, so 0x00 repeats the last byte and 0xFF reaches back
            // 256.
            const size_t d = s[i++] + 1u;
            // A length of 0 stands for 256. Bytes are taken one at a time from the growing output,
            // so a copy may overlap itself: after 41 42, the item 83 01 adds 41 42 41.
            for (int k = 0; k < ((c & 0x7F) ? (c & 0x7F) : 256); k++)
                out.push_back(out[out.size() - d]);
        }
    }
    return out;
}
std::vector<u8> random_stream(std::mt19937& rng, size_t items) {
    std::vector<u8> s;
    size_t produced = 0;
    for (size_t i = 0; i < items; i++) {
        // The first item has to be literal, since there is nothing to copy yet.
        if (produced == 0 || rng() % 2) {
            const u8 n = u8(1 + rng() % 127);
            s.push_back(n);
            for (int k = 0; k < n; k++)
                s.push_back(u8(rng()));
            produced += n;
        } else {
            const u8 c = u8(0x80 | rng() % 128);
            s.push_back(c);
            // Keeps the reference inside the output: with 3 bytes produced the stored value is 0
            // to 2, a distance of 1 to 3.
            s.push_back(u8(rng() % (produced < 256 ? produced : 256)));
            produced += (c & 0x7F) ? (c & 0x7F) : 256;
        }
    }
    s.push_back(0);
    return s;
}

class StreamDecoder : public StvTest {
  protected:
    // Window after window until a short one; the output joined.
    std::vector<u8> windows(u32 size, std::vector<u32>* counts = nullptr) {
        // The start call stores where the window and stream are and how large a window is.
        ctx.r[4] = kWindow;
        ctx.r[5] = kStream;
        ctx.r[6] = size;
        run(f_06004776);
        std::vector<u8> out;
        for (;;) {
            run(f_06004790);
            if (counts) counts->push_back(ctx.r[0]);
            const std::vector<u8> w = read(kWindow, ctx.r[0]);
            // Copied out before the next call, which reuses the same window buffer.
            out.insert(out.end(), w.begin(), w.end());
            // A full window never ends the loop, so output that fills the windows exactly needs
            // one more call, which returns 0.
            if (ctx.r[0] < size) return out;
        }
    }
};

TEST_F(StreamDecoder, one_shot_expands_runs_and_back_references) {
    struct Case {
        std::vector<u8> stream, out;
    };
    // The last case shows length 0 as 256: one literal byte and 256 copies make 257.
    const Case cases[] = {
        {{0x00}, {}},
        {{0x03, 0x41, 0x42, 0x43, 0x82, 0x00, 0x00}, {0x41, 0x42, 0x43, 0x43, 0x43}},
        {{0x02, 0x41, 0x42, 0x83, 0x01, 0x00}, {0x41, 0x42, 0x41, 0x42, 0x41}},
        {{0x01, 0x58, 0x80, 0x00, 0x00}, std::vector<u8>(257, 0x58)},
    };
    for (const Case& c : cases) {
        put_stream(c.stream);
        // A guard byte just past the expected output; it must survive the call.
        put8(kOut + u32(c.out.size()), 0xEE);
        ctx.r[4] = kOut;
        ctx.r[5] = kStream;
        run(f_0600472C);
        EXPECT_EQ(ctx.r[0], c.out.size());
        EXPECT_EQ(read(kOut, u32(c.out.size())), c.out);
        EXPECT_EQ(get8(kOut + u32(c.out.size())), 0xEEu);
        EXPECT_EQ(ctx.r[4], kOut + c.out.size());
        // The stream pointer ends past the terminating 0, the output pointer just past the last
        // byte written.
        EXPECT_EQ(ctx.r[5], kStream + c.stream.size());
    }
}

TEST_F(StreamDecoder, windows_return_full_sizes_then_the_rest_then_0) {
    put_stream({0x07, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x00});
    std::vector<u32> counts;
    EXPECT_EQ(windows(4, &counts), (std::vector<u8>{0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47}));
    EXPECT_EQ(counts, (std::vector<u32>{4, 3}));
    EXPECT_EQ(get32(0x06078CF8), 0u);
    // Calling again after the end is allowed and keeps giving 0.
    run(f_06004790);
    EXPECT_EQ(ctx.r[0], 0u);

    put_stream({0x04, 1, 2, 3, 4, 0x00}); // an exact multiple of the window
    counts.clear();
    windows(2, &counts);
    EXPECT_EQ(counts, (std::vector<u32>{2, 2, 0}));
}

TEST_F(StreamDecoder, windows_give_the_one_shot_output_for_every_size) {
    // A fixed seed, so a failure can be repeated.
    std::mt19937 rng(82);
    for (int round = 0; round < 12; round++) {
        const std::vector<u8> s = random_stream(rng, 4 + round);
        put_stream(s);
        const std::vector<u8> want = expand(s);
        ctx.r[4] = kOut;
        ctx.r[5] = kStream;
        run(f_0600472C);
        const std::vector<u8> got = read(kOut, ctx.r[0]);
        ASSERT_EQ(got.size(), want.size()) << round;
        for (size_t i = 0; i < got.size(); i++)
            ASSERT_EQ(got[i], want[i]) << round << " byte " << i;
        // The smallest size equals the longest copy distance, 256 bytes. The last exceeds the
        // largest possible output, 15 items of 256 bytes, so it finishes in one short window.
        for (u32 size : {256u, 300u, 1000u, 0x20000u})
            ASSERT_EQ(windows(size), want) << round << " window " << size;
    }
}

TEST_F(StreamDecoder, memory_time_depends_on_the_mode) {
    struct Case {
        u8 mode;
        // Whole ticks: the division drops the fraction. In mode 3 the one-shot sum is 4560, which
        // gives 11, and 7 polls make 18; the window sum is 7020, which gives 17, and 5 polls make
        // 22.
        i32 one_shot_ticks, window_ticks;
    };
    // 03 41 42 43 82 00 00: 3 control bytes, 3 literal, 2 copied, 1 set-up;
    // branch polls: 3 literal + 2 copied + 2 items in the one-shot decoder.
    const Case cases[] = {
        {3, (3 * 630 + 3 * 780 + 2 * 165) / 400 + 7, (3 * 1640 + 2 * 1050) / 400 + 5},
        {7, (3 * 520 + 3 * 600 + 2 * 140) / 400 + 7, (3 * 1410 + 2 * 900) / 400 + 5},
    };
    for (const Case& c : cases) {
        put8(kModeByte, c.mode);
        put_stream({0x03, 0x41, 0x42, 0x43, 0x82, 0x00, 0x00});
        // Cleared before every measurement, or a fraction left by an earlier call could add a
        // tick.
        stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
        ctx.poll_budget = kBudget;
        ctx.r[4] = kOut;
        ctx.r[5] = kStream;
        run(f_0600472C);
        EXPECT_EQ(ticks(), c.one_shot_ticks) << int(c.mode);
        stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
        ctx.poll_budget = kBudget;
        // Five output bytes fit in a window of 16, so this measures the start and a single window
        // call.
        windows(16);
        EXPECT_EQ(ticks(), c.window_ticks) << int(c.mode);
    }
    // Fast combat on the master: branch polls only (one per 15), no memory time.
    put8(kModeByte, 3);
    set({0, 1});
    stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
    ctx.poll_budget = kBudget;
    ctx.r[4] = kOut;
    ctx.r[5] = kStream;
    run(f_0600472C);
    EXPECT_EQ(stv_timing::remainder_ns[0], 0u);
}

TEST_F(StreamDecoder, streaming_in_play_forces_issue_timing_for_the_call_only) {
    put8(kModeByte, 6);
    put_stream({0x02, 0x41, 0x42, 0x00});
    ctx.r[4] = kWindow;
    ctx.r[5] = kStream;
    ctx.r[6] = 16;
    // Runs before the timing state is set, so the start is not part of the measurement.
    run(f_06004776);
    set({0, 1});
    stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
    ctx.poll_budget = kBudget;
    run(f_06004790);
    EXPECT_EQ(ctx.r[0], 2u);
    EXPECT_EQ(stv_timing::remainder_ns[0], 0u); // no memory time in the issue tier
    // but the estimate of its 129 words (empty here: no poll points among them).
    const timing_estimate::Cost cost = timing_estimate::cost_of(0x06004790, 129);
    EXPECT_EQ(cost.poll, 0u);
    EXPECT_GT(cost.entry, 0u);
    // A tick is 15 issue units, and units short of a whole tick stay pending; together they must
    // equal the estimate.
    EXPECT_EQ(15 * u32(ticks()) + ostrel_timing::pending_issue_units, cost.entry);
    // The state forced during the call is undone on return, while the fast setting is left as it
    // was.
    EXPECT_EQ(ostrel_timing::combat_active, 0);
    EXPECT_EQ(ostrel_timing::fast_combat, 1);
}

TEST_F(StreamDecoder, start_is_timed_by_its_instructions_in_combat) {
    // Puts instruction words where the routine lies, so that its timing has code to go by.
    for (u32 a = 0x06004776; a < 0x0600478C; a += 2)
        put16(a, 0x0009);                    // NOP
    put_words(0x0600478C, {0x000B, 0x0009}); // RTS with its slot
    set({1, 0});
    ctx.r[4] = kWindow;
    ctx.r[5] = kStream;
    ctx.r[6] = 16;
    const u32 units_before = ostrel_timing::pending_issue_units;
    run(f_06004776);
    // The cost may be less than one tick and then shows only in the pending units, so either
    // change counts.
    EXPECT_TRUE(ticks() > 0 || ostrel_timing::pending_issue_units != units_before);
    set({});
    ctx.poll_budget = kBudget;
    run(f_06004776);
    EXPECT_EQ(ticks(), 0);
}

} // namespace
} // namespace stv_test
