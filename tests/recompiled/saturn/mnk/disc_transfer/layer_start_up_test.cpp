// The CD layer's start-up against a made-up CD block: the order of its
// commands, its bounded waits and the disc's first track of the last session.
#include <deque>
#include <sstream>

#include "tests/recompiled/saturn/mnk/disc_transfer/cd_layer_fixture.h"

namespace cd_layer_test {
namespace {

constexpr u32 kLibraryWork = 0x06050000;
constexpr u32 kToc = kLibraryWork + 0x460;
// The two differ only in bit 0x40000000, the control bit that marks a data track. The low part is
// 150, the frame address where the first track of a disc begins.
constexpr u32 kDataTrack = 0x41000096, kAudioTrack = 0x01000096;

// What the made-up drive and disc report. The defaults describe a paused drive with one session
// holding one data track.
struct Disc {
    std::deque<u32> states{1}; // what each refresh reports; the last repeats
    u32 sessions = 1, first_track = 1;
    std::vector<u32> toc{kDataTrack};
    u32 init_result = 0, toc_result = 0;
    u32 hirq_reads = 0;
};
Disc g_disc;

std::string hex(u32 v) {
    std::ostringstream o;
    o << std::hex << v;
    return o.str();
}

// Each read of HIRQ lets the CD block post its next periodic report.
void read_hirq(SH2Context& ctx) {
    g_disc.hirq_reads++;
    // The value is taken before the report flag is raised, so after a clear the first read still
    // misses the flag and the second sees it.
    ctx.r[0] = cdb().hirq & 0xFFFF;
    cdb().hirq |= 0x0400;
    rts(ctx);
}
void periodic_report(SH2Context& ctx) {
    const u32 state = g_disc.states.front();
    if (g_disc.states.size() > 1) g_disc.states.pop_front();
    sent("status " + hex(state));
    // The 0x20 marks a periodic report. The drive state is the low four bits alone, so the layer
    // has to mask it.
    put_bytes(ctx.r[4], {u8(0x20 | state)});
    ctx.r[0] = 0;
    rts(ctx);
}
void raw_exchange(SH2Context& ctx) {
    // The command code is the first byte at r5. It is logged before the shared fake answers, so
    // refused sends are counted too.
    sent("cmd " + hex(get8(ctx.r[5])));
    fake::raw_exchange(ctx);
}
void initialise(SH2Context& ctx) {
    sent("init", {ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    ctx.r[0] = g_disc.init_result;
    rts(ctx);
}
void end_transfer(SH2Context& ctx) {
    sent("end transfer");
    put32(ctx.r[4], 0x12);
    ctx.r[0] = u32(-6); // not looked at
    rts(ctx);
}
void read_toc(SH2Context& ctx) {
    sent("toc", {ctx.r[4]});
    // Only the tracks a test lists are written; the rest of the table keeps whatever memory held.
    for (u32 i = 0; i < g_disc.toc.size(); i++)
        put32(ctx.r[4] + 4 * i, g_disc.toc[i]);
    ctx.r[0] = g_disc.toc_result;
    rts(ctx);
}
void session(SH2Context& ctx) {
    sent("session " + hex(ctx.r[4]));
    // Session 0 asks for the number of sessions, any other for that session's first track. Both
    // come in the top byte, and 0x1234 below is there to be ignored.
    put32(ctx.r[5], (ctx.r[4] == 0 ? g_disc.sessions : g_disc.first_track) << 24 | 0x1234);
    ctx.r[0] = u32(-3); // not looked at
    rts(ctx);
}

class StartUpTest : public CdLayerTest {
  protected:
    void SetUp() override {
        CdLayerTest::SetUp();
        stand_in(cd_library::kReadHirq, read_hirq);
        stand_in(cd_library::kPeriodicReport, periodic_report);
        stand_in(cd_library::kRawExchange, raw_exchange);
        stand_in(0x06063E02, initialise);
        stand_in(0x06063EF6, end_transfer);
        stand_in(0x06063D7C, read_toc);
        stand_in(0x06063DC0, session);
        fresh();
    }
    // A ready drive with a single-session data disc, and what an earlier run left.
    void fresh() {
        g_disc = Disc{};
        cdb() = CdBlock{};
        // The flags for command taken, selector end and periodic report are up from the start, so
        // no wait is long unless a test lowers one.
        cdb().hirq = 0x0441;
        put32(kFileWork, kLibraryWork);
        put32(kCdLayerWorkPointer, 0);
        put32(kCdPlayStarted, 1);
        put32(kCdLayerError, u32(-13));
        // The 876 bytes are filled with ones, so any field the start-up should reset but misses
        // keeps a value other than 0.
        for (u32 i = 0; i < 876; i += 4)
            put32(kWork + i, 0x01010101);
        // The bounded waits poll up to 0x30000 times, so the budget must be far larger for them to
        // end by their own count.
        ctx.poll_budget = 1 << 30;
    }
    u32 start(u32 flag) {
        mark_saved();
        const u32 r0 = run(0x06066C08, kWork, flag);
        expect_saved();
        return r0;
    }
    u32 count(const std::string& name) const {
        u32 n = 0;
        for (const Sent& s : cdb().sent)
            n += s.what == name;
        return n;
    }
};

// The tests below pick arguments by position in this list: 2 is the initialisation, 4 and 5 the
// two clears, 8 the table of contents. A change of order must change those indices too.
const std::vector<std::string> kGoodStart = {"status 1",  "cmd 75",   "init",         "cmd 60", "clear",
                                             "clear",     "status 1", "end transfer", "toc",    "session 0",
                                             "session 1", "cmd 48",   "status 1"};

TEST_F(StartUpTest, a_data_disc_starts_the_layer_with_the_record_reset) {
    // The flag must show up only in entry 23 of the two tables, so both values are tried.
    for (u32 flag : {1u, 0u}) {
        SCOPED_TRACE(flag);
        fresh();
        EXPECT_EQ(start(flag), 0u);
        EXPECT_EQ(sent_names(), kGoodStart);
        EXPECT_EQ(get32(kCdLayerWorkPointer), kWork);
        EXPECT_EQ(get32(kCdPlayStarted), 0u);
        EXPECT_EQ(get32(kCdLayerError), 0u);
        for (u32 n = 0; n < 24; n++) {
            EXPECT_EQ(get8(kWork + n), n == 23 ? flag : 0u) << n;
            EXPECT_EQ(get8(kWork + 24 + n), n == 23 ? flag : 0u) << n;
        }
        EXPECT_EQ(field(cd_work::kLockSerial), 0xFFFFFFFFu);
        EXPECT_EQ(field(cd_work::kWaitCountdown), 0u);
        EXPECT_EQ(get8(kWork + cd_work::kDriveStatus) & 15, 1u);
        // The 4 and 15 are the last two arguments given to the initialisation, and the two before
        // them are 0.
        EXPECT_EQ(cdb().sent[2].args, (std::vector<u32>{0, 0, 4, 15}));
        // A 0 bit clears its HIRQ flag: 0xFFE7 drops bits 3 and 4, and 0xFBFF only the periodic
        // report's 0x400.
        EXPECT_EQ(cdb().sent[4].args, std::vector<u32>{0xFFE7});
        EXPECT_EQ(cdb().sent[5].args, std::vector<u32>{0xFBFF});
        EXPECT_EQ(cdb().sent[8].args, std::vector<u32>{kToc});
        EXPECT_EQ(registers(), (std::vector<std::array<u32, 4>>{
                                   {0x7500, 0, 0, 0}, {0x6000, 0xFF00, 0, 0}, {0x48FC, 0, 0xFF00, 0}}));
        // One flag for each of the three raw commands above, in the same order: 0x75 waits for
        // 0x200, the other two for the selector's 0x40.
        EXPECT_EQ(cdb().end_flags, (std::vector<u32>{0x0200, 0x0040, 0x0040}));
        // The first lock taken after the start-up is serial 0.
        EXPECT_EQ(run(0x06066F50), 0u);
    }
}

TEST_F(StartUpTest, each_failure_ends_the_start_up_where_it_arises) {
    // Each list of commands ends with the last one sent before the failure. Drive states have
    // codes of their own: -13 for 6, -14 for 7 and -10 for 9, also when they turn up later on.
    // Refused commands give -2, and an audio first track -15.
    struct Case {
        const char* name;
        std::deque<u32> states;
        u32 init_result, set_length_result, toc_result;
        u32 sessions, first_track;
        std::vector<u32> toc;
        u32 want;
        std::vector<std::string> sent;
    } cases[] = {
        {"tray open", {6}, 0, 0, 0, 1, 1, {kDataTrack}, u32(-13), {"status 6"}},
        {"no disc", {7}, 0, 0, 0, 1, 1, {kDataTrack}, u32(-14), {"status 7"}},
        {"drive state 9", {9}, 0, 0, 0, 1, 1, {kDataTrack}, u32(-10), {"status 9"}},
        {"initialisation refused",
         {1},
         u32(-5),
         0,
         0,
         1,
         1,
         {kDataTrack},
         u32(-2),
         {"status 1", "cmd 75", "init"}},
        {"sector length refused",
         {1},
         0,
         u32(-6),
         0,
         1,
         1,
         {kDataTrack},
         u32(-2),
         {"status 1", "cmd 75", "init", "cmd 60"}},
        {"state 9 while stopping",
         {1, 3, 3, 9},
         0,
         0,
         0,
         1,
         1,
         {kDataTrack},
         u32(-10),
         {"status 1", "cmd 75", "init", "cmd 60", "clear", "clear", "status 3", "clear", "status 3", "clear",
          "status 9"}},
        {"disc lost while stopping",
         {1, 7},
         0,
         0,
         0,
         1,
         1,
         {kDataTrack},
         u32(-14),
         {"status 1", "cmd 75", "init", "cmd 60", "clear", "clear", "status 7"}},
        {"standby counts as stopped",
         {1, 3, 2},
         0,
         0,
         0,
         1,
         1,
         {kDataTrack},
         0,
         {"status 1", "cmd 75", "init", "cmd 60", "clear", "clear", "status 3", "clear", "status 2",
          "end transfer", "toc", "session 0", "session 1", "cmd 48", "status 2"}},
        {"no table of contents",
         {1},
         0,
         0,
         u32(-3),
         1,
         1,
         {kDataTrack},
         u32(-2),
         {"status 1", "cmd 75", "init", "cmd 60", "clear", "clear", "status 1", "end transfer", "toc"}},
        {"audio first track",
         {1},
         0,
         0,
         0,
         1,
         1,
         {kAudioTrack},
         u32(-15),
         {"status 1", "cmd 75", "init", "cmd 60", "clear", "clear", "status 1", "end transfer", "toc",
          "session 0", "session 1"}},
        // Only the last session's first track counts.
        {"audio disc with a data session",
         {1},
         0,
         0,
         0,
         2,
         3,
         {kAudioTrack, kAudioTrack, kDataTrack},
         0,
         {"status 1", "cmd 75", "init", "cmd 60", "clear", "clear", "status 1", "end transfer", "toc",
          "session 0", "session 2", "cmd 48", "status 1"}},
        {"data disc with an audio session",
         {1},
         0,
         0,
         0,
         2,
         3,
         {kDataTrack, kDataTrack, kAudioTrack},
         u32(-15),
         {"status 1", "cmd 75", "init", "cmd 60", "clear", "clear", "status 1", "end transfer", "toc",
          "session 0", "session 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        g_disc.states = c.states;
        g_disc.init_result = c.init_result;
        g_disc.toc_result = c.toc_result;
        g_disc.sessions = c.sessions;
        // Tracks count from 1, so first track 3 of session 2 is the third entry of the table. The
        // first session's tracks are not looked at.
        g_disc.first_track = c.first_track;
        g_disc.toc = c.toc;
        // The first raw command is 0x75 and the second 0x60, so the second answer is the sector
        // length's. A -6 there is final, unlike the -1 in the next test.
        cdb().results = {0, c.set_length_result};
        EXPECT_EQ(start(1), c.want);
        EXPECT_EQ(sent_names(), c.sent);
        // Bound and reset before anything can fail.
        EXPECT_EQ(get32(kCdLayerWorkPointer), kWork);
        // These hold even for a drive that fails at the first report, so other routines find a
        // valid record after a failed start-up.
        EXPECT_EQ(field(cd_work::kLockSerial), 0xFFFFFFFFu);
        EXPECT_EQ(get8(kWork + 47), 1u);
    }
}

TEST_F(StartUpTest, the_sector_length_is_sent_again_only_while_the_flag_is_unseen) {
    // A few refusals, then taken: the start-up goes on.
    cdb().results = {0, u32(-1), u32(-1), u32(-1), 0};
    EXPECT_EQ(start(0), 0u);
    // Three sends answered with -1 and the fourth, which is taken.
    EXPECT_EQ(count("cmd 60"), 4u);

    // Refused for ever: 0x30002 sends, then -2 before any wait.
    fresh();
    cdb().results.assign(1, 0);
    // One refusal more than the sends allowed, so the bound ends the loop and not an empty queue.
    cdb().results.insert(cdb().results.end(), 0x30003, u32(-1));
    EXPECT_EQ(start(0), u32(-2));
    EXPECT_EQ(count("cmd 60"), 0x30002u);
    EXPECT_EQ(count("clear"), 0u);
}

TEST_F(StartUpTest, the_waits_give_up_after_their_bounds) {
    // The selector-end flag never rises: 0x30000 tests, the countdown left 0.
    cdb().hirq = 0x0401;
    EXPECT_EQ(start(0), u32(-2));
    EXPECT_EQ(g_disc.hirq_reads, 1 + 0x30000u); // the first refresh's read, then the tests
    EXPECT_EQ(field(cd_work::kWaitCountdown), 0u);
    // The wait comes before the first clear, so giving up leaves the flags untouched.
    EXPECT_EQ(count("clear"), 0u);

    // A drive that never stops: the 601st report ends it, 600 refreshed.
    fresh();
    // The drive is ready at the first check and then reports state 3 for ever, because the last
    // state repeats.
    g_disc.states = {1, 3};
    EXPECT_EQ(start(0), u32(-2));
    EXPECT_EQ(count("status 3"), 600u);
    // One clear comes before the loop, then one in each round. Round 601 clears and waits but
    // gives up before reading the status, which is why only 600 are logged.
    EXPECT_EQ(count("clear"), 1u + 601u);
    EXPECT_EQ(count("end transfer"), 0u);
}

} // namespace
} // namespace cd_layer_test
