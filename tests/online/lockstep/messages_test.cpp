/*
 * Pins down the byte layout and the limits of the lockstep messages, and the helpers around them.
 * Writers are compared with literal bytes, so a change in layout fails here before two machines
 * disagree. Readers get both well-formed and damaged input and must refuse a message as a whole
 * rather than return part of it. The delay choice and the state hash are checked against fixed
 * values, since members have to compute the same hash for the same state.
 */
#include <gtest/gtest.h>

#include "runtime/online/lockstep_message.h"

namespace {

// The start needs 33 bits or more, to show what is cut off when it is sent, and the ports 0 to 1
// and 2 to 11 add up to twelve.
LockstepStart two_members() {
    return {0x1234567890ull, 3, 8, {{"alpha", 0, 2}, {"b", 2, 10}}};
}

TEST(LockstepMessages, start_message_bytes_and_round_trip) {
    std::vector<u8> m = lockstep_start_message(two_members());
    // After the kind come the start in four bytes, low byte first, then delay, guessing limit and
    // member count. Each member follows as name length, name, first port and pads.
    std::vector<u8> want = {'S', 0x90, 0x78, 0x56, 0x34, 3, 8, 2,   5, 'a',
                            'l', 'p',  'h',  'a',  0,    2, 1, 'b', 2, 10};
    EXPECT_EQ(m, want);
    std::optional<LockstepStart> back = lockstep_read_start(m);
    ASSERT_TRUE(back);
    LockstepStart low = two_members();
    low.start &= 0xFFFFFFFF; // only the low 32 bits travel
    EXPECT_EQ(*back, low);
}

TEST(LockstepMessages, start_reader_refuses_what_a_start_cannot_be) {
    // Each case changes one thing in a valid message, so a refusal points at that change. Byte 5
    // is the delay, 6 the guessing limit, 7 the member count and 8 the length of the first name.
    auto with = [](auto change) {
        std::vector<u8> m = lockstep_start_message({100, 2, 0, {{"a", 0, 12}}});
        change(m);
        return m;
    };
    struct Case {
        const char* what;
        std::vector<u8> bytes;
        bool ok;
    } cases[] = {
        {"twelve ports", with([](auto&) {}), true},
        {"thirteen ports", with([](auto& m) { m[10] = 13; }), false},
        {"trailing byte", with([](auto& m) { m.push_back(0); }), false},
        {"cut inside the member", with([](auto& m) { m.pop_back(); }), false},
        {"name past the end", with([](auto& m) { m[8] = 40; }), false},
        {"no members", {'S', 100, 0, 0, 0, 2, 0, 0}, false},
        {"no delay, no guessing", with([](auto& m) { m[5] = 0; }), false},
        {"no delay, guessing", with([](auto& m) { m[5] = 0, m[6] = 1; }), true},
        {"delay past 30", with([](auto& m) { m[5] = 31; }), false},
        {"guessing past 15", with([](auto& m) { m[6] = 16; }), false},
        {"more members than sent", with([](auto& m) { m[7] = 2; }), false},
        {"wrong kind", with([](auto& m) { m[0] = 'T'; }), false},
        {"empty", {}, false},
        {"kind alone", {'S'}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lockstep_read_start(c.bytes).has_value(), c.ok) << c.what;
}

TEST(LockstepMessages, time_messages_are_nine_bytes_exactly) {
    std::vector<u8> ping = lockstep_time_message('I', 0x0102030405060708ull);
    EXPECT_EQ(ping, (std::vector<u8>{'I', 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(lockstep_read_time(ping), 0x0102030405060708ull);
    ping.push_back(0);
    EXPECT_EQ(lockstep_read_time(ping), std::nullopt);
    // The message had grown to 10 bytes, so this cuts it to 8, one short, after one too many was
    // refused above.
    ping.resize(8);
    EXPECT_EQ(lockstep_read_time(ping), std::nullopt);
}

TEST(LockstepMessages, pad_delay_from_the_round_trip) {
    struct Case {
        u64 round_trip;
        i32 waiting, guessing;
    } cases[] = {
        {0, 2, 1}, {17333332, 2, 1}, {17333334, 3, 2}, {1000000000, 8, 4}, {~u64(0), 8, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lockstep_delay_for(c.round_trip, false), c.waiting) << c.round_trip;
        EXPECT_EQ(lockstep_delay_for(c.round_trip, true), c.guessing) << c.round_trip;
    }
}

TEST(LockstepMessages, state_hash_steps) {
    const u64 basis = 0xcbf29ce484222325ull;
    EXPECT_EQ(lockstep_hash(nullptr, 0, 7), 7 ^ basis);
    u8 data[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Eight bytes go in as one little-endian word with its own multiplier and shift; the ninth is
    // left over and goes in alone. The seed is mixed into the basis before any data.
    u64 h = basis;
    h = (h ^ 0x0807060504030201ull) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
    h = (h ^ 9) * 0x100000001b3ull;
    EXPECT_EQ(lockstep_hash(data, 9, 0), h);
    EXPECT_NE(lockstep_hash(data, 9, 1), h);
}

TEST(LockstepMessages, reader_stops_at_the_end_and_frames_need_every_word) {
    std::vector<u8> b = {'P', 1, 2, 3};
    Reader r(b);
    // The reader starts after the kind byte, so the first word is made of 1 and 2. The next finds
    // only one byte, returns 0 and leaves that byte unread.
    EXPECT_EQ(r.u16le(), 0x0201u);
    EXPECT_EQ(r.u16le(), 0u);
    EXPECT_FALSE(r.good());
    EXPECT_EQ(r.left(), 1u);

    std::vector<u8> words = {'x', 1, 0, 2, 0, 3, 0};
    Reader full(words);
    EXPECT_EQ(read_frames(full, 1, 3), (std::vector<PadFrame>{{1, 2, 3}}));
    Reader short_of_one(words);
    // Two frames of two pads need 8 bytes and only 6 are there. The result is empty, without the
    // one frame that would have fitted.
    EXPECT_TRUE(read_frames(short_of_one, 2, 2).empty());
    Reader huge(words);
    EXPECT_TRUE(read_frames(huge, 1000000, 12).empty());
}

} // namespace
