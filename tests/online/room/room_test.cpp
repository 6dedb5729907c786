/*
 * Drives OnlineRoom with hand-made session events and reads back what the player would see. Each
 * event goes through hear(), whose result tells the caller whether the partner became reachable,
 * was lost, or nothing changed for the line, while card() gives the text for the current state.
 * The order of events matters, as the first member to connect becomes the partner and an offer to
 * play again needs one. The last test covers the free functions that choose the script and
 * starting vblank for playing again.
 */
#include <gtest/gtest.h>

#include "runtime/core/config.h"
#include "runtime/online/online_room.h"

namespace {

// The defaults let a test name just the fields its event kind uses. In these tests text carries
// the room code for in_room and the reason for refused, closed and left.
SessionEvent event(i32 kind, std::string peer = "", std::string name = "", std::string text = "") {
    SessionEvent e;
    e.kind = kind;
    e.peer = std::move(peer);
    e.name = std::move(name);
    e.text = std::move(text);
    return e;
}

const std::string kPrefix = "Room ABCD \u00B7 ";

TEST(OnlineRoom, card_follows_the_room_from_joining_to_a_partner_and_an_offer) {
    OnlineRoom room;
    EXPECT_EQ(room.card().text, "Joining the room\u2026");
    EXPECT_FALSE(room.card().takes_start);
    room.hear(event(SessionEvent::in_room, "", "", "ABCD"));
    EXPECT_EQ(room.card().text, kPrefix + "Give the other player this code");
    room.hear(event(SessionEvent::member, "p2", "Zed"));
    room.hear(event(SessionEvent::member, "p1", "Amy"));
    EXPECT_EQ(room.card().text, kPrefix + "Connecting to Amy\u2026");
    // The name shown while connecting doesn't settle who the partner is. The card says Amy, yet p2
    // connects first and is taken, and the later connection of p1 changes neither the partner nor
    // the line.
    EXPECT_EQ(room.hear(event(SessionEvent::connected, "p2")), OnlineRoom::reachable);
    EXPECT_EQ(room.card().text, kPrefix + "With Zed");
    EXPECT_EQ(room.hear(event(SessionEvent::connected, "p1")), OnlineRoom::nothing);
    EXPECT_EQ(room.peer(), "p2");
    // Blanks the card once the game is under way; the offer below brings it back.
    room.set_played();
    EXPECT_EQ(room.card().text, "");

    EXPECT_FALSE(room.program_started(10)); // the run's first program start never offers
    EXPECT_TRUE(room.program_started(500));
    OnlineCard offer = room.card();
    EXPECT_EQ(offer.text, kPrefix + "Start: play Zed again");
    EXPECT_TRUE(offer.takes_start);
    // Taking an offer consumes it, so the vblank it was made at, 500, is handed out once and a
    // second call gets 0 and false.
    EXPECT_EQ(room.take_offer(), std::make_pair(u64(500), true));
    EXPECT_EQ(room.take_offer(), std::make_pair(u64(0), false));
    EXPECT_EQ(room.card().text, kPrefix + "With Zed");
}

TEST(OnlineRoom, leaving_partner_loses_the_line_and_others_only_leave_the_list) {
    OnlineRoom room;
    room.hear(event(SessionEvent::in_room, "", "", "ABCD"));
    room.hear(event(SessionEvent::member, "p1", "Amy"));
    room.hear(event(SessionEvent::connected, "p1"));
    room.hear(event(SessionEvent::member, "p3", "Bob"));
    EXPECT_EQ(room.hear(event(SessionEvent::left, "p3", "", "left")), OnlineRoom::nothing);
    EXPECT_EQ(room.peer(), "p1");
    EXPECT_EQ(room.hear(event(SessionEvent::left, "p1", "", "left")), OnlineRoom::lost);
    EXPECT_EQ(room.card().text, kPrefix + "Amy has left");
    EXPECT_FALSE(room.program_started(1));
    // The second start is the one that counts here, because a first start wouldn't offer even with
    // a partner present.
    EXPECT_FALSE(room.program_started(2)); // no partner, no offer

    // A peer can connect without a member event having named it. Losing it still reports lost, but
    // with no name to show, the card falls back to asking for the code to be passed on.
    OnlineRoom unnamed;
    unnamed.hear(event(SessionEvent::in_room, "", "", "ABCD"));
    unnamed.hear(event(SessionEvent::connected, "ghost"));
    EXPECT_EQ(unnamed.hear(event(SessionEvent::left, "ghost")), OnlineRoom::lost);
    EXPECT_EQ(unnamed.card().text, kPrefix + "Give the other player this code");
}

// Text from the room is filtered before it is shown: the newline and the escape byte go, while the
// printable "[2J" after them stays. A closure replaces an earlier refusal, and a connection heard
// afterwards can't bring the room back.
TEST(OnlineRoom, a_refusal_or_closure_stays_on_the_card_without_control_characters) {
    OnlineRoom room;
    room.hear(event(SessionEvent::in_room, "", "", "ABCD"));
    room.hear(event(SessionEvent::refused, "", "", "full\n\x1b[2J"));
    EXPECT_EQ(room.card().text, "The room refused this game: full[2J");
    room.hear(event(SessionEvent::closed, "", "", "this build has no network play"));
    room.hear(event(SessionEvent::connected, "p1"));
    EXPECT_EQ(room.card().text, "The room closed: this build has no network play");
    EXPECT_FALSE(room.card().takes_start);
}

TEST(PlayAgain, script_choice_and_start_vblank) {
    // Stands in for the lookup of saved states. The empty name counts as held, which is why
    // ":empty-name" picks its script; "SAVED" falls back to base for want of a colon, not of a
    // state.
    auto held = [](const std::string& name) { return name == "SAVED" || name.empty(); };
    struct Case {
        const char* saved;
        const char* want;
    } cases[] = {
        {"", "base"},      {"SAVED:other", "other"}, {"MISSING:other", "base"}, {":empty-name", "empty-name"},
        {"SAVED", "base"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(online_again_script("base", c.saved, held), c.want) << c.saved;
    EXPECT_EQ(online_again_from(100, 30, 120), 100u);
    // Thirty before 200 is 170, later than 100, so 170 is used. For 120 the same step gives 90,
    // and 100 remains the floor.
    EXPECT_EQ(online_again_from(100, 30, 200), 170u);
    EXPECT_EQ(online_again_from(100, 30, 130), 100u);

    // g_cfg is shared by the whole process, so it is copied here and put back at the end. The
    // split is at the first colon, leaving "10:START" whole, and a setting without a colon gives
    // two empty strings.
    SaturnConfig saved = g_cfg;
    g_cfg.steer_again = "mnk:10:START";
    EXPECT_EQ(steer_again(), std::make_pair(std::string("mnk"), std::string("10:START")));
    g_cfg.steer_again = "mnk";
    EXPECT_EQ(steer_again(), std::make_pair(std::string(), std::string()));
    g_cfg = saved;
}

} // namespace
