// Sprite sets and palette sets: the items and characters a run visits, its
// end rule, a failed item ending the whole set, the release's step, the stack
// frame the decoder's timing reads, and palettes applied in list order.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/display_fixture.h"

namespace {
using namespace display_test;

constexpr u32 kRegister = 0x0605BE1E;
constexpr u32 kItemData = 0x07000000; // item n's data address: this plus n
constexpr u32 kCharacterAddress = 0x0605BF8C;
constexpr u32 kRelease = 0x0605BEEE;
constexpr u32 kCopyPalette = 0x0605E750;

// Each set table has room for 256 four-byte pointers before the next table starts, so sprite set
// 256 is read from the first long of the palette set table.
constexpr u32 kSpriteSets = 0x06030000;  // sprite_set_table
constexpr u32 kPaletteSets = 0x06030400; // palette_set_table
constexpr u32 kPalettes = 0x06030800;    // palette_table
constexpr u32 kList = 0x06031000;
constexpr u32 kItems = 0x06032000;

// One 16-byte list entry: six words and then the item table's address, in the order put_runs
// stores them. Steps are 16-bit and wrap, so 0xFFFF counts down by one.
struct SetRun {
    u16 first_item, item_step, first_character, character_step, colour, count;
    u32 table;
};

class GraphicsSets : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        put32(kGraphicsIndex + graphics_index::kSpriteSetTable, kSpriteSets);
        put32(kGraphicsIndex + graphics_index::kPaletteSetTable, kPaletteSets);
        put32(kGraphicsIndex + graphics_index::kPaletteTable, kPalettes);
        // A marker value: a run that loads nothing must leave it standing.
        put16(kGraphicsIndex + graphics_index::kLastCharacterAddress, 0x5555);
    }
    // Stored "PF" items whose data address names them; the registration
    // fails on the listed items, the character's address word is its number
    // plus 0x100.
    void stand_ins(std::vector<u32> failing = {}) {
        // An entry exists for every 16-bit number, so items such as 0x8000 or 0xFFFE find valid
        // data. Each entry is eight bytes, with the data address in its second long.
        for (u32 n = 0; n < 0x10000; n++) {
            put_words(kItems + 8 * n, {0x5046, 0x0203});
            put32(kItems + 8 * n + 4, kItemData + n);
        }
        // The list is captured by value because the stub runs after stand_ins has returned. An
        // item is recognised by its data address, the second long on the stack, and result 0 means
        // failure.
        stub<kRegister>([failing](SH2Context& c) {
            c.r[0] = 1;
            for (u32 f : failing)
                if (get32(c.r[15] + 4) == kItemData + f) c.r[0] = 0;
        });
        stub<kCharacterAddress>([](SH2Context& c) { c.r[0] = c.r[4] + 0x100; });
        stub<kRelease>();
        // The distinctive result lets a test see that the copy's r0 reaches the routine's own
        // caller.
        stub<kCopyPalette>([](SH2Context& c) { c.r[0] = 0x600D; });
    }
    void put_runs(u32 list, std::initializer_list<SetRun> runs) {
        for (const SetRun& r : runs) {
            put_words(list,
                      {r.first_item, r.item_step, r.first_character, r.character_step, r.colour, r.count});
            put32(list + 12, r.table);
            list += 16;
        }
        // The item word 0xFFFF ends the list. The words after it are filler that must not be taken
        // for another run.
        put_words(list, {0xFFFF, 0x1111, 0x2222});
    }
    std::vector<Call> calls_to(u32 a) const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.address == a) v.push_back(c);
        return v;
    }
};

