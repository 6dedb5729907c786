// The byte compare and the string length: results, the registers they leave
// (the callers read only r0, but the next instructions see the rest), their
// polls and, in combat, the instructions they report.
#include "tests/recompiled/arcade/stv/print_relays/print_fixture.h"

namespace {
using namespace print_test;
using namespace p_stv;

// The blocks are 0x1000 bytes apart, so neither overlaps the other and a mixed-up pointer shows in
// the registers.
constexpr u32 kFirst = 0x06040000, kSecond = 0x06041000;

class ByteStrings : public PrintTest {};

// r0 is the first byte minus the second, both taken as 0 to 255. A signed compare would put 0x80
// below 0x7F and fail the second case.
TEST_F(ByteStrings, compare_returns_the_first_difference_as_unsigned_bytes) {
    struct Case {
        const char* name;
        std::vector<u8> first, second;
        u32 r0, r4, t;
        u32 stop;  // the pair at which the compare stopped (its last compared pair)
        i32 polls; // taken loop backs
    };
    // In the fourth case three equal pairs each cost a loop back, then 4 - 9 gives -5 with stop 3
    // and r4 = 3. Equal blocks stop at the same pair but leave r4 at the full length of 4 and T
    // set, which separates the two endings.
    const Case cases[] = {
        {"0x41 against 0x61", {0x41}, {0x61}, u32(-32), 0, 0, 0, 0},
        {"0x80 above 0x7F", {0x80}, {0x7F}, 1, 0, 0, 0, 0},
        {"0xFF against 0x00", {0xFF}, {0x00}, 255, 0, 0, 0, 0},
        {"differ in the last byte", {1, 2, 3, 4}, {1, 2, 3, 9}, u32(-5), 3, 0, 3, 3},
        {"equal blocks", {1, 2, 0x80, 4}, {1, 2, 0x80, 4}, 0, 4, 1, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.first.size(); i++) {
            put8(kFirst + u32(i), c.first[i]);
            put8(kSecond + u32(i), c.second[i]);
        }
        // r1 gets a marker because the compare must leave it as it was; r6 must likewise still
        // hold the length.
        ctx.r[1] = 0x11111111;
        ctx.r[4] = kFirst;
        ctx.r[5] = kSecond;
        ctx.r[6] = u32(c.first.size());
        ctx.poll_budget = kBudget;
        run(f_0605640C);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[4], c.r4);
        EXPECT_EQ(ctx.t, c.t);
        // The two pointers end one apart: r7 has moved past the last compared byte of the first
        // block, while r5 still points at its partner in the second.
        EXPECT_EQ(ctx.r[7], kFirst + c.stop + 1);
        EXPECT_EQ(ctx.r[5], kSecond + c.stop);
        // The same byte is left in two forms, zero-extended in r3 and sign-extended in r2. For
        // 0x80 these are 0x80 and 0xFFFFFF80.
        EXPECT_EQ(ctx.r[3], u32(c.second[c.stop]));
        EXPECT_EQ(ctx.r[2], exts8(c.second[c.stop]));
        EXPECT_EQ(ctx.r[1], 0x11111111u);
        EXPECT_EQ(ctx.r[6], u32(c.first.size()));
        EXPECT_EQ(ticks(), c.polls);
    }
}

TEST_F(ByteStrings, compare_of_no_bytes_reads_nothing) {
    // Blocks outside memory: any read would go to the bus.
    ctx.r[2] = 0x22;
    ctx.r[3] = 0x33;
    ctx.r[4] = 0x00000001;
    ctx.r[5] = 0x00000002;
    ctx.r[6] = 0;
    run(f_0605640C);
    // No bytes count as equal: r0 is 0 and T is set. r7 has already taken the first pointer, but
    // r2 and r3 keep their markers because no byte was loaded.
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[7], 1u);
    EXPECT_EQ(ctx.r[4], 1u);
    EXPECT_EQ(ctx.r[2], 0x22u);
    EXPECT_EQ(ctx.r[3], 0x33u);
    EXPECT_EQ(ctx.t, 1u);
}

TEST_F(ByteStrings, string_length_counts_to_the_zero_byte) {
    struct Case {
        std::vector<u8> bytes;
        u32 length;
    };
    // The bytes 0x80 and 0xFF count as ordinary characters, and the 0x41 after the zero is not
    // reached, so the third case has length 2.
    const Case cases[] = {{{0x00}, 0}, {{0x61, 0x62, 0x63, 0x00}, 3}, {{0x80, 0xFF, 0x00, 0x41}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        for (size_t i = 0; i < c.bytes.size(); i++)
            put8(kFirst + u32(i), c.bytes[i]);
        ctx.r[4] = kFirst;
        ctx.r[6] = 0x66;
        ctx.poll_budget = kBudget;
        run(f_06055850);
        EXPECT_EQ(ctx.r[0], c.length);
        EXPECT_EQ(ctx.r[5], c.length);
        // The pointer ends one past the zero byte, so for length 3 it has moved on by 4.
        EXPECT_EQ(ctx.r[4], kFirst + c.length + 1);
        EXPECT_EQ(ctx.r[3], 0u);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.r[6], 0x66u);
        EXPECT_EQ(ticks(), i32(c.length)); // one loop back per byte
    }
}

TEST_F(ByteStrings, in_combat_both_report_every_instruction_with_the_slots) {
    put_bytes(kFirst, {0x61, 0x00});
    put_bytes(kSecond, {0x61, 0x62});
    start({.combat = 1});
    ctx.r[4] = kFirst;
    run(f_06055850);
    EXPECT_EQ(ctx.r[0], 1u);
    // The entry goes straight to the test at 0x06055856; 0x06055854 appears once, between the pass
    // for 0x61 and the pass for the zero byte.
    EXPECT_EQ(boundaries(), (std::vector<u32>{0x06055850, 0x06055856, 0x06055858, 0x0605585A, 0x06055854,
                                              0x06055856, 0x06055858, 0x0605585A, 0x0605585C}));
    expect_only_model_time();

    start({.combat = 1});
    ctx.r[4] = kFirst;
    ctx.r[5] = kSecond;
    ctx.r[6] = 2;
    run(f_0605640C);
    EXPECT_EQ(ctx.r[0], u32(-0x62));
    // The first pair is equal and the second is 0x00 against 0x62, hence -0x62 and two passes. The
    // list is built in the order of execution: setup, passes, exit.
    std::vector<u32> expected = {0x0605640C, 0x0605640E, 0x06056416, 0x06056418, 0x0605641A, 0x0605641C};
    for (int pass = 0; pass < 2; pass++) {
        for (u32 a : {0x0605641Eu, 0x06056420u, 0x06056422u, 0x06056424u})
            expected.push_back(a);
        // The three loop-back instructions run after the equal pair alone; the second pair differs
        // and falls through to the exit.
        if (pass == 0)
            for (u32 a : {0x06056426u, 0x06056428u, 0x0605642Au})
                expected.push_back(a);
    }
    for (u32 a = 0x0605642C; a <= 0x0605643C; a += 2)
        expected.push_back(a);
    EXPECT_EQ(boundaries(), expected);
    expect_only_model_time();

    start({.combat = 1});
    ctx.r[6] = 0;
    run(f_0605640C);
    // A zero length leaves after three reported instructions and reaches neither the loop nor the
    // common exit.
    EXPECT_EQ(boundaries(), (std::vector<u32>{0x0605640C, 0x0605640E, 0x06056412}));
}

} // namespace
