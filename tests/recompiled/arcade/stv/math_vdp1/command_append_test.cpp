// The append protocol through its four plain writers: chains and link words,
// slot and count, the clamp of the chain number, and the fields that local
// coordinates, the two clippings and a raw command write and leave.
#include "tests/recompiled/arcade/stv/math_vdp1/append_fixture.h"

namespace {
using namespace math_test;

class CommandAppendTest : public AppendTest {
  protected:
    // One user-clipping command, the writer with the plainest fields, into chain.
    void append(u32 chain) {
        put_words(kArgs, {1, 2});
        call(f_06058B2C, {{4, chain}, {5, kArgs}});
    }
};

TEST_F(CommandAppendTest, chains_grow_by_their_last_command_and_interleave_in_the_area) {
    append(2); // 0
    EXPECT_EQ(first_of(2), 0u);
    EXPECT_EQ(last_of(2), 0u);
    EXPECT_EQ(get16(command_at(0) + command::kLink), old_word(0, command::kLink)); // no link word written
    append(5); // 1
    append(5); // 2
    append(2); // 3
    EXPECT_EQ(get16(command_at(0) + command::kLink), 3u);
    EXPECT_EQ(get16(command_at(1) + command::kLink), 2u);
    EXPECT_EQ(get16(command_at(2) + command::kLink), old_word(2, command::kLink));
    append(4); // 4
    append(2); // 5
    EXPECT_EQ(get16(command_at(3) + command::kLink), 5u);
    EXPECT_EQ(first_of(2), 0u);
    EXPECT_EQ(last_of(2), 5u);
    EXPECT_EQ(first_of(5), 1u);
    EXPECT_EQ(last_of(5), 2u);
    EXPECT_EQ(first_of(4), 4u);
    // Each command takes the next slot, whatever its chain.
    EXPECT_EQ(get32(kStreamCount), 6u);
    EXPECT_EQ(get32(kStreamWrite), kArea + 6 * command::kSize);
    for (u32 n = 0; n < 6; n++)
        EXPECT_EQ(get16(command_at(n)), 0x1008u) << n;
    // The link ran before the count moved: it saw each command's own number.
    const std::vector<Call> links = calls_of(kChainLink);
    ASSERT_EQ(links.size(), 6u);
    EXPECT_EQ(links[5].r4, 2u);
}

TEST_F(CommandAppendTest, chain_numbers_past_the_last_join_the_last_chain) {
    const struct {
        u32 chain, joined;
    } cases[] = {{7, 7}, {8, 7}, {1000, 7}, {0x01FF, 7}, {6, 6}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chain);
        open_frame();
        append(c.chain);
        for (u32 k = 0; k < 8; k++)
            EXPECT_EQ(first_of(k), k == c.joined ? 0u : kEmpty) << k;
    }
}

TEST_F(CommandAppendTest, each_writer_fills_its_own_fields_only) {
    struct Field {
        u32 offset, value;
    };
    const struct {
        const char* name;
        SH2Fn fn;
        u32 x, y;
        std::vector<Field> written;
    } cases[] = {
        {"local", f_06058AB8, 0xFFF0, 0x0010, {{0, 0x100A}, {12, 0xFFF0}, {14, 0x0010}}},
        {"system clip", f_06058AF4, 351, 223, {{0, 0x1009}, {20, 351}, {22, 223}}},
        {"user clip", f_06058B2C, 40, 30, {{0, 0x1008}, {12, 40}, {14, 30}, {20, 40}, {22, 30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put_words(kArgs, {u16(c.x), u16(c.y)});
        const u32 n = get32(kStreamCount);
        mark_saved();
        call(c.fn, {{4, 3}, {5, kArgs}});
        expect_saved();
        for (u32 offset = 0; offset < command::kSize; offset += 2) {
            u32 want = old_word(n, offset);
            for (const Field& f : c.written)
                if (f.offset == offset) want = f.value;
            EXPECT_EQ(get16(command_at(n) + offset), want) << "+" << offset;
        }
        EXPECT_EQ(get32(kStreamWrite) - kArea, command::kSize * get32(kStreamCount));
        EXPECT_EQ(get32(kStreamCount), n + 1);
    }
    // Only the local coordinates keep their origin, sign-extended.
    EXPECT_EQ(get32(kLocalX), 0xFFFFFFF0u);
    EXPECT_EQ(get32(kLocalY), 16u);
}

TEST_F(CommandAppendTest, a_raw_command_is_copied_whole_and_returns_to_its_caller) {
    append(1);
    std::vector<u16> image;
    for (u16 k = 0; k < 16; k++)
        image.push_back(u16(0x8000 + 0x111 * k));
    for (u32 k = 0; k < 16; k++)
        put16(kArgs + 2 * k, image[k]);
    mark_saved();
    call(f_06058F54, {{4, 1}, {5, kArgs}});
    expect_saved();
    for (u32 k = 0; k < 16; k++)
        EXPECT_EQ(get16(command_at(1) + 2 * k), image[k]) << k; // control and link words too
    EXPECT_EQ(get16(command_at(0) + command::kLink), 1u);
    EXPECT_EQ(last_of(1), 1u);
    EXPECT_EQ(get32(kStreamCount), 2u);
    EXPECT_EQ(get32(kStreamWrite), kArea + 2 * command::kSize);
    // The copy runs in place: the copy routine is not entered.
    EXPECT_TRUE(calls_of(kCopyWords).empty());
    EXPECT_EQ(ctx.r[0], exts16(image[15]));
    EXPECT_EQ(ctx.r[6], 0u);
}

} // namespace
