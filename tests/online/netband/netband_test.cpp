/*
 * Checks the netband transport and matchmaking helpers from outside, feeding them literal texts
 * and byte arrays. The datagram tests pair a sender, which numbers packets and repeats recent
 * ones, with a receiver that turns the repeats back into one stream, so both sides must agree on
 * the separators and on counting from 0. The setting, address, signal, STUN and opponent tests
 * cover parsers, which must answer malformed input with an empty value or 0. Session and NetBand
 * are tested in a build without network play, where a failure arrives as an event from poll(). The
 * query test depends on state that lasts for the whole process and therefore runs apart.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/online/netband_datagram.h"
#include "runtime/online/netband_text.h"
#include "runtime/online/session.h"
#include "tests/support/own_process.h"

namespace {

// One byte for each char and no terminator, so the vector's size equals the text's length; the
// exact-length signal tests rely on this.
std::vector<u8> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}
std::string text(const std::vector<u8>& b) {
    return {b.begin(), b.end()};
}

// The closure is reported through poll() even though send() ran before it. Once that event is
// taken, neither sever() nor another send() may queue a second one, so a caller sees the room
// close exactly once.
TEST(Transports, session_reports_one_closed_room_then_nothing) {
    Session s("https://example.invalid/api/rooms/new", SessionHello{}, std::chrono::milliseconds(10000));
    s.send("someone", Channel::line, {1, 2});
    std::vector<SessionEvent> first = s.poll();
    // ASSERT rather than EXPECT, because the next lines index the first element and must not run
    // on an empty vector.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].kind, SessionEvent::closed);
    EXPECT_EQ(first[0].text, "this build has no network play");
    EXPECT_EQ(first[0].channel, Channel::sync);
    EXPECT_TRUE(first[0].peer.empty());
    EXPECT_TRUE(s.poll().empty());
    s.sever();
    s.send("someone", Channel::pads, {});
    EXPECT_TRUE(s.poll().empty());
}

// Only wait() and call() have an outcome to report, so answer(), send() and hang_up() leave the
// queue empty. Failures are neither merged nor dropped: two waits and one call give three events
// in a single poll, and the poll after it is empty.
TEST(Transports, netband_fails_every_call_and_wait_once) {
    NetBand n(NetBandSpec{}, NetBandServers{});
    EXPECT_TRUE(n.poll().empty());
    n.answer();
    n.send({1});
    n.hang_up();
    EXPECT_TRUE(n.poll().empty());
    n.wait();
    n.wait();
    n.call();
    std::vector<NetBandEvent> events = n.poll();
    ASSERT_EQ(events.size(), 3u);
    for (const NetBandEvent& e : events) {
        EXPECT_EQ(e.kind, NetBandEvent::failed);
        EXPECT_EQ(e.text, "this build has no network play");
    }
    EXPECT_TRUE(n.poll().empty());
}

// Numbering starts at 0 with "P", and the loop then sends b to e as 1 to 4, so from there a
// letter's place after 'a' is its packet number. When f goes out as 5, the datagram holds 5 down
// to 1 and packet 0 has dropped out.
TEST(Datagrams, sender_numbers_packets_and_repeats_the_last_five_newest_first) {
    NetBandSender s;
    EXPECT_EQ(text(s.datagram(bytes("P"))), "P<dataSplit>0");
    for (int i = 1; i < 5; i++)
        s.datagram(bytes(std::string(1, char('a' + i))));
    EXPECT_EQ(text(s.datagram(bytes("f"))),
              "f<dataSplit>5<packetSplit>e<dataSplit>4<packetSplit>d<dataSplit>3<packetSplit>c<dataSplit>2"
              "<packetSplit>b<dataSplit>1");
}

// A datagram holding packets from..from+4, newest first, payload = the number as a letter.
std::vector<u8> window(u64 from) {
    std::string d;
    for (u64 n = from + 4;; n--) {
        d += std::string(1, char('a' + n)) + "<dataSplit>" + std::to_string(n);
        // The exit test stands before the decrement, since n is unsigned and would wrap past zero
        // for a window that starts at 0. Leaving here also keeps a separator from following the
        // oldest packet.
        if (n == from) break;
        d += "<packetSplit>";
    }
    return bytes(d);
}

// The receiver starts at the number it is given. Expecting 3 and handed 5 to 1, it drops 1 and 2
// and returns 3, 4 and 5 oldest first, although the datagram lists them newest first. The same
// datagram again gives nothing and leaves the expected number at 6.
TEST(Datagrams, receiver_delivers_once_in_order_and_skips_what_is_no_longer_repeated) {
    NetBandReceiver r(3);
    EXPECT_EQ(text(r.take(window(1))), "def");
    EXPECT_EQ(r.expected(), 6u);
    EXPECT_EQ(text(r.take(window(1))), "");
    EXPECT_EQ(r.expected(), 6u);

    // A receiver expecting 0 gets packets 9 to 5, so the one it wants can't be recovered. It
    // returns the newest alone, "j" for 9, and expects 10 next; 5 to 8 are passed over even though
    // this datagram carries them.
    NetBandReceiver late;
    EXPECT_EQ(text(late.take(window(5))), "j");
    EXPECT_EQ(late.expected(), 10u);
}

// Parts are not accepted one by one. In the first case packet 0 is well formed, yet nothing is
// delivered and the expected number stays 0, because the second part has no number. The
// twenty-digit number is refused too, although it would fit an unsigned 64-bit integer.
TEST(Datagrams, an_unreadable_part_spoils_the_whole_datagram) {
    const char* bad[] = {
        "a<dataSplit>0<packetSplit>b",
        "a<dataSplit>",
        "a<dataSplit>12345678901234567890",
        "a<dataSplit>1x",
        "a<dataSplit>-1",
        "",
        "<packetSplit>",
    };
    for (const char* d : bad) {
        NetBandReceiver r;
        EXPECT_TRUE(r.take(bytes(d)).empty()) << d;
        EXPECT_EQ(r.expected(), 0u) << d;
    }
}

// An empty result from take() doesn't mean that the datagram was refused: a packet without payload
// returns no bytes but still moves the expected number on.
TEST(Datagrams, an_empty_payload_still_advances_and_senders_and_receivers_agree_under_loss) {
    NetBandReceiver r;
    EXPECT_TRUE(r.take(bytes("<dataSplit>0")).empty());
    EXPECT_EQ(r.expected(), 1u);

    NetBandSender s;
    NetBandReceiver far;
    std::string got, sent;
    for (int i = 0; i < 40; i++) {
        std::string p = std::to_string(i) + ",";
        sent += p;
        std::vector<u8> d = s.datagram(bytes(p));
        // Skipping after datagram() has run matters, as the sender has already numbered the packet
        // and will repeat it. Packets 1 and 2 are both lost, for instance, and datagram 3 brings
        // 3, 2, 1 and 0, from which the receiver returns 1, 2 and 3. Five packets per datagram
        // cover at most four losses in a row.
        if (i % 3 == 1 || i % 7 == 2) continue; // lost, never more than four in a row
        got += text(far.take(d));
        got += text(far.take(d)); // and duplicated
    }
    // This last datagram is always delivered, so a loss near the end of the loop would still be
    // made good before the streams are compared.
    got += text(far.take(s.datagram(bytes("end"))));
    EXPECT_EQ(got, sent + "end");
}

TEST(NetBandSetting, accepts_the_four_forms_and_refuses_the_rest) {
    struct Case {
        const char* setting;
        bool ok;
        NetBandSpec spec;
    } cases[] = {
        {"wait", true, {true, "", ""}},
        {"wait:123", true, {true, "123", ""}},
        {"dial:007", true, {false, "007", ""}},
        {"dial:10.0.0.1", true, {false, "", "10.0.0.1"}},
        {"dial:01.002.3.4", true, {false, "", "01.002.3.4"}},
        {"wait:12", false, {}},
        {"wait:1234", false, {}},
        {"dial:12a", false, {}},
        {"dial:256.0.0.1", false, {}},
        {"dial:1.2.3", false, {}},
        {"dial:1.2.3.4.", false, {}},
        {"wait:", false, {}},
        {"wait:1.2.3.4", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<NetBandSpec> spec = netband_spec(c.setting, error);
        // Has to stop the test on a mismatch, because the branch below dereferences the optional.
        ASSERT_EQ(spec.has_value(), c.ok) << c.setting;
        if (c.ok) {
            EXPECT_EQ(*spec, c.spec) << c.setting;
        } else {
            EXPECT_EQ(
                error,
                "netband= takes wait, wait:CODE, dial:CODE, or dial:IP, CODE being the game's 3 digits");
        }
    }
}

TEST(NetBandAddresses, dotted_and_twelve_digit_forms_round_trip_and_refuse_malformed_text) {
    struct Case {
        const char* dotted;
        const char* twelve;
    } ip12[] = {
        {"1.2.3.4", "001002003004"},
        {"01.002.3.4", "001002003004"},
        {"255.255.255.255", "255255255255"},
        {"1..2.3", ""},
        {"1.2.3.4x", ""},
        {"1.2.3.4.5", ""},
        {".1.2.3", ""},
        {"1.2.3.", ""},
        {"1234.1.1.1", ""},
        {"", ""},
    };
    for (const Case& c : ip12)
        EXPECT_EQ(netband_ip12(c.dotted), c.twelve) << c.dotted;
    EXPECT_EQ(netband_dotted("001002003004"), "1.2.3.4");
    EXPECT_EQ(netband_dotted("010000000007"), "10.0.0.7");
    EXPECT_EQ(netband_dotted("300002003004"), std::nullopt);
    EXPECT_EQ(netband_dotted("00100200300a"), std::nullopt);
    EXPECT_EQ(netband_dotted("00100200300"), std::nullopt);
}

// Matching is on the whole datagram: one byte more or one byte fewer gives 0, the value for no
// signal. Without that rule a game packet that merely begins like a signal would be mistaken for
// one.
TEST(NetBandSignals, exactly_the_ten_byte_texts_are_signals) {
    EXPECT_EQ(text(netband_signal_datagram(kNetBandPing)), "PING_TAVEN");
    EXPECT_EQ(text(netband_signal_datagram(kNetBandPong)), "PONG_TAVEN");
    EXPECT_EQ(text(netband_signal_datagram(NetBandSignal(9))), "OPEN_TAVEN");
    EXPECT_EQ(netband_signal(bytes("PING_TAVEN")), kNetBandPing);
    EXPECT_EQ(netband_signal(bytes("OPEN_TAVEN")), kNetBandOpen);
    EXPECT_EQ(netband_signal(bytes("PING_TAVEN!")), 0);
    EXPECT_EQ(netband_signal(bytes("PING_TAVE")), 0);
}

// The request is twenty bytes long: eight fixed ones, then the twelve of the transaction copied
// unchanged and in order.
TEST(Stun, binding_request_bytes) {
    StunTransaction t;
    for (int i = 0; i < 12; i++)
        t[size_t(i)] = u8(i + 1);
    std::vector<u8> want = {0x00, 0x01, 0x00, 0x00, 0x21, 0x12, 0xA4, 0x42, 1,  2,
                            3,    4,    5,    6,    7,    8,    9,    10,   11, 12};
    EXPECT_EQ(stun_request(t), want);
    EXPECT_TRUE(stun_message(want));
}

TEST(Stun, transaction_ids_differ_between_requests) {
    EXPECT_NE(stun_transaction(), stun_transaction());
}

// The IPv4 sample response of RFC 5769, section 2.2: 192.0.2.1 port 32853.
const std::vector<u8> kSampleResponse = {
    0x01, 0x01, 0x00, 0x3c, 0x21, 0x12, 0xa4, 0x42, 0xb7, 0xe7, 0xa7, 0x01, 0xbc, 0x34, 0xd6, 0x86,
    0xfa, 0x87, 0xdf, 0xae, 0x80, 0x22, 0x00, 0x0b, 0x74, 0x65, 0x73, 0x74, 0x20, 0x76, 0x65, 0x63,
    0x74, 0x6f, 0x72, 0x20, 0x00, 0x20, 0x00, 0x08, 0x00, 0x01, 0xa1, 0x47, 0xe1, 0x12, 0xa6, 0x43,
    0x00, 0x08, 0x00, 0x14, 0x2b, 0x91, 0xf5, 0x99, 0xfd, 0x9e, 0x90, 0xc3, 0x8c, 0x74, 0x89, 0xf9,
    0x2a, 0xf9, 0xba, 0x53, 0xf0, 0x6b, 0xe7, 0xd7, 0x80, 0x28, 0x00, 0x04, 0xc0, 0x7d, 0x4c, 0x96};
const StunTransaction kSampleTransaction = {0xb7, 0xe7, 0xa7, 0x01, 0xbc, 0x34,
                                            0xd6, 0x86, 0xfa, 0x87, 0xdf, 0xae};

// The response counts only for the transaction that asked for it. Flipping a single bit of the
// last byte is enough for the same datagram to give no address.
TEST(Stun, the_reference_sample_response_gives_its_mapped_address) {
    auto mapped = stun_mapped(kSampleResponse, kSampleTransaction);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->first, "192.0.2.1");
    EXPECT_EQ(mapped->second, 32853);
    StunTransaction other = kSampleTransaction;
    other[11] ^= 1;
    EXPECT_FALSE(stun_mapped(kSampleResponse, other));
}

// Builds a response from the sample's first twenty bytes, which keeps its transaction, and appends
// the attributes. The length goes into bytes 2 and 3, high byte first: one attribute of 12 bytes
// gives 0x00 0x0C. Passing claimed writes a length that disagrees with the real size, 400 becoming
// 0x01 0x90, while SIZE_MAX stands for the true one.
std::vector<u8> response(const std::vector<std::vector<u8>>& attributes, size_t claimed = SIZE_MAX) {
    std::vector<u8> d(kSampleResponse.begin(), kSampleResponse.begin() + 20);
    for (const auto& a : attributes)
        for (u8 b : a)
            d.push_back(b);
    size_t length = claimed == SIZE_MAX ? d.size() - 20 : claimed;
    d[2] = u8(length >> 8);
    d[3] = u8(length);
    return d;
}
const std::vector<u8> kMapped = {0x00, 0x01, 0x00, 0x08, 0x00, 0x01, 0x1F, 0x40, 10, 0, 0, 7};
// The same twelve bytes occur inside kSampleResponse, which is why both must give the same address
// and port.
const std::vector<u8> kXorMapped = {0x00, 0x20, 0x00, 0x08, 0x00, 0x01, 0xa1, 0x47, 0xe1, 0x12, 0xa6, 0x43};
const std::vector<u8> kXorMappedV6 = {0x00, 0x20, 0x00, 0x14, 0x00, 0x02, 0xa1, 0x47, 1,  2,  3,  4,
                                      5,    6,    7,    8,    9,    10,   11,   12,   13, 14, 15, 16};

// The XOR form wins even when it comes second, so a parser can't stop at the first plain address.
// The length field is treated unevenly: claiming 8 of the 12 bytes cuts the attribute off and
// gives nothing, while claiming 400 is tolerated and what did arrive is read. Nineteen bytes are
// one short of the header.
TEST(Stun, mapped_address_choice_and_refusals) {
    struct Case {
        const char* what;
        std::vector<u8> datagram;
        std::optional<std::pair<std::string, int>> want;
    } cases[] = {
        {"xor after plain wins", response({kMapped, kXorMapped}), std::make_pair("192.0.2.1", 32853)},
        {"plain alone", response({kMapped}), std::make_pair("10.0.0.7", 8000)},
        {"ipv6 only", response({kXorMappedV6}), std::nullopt},
        {"no attributes", response({}), std::nullopt},
        {"length cuts the attribute", response({kXorMapped}, 8), std::nullopt},
        {"length past the end", response({kMapped}, 400), std::make_pair("10.0.0.7", 8000)},
        {"request, not response",
         [] {
             auto d = response({kMapped});
             d[1] = 0x01;
             d[0] = 0;
             return d;
         }(),
         std::nullopt},
        {"top bits set",
         [] {
             auto d = response({kMapped});
             d[0] = 0x41;
             return d;
         }(),
         std::nullopt},
        {"short", std::vector<u8>(kSampleResponse.begin(), kSampleResponse.begin() + 19), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stun_mapped(c.datagram, kSampleTransaction), c.want) << c.what;
}

// The key is taken from the environment once per process: in a process of its own.
TEST(Matchmaking, query_names_the_port_only_for_wait_and_match_and_encodes_values) {
    in_own_process([] {
        // Must come before the first netband_query() of the process, since the key is read once
        // and then kept.
        setenv("SATURN_NETBAND_KEY", "abcdefghijklmnopqrstuvwxyz", 1);
        const std::string key = "&key=abcdefghijklmnopqrstuvwxyz";
        // A three-digit code loses its first digit, so 123 is sent as 23, while 7 and 12 go out as
        // they are.
        EXPECT_EQ(netband_query("match", "123", "1.2.3.4", 7000),
                  "action=match&gameID=23&client_ip=1.2.3.4&port=7000" + key);
        EXPECT_EQ(netband_query("wait", "7", "1.2.3.4", 1),
                  "action=wait&gameID=7&client_ip=1.2.3.4&port=1" + key);
        EXPECT_EQ(netband_query("leave", "123", "1.2.3.4", 7000),
                  "action=leave&gameID=23&client_ip=1.2.3.4" + key);
        EXPECT_EQ(netband_query("x&y=z", "12", "1 2", 0), "action=x%26y%3Dz&gameID=12&client_ip=1%202" + key);
        // Reading the key also removes it from the environment; the queries above still carry it
        // because the process holds its own copy.
        EXPECT_EQ(std::getenv("SATURN_NETBAND_KEY"), nullptr);
    });
}

// The port may be a JSON number or a string of digits, but must lie within 1 to 65535, so 0 and
// 70000 are refused. The address is the twelve-digit form and comes back dotted. A status other
// than the one passed in gives nothing, even when an opponent is listed.
TEST(Matchmaking, opponent_is_read_from_a_matching_answer_only) {
    struct Case {
        const char* answer;
        bool found;
    } cases[] = {
        {R"({"status": "match", "opponent ip_address": ["001002003004", 7000]})", true},
        {R"({"status":"match","opponent ip_address":[ "001002003004" , "7000" ]})", true},
        {R"({"status": "wait", "opponent ip_address": ["001002003004", 7000]})", false},
        {R"({"status": "match", "opponent ip_address": ["001002003004", 0]})", false},
        {R"({"status": "match", "opponent ip_address": ["001002003004", 70000]})", false},
        {R"({"status": "match", "opponent ip_address": ["00100200300", 7000]})", false},
        {R"({"status": "match", "opponent ip_address": ["301002003004", 7000]})", false},
        {R"({"status": "match"})", false},
    };
    for (const Case& c : cases) {
        auto got = netband_opponent(c.answer, "match");
        ASSERT_EQ(got.has_value(), c.found) << c.answer;
        if (c.found) {
            EXPECT_EQ(*got, std::make_pair(std::string("1.2.3.4"), 7000));
        }
    }
    // A very long run of bare quotes must simply end without an opponent.
    EXPECT_FALSE(netband_opponent(std::string(100000, '"'), "match"));
}

} // namespace
