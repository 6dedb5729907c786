// The stage 6 large enemy with two rotating records: its set-up by parameter
// word, start state and rank, its destruction and leaving, when the
// behind-view image is drawn, and the records' sweep, aim and volleys.
#include <map>

#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace {
using namespace stv_test;

constexpr u32 kSlot = 0x0607B9C0 + 0xC0 * 20;
constexpr u32 kRun = 0x060B799C + 96 * 4;
// The handler finds the entry through the pointer at 0x060BD9B4, which SetUp fills, so tests can
// change the entry's mode and depth here.
constexpr u32 kEntry = 0x060C1BB4;
constexpr u32 kPart = 0x0607B9C0 + 0xC0 * 260;

constexpr u32 kReserve = 0x0601562A, kShadow = 0x0604083C, kFill = 0x06040D90, kHeight = 0x06027428;
constexpr u32 kScriptStart = 0x06030BDC, kProject = 0x0600BEF8, kParts = 0x0602EF48, kPlace = 0x06040E2C;
constexpr u32 kRandom = 0x06058176, kHits = 0x06024A90, kScore = 0x06026F26, kWreck = 0x060458D8;
constexpr u32 kActivate = 0x06005F68, kScript = 0x06030D30, kBehaviour = 0x0603B5E8, kMove = 0x06014412;
constexpr u32 kOutOfView = 0x0604AF08, kRelease = 0x06015792, kBehindPlace = 0x0604086A;
constexpr u32 kQueue = 0x0600E352, kFarMark = 0x06040C34, kRecords = 0x060EC6E8;
constexpr u32 kCopy = 0x060533DC, kAim = 0x0602E6AC, kStep = 0x0602E8B2, kSpawn = 0x0602EFC0;
constexpr u32 kShiftRight = 0x060535B4;

struct Seen {
    u32 at, r4, r5, r6;
    bool operator==(const Seen&) const = default;
};
std::vector<Seen> g_seen;
std::map<u32, u32> g_result;

template <u32 A>
void seen(SH2Context& ctx) {
    g_seen.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6]});
    ctx.r[0] = g_result[A];
    rts(ctx);
}
// The reserve writes what the main program's does: the run and its count.
void reserve(SH2Context& ctx) {
    g_seen.push_back({kReserve, ctx.r[4], ctx.r[5], 0});
    ctx.r[0] = g_result[kReserve];
    // A failed reservation writes nothing, so the slot's run pointer and count stay as they were.
    if (ctx.r[0] != 0) {
        st8(ctx.r[4] + 0x9D, ctx.r[5]);
        st32(ctx.r[4] + 0xBC, ctx.r[0]);
    }
    rts(ctx);
}
// The start record sees the position the set-up left.
void script_start(SH2Context& ctx) {
    // The fields of Seen are reused here: r4 holds the script passed in r5, while r5 and r6 hold
    // the slot's longs at +56 and +60. They are read during the call, before later steps can
    // change them.
    g_seen.push_back({kScriptStart, ctx.r[5], ld32(ctx.r[4] + 56), ld32(ctx.r[4] + 60)});
    rts(ctx);
}
u32 g_random = 0;
void random(SH2Context& ctx) {
    g_seen.push_back({kRandom, 0, 0, 0});
    // Successive draws differ by one, so a test can tell which draw ended up in which field.
    ctx.r[0] = g_random++;
    rts(ctx);
}
void copy_longs(SH2Context& ctx) {
    // r0 is the length in bytes, r1 the destination and r2 the source. The copy has to be real,
    // because later callees are handed pointers into the copied tables.
    for (u32 i = 0; i < ctx.r[0]; i += 4)
        st32(ctx.r[1] + i, ld32(ctx.r[2] + i));
    rts(ctx);
}
void shift_right(SH2Context& ctx) {
    // The shift is arithmetic, so a negative value stays negative.
    ctx.r[0] = u32(i32(ctx.r[0]) >> ctx.r[1]);
    rts(ctx);
}
// The aim answers a fixed direction; the step turns by at most r6.
u32 g_aim = 0;
void aim(SH2Context& ctx) {
    ctx.r[0] = g_aim;
    rts(ctx);
}
void step(SH2Context& ctx) {
    // Cutting the difference to 16 bits makes the turn take the shorter way round. From 0xF000 to
    // 0x4000 it is +0x5000, so a limit of 0x100 gives 0xF100, moving up through zero.
    const i32 d = i32(i16(ctx.r[5] - ctx.r[4])), limit = i32(ctx.r[6]);
    ctx.r[0] = ctx.r[4] + u32(d > limit ? limit : d < -limit ? -limit : d);
    rts(ctx);
}
// The spawner records the list (as an offset into the frame copy), the angle
// and the stacked slot count.
struct Spawn {
    u32 list_offset, angle, first, count;
    bool operator==(const Spawn&) const = default;
};
std::vector<Spawn> g_spawns;
u32 g_spawn_result = kPart;
void spawn(SH2Context& ctx) {
    const u32 copy = ctx.r[15] + 4 + 12; // above the stacked count and the frame's first words
    g_spawns.push_back({ctx.r[5] - copy, ctx.r[6], ctx.r[7], ld32(ctx.r[15])});
    // The caller writes its words into the slot returned here; 0 stands for no free slot.
    ctx.r[0] = g_spawn_result;
    rts(ctx);
}

