// The background driver's two programs, the objects placed on a layer, and
// the play-screen restore and demonstration picture.
#include "tests/recompiled/arcade/stv/stage_background/stage_background_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kDriver = 0x0607B9C0; // slot 0
constexpr u32 kPaced = 0x06098000, kTimed = 0x06098400;

// The interpreter stood in: a one-word command; the frame it ran in and the
// command word go to the log.
inline u32 g_frame = 0;
// Receives the command's address in r4 and a state address in r5, and returns the address after
// the command in r0, which is where the driver goes on reading. The log entry's r6 and r7 places
// carry the frame and the command word instead of registers.
void command_stand_in(SH2Context& ctx) {
    g_calls.push_back({0x06020A3C, ctx.r[4], ctx.r[5], g_frame, ld16(ctx.r[4]), 0, 0});
    ctx.r[0] = ctx.r[4] + 2;
    rts(ctx);
}

class Programs : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        stand_in(0x06020A3C, command_stand_in);
    }
    // Runs `frames` frames; returns (frame, command word) of every command.
    std::vector<std::pair<u32, u32>> frames(u32 n) {
        // Frames are numbered from 1. The log is not cleared here, so a test must empty g_calls
        // first or it gets earlier commands back as well.
        std::vector<std::pair<u32, u32>> out;
        for (g_frame = 1; g_frame <= n; g_frame++) {
            // r4 is set anew for each frame because the call need not preserve it.
            ctx.r[4] = kDriver;
            mark_saved();
            run(f_060211B0);
            expect_saved();
        }
        for (const Call& c : g_calls)
            out.push_back({c.r6, c.r7});
        return out;
    }
    // Sets the paced program's address at +16 and the timed one's at +20, then clears the six
    // words from +24 to +34: the counters and the state handed to the commands.
    void start(u32 paced, u32 timed) {
        put32(kDriver + 16, paced);
        put32(kDriver + 20, timed);
        for (u32 k = 24; k < 36; k += 2)
            put16(kDriver + k, 0);
    }
};

TEST_F(Programs, paced_waits_count_frames_from_their_arrival) {
    using Runs = std::vector<std::pair<u32, u32>>;
    struct Case {
        std::vector<u16> program;
        u32 frames;
        Runs runs;
    };
    // A wait is two words, the count and 0, while command words have bit 15 set. In the last
    // program the wait of 2 is met in frame 1 and ends in frame 3; the wait of 3 then starts in
    // frame 3 and ends in frame 6. The closing 0x7FFF wait outlasts the run.
    for (const Case& c : {Case{{0, 0, 0x80A1, 0x80B1, 0x7FFF, 0}, 3, Runs{{1, 0x80A1}, {1, 0x80B1}}},
                          Case{{1, 0, 0x80A1, 0x7FFF, 0}, 3, Runs{{2, 0x80A1}}},
                          Case{{2, 0, 0x80A1, 3, 0, 0x80B1, 0x7FFF, 0}, 8, Runs{{3, 0x80A1}, {6, 0x80B1}}}}) {
        g_calls.clear();
        u32 a = kPaced;
        for (u16 w : c.program)
            put16(a, w), a += 2;
        start(kPaced, 0);
        EXPECT_EQ(frames(c.frames), c.runs) << c.program[0];
        // The word at +24 counts all frames run and does not start again with a new wait.
        EXPECT_EQ(get16(kDriver + 24), c.frames);
        for (const Call& k : g_calls)
            EXPECT_EQ(k.r5, kDriver + 28);
    }
    // No paced program: skipped, its counter stays 0.
    g_calls.clear();
    start(0, 0);
    frames(4);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get16(kDriver + 26), 0u);
    EXPECT_EQ(get32(kDriver + 16), 0u);
}

