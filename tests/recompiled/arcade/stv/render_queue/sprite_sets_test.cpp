// Graphics loading through the graphics index: the index copy, sprite items by
// format tag, set entries, entry lists and sets, and the set releases.
#include <deque>

#include "runtime/board/board.h"
#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {
namespace {

constexpr u32 kDecoderEntry = 0x0600472C;
constexpr u32 kItems = 0x06074000;
constexpr u32 kEntries = 0x06075000;
constexpr u32 kSetTable = 0x06076000;

struct Registration {
    u32 character, colour_mode, colour, width, height, data;
    // The timing tier in force at the moment of the call, which is how a test sees a change that
    // is undone before the routine returns.
    u8 combat;
    bool operator==(const Registration&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Registration& r) {
    return os << "char " << r.character << " mode " << r.colour_mode << " colour " << r.colour << " " << r.width
              << "x" << r.height << " data " << std::hex << r.data << std::dec;
}

std::vector<Registration> g_registered;
std::deque<u32> g_register_results; // 1 when empty
std::vector<std::pair<u32, u32>> g_decoded;
std::vector<u32> g_released;

void register_stand_in(SH2Context& ctx) {
    const u32* r = ctx.r;
    // Four arguments come in registers; the height and the data address are on the stack.
    g_registered.push_back({r[4], r[5], r[6], r[7], ld32(r[15]), ld32(r[15] + 4), ostrel_timing::combat_active});
    ctx.r[0] = 1;
    if (!g_register_results.empty()) {
        ctx.r[0] = g_register_results.front();
        g_register_results.pop_front();
    }
    rts(ctx);
}
void address_stand_in(SH2Context& ctx) {
    // Makes the address tell which character was asked for last: 102 gives 0x2066.
    ctx.r[0] = 0x2000 + (ctx.r[4] & 0xFFFF);
    rts(ctx);
}
void decoder_stand_in(SH2Context& ctx) {
    // r4 is where the decoded data goes and r5 where the packed data lies.
    g_decoded.push_back({ctx.r[4], ctx.r[5]});
    ctx.r[0] = 0x40;
    rts(ctx);
}
void release_stand_in(SH2Context& ctx) {
    g_released.push_back(ctx.r[4]);
    rts(ctx);
}

class SpriteSets : public RenderQueueTest {
  protected:
    void SetUp() override {
        RenderQueueTest::SetUp();
        g_registered.clear();
        g_register_results.clear();
        g_decoded.clear();
        g_released.clear();
        stand_in(rq::kRegisterCharacter, register_stand_in);
        stand_in(rq::kCharacterAddress, address_stand_in);
        stand_in(rq::kReleaseCharacter, release_stand_in);
        stand_in(kDecoderEntry, decoder_stand_in);
        put32(p_stv::kSpriteSetTablePointer, kSetTable);
    }
    void TearDown() override {
        // The board is global, so an image left here would still be in place for the next test.
        g_board.cartridge.clear();
        RenderQueueTest::TearDown();
    }
    // Item n of the table at kItems: tag, width in 8-pixel units, height, data.
    void item(u32 n, u16 tag, u8 width, u8 height, u32 data) {
        put16(kItems + 8 * n, tag);
        put8(kItems + 8 * n + 2, width);
        put8(kItems + 8 * n + 3, height);
        put32(kItems + 8 * n + 4, data);
    }
    void set_entry(u32 at, u16 first_item, u16 item_step, u16 first_char, u16 char_step, u16 colour, u16 count) {
        // Six words and the item table's address make 16 bytes, so the entries of a list follow
        // each other at that distance. A first word of 0xFFFF ends the list.
        put_words(at, {first_item, item_step, first_char, char_step, colour, count});
        put32(at + 12, kItems);
    }
    u32 load_item(u32 n, u32 character = 50, u32 colour = 0x77) {
        ctx.r[4] = kItems;
        ctx.r[5] = n;
        ctx.r[6] = character;
        ctx.r[7] = colour;
        mark_saved();
        run(p_stv::f_0600D7F8);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(SpriteSets, the_index_copy_takes_the_first_six_longs_of_the_cartridge_index) {
    // Room for seven longs, one more than the copy takes, so that an overlong copy would find real
    // data to bring over the marker at + 24.
    g_board.cartridge.assign(0x560000 + 28, 0);
    for (u32 i = 0; i < 7; i++)
        for (u32 b = 0; b < 4; b++)
            g_board.cartridge[0x560000 + 4 * i + b] = u8(0x10 * (i + 1) + b);
    put32(rq::kGraphicsIndex + 24, 0xDEADBEEF);
    run(p_stv::f_0600D78A);
    for (u32 i = 0; i < 6; i++)
        EXPECT_EQ(get32(rq::kGraphicsIndex + 4 * i), 0x10101010u * (i + 1) + 0x00010203u) << i;
    EXPECT_EQ(get32(rq::kGraphicsIndex + 24), 0xDEADBEEFu) << "the seventh long stays in the cartridge";
}

TEST_F(SpriteSets, the_tag_decides_decoding_and_colour_mode) {
    struct Case {
        const char* tag;
        u32 item, colour_mode;
        bool decoded;
    };
    // Tags with C first go through the decoder, the others are registered where they lie, and the
    // last letter sets the mode. RL is the exception: its mode is 8 times the item number, 24 for
    // item 3 and 56 for item 7.
    const Case cases[] = {
        {"CF", 0, 0, true},   {"CL", 1, 8, true},   {"CK", 2, 16, true},   {"CN", 3, 24, true},
        {"CP", 4, 32, true},  {"CS", 5, 32, true},  {"PF", 6, 0, false},   {"PL", 7, 8, false},
        {"PK", 8, 16, false}, {"PN", 9, 24, false}, {"PP", 10, 32, false}, {"DC", 11, 40, false},
        {"RL", 3, 24, false}, {"RL", 7, 56, false},
    };
    for (const Case& c : cases) {
        g_registered.clear();
        g_decoded.clear();
        const u32 data = 0x06078000 + 0x100 * c.item;
        item(c.item, u16(c.tag[0] << 8 | c.tag[1]), 4, 24, data);
        // The set bit above the low 16 shows that only the low word of the item number counts.
        EXPECT_EQ(load_item(0x10000 + c.item), 1u) << c.tag;
        // A decoded item is registered from the decode buffer, not from its own address.
        const u32 source = c.decoded ? p_stv::kDecodeBuffer : data;
        EXPECT_EQ(g_registered, (std::vector<Registration>{{50, c.colour_mode, 0x77, 32, 24, source, 0}})) << c.tag;
        using Decodes = std::vector<std::pair<u32, u32>>;
        const Decodes decodes = c.decoded ? Decodes{{p_stv::kDecodeBuffer, data}} : Decodes{};
        EXPECT_EQ(g_decoded, decodes) << c.tag;
    }
}

TEST_F(SpriteSets, an_unknown_tag_or_a_refused_registration_returns_0) {
    // C as the first letter is not enough: the whole tag must be known before the decoder is
    // called.
    item(2, 0x4344, 1, 1, 0x06078000); // "CD"
    EXPECT_EQ(load_item(2), 0u);
    EXPECT_TRUE(g_registered.empty());
    EXPECT_TRUE(g_decoded.empty());
    item(2, 0x434E, 1, 1, 0x06078000);
    // The tag is good this time and only the registration fails, which comes after the decoding.
    g_register_results = {0};
    EXPECT_EQ(load_item(2), 0u);
    EXPECT_EQ(g_decoded.size(), 1u) << "decoded all the same";
}

TEST_F(SpriteSets, an_entry_loads_its_run_of_items_into_its_run_of_characters) {
    for (u32 n = 0; n < 10; n++)
        item(n, 0x504E, 2, 8, 0x06078000 + 0x100 * n);
    // Items 4, 6 and 8 go to characters 100, 101 and 102: the item step is 2 and the character
    // step 1.
    set_entry(kEntries, 4, 2, 100, 1, 0xFFF3, 3);
    ctx.r[4] = kEntries;
    mark_saved();
    run(p_stv::f_0600D9BC);
    expect_saved();
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_EQ(g_registered.size(), 3u);
    for (u32 k = 0; k < 3; k++) {
        EXPECT_EQ(g_registered[k].character, 100 + k);
        EXPECT_EQ(g_registered[k].data, 0x06078000 + 0x100 * (4 + 2 * k));
        EXPECT_EQ(g_registered[k].colour, 0xFFFFFFF3u) << "the colour word sign-extended";
    }
    EXPECT_EQ(get16(rq::kLastCharacterAddress), 0x2000u + 102);

    // A count of 0 loads nothing and succeeds; a failing item stops the entry.
    g_registered.clear();
    put16(rq::kLastCharacterAddress, 0x1234);
    set_entry(kEntries, 4, 2, 100, 1, 0, 0);
    ctx.r[4] = kEntries;
    run(p_stv::f_0600D9BC);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_TRUE(g_registered.empty());
    set_entry(kEntries, 4, 2, 100, 1, 0, 3);
    // The first item registers and the second is refused, so the third is never tried and the
    // address stays that of character 100.
    g_register_results = {1, 0};
    ctx.r[4] = kEntries;
    run(p_stv::f_0600D9BC);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(g_registered.size(), 2u);
    EXPECT_EQ(get16(rq::kLastCharacterAddress), 0x2000u + 100) << "as the last good item left it";
}

TEST_F(SpriteSets, lists_and_sets_stop_at_the_end_marker_or_a_failed_entry) {
    item(0, 0x504E, 1, 1, 0x06078000);
    item(1, 0x4344, 1, 1, 0x06078000); // an unknown tag
    set_entry(kEntries, 0, 1, 10, 1, 0, 1);
    set_entry(kEntries + 16, 0, 1, 20, 1, 0, 0);
    set_entry(kEntries + 32, 0, 1, 30, 1, 0, 1);
    put16(kEntries + 48, 0xFFFF);
    put32(kSetTable + 4 * 5, kEntries);
    // The low word, 5, picks the set; the bit above it is ignored.
    ctx.r[4] = 0x10005;
    run(p_stv::f_0600DA48);
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_EQ(g_registered.size(), 2u);
    EXPECT_EQ(g_registered[1].character, 30u) << "the empty entry is passed over";

    g_registered.clear();
    // The middle entry now points at item 1, whose tag is unknown. It fails before it registers,
    // so the one registration is the first entry's.
    set_entry(kEntries + 16, 1, 1, 20, 1, 0, 1);
    ctx.r[4] = kEntries;
    run(p_stv::f_0600DA22);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(g_registered.size(), 1u) << "nothing after the failed entry";

    g_registered.clear();
    put16(kEntries, 0xFFFF);
    // A marker value: the list ends before any entry is loaded, so nothing sets r0.
    ctx.r[0] = 0x5A5A;
    ctx.r[4] = kEntries;
    run(p_stv::f_0600DA22);
    EXPECT_TRUE(g_registered.empty());
    EXPECT_EQ(ctx.r[0], 0x5A5Au) << "an empty list leaves r0 as it was";
}

TEST_F(SpriteSets, play_s_first_frame_loads_in_the_fully_timed_tier) {
    item(0, 0x504E, 1, 1, 0x06078000);
    set_entry(kEntries, 0, 1, 10, 1, 0, 1);
    struct Case {
        u32 mode, counter;
        u8 combat, fast, inside;
    };
    // Only mode 6 with the frame counter at 0 changes the tier, to 1 while the entry loads. The
    // last case shows that the old value is put back: 2 before, 1 inside and 2 again after.
    const Case cases[] = {{6, 0, 0, 1, 1}, {6, 1, 0, 1, 0}, {5, 0, 0, 0, 0}, {6, 0, 2, 1, 1}};
    for (const Case& c : cases) {
        g_registered.clear();
        put8(p_stv::kModeByte, c.mode);
        put32(p_stv::kPlayFrameCounter, c.counter);
        set({c.combat, c.fast});
        ctx.r[4] = kEntries;
        run(p_stv::f_0600D9BC);
        ASSERT_EQ(g_registered.size(), 1u);
        EXPECT_EQ(g_registered[0].combat, c.inside ? 1 : c.combat) << c.mode << " " << c.counter;
        EXPECT_EQ(ostrel_timing::combat_active, c.combat);
        EXPECT_EQ(ostrel_timing::fast_combat, c.fast);
    }
}

TEST_F(SpriteSets, the_releases_free_first_plus_k_item_steps) {
    // First character 10, item step 2 and count 3 give 10, 12, 14. The entry with count 0 frees
    // nothing, and a step of -1 counts down, 60 then 59.
    set_entry(kEntries, 0, 2, 10, 1, 0, 3);
    set_entry(kEntries + 16, 0, 1, 40, 1, 0, 0);
    set_entry(kEntries + 32, 0, u16(-1), 60, 1, 0, 2);
    put16(kEntries + 48, 0xFFFF);
    put32(kSetTable + 4 * 5, kEntries);
    ctx.r[4] = 0x10005;
    mark_saved();
    run(p_stv::f_0600DA56);
    expect_saved();
    EXPECT_EQ(g_released, (std::vector<u32>{10, 12, 14, 60, 59}));
    g_released.clear();
    // This routine takes a list's address, not a set number, so it can start at the third entry
    // and run to the marker.
    ctx.r[4] = kEntries + 32;
    run(p_stv::f_0600DAAC);
    EXPECT_EQ(g_released, (std::vector<u32>{60, 59}));
    g_released.clear();
    ctx.r[4] = kEntries + 48;
    run(p_stv::f_0600DAAC);
    EXPECT_TRUE(g_released.empty());
}

} // namespace
} // namespace stv_test