// The expected loads fit an end item of first + step x count in 16 bits: 4 + 2 x 3 = 10, so 4, 6
// and 8 load. With step 0 the end equals the first item, so even count 9 loads nothing.
TEST_F(GraphicsSets, run_loads_items_into_characters_until_its_end) {
    struct Case {
        const char* name;
        SetRun run;
        std::vector<std::pair<u32, u32>> loads; // item, character
    } cases[] = {
        {"two steps", {4, 2, 10, 1, 0x8123, 3, kItems}, {{4, 10}, {6, 11}, {8, 12}}},
        {"count 0", {4, 2, 10, 1, 0, 0, kItems}, {}},
        {"step 0 loads nothing", {4, 0, 10, 1, 0, 9, kItems}, {}},
        {"item 0x8000 is an ordinary item",
         {0x8000, 1, 3, 0xFFFF, 0, 2, kItems},
         {{0xFFFF8000, 3}, {0xFFFF8001, 2}}},
        {"downward step with count 1", {0, 0xFFFF, 7, 0, 0, 1, kItems}, {{0, 7}}},
        {"end at 0xFFFF", {0xFFFD, 1, 0, 2, 0, 2, kItems}, {{0xFFFFFFFD, 0}, {0xFFFFFFFE, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        stand_ins();
        put16(kGraphicsIndex + graphics_index::kLastCharacterAddress, 0x5555);
        put_runs(kList, {c.run});
        ctx.r[4] = kList;
        // The run loader must hand MACL back unchanged, so it starts with a recognisable value.
        ctx.macl = 0x0BADCAFE;
        run(f_0600DD50);
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(ctx.macl, 0x0BADCAFEu);
        const auto loads = calls_to(kRegister);
        ASSERT_EQ(loads.size(), c.loads.size());
        for (size_t i = 0; i < loads.size(); i++) {
            // The table index is the unsigned item number: item 0x8000 takes entry 0x8000 above
            // the table, not one below it. The colour word, in contrast, arrives sign-extended,
            // 0x8123 as 0xFFFF8123.
            EXPECT_EQ(loads[i].stack[1], kItemData + (c.loads[i].first & 0xFFFF));
            EXPECT_EQ(loads[i].r4, c.loads[i].second);
            EXPECT_EQ(loads[i].r6, u32(i32(i16(c.run.colour))));
        }
        // Each successful load replaces the address word, so the last character decides it:
        // character 12 gives 0x10C.
        const u32 last = c.loads.empty() ? 0x5555 : (c.loads.back().second + 0x100) & 0xFFFF;
        EXPECT_EQ(get16(kGraphicsIndex + graphics_index::kLastCharacterAddress), last);
    }
}

// Item 4 loads and item 6 fails, so neither item 8 nor the second run is tried. The address word
// stays at character 10's value because the failed load does not update it.
TEST_F(GraphicsSets, failed_item_ends_the_whole_set) {
    stand_ins({6});
    put32(kSpriteSets + 4 * 3, kList);
    put_runs(kList, {{4, 2, 10, 1, 0, 3, kItems}, {20, 1, 30, 1, 0, 2, kItems}});
    ctx.r[4] = 0xABCD0003; // only the low half numbers the set
    run(f_0600DDDC);
    EXPECT_EQ(ctx.r[0], 0u);
    const auto loads = calls_to(kRegister);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1].stack[1], kItemData + 6);
    EXPECT_EQ(get16(kGraphicsIndex + graphics_index::kLastCharacterAddress), 10u + 0x100);
}

TEST_F(GraphicsSets, set_load_walks_every_run_and_leaves_the_frame_the_decoder_reads) {
    stand_ins();
    put32(kSpriteSets + 4 * 256, kList); // past the table's room, read all the same
    // The second run starts at item 0x7FFF and ends at 0x8000, so its end test has to work across
    // the sign change.
    put_runs(kList, {{1, 1, 40, 1, 0, 2, kItems}, {0x7FFF, 1, 50, 1, 0, 1, kItems + 8}});
    ctx.r[4] = 256;
    run(f_0600DDDC);
    EXPECT_EQ(ctx.r[0], 1u);
    const auto loads = calls_to(kRegister);
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[2].stack[1], kItemData + 0x8000); // item 0x7FFF of the table one item on
    for (const Call& c : loads) {
        // The frames the decoder's timing reads: the item loader's, the run
        // loader's and the walk's saved PR.
        EXPECT_EQ(c.sp, kStack - 12 - 28 - 36 - 8);
        // Counting up from the call: 8 bytes of arguments, then frames of 36, 28 and 12 bytes,
        // which puts the three saved PRs at offsets 16, 48 and 72. Changing any frame's size moves
        // them.
        EXPECT_EQ(get32(c.sp + 16), 0x0600DD78u);
        EXPECT_EQ(get32(c.sp + 48), 0x0600DDC6u);
        EXPECT_EQ(get32(c.sp + 72), kReturn);
    }
}

// With no run there is no result to set, so r0 tells success from failure only for a set that has
// at least one run.
TEST_F(GraphicsSets, empty_set_leaves_r0_as_it_was) {
    stand_ins();
    put32(kSpriteSets, kList);
    put_runs(kList, {});
    ctx.r[4] = 0;
    ctx.r[0] = 0x12345678;
    run(f_0600DDDC);
    EXPECT_EQ(ctx.r[0], 0x12345678u);
    EXPECT_TRUE(g_calls.empty());
}