TEST_F(Programs, timed_waits_hold_until_the_frame_number) {
    using Runs = std::vector<std::pair<u32, u32>>;
    struct Case {
        std::vector<u16> program;
        u32 frames;
        Runs runs;
    };
    // A wait ends when the frame number's low 15 bits equal it, so a number already passed is not
    // overdue. The wait for 3 is reached in frame 7 and holds until 0x8003; a wait for 0 holds
    // until 0x8000. Two waits for 5 both end in frame 5.
    for (const Case& c :
         {Case{{1, 0, 0x80A1, 0x7FFF, 0}, 2, Runs{{1, 0x80A1}}},
          Case{{5, 0, 0x80A1, 5, 0, 0x80B1, 0x7FFF, 0}, 6, Runs{{5, 0x80A1}, {5, 0x80B1}}},
          Case{{7, 0, 0x80A1, 3, 0, 0x80B1, 0x7FFE, 0}, 0x8004, Runs{{7, 0x80A1}, {0x8003, 0x80B1}}},
          Case{{0, 0, 0x80A1, 0x7FFE, 0}, 0x8000, Runs{{0x8000, 0x80A1}}}}) {
        g_calls.clear();
        u32 a = kTimed;
        for (u16 w : c.program)
            put16(a, w), a += 2;
        start(0, kTimed);
        EXPECT_EQ(frames(c.frames), c.runs) << c.program[0];
        for (const Call& k : g_calls)
            EXPECT_EQ(k.r5, kDriver + 32);
    }
}

TEST_F(Programs, paced_runs_before_timed_in_each_frame) {
    put_words(kPaced, {0x80A1, 1, 0, 0x80A2, 0x7FFF, 0});
    put_words(kTimed, {0x80B1, 2, 0, 0x80B2, 0x7FFF, 0});
    start(kPaced, kTimed);
    EXPECT_EQ(frames(3),
              (std::vector<std::pair<u32, u32>>{{1, 0x80A1}, {1, 0x80B1}, {2, 0x80A2}, {2, 0x80B2}}));
    // Both pointers rest on the fifth word, 8 bytes in: a pending wait is not stepped over until
    // it ends.
    EXPECT_EQ(get32(kDriver + 16), kPaced + 8);
    EXPECT_EQ(get32(kDriver + 20), kTimed + 8);
}

// Layer objects: the real spawner, the run-time doubles stood in.
class LayerObjects : public StvTest {
  protected:
    static constexpr u32 kLayer = 0x060C1CF4;
    static constexpr u32 kPlacements = 0x06098000;
    static constexpr u32 kHandler = 0x06098800;
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        stand_in(bg::kIntToDouble, to_double_stand_in<true>);
        stand_in(bg::kDoubleMultiply, double_multiply_stand_in);
        stand_in(bg::kDoubleToInt, to_int_stand_in);
        put32(kLayer + bg::entry::kPlacementList, kPlacements);
    }
    static u32 slot(u32 i) { return kObjectTable + kObjectSlotSize * i; }
    // Writes one 16-byte record and an end mark after it. The next record's flags overwrite that
    // mark, so records must be written in rising order. The handler address differs by record,
    // which lets created() tell whose object it found.
    static void record(u32 i, u32 flags, u32 x, u32 y, u32 z) {
        const u32 a = kPlacements + 16 * i;
        put_words(a, {u16(flags), u16(x), u16(y), u16(z)});
        put32(a + 8, kHandler + i);
        put_words(a + 12, {u16(0x500 + i), u16(0x700 + i)});
        put16(a + 16, 0xFFFF);
    }
    // The upper y limit is the fifth argument and goes on the stack. The stack pointer is noted
    // after the push, so the check proves the routine leaves the argument for the caller to drop.
    void rectangle(u32 lx, u32 hx, u32 ly, u32 hy) {
        push(ctx, hy);
        ctx.r[4] = kLayer;
        ctx.r[5] = lx;
        ctx.r[6] = hx;
        ctx.r[7] = ly;
        const u32 sp = ctx.r[15];
        mark_saved();
        ctx.pr = kReturn;
        f_0602134C(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        ctx.r[15] += 4;
    }
    // The slot an object of handler h was created in, or 0.
    static u32 created(u32 h) {
        for (u32 i = 0; i < kObjectSlots; i++)
            if (get8(slot(i)) != 0 && get32(slot(i) + 4) == h) return i;
        return 0;
    }
};

