/*
 * Runs the online start, the lockstep pads and the end of online play against a scripted room and
 * a machine whose clock moves only when told. A test queues room events, calls step() for one
 * VBlank, and then reads what was sent, what the pads hold and the end reason. The session address
 * picks the role: with the one ending in "new" this copy creates the room, pings, and sends its
 * saves and then the start; with the one naming ABCD it joins and waits for those. Events must be
 * queued before the step or poll that should see them, because the fake transport hands over its
 * whole queue at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "runtime/core/files/files.h"
#include "runtime/online/lockstep.h"
#include "tests/online/sync/fake_room.h"

namespace {

class OnlineSync : public OnlineFakes {
  protected:
    OnlineSync() : OnlineFakes("online_sync") {}
    void SetUp() override {
        // Must come first: it saves g_cfg, and TearDown puts that saved copy back, so the settings
        // below do not leak into other tests.
        OnlineFakes::SetUp();
        g_cfg.modem.clear();
        g_cfg.line_in.clear();
        g_cfg.session = "https://rooms.invalid/api/rooms/new";
        g_cfg.sync = 2;
        g_cfg.sync_pads = 1;
        g_cfg.sync_delay = 1;
        // With nothing to run ahead, a step waits for the other player's pads instead of guessing
        // them. The tests about wrong guesses set 4.
        g_cfg.sync_ahead = 0;
        g_cfg.vblanks = 0;
    }

    void step() {
        // The count lets a test see that the callback was run, for example while a step was
        // waiting.
        online_sync_vblank([this] { presented++; });
    }

    // A creator in room R with the answering peer p2 (display name Pat).
    void creator_with_peer(i32 peer_pads = 1) {
        room.say(SessionEvent::in_room, "me", "", "R");
        room.say(SessionEvent::member, "p2", "Pat", "", peer_pads);
        room.say(SessionEvent::connected, "p2");
        // Each nine-byte ping to p2 now queues its echo for the next poll, so the round trips the
        // creator wants can finish inside a single step().
        room.answers_pings.insert("p2");
    }

    int presented = 0;
};

TEST_F(OnlineSync, without_a_network_the_first_event_ends_it_before_a_game) {
    session_use_transport(nullptr);
    step();
    EXPECT_EQ(online_sync_end_reason(), "this build has no network play");
    EXPECT_FALSE(online_sync_playing());
    EXPECT_EQ(online_sync_card().text, "Online: this build has no network play");
    EXPECT_FALSE(online_sync_plugged(0));
    step(); // ended: the program runs on as a single game
    EXPECT_FALSE(online_sync_playing());
}

TEST_F(OnlineSync, ready_peers_start_the_creators_game_with_saves_before_the_start) {
    creator_with_peer();
    // Any value other than the default 1 will do: it shows below that the start message carries
    // the machine's own VBlank.
    machine.vblank = 7;
    step();
    ASSERT_TRUE(online_sync_playing()) << online_sync_end_reason();
    EXPECT_EQ(room.hello.mode, "sync-vdp1-gpl");
    EXPECT_EQ(room.hello.pads, 1);
    std::vector<Sent> pings = room.sent_with('I');
    EXPECT_GE(pings.size(), 5u);

    // Both indexes begin at the size, which means not found. The comparison with the size in the
    // loop keeps the first hit, so a later message of the same kind cannot move them.
    size_t saves_at = room.sent.size(), start_at = room.sent.size();
    for (size_t i = 0; i < room.sent.size(); i++) {
        if (room.sent[i].bytes[0] == 'B' && saves_at == room.sent.size()) saves_at = i;
        if (room.sent[i].bytes[0] == 'S' && start_at == room.sent.size()) start_at = i;
    }
    // The order matters because a joining copy that gets the start before the saves ends its
    // online play. Together with the next check this also proves that both messages were sent.
    ASSERT_LT(saves_at, start_at);
    ASSERT_LT(start_at, room.sent.size());
    EXPECT_EQ(room.sent[saves_at].bytes, (std::vector<u8>{'B', 1, 2, 3}));
    EXPECT_EQ(room.sent[start_at].channel, Channel::sync);
    std::optional<LockstepStart> start = lockstep_read_start(room.sent[start_at].bytes);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->start, 7u);
    EXPECT_EQ(start->delay, 1);
    ASSERT_EQ(start->members.size(), 2u);
    EXPECT_EQ(start->members[0], (LockstepMember{"me", 0, 1}));
    EXPECT_EQ(start->members[1], (LockstepMember{"p2", 1, 1}));
    EXPECT_TRUE(online_sync_plugged(1));
    EXPECT_FALSE(online_sync_plugged(2));
    // Ports past the twelve pads, and negative ones, must answer as unplugged and read 0 rather
    // than index anything.
    EXPECT_FALSE(online_sync_plugged(12));
    EXPECT_EQ(online_sync_pad(12), 0);
    EXPECT_EQ(online_sync_pad(-1), 0);

    // The creator also keeps its own saves in the output folder, and no file may remain under the
    // temporary name.
    std::ifstream kept(out_ / "backup-at-start.bin", std::ios::binary);
    EXPECT_EQ(std::vector<u8>(std::istreambuf_iterator<char>(kept), {}), (std::vector<u8>{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(file_temporary((out_ / "backup-at-start.bin").string())));
}

// Here p2 is not in answers_pings, so none of the creator's real pings come back and the game
// cannot start.
TEST_F(OnlineSync, a_peer_with_four_round_trips_keeps_the_creator_waiting_and_stray_pongs_do_not_count) {
    room.say(SessionEvent::in_room, "me", "", "R");
    room.say(SessionEvent::member, "p2", "Pat");
    room.say(SessionEvent::connected, "p2");
    // Echoes of pings never sent, however many, are no round trips.
    for (u64 t = 1; t <= 8; t++)
        room.message("p2", Channel::sync, lockstep_time_message('O', t));
    // Without this event step() would go on waiting for round trips that never complete.
    room.say(SessionEvent::closed, "", "", "the test is over");
    step();
    EXPECT_FALSE(online_sync_playing());
    EXPECT_EQ(online_sync_end_reason(), "the test is over");
}

TEST_F(OnlineSync, creator_card_counts_players_and_start_only_with_a_partner) {
    g_cfg.sync = 3;
    room.say(SessionEvent::in_room, "me", "", "R");
    // online_poll() takes the queued events and returns, so the card can be read between them. A
    // step() would stay in the wait for the game.
    online_poll();
    EXPECT_EQ(online_sync_card().text, "Room R: 1 of 3 player");
    EXPECT_FALSE(online_sync_card().takes_start);
    // Alone in the room this request is dropped, not remembered: once Pat joins, the card offers
    // Start again instead of saying that the game is starting.
    online_sync_start();
    room.say(SessionEvent::member, "p2", "Pat");
    room.say(SessionEvent::connected, "p2");
    online_poll();
    OnlineCard card = online_sync_card();
    EXPECT_EQ(card.text, "Room R: 2 of 3 players. Start: play");
    EXPECT_TRUE(card.takes_start);
    online_sync_start();
    EXPECT_EQ(online_sync_card().text, "Room R: 2 of 3 players, starting");
}

TEST_F(OnlineSync, a_bad_start_ends_with_its_reason) {
    g_cfg.session = "https://rooms.invalid/api/rooms/ABCD";
    struct Case {
        const char* what;
        std::function<void(FakeRoom&, FakeMachine&)> script;
        const char* reason;
    } cases[] = {
        {"start before the saves",
         [](FakeRoom& r, FakeMachine&) {
             // No saves message comes first, which is the whole fault of this case. The VBlank and
             // the member list are good.
             r.message("host", Channel::sync,
                       lockstep_start_message({1, 2, 0, {{"host", 0, 1}, {"me", 1, 1}}}));
         },
         "the game started before the creator's saves came"},
        {"saves after this game read its own",
         [](FakeRoom& r, FakeMachine& m) {
             // The machine now refuses the install, as it would once the program had read its own
             // saves.
             m.installs = false;
             r.message("host", Channel::sync, {'B', 9});
         },
         "the creator's saves came after this game had read its own"},
        {"late", [](FakeRoom& r, FakeMachine&) { r.message("host", Channel::sync, {'X'}); },
         "the game had already started"},
        {"without this player",
         [](FakeRoom& r, FakeMachine&) {
             // The saves have to arrive first, or this case would end with the reason of the first
             // one.
             r.message("host", Channel::sync, {'B', 9});
             r.message("host", Channel::sync,
                       lockstep_start_message({1, 2, 0, {{"host", 0, 1}, {"you", 1, 1}}}));
         },
         "the game started without this player"},
        {"another vblank",
         [](FakeRoom& r, FakeMachine&) {
             // The start names VBlank 5 while the fake machine stands at 1. The other cases use 1,
             // so they do not end for this reason.
             r.message("host", Channel::sync, {'B', 9});
             r.message("host", Channel::sync,
                       lockstep_start_message({5, 2, 0, {{"host", 0, 1}, {"me", 1, 1}}}));
         },
         "the game started at another VBlank"},
        {"refused",
         [](FakeRoom& r, FakeMachine&) { r.say(SessionEvent::refused, "", "", "the room is full"); },
         "the room is full"},
    };
    for (const Case& c : cases) {
        // Each case needs fresh online state, room and machine. SetUp also puts the creator's
        // address back, so the joining address has to be set again after it.
        TearDown();
        SetUp();
        g_cfg.session = "https://rooms.invalid/api/rooms/ABCD";
        room.say(SessionEvent::in_room, "me", "", "R");
        room.say(SessionEvent::member, "host", "Hana");
        room.say(SessionEvent::member, "me", "Me");
        // The ping marks the host as the creator. Without it the saves and the start that the
        // scripts send would be ignored.
        room.message("host", Channel::sync, lockstep_time_message('I', 1));
        c.script(room, machine);
        step();
        EXPECT_FALSE(online_sync_playing()) << c.what;
        EXPECT_EQ(online_sync_end_reason(), c.reason) << c.what;
        EXPECT_EQ(online_sync_card().text, std::string("Online: ") + c.reason) << c.what;
    }
}

TEST_F(OnlineSync, only_the_rooms_creator_may_send_saves_start_and_late) {
    // The creator is the peer that pings, whichever member the room named first.
    const std::vector<std::string> orders[] = {{"host", "me", "other"}, {"other", "host", "me"}};
    const std::map<std::string, std::string> names = {{"host", "Hana"}, {"me", "Me"}, {"other", "Oz"}};
    for (const std::vector<std::string>& order : orders) {
        SCOPED_TRACE(order.front());
        TearDown();
        SetUp();
        g_cfg.session = "https://rooms.invalid/api/rooms/ABCD";
        room.say(SessionEvent::in_room, "me", "", "R");
        for (const std::string& id : order)
            room.say(SessionEvent::member, id, names.at(id));
        // The host pings first and is taken as the creator. The later ping from the other member
        // is answered but does not replace it.
        room.message("host", Channel::sync, lockstep_time_message('I', 5));
        room.message("other", Channel::sync, lockstep_time_message('I', 6));
        // Had this been obeyed, play would end as already started. Likewise the saves {7} would
        // show up in installed, and the start after them has no third player, so port 2 would stay
        // unplugged.
        room.message("other", Channel::sync, {'X'});
        room.message("other", Channel::sync, {'B', 7});
        room.message("other", Channel::sync,
                     lockstep_start_message({1, 2, 0, {{"other", 0, 1}, {"me", 1, 1}}}));
        room.message("host", Channel::sync, {'B', 9});
        room.message("host", Channel::sync,
                     lockstep_start_message({1, 2, 0, {{"host", 0, 1}, {"other", 1, 1}, {"me", 2, 1}}}));
        room.say(SessionEvent::closed, "", "", "the start was not taken"); // no game: the wait ends
        step();
        ASSERT_TRUE(online_sync_playing()) << online_sync_end_reason();
        ASSERT_EQ(machine.installed.size(), 1u);
        EXPECT_EQ(machine.installed[0], (std::vector<u8>{9}));
        EXPECT_EQ(room.sent_with('O').size(), 2u) << "every ping is answered";
        EXPECT_TRUE(online_sync_plugged(2));
        EXPECT_EQ(online_sync_card().text, "");
    }
}

// No ping came, so no creator is known: the saves and the start are passed over. The late notice
// still counts, and it is what ends the wait in step().
TEST_F(OnlineSync, a_copy_nobody_pinged_takes_the_late_notice_and_nothing_else) {
    g_cfg.session = "https://rooms.invalid/api/rooms/ABCD";
    room.say(SessionEvent::in_room, "me", "", "R");
    room.say(SessionEvent::member, "host", "Hana");
    room.message("host", Channel::sync, {'B', 9});
    room.message("host", Channel::sync, lockstep_start_message({1, 2, 0, {{"host", 0, 1}, {"me", 1, 1}}}));
    room.message("host", Channel::sync, {'X'});
    step();
    EXPECT_TRUE(machine.installed.empty());
    EXPECT_FALSE(online_sync_playing());
    EXPECT_EQ(online_sync_end_reason(), "the game had already started");
}

TEST_F(OnlineSync, a_wrong_guess_goes_back_through_the_kept_frames) {
    g_cfg.sync_ahead = 4;
    creator_with_peer();
    // Frames are not kept yet, so this only sets the VBlank. Frame 1 is kept when the start turns
    // keeping on, and the frames after it by at().
    machine.at(1);
    step();
    ASSERT_TRUE(online_sync_playing()) << online_sync_end_reason();
    EXPECT_TRUE(machine.keeping);
    EXPECT_TRUE(machine.holding);
    machine.at(2);
    step(); // the peer's pads for 2 are missing: it runs on a guess
    machine.at(3);
    step();
    EXPECT_TRUE(machine.backs.empty());

    // The peer pressed a button from its VBlank 1 on, so its frame 2 differs from the guess.
    std::optional<LockstepStart> start = lockstep_read_start(room.sent_with('S').at(0).bytes);
    ASSERT_TRUE(start);
    // The test plays Pat with the real Lockstep class as member 1, built from the start the
    // creator sent, so the pads message has the true format and delay.
    Lockstep peer(*start, 1);
    u16 pressed[1] = {0x10};
    for (u64 v = 1; v <= 3; v++)
        peer.local(v, pressed);
    room.message("p2", Channel::pads, peer.pads_message(0));
    machine.at(4);
    step();
    ASSERT_EQ(machine.backs.size(), 1u);
    // With a delay of 1, the press at VBlank 1 belongs to VBlank 2, where the guess was wrong. The
    // newest frame kept before 2 is 1.
    EXPECT_EQ(machine.backs[0], 1u);

    // The fake go_back() only notes its target, so the test moves the machine itself and then
    // reports the return from VBlank 4. The frames up to 4 count as played again; at 4 that is
    // over.
    machine.vblank = 1;
    online_sync_went_back(4);
    EXPECT_TRUE(online_sync_again());
    EXPECT_EQ(online_sync_pad(1), 0);
    machine.vblank = 2;
    step();
    EXPECT_EQ(online_sync_pad(1), 0x10);
    machine.vblank = 4;
    EXPECT_FALSE(online_sync_again());
}

TEST_F(OnlineSync, a_wrong_guess_without_a_kept_frame_ends_it) {
    g_cfg.sync_ahead = 4;
    creator_with_peer();
    machine.at(1);
    step();
    ASSERT_TRUE(online_sync_playing());
    machine.at(2);
    step();
    std::optional<LockstepStart> start = lockstep_read_start(room.sent_with('S').at(0).bytes);
    Lockstep peer(*start, 1);
    u16 pressed[1] = {0x10};
    peer.local(1, pressed);
    room.message("p2", Channel::pads, peer.pads_message(0));
    // With no kept frame and keeping off, kept_before(2) finds nothing. The VBlank is set directly
    // for the same reason, as at() could keep a frame.
    machine.kept.clear();
    machine.keeping = false;
    machine.vblank = 3;
    step();
    // The pads for VBlank 1 take effect at 2, so the message names 2 although the machine stands
    // at 3.
    EXPECT_EQ(online_sync_end_reason(), "a guess at VBlank 2 was wrong, with no frame kept before it");
    EXPECT_FALSE(machine.keeping);
    EXPECT_FALSE(machine.holding);
    EXPECT_TRUE(online_sync_playing());
}

TEST_F(OnlineSync, a_silent_member_is_lost_after_fifteen_seconds_and_the_game_goes_on) {
    creator_with_peer();
    machine.at(1);
    step();
    ASSERT_TRUE(online_sync_playing());
    machine.pads[0] = 0x20;
    machine.at(2);
    i64 before = machine.steady;
    step();
    // Pat answers pings but sends no pads. The fake clock advances through sleep_ns(), so the wait
    // of 15,000,000,000 ns takes no real time.
    EXPECT_GE(machine.steady - before, 15000000000);
    EXPECT_EQ(online_sync_card().text, "");
    machine.at(3);
    step();
    // The own press from VBlank 2 arrives at 3 through the delay, while the lost member's port
    // reads 0.
    EXPECT_EQ(online_sync_pad(0), 0x20);
    EXPECT_EQ(online_sync_pad(1), 0);
    EXPECT_TRUE(online_sync_end_reason().empty());
    EXPECT_GT(presented, 0);
}

TEST_F(OnlineSync, hostile_session_messages_are_refused_cleanly) {
    creator_with_peer();
    machine.at(1);
    step();
    ASSERT_TRUE(online_sync_playing());
    // Empty, cut short, overlong and unknown messages, for example a ping of two bytes where a
    // whole one has nine. Each goes out on all three channels, then once more from a peer that is
    // not a member.
    std::vector<std::vector<u8>> hostile = {
        {},
        {'P'},
        {'L', 0},
        {'L', 200, 0, 0, 0, 0, 0, 0, 0, 0, 5},
        {'H'},
        {'I', 1},
        {'O'},
        {'S'},
        {'B'},
        std::vector<u8>(70000, 'B'),
        std::vector<u8>(70000, 'P'),
        {'Z', 1, 2},
    };
    for (const auto& m : hostile)
        for (Channel c : {Channel::pads, Channel::line, Channel::sync})
            room.message("p2", c, m);
    for (const auto& m : hostile)
        room.message("stranger", Channel::sync, m);
    room.message("p2", Channel::pads, {'P', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
    machine.at(2);
    // Queued last, so p2 is still a member while the messages above are read. Its leaving also
    // frees the step from waiting for its pads.
    room.say(SessionEvent::left, "p2", "", "left\x07 the room");
    step();
    EXPECT_TRUE(online_sync_end_reason().empty());
    EXPECT_TRUE(online_sync_playing());
}

} // namespace