class RotatingEnemy : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        sh2_activate(&p_arcade_6::module);
        g_seen.clear();
        g_spawns.clear();
        g_result.clear();
        // The low five bits of 0x40 are 0, so the first countdown drawn at set-up starts at 0
        // unless a test picks another seed.
        g_random = 0x40;
        g_aim = 0;
        g_spawn_result = kPart;
        g_result[kReserve] = kRun;
        stand_in(kReserve, reserve);
        stand_in(kScriptStart, script_start);
        stand_in(kRandom, random);
        stand_in(kCopy, copy_longs);
        stand_in(kShiftRight, shift_right);
        stand_in(kAim, aim);
        stand_in(kStep, step);
        stand_in(kSpawn, spawn);
// The macro takes address and recorder from one name, so a call cannot be logged under another
// routine's address.
#define SEEN(t) stand_in(t, seen<t>)
        SEEN(kShadow);
        SEEN(kFill);
        SEEN(kHeight);
        SEEN(kProject);
        SEEN(kParts);
        SEEN(kPlace);
        SEEN(kHits);
        SEEN(kScore);
        SEEN(kWreck);
        SEEN(kActivate);
        SEEN(kScript);
        SEEN(kBehaviour);
        SEEN(kMove);
        SEEN(kOutOfView);
        SEEN(kRelease);
        SEEN(kBehindPlace);
        SEEN(kQueue);
        SEEN(kFarMark);
#undef SEEN
        put32(0x060BD9B4, kEntry);
        put8(kSlot, 1);
    }
    u32 record(u32 i) const { return kRun + 96 * i; }
    size_t count(u32 at) const {
        size_t n = 0;
        for (const Seen& s : g_seen)
            n += s.at == at;
        return n;
    }
    const Seen* first(u32 at) const {
        for (const Seen& s : g_seen)
            if (s.at == at) return &s;
        return nullptr;
    }
    void handler() {
        mark_saved();
        ctx.r[4] = kSlot;
        run(p_arcade_6::f_060EC272);
        expect_saved();
    }
    // Runs the routine at kRecords directly, without the handler's movement, hit and drawing
    // steps. The handler tests that replace kRecords with a recorder cover the other side.
    void records() {
        mark_saved();
        ctx.r[4] = kSlot;
        run(p_arcade_6::f_060EC6E8);
        expect_saved();
    }
};

TEST_F(RotatingEnemy, set_up_without_three_free_records_frees_the_slot_alone) {
    // With no run to be had, the set-up stops after its first call: the slot is freed, the phase
    // stays 0 and both parameter words remain unread or at least unchanged.
    g_result[kReserve] = 0;
    put16(kSlot + 112, 0x0113);
    put16(kSlot + 114, 3);
    handler();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
    EXPECT_EQ(get16(kSlot + 112), 0x0113u);
    EXPECT_EQ(get16(kSlot + 114), 3u);
    EXPECT_EQ(g_seen.size(), 1u);
}

