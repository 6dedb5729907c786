#include "tests/recompiled/saturn/mnk/disc_transfer/cd_layer_fixture.h"

namespace cd_layer_test {
namespace {

constexpr u32 kCounter = kScratch, kConditions = kScratch + 0x10, kMode = kScratch + 0x20;

// The filter commands: connections sent, modes set and read, each refusable.
struct Filters {
    // One answer is used per call, and an empty queue answers 0, so a test lists answers only as
    // far as its last refusal.
    std::deque<u32> connect_results, set_mode_results;
    // Mode 0x42 is 66 in decimal, which is why the log shows "set mode 66" when the saved mode is
    // put back.
    u32 mode = 0x42, get_mode_result = 0, get_conditions_result = 0;
    std::vector<std::vector<u32>> connects, set_modes;
    int setup_steps = 0;
    std::vector<std::string> log;
};
Filters& filters() {
    static Filters f;
    return f;
}
u32 next(std::deque<u32>& results) {
    if (results.empty()) return 0;
    const u32 r = results.front();
    results.pop_front();
    return r;
}

class FilterTest : public CdLayerTest {
  protected:
    void SetUp() override {
        CdLayerTest::SetUp();
        // The static outlives a test, so answers and logs left by the previous one are dropped
        // here.
        filters() = Filters{};
        // The reset of the work record has to come before take(), since it also clears the taken
        // numbers.
        run(0x06068238);
        put32(kCounter, 0);
        stand_in(cd_filter::kConnect, [](SH2Context& c) {
            filters().connects.push_back({c.r[4], c.r[5], c.r[6], c.r[7]});
            c.r[0] = next(filters().connect_results);
            rts(c);
        });
        stand_in(cd_filter::kSetMode, [](SH2Context& c) {
            filters().log.push_back("set mode " + std::to_string(c.r[5]));
            filters().set_modes.push_back({c.r[4], c.r[5]});
            c.r[0] = next(filters().set_mode_results);
            rts(c);
        });
        stand_in(cd_filter::kGetMode, [](SH2Context& c) {
            filters().log.push_back("get mode");
            // The mode goes out through the pointer in r5, while r0 carries only the command's
            // result.
            put32(c.r[5], filters().mode);
            c.r[0] = filters().get_mode_result;
            rts(c);
        });
        stand_in(cd_filter::kGetConditions, [](SH2Context& c) {
            filters().log.push_back("get conditions");
            // The first byte is 1, so a test that zeroed the buffer can tell whether this command
            // was reached.
            put_bytes(c.r[5], {1, 2, 3, 4, 5, 6});
            c.r[0] = filters().get_conditions_result;
            rts(c);
        });
        stand_in(cd_filter::kSetupStep, [](SH2Context& c) {
            filters().setup_steps++;
            c.r[0] = 0;
            rts(c);
        });
        // This helper takes its arguments in r0 (count), r1 (destination) and r2 (source), not in
        // r4 onwards.
        stand_in(kByteCopy, [](SH2Context& c) {
            for (u32 i = 0; i < c.r[0]; i++)
                put_bytes(c.r[1] + i, {u8(get8(c.r[2] + i))});
            rts(c);
        });
    }
    // A number is taken when its byte in the table is 1. Table 24 is looked up for the filter and
    // for the fail connection, table 0 for the pass connection.
    void take(u32 table, std::initializer_list<u32> numbers) {
        for (u32 n : numbers)
            put_bytes(kWork + table + n, {1});
    }
    // The count is the fifth argument, so it goes on the stack where r15 points. The routine must
    // leave r15 there, and the caller then takes the word off.
    u32 setup(u32 filter, u32 mode, u32 frame, u32 count) {
        put32(kStack - 4, count);
        ctx.r[15] = kStack - 4;
        ctx.r[4] = filter;
        ctx.r[5] = mode;
        ctx.r[6] = kConditions;
        ctx.r[7] = frame;
        ctx.pr = kReturn;
        ostrel_call(ctx, 0x06066FC0);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        ctx.r[15] = kStack;
        return ctx.r[0];
    }
};

// The set-up step is only counted here and never empties the queue, so the entries stay where they
// can be read.
TEST_F(FilterTest, set_ups_queue_behind_one_under_way) {
    take(24, {4});
    put_bytes(kConditions, {9, 8, 7, 6, 5, 4});
    EXPECT_EQ(setup(5, 1, 0, 0), u32(-7));
    // Only the low byte of the mode is stored: 0x1C3 becomes 0xC3 in the entry checked below.
    EXPECT_EQ(setup(4, 0x1C3, 0x100, 7), 0u);
    EXPECT_EQ(field(cd_work::kFilterSetupState), 1u);
    EXPECT_EQ(field(cd_work::kFilterSetupCount), 1u);
    // A 16-byte entry holds the filter, the mode, six condition bytes, then the frame 0x100 and
    // the count 7 as big-endian words.
    EXPECT_EQ(bytes_at(kWork + 92, 16), (std::vector<u8>{4, 0xC3, 9, 8, 7, 6, 5, 4, 0, 0, 1, 0, 0, 0, 0, 7}));
    // State 3 stands for a set-up half done. The next request must add its entry without putting
    // the state back to 1.
    set_field(cd_work::kFilterSetupState, 3);
    EXPECT_EQ(setup(4, 2, 0, 0), 0u);
    EXPECT_EQ(field(cd_work::kFilterSetupState), 3u);
    EXPECT_EQ(get8(kWork + 92 + 16), 4u);
    EXPECT_EQ(filters().setup_steps, 2);
    // The queue holds 24 entries. A full one answers -8 and does not run the step, so the step
    // count stays at 2.
    set_field(cd_work::kFilterSetupCount, 24);
    EXPECT_EQ(setup(4, 2, 0, 0), u32(-8));
    EXPECT_EQ(filters().setup_steps, 2);
}

TEST_F(FilterTest, connection_starts_check_range_then_use_then_room) {
    take(24, {3, 8});
    take(0, {6});
    // Numbers from 24 up are out of range and give -6, except 0xFF as filter or fail and -2 as
    // fail. An untaken number gives -7. Pass 7 fails because only 6 is taken in table 0.
    struct Case {
        u32 filter, pass, fail, want;
    } cases[] = {
        {24, 6, 0xFF, u32(-6)}, {3, 24, 0xFF, u32(-6)}, {3, u32(-2), 0xFF, u32(-6)}, {3, 6, 24, u32(-6)},
        {4, 6, 0xFF, u32(-7)},  {3, 6, 9, u32(-7)},     {3, 7, 0xFF, u32(-7)},       {3, 6, 0xFF, 0},
        {3, 6, u32(-2), 0},     {0xFF, 6, 8, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a clean record, so a connection still pending from the case before
        // cannot affect it.
        run(0x06068238);
        take(24, {3, 8});
        take(0, {6});
        filters().connects.clear();
        EXPECT_EQ(run(0x06067506, c.filter, c.pass, c.fail), c.want)
            << c.filter << " " << c.pass << " " << c.fail;
        // An accepted request sends its connection at once, and a rejected one sends nothing.
        EXPECT_EQ(filters().connects.size(), c.want == 0 ? 1u : 0u);
    }
    // Flags and connections as sent.
    run(0x06068238);
    take(24, {3, 8});
    take(0, {6});
    filters().connects.clear();
    cdb().hirq = 0x0041;
    run(0x06067506, 3, 6, 0xFF);
    run(0x06067506, 3, 6, u32(-2));
    // A fail of -2 lowers the flags from 3 to 1, and 0xFF is sent in its place.
    EXPECT_EQ(filters().connects, (std::vector<std::vector<u32>>{{3, 3, 6, 0xFF}, {3, 1, 6, 0xFF}}));
    EXPECT_EQ(field(cd_work::kConnectionState), 0u);

    // A full queue answers -8, but an untaken filter still -7.
    set_field(cd_work::kConnectionCount, 24);
    EXPECT_EQ(run(0x06067506, 3, 6, 0xFF), u32(-8));
    EXPECT_EQ(run(0x06067506, 4, 6, 0xFF), u32(-7));
}

TEST_F(FilterTest, a_refused_connection_keeps_it_and_those_after_it_in_order) {
    take(24, {1, 2, 3});
    take(0, {6});
    // With every send refused, the three requests still answer 0 and wait in the queue.
    filters().connect_results = {u32(-1), u32(-1), u32(-1)};
    for (u32 f : {1u, 2u, 3u})
        EXPECT_EQ(run(0x06067506, f, 6, 0xFF), 0u);
    EXPECT_EQ(field(cd_work::kConnectionCount), 3u);
    filters().connects.clear();
    // Connection 1 is now taken and 2 refused, so the call answers 2 left, counts 1 command, and
    // moves 2 and 3 up by one 12-byte entry.
    filters().connect_results = {0, u32(-1)};
    EXPECT_EQ(run(0x06068094, kCounter), 2u);
    EXPECT_EQ(get32(kCounter), 1u);
    EXPECT_EQ(field(cd_work::kConnectionQueue), 2u);
    EXPECT_EQ(field(cd_work::kConnectionQueue + 12), 3u);
    EXPECT_EQ(filters().connects.size(), 2u);

    // The queue run empty: pending until the selector's end flag.
    cdb().hirq = 0x0001;
    EXPECT_EQ(run(0x06068094, kCounter), 0u);
    EXPECT_EQ(field(cd_work::kConnectionState), 1u);
    EXPECT_EQ(run(0x06068094, kCounter), 0u);
    cdb().hirq = 0x0041;
    EXPECT_EQ(run(0x06068094, kCounter), 0u);
    EXPECT_EQ(field(cd_work::kConnectionState), 0u);
    // The counter grows by commands taken, not by calls: 1 before, then 2 and 3 in one call, and
    // nothing for the polls.
    EXPECT_EQ(get32(kCounter), 3u);
}

TEST_F(FilterTest, a_move_saves_the_mode_moves_and_restores_it) {
    take(24, {4, 7});
    EXPECT_EQ(run(0x060673CE, 4, 5, 0, 2), u32(-7)); // the source is looked up among the filters
    // Any move under way blocks a new one with -1, even when both filters are taken.
    set_field(cd_move::kState, 2);
    EXPECT_EQ(run(0x060673CE, 4, 7, 0, 2), u32(-1));
    run(0x06068238);
    take(24, {4, 7});

    // With the flags of the command, the selector and the move's end all up, the whole move
    // finishes inside the request.
    cdb().hirq = 0x0141;
    EXPECT_EQ(run(0x060673CE, 4, 7, 3, 2), 0u);
    EXPECT_EQ(field(cd_move::kState), 0u);
    EXPECT_EQ(filters().log, (std::vector<std::string>{"get mode", "set mode 0", "set mode 66"}));
    // The first word joins command 0x66 with destination 4. Source 7 sits in the high byte of the
    // third word, and the other two hold the position 3 and the count 2.
    EXPECT_EQ(registers().back(), (std::array<u32, 4>{0x6604, 3, 0x0700, 2}));
    EXPECT_EQ(cdb().end_flags.back(), 0x100u);

    // The counter adds up the commands taken: 1 for the read, 3 more for read, mode 0 and move,
    // then 1 for the restore. The answer is 1 after a refusal, the state number while an end is
    // awaited, and 0 when done.
    struct Step {
        u32 hirq;
        std::deque<u32> set_mode_results;
        u32 want, state, counter;
    } steps[] = {
        {0x0001, {u32(-1)}, 1, 1, 1}, // mode 0 refused: the mode is read again next time
        {0x0001, {}, 3, 3, 4},        // read, mode 0, the move; its end not yet
        {0x0101, {u32(-1)}, 1, 4, 4}, // the restore refused
        {0x0101, {}, 5, 5, 5},        // restored; its end not yet
        {0x0041, {}, 0, 0, 5},
    };
    filters().log.clear();
    set_field(cd_move::kState, 1);
    for (const Step& s : steps) {
        cdb().hirq = s.hirq;
        filters().set_mode_results = s.set_mode_results;
        EXPECT_EQ(run(0x06067D98, kCounter), s.want);
        EXPECT_EQ(field(cd_move::kState), s.state);
        EXPECT_EQ(get32(kCounter), s.counter);
    }
    // The refused restore repeats only its own command. Another "get mode" there would mean
    // reading the mode after it had been set to 0, and losing the saved one.
    EXPECT_EQ(filters().log, (std::vector<std::string>{"get mode", "set mode 0", "get mode", "set mode 0",
                                                       "set mode 66", "set mode 66"}));
}

// Whatever code the failed command gives, -6 or -3, the caller sees -10.
TEST_F(FilterTest, the_condition_read_stops_at_the_first_failed_command) {
    struct Case {
        u32 mode_result, conditions_result, want;
        std::vector<std::string> log;
    } cases[] = {
        {0, 0, 0, {"get mode", "get conditions"}},
        {u32(-6), 0, u32(-10), {"get mode"}},
        {0, u32(-3), u32(-10), {"get mode", "get conditions"}},
    };
    for (const Case& c : cases) {
        filters().log.clear();
        filters().get_mode_result = c.mode_result;
        filters().get_conditions_result = c.conditions_result;
        put_bytes(kConditions, {0, 0, 0, 0, 0, 0});
        EXPECT_EQ(run(0x0606706C, 4, kMode, kConditions), c.want);
        EXPECT_EQ(filters().log, c.log);
        EXPECT_EQ(get8(kConditions), c.log.size() == 2 ? 1u : 0u);
    }
    EXPECT_EQ(get32(kMode), 0x42u);
}

} // namespace
} // namespace cd_layer_test

namespace cd_layer_test {
namespace {

// Each set-up's commands, in order, refusable one by one.
struct SetupCommands {
    // One queue serves all three commands, so an answer's place in it decides which command is
    // refused.
    std::deque<u32> results;
    std::vector<std::string> sent;
};
SetupCommands& setup_commands() {
    static SetupCommands s;
    return s;
}
// Kind gives each command its own function and its letter in the log. Filter 5's conditions are
// logged as "C5", or "C5!" when refused.
template <char Kind> void setup_command(SH2Context& c) {
    u32 result = 0;
    if (!setup_commands().results.empty()) {
        result = setup_commands().results.front();
        setup_commands().results.pop_front();
    }
    setup_commands().sent.push_back(std::string(1, Kind) + std::to_string(c.r[4]) + (result ? "!" : ""));
    c.r[0] = result;
    rts(c);
}

class SetupStepTest : public CdLayerTest {
  protected:
    void SetUp() override {
        CdLayerTest::SetUp();
        setup_commands() = SetupCommands{};
        run(0x06068238);
        put32(kScratch, 0);
        stand_in(cd_filter::kSetMode, setup_command<'M'>);
        stand_in(cd_filter::kSetConditions, setup_command<'C'>);
        stand_in(cd_filter::kSetRange, setup_command<'R'>);
        // Without the selector's end flag 0x40, an emptied queue stays in its waiting state.
        cdb().hirq = 0x0001;
    }
    // Entries for filters, with or without a range.
    void queue(std::initializer_list<std::pair<u32, u32>> entries) {
        u32 i = 0;
        for (auto [filter, range] : entries) {
            // Entries are 16 bytes apart: filter and mode first, the start of the range at 8 and
            // its count at 12. A count of 0 means no range command.
            const u32 e = kWork + cd_work::kFilterSetupQueue + 16 * i++;
            put_bytes(e, {u8(filter), 0x10});
            put32(e + 8, 0x1000);
            put32(e + 12, range);
        }
        set_field(cd_work::kFilterSetupCount, i);
        set_field(cd_work::kFilterSetupState, 1);
    }
};

TEST_F(SetupStepTest, each_set_up_sends_mode_conditions_and_a_range_when_it_has_one) {
    queue({{4, 0}, {5, 3}});
    EXPECT_EQ(run(0x060678C6, kScratch), 0u);
    EXPECT_EQ(setup_commands().sent, (std::vector<std::string>{"M4", "C4", "M5", "C5", "R5"}));
    // Filter 4 needs two commands and filter 5 three, hence 5.
    EXPECT_EQ(get32(kScratch), 5u);
    EXPECT_EQ(field(cd_work::kFilterSetupCount), 0u);
    EXPECT_EQ(field(cd_work::kFilterSetupState), 1u); // until the selector's end flag
    cdb().hirq = 0x0041;
    EXPECT_EQ(run(0x060678C6, kScratch), 0u);
    EXPECT_EQ(field(cd_work::kFilterSetupState), 0u);
    EXPECT_EQ(setup_commands().sent.size(), 5u);
}

TEST_F(SetupStepTest, a_refusal_keeps_its_set_up_and_state_at_the_front) {
    queue({{4, 0}, {5, 3}, {6, 0}});
    // The answers go to M4, C4 and M5, and the fourth refuses C5.
    setup_commands().results = {0, 0, 0, u32(-1)}; // 5's conditions refused
    EXPECT_EQ(run(0x060678C6, kScratch), 2u);
    EXPECT_EQ(setup_commands().sent, (std::vector<std::string>{"M4", "C4", "M5", "C5!"}));
    EXPECT_EQ(get32(kScratch), 3u);
    // State 2 says the front entry's mode is done and its conditions come next, so a retry starts
    // there.
    EXPECT_EQ(field(cd_work::kFilterSetupState), 2u);
    EXPECT_EQ(get8(kWork + cd_work::kFilterSetupQueue), 5u);
    EXPECT_EQ(get32(kWork + cd_work::kFilterSetupQueue + 12), 3u);
    EXPECT_EQ(get8(kWork + cd_work::kFilterSetupQueue + 16), 6u);

    setup_commands().sent.clear();
    setup_commands().results = {u32(-1)};
    EXPECT_EQ(run(0x060678C6, kScratch), 2u); // a refusal at the front moves nothing
    EXPECT_EQ(get8(kWork + cd_work::kFilterSetupQueue), 5u);
    EXPECT_EQ(run(0x060678C6, kScratch), 0u);
    EXPECT_EQ(setup_commands().sent, (std::vector<std::string>{"C5!", "C5", "R5", "M6", "C6"}));
    // The counter goes from 3 to 7 with C5, R5, M6 and C6. M5 is not sent again, and refusals do
    // not count.
    EXPECT_EQ(get32(kScratch), 7u);
}

} // namespace
} // namespace cd_layer_test