TEST_F(LayerObjects, records_in_the_rectangle_become_objects_of_their_kind) {
    record(0, 0x8000, 0x100, 0x180, 0);      // kind 0 at the lowest x
    record(1, 0x8001, 0x300, 0x180, 0);      // at the x limit: not created
    record(2, 0x0002, 0x200, 0x200, 0);      // bit 15 clear
    record(3, 0x8002, 0x2FF, 0x2FF, 0);      // kind 2: slots from 256
    record(4, 0x8003, 0xFFFD, 0x180, 100);   // kind 3, negative x: outside
    record(5, 0x8004, 0x200, 0x200, 0);      // kind 4: no object
    record(6, 0x8003, 0x1FF, 0x100, 0xFFFF); // kind 3 at the lowest y
    record(7, 0x8000, 0x200, 0x300, 0);      // at the y limit
    // The low limits are inside the rectangle and the high limits outside: x 0x100 and 0x2FF pass,
    // 0x300 does not.
    rectangle(0x100, 0x300, 0x100, 0x300);
    EXPECT_EQ(created(kHandler + 0), 208u);
    EXPECT_EQ(created(kHandler + 1), 0u);
    EXPECT_EQ(created(kHandler + 2), 0u);
    EXPECT_EQ(created(kHandler + 3), 256u);
    EXPECT_EQ(created(kHandler + 4), 0u);
    EXPECT_EQ(created(kHandler + 5), 0u);
    EXPECT_EQ(created(kHandler + 6), 7u);
    EXPECT_EQ(created(kHandler + 7), 0u);
    // Coordinates become 16.16 fixed point with the integer in the high word, so z 0xFFFF is -1.
    // The spawner puts x at +0x4C, y at +0x50 and z at +0x54.
    EXPECT_EQ(get32(slot(256) + 0x4C), 0x02FF0000u);
    EXPECT_EQ(get32(slot(256) + 0x50), 0x02FF0000u);
    EXPECT_EQ(get32(slot(7) + 0x54), 0xFFFF0000u);
    EXPECT_EQ(get16(slot(7) + 0x5E), 0x506u);
    EXPECT_EQ(get16(slot(7) + 0x70), 0x706u);
    // A window about x = 0 takes in the record at x = -3 (signed bounds);
    // slot 7 is taken by now, so it lands in slot 8.
    rectangle(0xFFF0, 0x10, 0, 0x200);
    EXPECT_EQ(created(kHandler + 4), 8u);
}

TEST_F(LayerObjects, negative_point_full_range_and_empty_lists) {
    record(0, 0x8003, 0xFFFD, 5, 100);
    rectangle(0xFFF0, 0x10, 0, 0x10);
    const u32 s = created(kHandler);
    ASSERT_EQ(s, 7u);
    EXPECT_EQ(get32(slot(s) + 0x4C), 0xFFFD0000u);
    EXPECT_EQ(get32(slot(s) + 0x50), 0x00050000u);
    EXPECT_EQ(get32(slot(s) + 0x54), 0x00640000u);
    // Slots 7-13 all taken: nothing more is created.
    for (u32 i = 7; i < 14; i++)
        put8(slot(i), 1), put32(slot(i) + 4, 0);
    rectangle(0xFFF0, 0x10, 0, 0x10);
    EXPECT_EQ(created(kHandler), 0u);
    // The slots are freed again so that a full range cannot explain the empty results that follow.
    for (u32 i = 7; i < 14; i++)
        put8(slot(i), 0);
    // The end mark also has bit 15 set, like a live record, so it has to be recognised before that
    // bit is trusted.
    put16(kPlacements, 0xFFFF);
    rectangle(0xFFF0, 0x10, 0, 0x10);
    EXPECT_EQ(created(kHandler), 0u);
    put32(kLayer + bg::entry::kPlacementList, 0);
    rectangle(0xFFF0, 0x10, 0, 0x10);
    EXPECT_EQ(created(kHandler), 0u);
}