TEST_F(RotatingEnemy, set_up_takes_colour_mode_side_step_and_state_from_its_words) {
    put16(kSlot + 112, 0x0113);
    put16(kSlot + 114, 3);
    // The value at this address is the rank, which selects from both tables. 0x9F picks word index
    // 9 and byte index 4, matching 0x9F / 16 and 0x9F / 32. The table contents are distinct, so a
    // wrong index shows up in the value.
    put32(0x0608DBA4, 0x9F);
    put_words(0x060F4DF0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    put_bytes(0x060F4DE8, {21, 22, 23, 24, 25, 26, 27, 28});
    put32(0x060F553C, 0x11223344);
    put32(0x060F5560, 0x55667788);
    // The two draws are 0x5E and 0x5F; masked to five bits they give countdowns of 0x1E and 0x1F.
    g_random = 0x5E;
    handler();
    EXPECT_EQ(get8(kSlot), 0xCBu);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 112), 0x0100u);
    // This is -15 as a 16-bit word.
    EXPECT_EQ(get16(kSlot + 114), 0x10000u - 15);
    EXPECT_EQ(get16(kSlot + 116), 3u);
    EXPECT_EQ(get16(kSlot + 120), 1u);
    EXPECT_EQ(get16(kSlot + 24), 0x240u);
    EXPECT_EQ(get16(kSlot + 102), 0x240u);
    EXPECT_EQ(get16(kSlot + 122), 1u);
    EXPECT_EQ(get16(kSlot + 0x92), 10u) << "the tenth hit-point word at rank 0x9F";
    EXPECT_EQ(get8(kSlot + 0x97), 25u) << "the fifth interval byte";
    EXPECT_EQ(get32(kSlot + 108), 0x06073114u);
    EXPECT_EQ(get16(record(0) + 74), 0x1Eu) << "the first draw, masked to 0-31";
    EXPECT_EQ(get16(record(1) + 74), 0x1Fu);
    EXPECT_EQ(get32(0x060CC264), 1u);
    EXPECT_EQ(count(kQueue), 0u) << "not drawn in the frame of its set-up";
    // The tables reach the callees through the frame copies.
    const Seen* fill = first(kFill);
    // The pointers lead into the handler's stack frame, which is already released. The words can
    // still be read because nothing has written over that part of the stack since.
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->r4, record(0));
    EXPECT_EQ(ld32(fill->r5), 0x11223344u);
    const Seen* parts = first(kParts);
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(ld32(parts->r5), 0x55667788u);
    EXPECT_EQ(parts->r6, 208u);
    // Both lists sit in the same frame, the parts list 24 bytes below the fill list.
    EXPECT_EQ(parts->r5, fill->r5 - 24);
}

TEST_F(RotatingEnemy, special_start_follows_the_entry_or_drops_from_the_depth) {
    struct Case {
        u32 entry_mode, state, hit_flags, hit_mask, z;
        // With entry mode 1 the depth is the entry's less 32.0: 0x00500000 - 0x00200000 =
        // 0x00300000, and no height is asked for. With mode 0 the height routine is called once,
        // the state also carries 0x0100 and the hit bytes are set.
        size_t height_calls;
    } cases[] = {
        {1, 16, 0, 0, 0x00500000 - 0x00200000, 0},
        {0, 0x0110, 0x20, 0xC5, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry_mode);
        SetUp();
        put16(kSlot + 112, 0x0200);
        put16(kSlot + 114, 16);
        put16(kEntry + 0xB0, c.entry_mode);
        put32(kEntry + 32, 0x00500000);
        put32(kSlot + 56, 0x01230000);
        handler();
        EXPECT_EQ(get16(kSlot + 122), 0u);
        EXPECT_EQ(get16(kSlot + 112), 0u);
        EXPECT_EQ(get16(kSlot + 114), 0u);
        EXPECT_EQ(get16(kSlot + 116), c.state);
        EXPECT_EQ(get8(kSlot + 0x90), c.hit_flags);
        EXPECT_EQ(get8(kSlot + 0x91), c.hit_mask);
        EXPECT_EQ(count(kHeight), c.height_calls);
        const Seen* start = first(kScriptStart);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->r4, 0x0603EAD0u);
        // This is the long at +60 as logged by script_start, so it proves that the depth was
        // stored before the script began.
        EXPECT_EQ(start->r6, c.z) << "the start record sees the depth";
        TearDown();
    }
}

TEST_F(RotatingEnemy, a_later_phase_changes_nothing_but_the_stack) {
    // Only phases 0 and 1 do any work; at 2 not even the reservation is attempted.
    put8(kSlot + 2, 2);
    put16(kSlot + 112, 0x0113);
    handler();
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 112), 0x0113u);
}

