/*
 * Tests the lockstep game state, which collects each member's pad words per VBlank and decides
 * when a VBlank can run. Most tests build one or more Lockstep objects from the same start and
 * hand the bytes one writes straight to another, so both the writer and the reader are exercised.
 * Frame counts are exclusive ends: through and confirmed name the first frame not yet known. The
 * simulation then runs three machines over a net that loses, repeats and reorders packets, and
 * compares the pads they finally ran with. Malformed messages come last and must leave the state
 * as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "runtime/online/lockstep.h"

namespace {

// Ports are handed out in member order, each member starting where the previous one stopped: pads
// {1, 2} gives m0 port 0 and m1 ports 1 and 2.
LockstepStart start_of(u64 vblank, i32 delay, i32 ahead, std::vector<i32> pads) {
    LockstepStart s{vblank, delay, ahead, {}};
    i32 first = 0;
    for (size_t i = 0; i < pads.size(); i++) {
        s.members.push_back({"m" + std::to_string(i), first, pads[i]});
        first += pads[i];
    }
    return s;
}

PadSet zero() {
    return PadSet{};
}

TEST(Lockstep, a_new_game_holds_delay_frames_of_nothing_for_everyone) {
    Lockstep g(start_of(100, 2, 0, {1, 2}), 0);
    EXPECT_EQ(g.through(0), 102u);
    EXPECT_EQ(g.through(1), 102u);
    EXPECT_EQ(g.confirmed(), 102u);
    EXPECT_TRUE(g.ready(101));
    EXPECT_FALSE(g.ready(102));
    PadSet out;
    // Filled with 7 so that the zeros expected below must have been written by pads() and are not
    // left from initialization.
    out.fill(7);
    g.pads(100, out);
    EXPECT_EQ(out, zero());
    EXPECT_EQ(g.member_of("m1"), 1);
    EXPECT_EQ(g.member_of("m9"), -1);
    EXPECT_TRUE(g.owned(2));
    EXPECT_FALSE(g.owned(3));
}

TEST(Lockstep, local_pads_land_delay_frames_later_and_skipped_vblanks_repeat) {
    Lockstep g(start_of(100, 2, 0, {1, 1}), 0);
    u16 pads[1] = {0x55};
    // VBlank 105 plus the delay of 2 lands on frame 107, so through becomes 108. Frames 102 to 106
    // were never given and take the last known word, which is still 0.
    g.local(105, pads);
    EXPECT_EQ(g.through(0), 108u);
    for (u64 f = 102; f < 107; f++)
        EXPECT_EQ(*g.input(0, f), PadFrame{0}) << f;
    EXPECT_EQ(*g.input(0, 107), PadFrame{0x55});
    u16 again[1] = {0x66};
    // A frame that is already set keeps its first value, because it may have been sent to others.
    // The simulation relies on this when it calls local again for a VBlank that is stalled or
    // rerun.
    g.local(105, again);
    EXPECT_EQ(g.through(0), 108u);
    EXPECT_EQ(*g.input(0, 107), PadFrame{0x55});
}

TEST(Lockstep, pads_messages_repeat_what_is_unacknowledged_and_keep_the_newest_report) {
    Lockstep a(start_of(0, 2, 0, {1, 1}), 0), b(start_of(0, 2, 0, {1, 1}), 1);
    for (u64 v = 0; v < 5; v++) {
        u16 p[1] = {u16(v + 1)};
        a.local(v, p);
    }
    std::vector<u8> m = a.pads_message(1);
    // The header is 17 bytes and each frame adds one 16-bit word for the single pad. The two
    // frames of the initial delay plus the five local ones make 7.
    ASSERT_EQ(m.size(), 17u + 2 * 7);
    EXPECT_EQ(m[15], 7); // frames 0..6: b has acknowledged nothing yet
    EXPECT_TRUE(b.hear_pads(0, m));
    EXPECT_EQ(b.through(0), 7u);
    EXPECT_TRUE(b.hear_pads(0, m)); // a repeat changes nothing
    EXPECT_EQ(b.through(0), 7u);
    // Hearing b's answer tells a that b has frames 0 to 6, so nothing is left to repeat.
    EXPECT_TRUE(a.hear_pads(1, b.pads_message(0)));
    EXPECT_EQ(a.pads_message(1)[15], 0); // acknowledged: only the header travels
    EXPECT_EQ(a.pads_message(1).size(), 17u);

    // A gap stores nothing but the header still counts; an older VBlank report is ignored.
    Lockstep c(start_of(0, 2, 0, {1, 1}), 1);
    std::vector<u8> gap = m;
    // Byte 11 is the low byte of the first frame number. Frames starting at 9 do not join on to
    // c's end at 2, and storing them would leave a hole.
    gap[11] = 9;
    EXPECT_TRUE(c.hear_pads(0, gap));
    EXPECT_EQ(c.through(0), 2u);
    EXPECT_TRUE(c.record(0).heard);
    EXPECT_EQ(c.record(0).peer_vblank, 4u);
    std::vector<u8> older = m;
    // Byte 5 belongs to the sender's VBlank and byte 9 to its lead. VBlank 1 is behind the 4
    // already heard, so the lead of 9 that comes with it must not be taken either.
    older[5] = 1;
    older[9] = 9;
    EXPECT_TRUE(c.hear_pads(0, older));
    EXPECT_EQ(c.record(0).peer_vblank, 4u);
    EXPECT_EQ(c.record(0).lead, 0);
}

TEST(Lockstep, acknowledgements_past_what_was_sent_are_clamped) {
    Lockstep a(start_of(0, 2, 0, {1, 1}), 0), b(start_of(0, 2, 0, {1, 1}), 1);
    std::vector<u8> m = b.pads_message(0);
    // Bytes 1 to 4 are the acknowledgement, here 0x7FFFFFFF. Taken literally it would count every
    // later frame as already received, and a would stop sending them.
    m[1] = 0xFF, m[2] = 0xFF, m[3] = 0xFF, m[4] = 0x7F;
    EXPECT_TRUE(a.hear_pads(1, m));
    EXPECT_EQ(a.record(1).acked, a.through(0));
    u16 p[1] = {3};
    a.local(0, p);
    std::vector<u8> next = a.pads_message(1);
    EXPECT_EQ(next[15], 1); // the new frame still travels
}

TEST(Lockstep, guesses_repeat_the_last_frame_and_first_wrong_finds_them) {
    Lockstep g(start_of(0, 1, 4, {1, 1}), 0);
    u16 mine[1] = {1};
    PadSet ran;
    for (u64 v = 0; v < 4; v++) {
        g.local(v, mine);
        g.pads(v, ran);
        g.ran(v, ran);
    }
    // Member 1 is known only for frame 0, so VBlanks 1 to 3 ran on a repeated 0. Nothing has
    // arrived to contradict that, so no wrong VBlank is found.
    EXPECT_EQ(g.first_wrong(), std::make_pair(u64(0), false));
    // The other member's frames 1..3 arrive: 2 was pressed from frame 2 on.
    Lockstep other(start_of(0, 1, 4, {1, 1}), 1);
    // With a delay of 1 these land on frames 1, 2 and 3. The guess of 0 was right for frame 1, so
    // going back starts at 2 and not at the first guessed frame.
    u16 theirs[3][1] = {{0}, {2}, {2}};
    for (u64 v = 0; v < 3; v++)
        other.local(v, theirs[v]);
    ASSERT_TRUE(g.hear_pads(1, other.pads_message(0)));
    EXPECT_EQ(g.first_wrong(), std::make_pair(u64(2), true));
    PadSet now;
    g.pads(2, now);
    EXPECT_EQ(now[1], 2);
    g.pads(9, now); // beyond the known frames: the last one
    EXPECT_EQ(now[1], 2);

    Lockstep one(start_of(0, 1, 4, {1}), 0);
    one.ran(0, zero());
    one.first_wrong();
    one.first_wrong();
    PadSet wrong = zero();
    wrong[0] = 1;
    // VBlank 0 is run again with a 1 where the known input is 0. Two earlier checks that found
    // nothing must not have made its record unusable.
    one.ran(0, wrong);
    EXPECT_EQ(one.first_wrong(), std::make_pair(u64(0), true)); // the one entry is kept
}

TEST(Lockstep, losing_members_completes_them_from_reports_and_zeros) {
    // Alone with the lost member: completed at once.
    Lockstep pair(start_of(0, 2, 0, {1, 1}), 0);
    EXPECT_TRUE(pair.lose(0).empty());
    std::vector<u8> report = pair.lose(1);
    EXPECT_EQ(report[0], 'L');
    EXPECT_TRUE(pair.record(1).gone);
    EXPECT_EQ(pair.record(1).gone_from, 2u);
    EXPECT_TRUE(pair.lose(1).empty());
    EXPECT_EQ(pair.confirmed(), 2u); // the lost member no longer holds anyone back
    // Member 0 has entered no local pads since the start, so its own frames end at 2 and it is now
    // the only one awaited.
    EXPECT_TRUE(pair.waiting_on(2).size() == 1 && pair.waiting_on(2)[0] == 0);

    // Three members: 2 is lost; 0 waits for 1's report, which carries frames 2 and 3.
    Lockstep g(start_of(0, 2, 0, {1, 1, 1}), 0);
    Lockstep reporter(start_of(0, 2, 0, {1, 1, 1}), 1);
    Lockstep lost(start_of(0, 2, 0, {1, 1, 1}), 2);
    u16 p[1] = {9};
    // Member 2's presses land on frames 2 and 3 and reach only the reporter, so g can learn them
    // from nobody else.
    lost.local(0, p);
    lost.local(1, p);
    ASSERT_TRUE(reporter.hear_pads(2, lost.pads_message(1)));
    EXPECT_EQ(reporter.through(2), 4u);
    std::vector<u8> mine = g.lose(2);
    // Member 1 may hold frames of 2 that g lacks. Closing 2 with zeros now would give the two
    // survivors different histories.
    EXPECT_FALSE(g.record(2).gone);
    auto [me, passed] = reporter.hear_lost(0, mine);
    EXPECT_FALSE(me);
    ASSERT_FALSE(passed.empty()); // the reporter declares 2 lost too
    auto [me2, none] = g.hear_lost(1, passed);
    EXPECT_FALSE(me2);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(g.record(2).gone);
    EXPECT_EQ(g.through(2), 4u);
    EXPECT_EQ(*g.input(2, 3), PadFrame{9});
    EXPECT_EQ(g.hear_lost(1, passed).second.size(), 0u); // a second report is ignored
    // Byte 1 names the lost member. With 0 there the report is about g itself, which the first
    // value of the result tells the caller.
    EXPECT_TRUE(g.hear_lost(1,
                            [&] {
                                auto m = passed;
                                m[1] = 0;
                                return m;
                            }())
                    .first);
}

TEST(Lockstep, hash_mismatch_keeps_the_earliest_vblank) {
    Lockstep g(start_of(0, 2, 0, {1, 1, 1}), 0);
    Lockstep other(start_of(0, 2, 0, {1, 1, 1}), 2);
    // The other member's hash comes before g has its own for VBlank 120, so the comparison has to
    // wait for the later hash_message. At 60 the order is the other way round.
    g.hear_hash(2, other.hash_message(120, 5));
    g.hash_message(120, 6);
    EXPECT_TRUE(g.mismatch());
    EXPECT_EQ(g.mismatch_vblank(), 120u);
    EXPECT_EQ(g.mismatch_member(), 2);
    g.hash_message(60, 1);
    // The sender is taken from the argument and not from the message: these bytes were written by
    // member 2's object but count as member 1's.
    g.hear_hash(1, other.hash_message(60, 2));
    EXPECT_EQ(g.mismatch_vblank(), 60u);
    EXPECT_EQ(g.mismatch_member(), 1);
    g.hear_hash(1, std::vector<u8>(12, 'H'));
    EXPECT_EQ(g.mismatch_vblank(), 60u);
}

TEST(Lockstep, forgetting_old_frames_keeps_one_and_lead_is_half_the_distance) {
    Lockstep g(start_of(0, 2, 0, {1, 1}), 0);
    g.forget_before(1000);
    // Frames 0 and 1 are all that is known of member 1. Frame 1 stays, however high the limit,
    // since guesses repeat the last known frame.
    EXPECT_EQ(g.through(1), 2u);
    ASSERT_NE(g.input(1, 1), nullptr);
    EXPECT_EQ(g.input(1, 0), nullptr);

    Lockstep b(start_of(0, 2, 0, {1, 1}), 1);
    u16 p[1] = {0};
    for (u64 v = 0; v <= 20; v++)
        g.local(v, p);
    ASSERT_TRUE(g.hear_pads(1, b.pads_message(0)));
    // Half the difference of the two views: (20 - 0) / 2 = 10.
    EXPECT_EQ(g.lead(), 10); // 20 ahead as seen here, 0 as b saw it
}

// Messages between machines that may be lost, repeated and reordered.
struct Net {
    struct Packet {
        i32 to, from;
        std::vector<u8> bytes;
    };
    std::mt19937 random{12345};
    std::vector<Packet> queue;
    // Of 100 rolls, 0 to 24 lose the packet, 25 to 34 queue it twice and the rest once. The first
    // push must copy the bytes because the second may still need them.
    void send(i32 from, i32 to, std::vector<u8> bytes) {
        u32 roll = random() % 100;
        if (roll < 25) return;
        queue.push_back({to, from, bytes});
        if (roll < 35) queue.push_back({to, from, std::move(bytes)});
    }
    std::vector<Packet> take() {
        std::shuffle(queue.begin(), queue.end(), random);
        // Delivers half the queue plus one and leaves the rest for later rounds: 5 packets give 3,
        // 1 gives 1. The min keeps an empty queue at 0.
        size_t n = queue.size() / 2 + 1;
        n = std::min(n, queue.size());
        std::vector<Packet> out(queue.begin(), queue.begin() + std::ptrdiff_t(n));
        queue.erase(queue.begin(), queue.begin() + std::ptrdiff_t(n));
        return out;
    }
};

// Depends only on member and VBlank, so a rerun presses the same pads and the test can work out
// the expected words afterwards. The result has 9 bits, 0 to 511.
u16 input_of(i32 member, u64 v) {
    return u16((v * 2654435761u >> (member * 3 + 5)) & 0x1FF);
}

// Every machine runs VBlanks 0..end-1 (guessing up to ahead frames, going back
// on a wrong guess) and keeps the pads each VBlank finally ran with.
std::vector<std::map<u64, PadSet>> simulate(i32 ahead, u64 end) {
    const i32 n = 3, delay = 2;
    LockstepStart start = start_of(0, delay, ahead, {1, 2, 1});
    std::vector<Lockstep> games;
    for (i32 i = 0; i < n; i++)
        games.emplace_back(start, i);
    std::vector<u64> next(n, 0);
    std::vector<std::map<u64, PadSet>> ran{size_t(n)};
    Net net;
    for (int round = 0; round < 100000; round++) {
        bool done = true;
        for (i32 i = 0; i < n; i++) {
            Lockstep& g = games[size_t(i)];
            u64& v = next[size_t(i)];
            if (v < end) {
                std::vector<u16> pads(size_t(start.members[size_t(i)].pads), input_of(i, v));
                g.local(v, pads.data());
                // Runs on known pads, or on guesses while fewer than ahead VBlanks past the
                // confirmed end. Otherwise v stays and the same VBlank is tried again next round.
                if (g.ready(v) || v < g.confirmed() + u64(ahead)) {
                    PadSet words;
                    g.pads(v, words);
                    g.ran(v, words);
                    // A rerun overwrites the entry, so only the pads of the last run are compared.
                    ran[size_t(i)][v] = words;
                    v++;
                }
            }
            for (i32 j = 0; j < n; j++)
                if (j != i) net.send(i, j, g.pads_message(j));
            // Reaching end is not enough, as the last VBlanks may have run on guesses. Local input
            // for VBlank 299 fills frame 301, so confirmed can reach 302 and pass an end of 300.
            if (v < end || g.confirmed() <= end) done = false;
        }
        for (Net::Packet& p : net.take())
            games[size_t(p.to)].hear_pads(p.from, p.bytes);
        for (i32 i = 0; i < n; i++) {
            auto [wrong, found] = games[size_t(i)].first_wrong();
            // The min only ever moves a machine back; the VBlanks from the wrong one onward then
            // run again.
            if (found) next[size_t(i)] = std::min(next[size_t(i)], wrong);
        }
        if (done) break;
    }
    for (i32 i = 0; i < n; i++)
        EXPECT_EQ(next[size_t(i)], end) << "machine " << i << " did not finish";
    return ran;
}

TEST(LockstepSimulation, three_members_over_a_lossy_net_end_with_identical_pad_histories) {
    for (i32 ahead : {0, 4}) {
        const u64 end = 300;
        std::vector<std::map<u64, PadSet>> ran = simulate(ahead, end);
        ASSERT_EQ(ran[0].size(), end);
        EXPECT_EQ(ran[0], ran[1]) << "ahead " << ahead;
        EXPECT_EQ(ran[0], ran[2]) << "ahead " << ahead;
        // And they are the pads that were pressed, two frames late.
        PadSet want = zero();
        // Member 1 owns ports 1 and 2 and presses the same word on both. Input from VBlank 100
        // shows up in frame 102 because of the delay of 2.
        want[0] = input_of(0, 100), want[1] = want[2] = input_of(1, 100), want[3] = input_of(2, 100);
        EXPECT_EQ(ran[0][102], want);
    }
}

TEST(Lockstep, hostile_messages_change_nothing_and_read_nothing_out_of_bounds) {
    Lockstep g(start_of(0, 2, 0, {1, 2}), 0);
    // The first frame number is 2, exactly where member 1's known frames end, so these cases are
    // not refused merely for being a gap.
    auto pads_header = [](u8 frames, u8 pads) {
        return std::vector<u8>{'P', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, frames, pads};
    };
    std::vector<std::vector<u8>> hostile = {
        {},
        {'P'},
        {'P', 1, 2, 3},
        pads_header(1, 2),   // frame missing
        pads_header(255, 2), // far more frames than bytes
        pads_header(40, 2),  // more than a message carries
        pads_header(0, 1),   // wrong pad count
        [&] {
            auto m = pads_header(0, 2);
            m.push_back(0);
            return m;
        }(), // left-over byte
        {'L'},
        {'L', 9, 0, 0, 0, 0, 0, 0, 0, 0, 0},           // no such member
        {'L', 1, 255, 255, 255, 255, 0, 0, 0, 0, 200}, // frames that are not there
        {'L', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},        // left-over byte
        {'L', 1, 0, 0, 0xFF, 0xF6, 0, 0, 0, 0x24, 0},  // through far beyond any frame sent
        {'L', 1, 5, 0, 0, 0, 2, 0, 0, 0, 0},           // through not where its frames end
        {'H', 1, 2},
        std::vector<u8>(100000, 'P'),
        std::vector<u8>(100000, 'L'),
    };
    for (const auto& m : hostile) {
        EXPECT_FALSE(g.hear_pads(1, m));
        EXPECT_FALSE(g.hear_pads(0, m)); // never from itself
        auto [me, passed] = g.hear_lost(1, m);
        EXPECT_FALSE(me);
        EXPECT_TRUE(passed.empty());
        g.hear_hash(1, m);
        // The results are ignored here: the calls only have to return, whatever the length or kind
        // of the bytes.
        lockstep_read_start(m);
        lockstep_read_time(m);
    }
    EXPECT_EQ(g.through(1), 2u);
    // Unlike a gap, whose header still counts, a malformed message must not even mark the member
    // as heard.
    EXPECT_FALSE(g.record(1).heard);
    EXPECT_FALSE(g.record(1).lost || g.record(1).gone);
    EXPECT_FALSE(g.mismatch());
}

} // namespace