TEST_F(LayerObjects, window_rectangle_about_the_position) {
    stand_in(0x0602134C, logged<0x0602134C>);
    put16(kLayer + bg::entry::kPlaneWidth, 2);
    put16(kLayer + bg::entry::kPlaneHeight, 4);
    put32(kLayer + bg::entry::kPositionX, 0x12380000);
    put32(kLayer + bg::entry::kPositionY, 0x0105FFFF);
    ctx.r[4] = kLayer;
    mark_saved();
    run(f_0602149A);
    expect_saved();
    ASSERT_EQ(g_calls.size(), 1u);
    // The fraction and the low 4 bits of each position are dropped, giving 0x1230 and 0x0100. The
    // reach is 256 a page to either side: 0x200 for width 2 and 0x400 for height 4, so the low y
    // is -0x300, passed as 0xFD00. The last field is compared with itself and so left open.
    EXPECT_EQ(g_calls[0], (Call{0x0602134C, kLayer, 0x1030, 0x1430, 0xFD00, 0x0500, g_calls[0].s1}));
}

class PlayScreen : public StvTest {
  protected:
    static constexpr u32 kPlane = 0x06094000;
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        // The routines find the plane through this pointer, so it must be set before they run.
        put32(0x0608DAA8, kPlane);
        stand_in(0x0601101E, logged<0x0601101E>);
        stand_in(0x0600DB6A, logged<0x0600DB6A>);
        stand_in(0x060112AC, logged<0x060112AC>);
        stand_in(0x06011266, logged<0x06011266>);
        stand_in(0x0600DB3C, logged<0x0600DB3C>);
    }
};

TEST_F(PlayScreen, restore_blanks_the_rows_and_transfers_the_kept_item) {
    for (const u32 language : {0u, 1u}) {
        for (const u32 item : {0u, 0x8041u}) {
            g_calls.clear();
            put32(kLanguageWord, language);
            put16(kKeptGraphicsItem, item);
            mark_saved();
            run(f_0602089A);
            expect_saved();
            ASSERT_EQ(g_calls.size(), 3u);
            // With rows 0x80 bytes apart, 0x200 is the start of row 4. The two stack fields are
            // compared with themselves, which leaves them unchecked.
            EXPECT_EQ(g_calls[0],
                      (Call{0x0601101E, kPlane + 0x200, 0xCA00, 44, 22, g_calls[0].s0, g_calls[0].s1}));
            EXPECT_EQ(g_calls[1].address, 0x0600DB6Au);
            EXPECT_EQ(g_calls[1].r4, 29u);
            EXPECT_EQ(g_calls[2].address, 0x060112ACu);
            // The item is passed sign-extended, 0x8041 as 0xFFFF8041, and the call is made for
            // item 0 too.
            EXPECT_EQ(g_calls[2].r4, exts16(item));
        }
    }
}

TEST_F(PlayScreen, demonstration_picture_by_language) {
    struct Case {
        u32 language, at, first, width, height;
    };
    // Offset 0x238 is row 4, column 28, and 0x23C is row 4, column 30. With widths 14 and 12 both
    // pictures end at column 41.
    for (const Case c : {Case{0, 0x238, 0xEF01, 14, 5}, Case{2, 0x23C, 0xFF47, 12, 7}}) {
        g_calls.clear();
        for (u32 a = kPlane; a < kPlane + 0x800; a += 2)
            put16(a, 0);
        put32(kLanguageWord, c.language);
        mark_saved();
        run(f_060208C4);
        expect_saved();
        ASSERT_EQ(g_calls.size(), 2u);
        EXPECT_EQ(g_calls[0].r4, 32u);
        EXPECT_EQ(g_calls[1].r4, bg::kDemoItems);
        u32 written = 0;
        for (u32 a = kPlane; a < kPlane + 0x800; a += 2)
            written += get16(a) != 0;
        // The plane was cleared first, so this count shows that nothing was written outside the
        // picture.
        EXPECT_EQ(written, c.width * c.height);
        const u32 last = kPlane + c.at + 0x80 * (c.height - 1) + 2 * (c.width - 1);
        // Cells are numbered row by row without gaps: 14 * 5 = 70 cells run from 0xEF01 to 0xEF46.
        EXPECT_EQ(get16(last), c.first + c.width * c.height - 1);
        EXPECT_EQ((last - kPlane) % 0x80 / 2, 41u);
        EXPECT_EQ(get16(kPlane + c.at), c.first);
    }
}

} // namespace
} // namespace stv_test