TEST_F(RotatingEnemy, destruction_applies_the_record_twice_only_without_the_image) {
    for (u32 parameter : {0x0200u, 0x0000u}) {
        SCOPED_TRACE(parameter);
        SetUp();
        put8(kSlot + 2, 1);
        put32(kSlot + 0xBC, kRun);
        put16(kSlot + 112, parameter);
        // Bit 15 of this word flips at each destruction, so the two cases start it from opposite
        // values: 0x0012 becomes 0x8012 and 0x8012 becomes 0x0012.
        put16(0x060F9880, parameter != 0 ? 0x0012 : 0x8012);
        // A hit result of -1 is what destroys the enemy.
        g_result[kHits] = 0xFFFFFFFF;
        // The draw 0x23 selects entry 3 of the pointer table, the one filled on the next line.
        // That pointer is then handed to the activation together with the slot.
        g_random = 0x23;
        put32(0x060755A0 + 4 * 3, 0x06044444);
        handler();
        std::vector<u32> wrecks;
        for (const Seen& s : g_seen)
            if (s.at == kWreck) wrecks.push_back(s.r6);
        EXPECT_EQ(wrecks, parameter != 0 ? std::vector<u32>({0xFF, 2}) : std::vector<u32>({2}));
        EXPECT_EQ(get16(0x060F9880), parameter != 0 ? 0x8012u : 0x0012u);
        EXPECT_EQ(get32(0x060CC268), 1u);
        const Seen* handed = first(kActivate);
        ASSERT_NE(handed, nullptr);
        EXPECT_EQ(handed->r4, 0x06044444u);
        EXPECT_EQ(handed->r5, kSlot);
        // A destroyed enemy does not go on to its script in the same call.
        EXPECT_EQ(count(kScript), 0u);
        TearDown();
    }
}

TEST_F(RotatingEnemy, it_leaves_out_of_view_only_when_told_to) {
    for (u32 parameter : {0x0080u, 0x0000u}) {
        SCOPED_TRACE(parameter);
        SetUp();
        put8(kSlot, 0xCB);
        put8(kSlot + 2, 1);
        put32(kSlot + 0xBC, kRun);
        put16(kSlot + 112, parameter);
        put16(kSlot + 120, 1);
        put32(kSlot + 60, 0x00400000);
        // Both cases report out of view, so only bit 0x0080 of the parameter word decides. With
        // it, the run is released and the slot freed before the records are reached; without it,
        // the enemy carries on as usual.
        g_result[kOutOfView] = 0xFFFFFFFF;
        stand_in(kRecords, seen<kRecords>);
        handler();
        EXPECT_EQ(get8(kSlot), parameter != 0 ? 0u : 0xCBu);
        EXPECT_EQ(count(kRelease), parameter != 0 ? 1u : 0u);
        EXPECT_EQ(count(kRecords), parameter != 0 ? 0u : 1u);
        TearDown();
    }
}

TEST_F(RotatingEnemy, behind_view_image_drawn_only_beyond_sixteen_in_front_of_the_entry) {
    struct Case {
        u32 behind_view, beyond;
        // The depth must exceed the entry's by more than 0x00100000, which is 16.0, so exactly
        // 16.0 draws nothing. The last case is 32.0 beyond but has the behind-view word at +122
        // clear, which rules the image out.
        bool drawn;
    } cases[] = {
        {1, 0x00100001, true},
        {1, 0x00100000, false},
        {1, 0, false},
        {0, 0x00200000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beyond);
        SetUp();
        put8(kSlot + 2, 1);
        put32(kSlot + 0xBC, kRun);
        put16(kSlot + 122, c.behind_view);
        put32(kEntry + 32, 0x00300000);
        put32(kSlot + 60, 0x00300000 + c.beyond);
        // The records routine is replaced so that the log shows the handler's own drawing alone.
        stand_in(kRecords, seen<kRecords>);
        handler();
        std::vector<u32> queued;
        for (const Seen& s : g_seen)
            if (s.at == kQueue) queued.push_back(s.r4);
        std::vector<u32> want;
        // Order matters here: the image in record 2 is queued ahead of the body and the two
        // rotating records.
        if (c.drawn) want.push_back(record(2));
        for (u32 r : {kSlot + 16, record(0), record(1)})
            want.push_back(r);
        EXPECT_EQ(queued, want);
        const Seen* mark = first(kFarMark);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->r6, 2u);
        TearDown();
    }
}