// The release adds the item step to the character number and ignores the character step: the first
// run loads characters 10, 11 and 12 but frees 10, 12 and 14. Both entries, by set number and by
// list address, must free the same ones.
TEST_F(GraphicsSets, release_steps_characters_by_the_item_step) {
    stand_ins();
    put32(kSpriteSets + 4 * 7, kList);
    put_runs(kList,
             {{4, 2, 10, 1, 0, 3, kItems}, {0, 0xFFFE, 5, 9, 0, 2, kItems}, {9, 1, 99, 1, 0, 0, kItems}});
    const std::vector<u32> expected = {10, 12, 14, 5, 3};
    for (auto [fn, arg] : {std::pair<SH2Fn, u32>{f_0600DDEA, 7u}, std::pair<SH2Fn, u32>{f_0600DE40, kList}}) {
        g_calls.clear();
        ctx.r[4] = arg;
        run(fn);
        std::vector<u32> freed;
        for (const Call& c : calls_to(kRelease))
            freed.push_back(c.r4);
        EXPECT_EQ(freed, expected);
        EXPECT_TRUE(calls_to(kRegister).empty());
    }
}

TEST_F(GraphicsSets, palette_goes_to_the_copy_with_its_count_and_source) {
    stand_ins();
    // A palette entry is a count word, a word the copy is not given, and the source address. The
    // count has its top bit set to show that it is passed on without sign extension.
    put_words(kPalettes + 8 * 0x21, {0x8010, 0x9999});
    put32(kPalettes + 8 * 0x21 + 4, 0x06040000);
    ctx.r[4] = 0xFFFF0021;
    ctx.r[5] = 0x100;
    ctx.r[6] = 0x40;
    ctx.r[14] = 0x0E0E0E0E;
    ctx.pr = kReturn;
    f_0600DE8C(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ctx.r[14], 0x0E0E0E0Eu);
    EXPECT_EQ(ctx.r[0], 0x600Du);
    ASSERT_EQ(g_calls.size(), 1u);
    const Call& c = g_calls[0];
    EXPECT_EQ(c.r4, 0x100u);
    EXPECT_EQ(c.r5, 0x40u);
    EXPECT_EQ(c.r6, 0x8010u);
    EXPECT_EQ(c.r7, 0x06040000u);
    EXPECT_EQ(c.pr, kReturn); // a jump: the copy returns to our caller
    EXPECT_EQ(c.sp, kStack);
    // These longs lie below the final stack pointer, so they must be read before anything else
    // uses the stack.
    EXPECT_EQ(get32(kStack - 12), 0x100u); // the kept arguments below the saved r14
    EXPECT_EQ(get32(kStack - 8), 0x40u);
}

TEST_F(GraphicsSets, palette_set_by_number_and_by_list_copy_the_same_in_list_order) {
    stand_ins();
    for (u32 p : {2u, 5u, 0x8000u}) {
        put16(kPalettes + 8 * (p & 0xFFFF), p + 1);
        put32(kPalettes + 8 * (p & 0xFFFF) + 4, 0x06050000 + p);
    }
    put32(kPaletteSets + 4 * 9, kList);
    // Entries are four words long, with the palette number and the colour first. Palette 0x8000 is
    // an ordinary number here, and only 0xFFFF ends the list.
    put_words(kList, {5, 0x10, 0, 0, 2, 0x8010, 0, 0, 0x8000, 0, 0, 0, 0xFFFF, 7});
    for (auto [fn, arg] :
         {std::pair<SH2Fn, u32>{f_0600DEFE, 0x10009u}, std::pair<SH2Fn, u32>{f_0600DED0, kList}}) {
        g_calls.clear();
        ctx.r[4] = arg;
        run(fn);
        const auto copies = calls_to(kCopyPalette);
        ASSERT_EQ(copies.size(), 3u);
        const u32 colours[] = {0x10, 0x8010, 0}, sources[] = {0x06050005, 0x06050002, 0x06058000};
        for (size_t i = 0; i < 3; i++) {
            EXPECT_EQ(copies[i].r4, 0x100u);
            EXPECT_EQ(copies[i].r5, colours[i]);
            EXPECT_EQ(copies[i].r7, sources[i]);
            // Both entries must reach the copy from the same call site, so the return address is
            // the same for either.
            EXPECT_EQ(copies[i].pr, 0x0600DEECu);
        }
    }
}

TEST_F(GraphicsSets, empty_palette_set_copies_nothing) {
    stand_ins();
    put16(kList, 0xFFFF);
    ctx.r[4] = kList;
    run(f_0600DED0);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