TEST_F(RotatingEnemy, parameter_row_entries_are_listed_and_only_return) {
    put_words(0x060F44B4, {0x1111, 0x2222});
    // These addresses hold data, yet each must also be found as a function. Running it may change
    // nothing, which the two words written above confirm for the first row.
    for (u32 row : {0x060F44B4u, 0x060F44C4u, 0x060F4DB0u, 0x060F8E98u}) {
        SH2Fn fn = sh2_lookup(row);
        ASSERT_NE(fn, nullptr) << std::hex << row;
        mark_saved();
        run(fn);
        expect_saved();
    }
    EXPECT_EQ(get16(0x060F44B4), 0x1111u) << "the row is the image's, read as data";
    EXPECT_EQ(get16(0x060F44B6), 0x2222u);
}

TEST(RotatingPattern, angles_map_to_the_thirty_two_directions) {
    // The rows test both sides of a boundary. Steps are 0x800 wide in each half, but they begin at
    // 0x0400 in the lower half and at 0x8500 in the upper one, so patterns 17 and 18 are narrower.
    // From 0xF500 the count wraps from 32 back to 1.
    const std::pair<u32, u32> rows[] = {
        {0x0000, 1},  {0x03FF, 1},  {0x0400, 2},  {0x0BFF, 2},  {0x0C00, 3},  {0x7BFF, 16},
        {0x7C00, 17}, {0x7FFF, 17}, {0x8000, 18}, {0x84FF, 18}, {0x8500, 19}, {0xE4FF, 30},
        {0xE500, 31}, {0xECFF, 31}, {0xED00, 32}, {0xF4FF, 32}, {0xF500, 1},  {0xFFFF, 1},
    };
    for (const auto& [angle, pattern] : rows)
        EXPECT_EQ(p_arcade_6::rotating_pattern(angle), pattern) << std::hex << angle;
}

class RotatingRecords : public RotatingEnemy {
  protected:
    void SetUp() override {
        RotatingEnemy::SetUp();
        put32(kSlot + 0xBC, kRun);
    }
    // Returns the angles fired over a number of calls. The log is cleared before each call, and
    // every shot must use the list at offset 0 and mark its part with 0x8110 plus the record's
    // number.
    std::vector<u32> sweep_angles(u32 i, int calls) {
        std::vector<u32> fired;
        for (int k = 0; k < calls; k++) {
            g_spawns.clear();
            records();
            for (const Spawn& s : g_spawns) {
                EXPECT_EQ(s.list_offset, 0u);
                EXPECT_EQ(s.first, 0x100u);
                EXPECT_EQ(s.count, 64u);
                // Masked because the angle may arrive sign-extended in the 32-bit register.
                fired.push_back(s.angle & 0xFFFF);
                EXPECT_EQ(get16(kPart + 112), 0x8110u + i);
                EXPECT_EQ(get16(kPart + 114), 0x0200u);
            }
        }
        return fired;
    }
};

TEST_F(RotatingRecords, sweeping_records_fire_across_their_half_turns) {
    // Bit 0 of the word at +90 holds record 0 and bit 1 holds record 1, so each half of the test
    // sees the shots of a single record.
    put16(kSlot + 90, 2); // record 1 held
    // Sixteen steps of 0x1000 make one full turn. Record 0 turns upward and fires from 0x1000 to
    // 0x8000. Record 1 turns downward, fires from 0xF000 to 0x8000 and once more when its
    // sixteenth step reaches 0.
    EXPECT_EQ(sweep_angles(0, 16),
              std::vector<u32>({0x1000, 0x2000, 0x3000, 0x4000, 0x5000, 0x6000, 0x7000, 0x8000}));
    EXPECT_EQ(get16(record(1) + 78), 0u) << "a held record keeps its angle";
    EXPECT_EQ(get16(record(1) + 4), 0u);
    SetUp();
    put16(kSlot + 90, 1);
    EXPECT_EQ(sweep_angles(1, 16), std::vector<u32>({0xF000, 0xE000, 0xD000, 0xC000, 0xB000, 0xA000, 0x9000,
                                                     0x8000, 0x0000}));
    EXPECT_EQ(get16(record(1) + 4), 1u);
}

TEST_F(RotatingRecords, a_sweeping_record_off_the_step_grid_never_fires) {
    put16(kSlot + 90, 2);
    // Starting at 0x0100, the angle passes 0x1100, 0x2100 and so on, never equal to a firing
    // angle, and is back at 0x0100 after sixteen steps.
    put16(record(0) + 78, 0x0100);
    EXPECT_TRUE(sweep_angles(0, 16).empty());
    EXPECT_EQ(get16(record(0) + 78), 0x0100u);
    EXPECT_EQ(get16(record(0) + 4), 1u);
}

TEST_F(RotatingRecords, parent_depth_beyond_one_holds_fire_and_the_sweep) {
    struct Case {
        u32 z;
        // The limit is 1.0 either way and includes both ends: 0x10000 and 0xFFFF0000 act, one unit
        // further does not.
        bool acts;
    } cases[] = {{0x10000, true}, {0xFFFF0000, true}, {0x10001, false}, {0xFFFEFFFF, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        SetUp();
        put32(kSlot + 60, c.z);
        put16(kSlot + 90, 2);
        put16(record(0) + 78, 0x0000);
        records();
        EXPECT_EQ(get16(record(0) + 78), c.acts ? 0x1000u : 0u);
        EXPECT_EQ(g_spawns.size(), c.acts ? 1u : 0u);
        // Aimed, the records still turn.
        SetUp();
        put32(kSlot + 60, c.z);
        put16(kSlot + 120, 1);
        g_aim = 0x0800;
        records();
        EXPECT_EQ(get16(record(0) + 78), 0x0100u);
        EXPECT_EQ(get16(record(0) + 4), 1u);
        // Two records firing three lists each give 6. Depth stops only the shots here, whereas for
        // sweeping records it stops the turn too.
        EXPECT_EQ(g_spawns.size(), c.acts ? 6u : 0u);
    }
}

TEST_F(RotatingRecords, aimed_volleys_follow_the_countdown_and_interval) {
    put16(kSlot + 120, 1);
    put8(kSlot + 0x97, 3);
    put16(record(0) + 74, 1); // reaches 0 and fires in this call
    put16(record(1) + 74, 2);
    records();
    ASSERT_EQ(g_spawns.size(), 3u);
    for (u32 j = 0; j < 3; j++)
        EXPECT_EQ(g_spawns[j].list_offset, 24u * (j + 1));
    EXPECT_EQ(get16(kPart + 112), 0x0510u);
    // After firing, the countdown is reloaded from the interval byte at +0x97.
    EXPECT_EQ(get16(record(0) + 74), 3u);
    EXPECT_EQ(get16(record(1) + 74), 1u);
    // Every third call from here on for record 0.
    int volleys = 0;
    for (int k = 0; k < 6; k++) {
        g_spawns.clear();
        records();
        volleys += int(g_spawns.size()) / 3;
    }
    // Record 1 has 1 left and fires in calls 1 and 4; record 0 was reloaded with 3 and fires in
    // calls 3 and 6.
    EXPECT_EQ(volleys, 4);
}

TEST_F(RotatingRecords, an_aimed_volley_without_parts_keeps_the_countdown_at_zero) {
    put16(kSlot + 120, 1);
    put8(kSlot + 0x97, 5);
    g_spawn_result = 0;
    records();
    EXPECT_EQ(g_spawns.size(), 6u) << "every list is still tried";
    // The interval is loaded only once a part has been obtained, so a failed volley is tried again
    // in the next call instead of waiting out five.
    EXPECT_EQ(get16(record(0) + 74), 0u);
    g_spawns.clear();
    records();
    EXPECT_EQ(g_spawns.size(), 6u) << "and again at the next call";
    put8(kSlot + 0x97, 0);
    g_spawn_result = kPart;
    for (int k = 0; k < 3; k++) {
        g_spawns.clear();
        records();
        EXPECT_EQ(g_spawns.size(), 6u) << "an interval of 0 fires every call";
    }
}

TEST_F(RotatingRecords, held_sweepers_turn_toward_the_player_once_switched_to_aim) {
    put16(kSlot + 120, 0x10);
    put16(kSlot + 112, 0x40);
    put16(record(0) + 78, 0x1000);
    put16(record(1) + 78, 0xF000);
    // The target is 0x5000 ahead of record 1 by the shorter way, so 0xF000 grows to 0xF100 instead
    // of sweeping down. Record 0 grows by the same 0x100.
    g_aim = 0x4000;
    records();
    EXPECT_EQ(get16(record(0) + 78), 0x1100u);
    EXPECT_EQ(get16(record(1) + 78), 0xF100u);
    EXPECT_EQ(get16(record(0) + 4), p_arcade_6::rotating_pattern(0x1100));
    // The records turn and get new patterns in this state, but fire nothing.
    EXPECT_TRUE(g_spawns.empty());
}

} // namespace
