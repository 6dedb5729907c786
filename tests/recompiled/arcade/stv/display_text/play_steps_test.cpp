// The object frame step of play and the closing sequence's picture frame.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Entry addresses of routines that the frame step calls; SetUp replaces them, and the test
// compares them with the logged call order.
constexpr u32 kPoolEmpty = 0x0600DB78, kObjectsRun = 0x06005FC8, kRankUpdate = 0x06011E50;

u32 g_count_at_run = 0;
// Samples the display list count at the moment the objects run, because a check after the frame
// could not tell whether the count was zeroed before or after that call.
void objects_stand_in(SH2Context& ctx) {
    g_calls.push_back({kObjectsRun, 0, 0, 0, 0});
    g_count_at_run = ld16(dt::kDisplayListCount);
    rts(ctx);
}

// The sprite writer's arguments with the vertex it was pointed at.
struct Sprite {
    // The first four fields come from registers, character from the first stack word, and x and y
    // from the vertex that the second stack word points at.
    u32 r4, r5, r6, r7, character, x, y;
    bool operator==(const Sprite&) const = default;
};
std::vector<Sprite> g_sprites;
std::vector<u32> g_pairs; // the (x, y) words the clipping and origin calls saw
// Follows the vertex pointer during the call, so the logged coordinates are those the writer would
// have seen then, whatever happens to that memory later.
void sprite_stand_in(SH2Context& ctx) {
    const u32 vertex = ld32(ctx.r[15] + 4);
    g_sprites.push_back(
        {ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ld32(ctx.r[15]), ld16(vertex), ld16(vertex + 2)});
    g_calls.push_back({de::kNormalSprite, ctx.r[4], 0, 0, 0});
    rts(ctx);
}
// One body serves two entry points, and the template argument is the address it logs. The pair is
// packed with x in the upper half, so 352 and 224 are stored as 352 << 16 | 224.
template <u32 Entry> void pair_stand_in(SH2Context& ctx) {
    g_calls.push_back({Entry, ctx.r[4], 0, 0, 0});
    g_pairs.push_back(ld16(ctx.r[5]) << 16 | ld16(ctx.r[5] + 2));
    rts(ctx);
}

class PlaySteps : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        g_sprites.clear();
        g_pairs.clear();
        record<de::kHitListSwap>();
        record<kPoolEmpty>();
        stand_in(kObjectsRun, objects_stand_in);
        record<kRankUpdate>();
        record<de::kCommandListOpen>();
        stand_in(de::kSystemClip, pair_stand_in<de::kSystemClip>);
        stand_in(de::kLocalCoordinates, pair_stand_in<de::kLocalCoordinates>);
        stand_in(de::kNormalSprite, sprite_stand_in);
        record<de::kCommandListClose>();
    }
};

// Both counters are judged by different values: the rank update looks at the frame counter after
// its increment, the growth at the tick before it. Frames 35 becomes 36 and 99 becomes 100 = 64 +
// 36, so both update, while 36 becomes 37 and does not. Tick 1023 only moves to 1024; a tick found
// at 1024 restarts at 1 and adds one to the growth. A frame counter of 0xFFFFFFFF wraps to 0.
TEST_F(PlaySteps, object_frame_advances_counters_and_updates_the_rank_at_frame_36_of_64) {
    struct Case {
        u32 frames, tick, growth;
        u32 tick_after, growth_after;
        bool update;
    };
    const Case cases[] = {
        {35, 1023, 5, 1024, 5, true},
        {36, 1024, 5, 1, 6, false},
        {99, 0, 0xFFFFFFFF, 1, 0xFFFFFFFF, true},
        {0xFFFFFFFF, 7, 0, 8, 0, false},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kPlayFrameCounter, c.frames);
        put32(dt::kRankTick, c.tick);
        put32(dt::kRankGrowth, c.growth);
        // A nonzero count is planted so that the 0 seen by objects_stand_in proves the frame step
        // cleared it before running the objects.
        put16(dt::kDisplayListCount, 0x55);
        mark_saved();
        run(f_06012094);
        expect_saved();
        EXPECT_EQ(g_count_at_run, 0u);
        EXPECT_EQ(get32(kPlayFrameCounter), c.frames + 1);
        EXPECT_EQ(get32(dt::kRankTick), c.tick_after);
        EXPECT_EQ(get32(dt::kRankGrowth), c.growth_after);
        std::vector<u32> want{de::kHitListSwap, kPoolEmpty, kObjectsRun};
        // The rank update is expected last, after the object run.
        if (c.update) want.push_back(kRankUpdate);
        EXPECT_EQ(entries_of(g_calls), want) << c.frames;
    }
}

TEST_F(PlaySteps, picture_frame_places_picture_28_at_its_own_pair) {
    // Four pairs in a row: the common picture position, the position for picture 28, the clipping
    // corner and the local origin.
    put_words(dt::kPictureFrameLayout, {10, 20, 30, 40, 352, 224, 176, 112});
    struct Case {
        u32 picture, x, y;
    };
    // 0x1001C has 28 in its lower half and still gets the pair 30, 40, so the upper half plays no
    // part in the choice. Its neighbours 27 and 29 get 10, 20.
    for (const Case& c : {Case{28, 30, 40}, Case{0x1001C, 30, 40}, Case{27, 10, 20}, Case{29, 10, 20}}) {
        g_calls.clear();
        g_sprites.clear();
        g_pairs.clear();
        ctx.r[4] = c.picture;
        mark_saved();
        run(f_060120E2);
        expect_saved();
        EXPECT_EQ(entries_of(g_calls),
                  (std::vector<u32>{de::kCommandListOpen, de::kSystemClip, de::kLocalCoordinates,
                                    de::kNormalSprite, de::kCommandListClose}));
        EXPECT_EQ(g_calls[0].r4, 1u);
        EXPECT_EQ(g_pairs, (std::vector<u32>{352 << 16 | 224, 176 << 16 | 112}));
        // The picture number goes to the sprite writer as the whole word, so 0x1001C arrives
        // unreduced although only its lower part chose the position.
        EXPECT_EQ(g_sprites, (std::vector<Sprite>{{0x1FF, 0, 0xA0, 0, c.picture, c.x, c.y}})) << c.picture;
    }
}

} // namespace
} // namespace stv_test

namespace stv_test {
namespace {

using namespace p_stv;

class EndCheck : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        stand_in(0x06011AF2, order_stand_in);
        g_seen_at_stop.clear();
    }
    // What the stop of the sounds finds already written.
    static inline std::vector<std::pair<u32, u32>> g_seen_at_stop;
    static void order_stand_in(SH2Context& ctx) {
        g_seen_at_stop.push_back({get8(kSubModeByte), get16(kGameFlags)});
        rts(ctx);
    }
};

// The countdown is a signed 16-bit word, tested as it was on entry and lowered by one on each
// call, also on the one that ends. Entering with 0 therefore goes on and leaves 0xFFFF, and
// entering with 0x8000 ends although 0x7FFF is left behind. Pressed bits 0xF0 do not end the
// sequence for either player.
TEST_F(EndCheck, the_sequence_ends_on_the_countdown_or_a_low_input) {
    struct Case {
        const char* what;
        u32 countdown, pressed1, pressed2;
        bool ends;
        u32 countdown_after;
    };
    const Case cases[] = {
        {"counting", 720, 0, 0, false, 719},
        {"zero goes on once", 0, 0, 0, false, 0xFFFF},
        {"below zero ends", 0xFFFF, 0, 0, true, 0xFFFE},
        {"player 2's bit 2", 5, 0, 0x04, true, 4},
        {"player 1's bit 0", 5, 0x01, 0, true, 4},
        {"high bits only", 5, 0xF0, 0xF0, false, 4},
        {"wraps at the bottom", 0x8000, 0, 0, true, 0x7FFF},
    };
    for (const Case& c : cases) {
        // SetUp is called by hand for each row, so that the snapshots of the previous row do not
        // count towards this one.
        SetUp();
        put16(kCountdownWord, c.countdown);
        put8(kPlayer1Pressed, c.pressed1);
        put8(kPlayer2Pressed, c.pressed2);
        put8(kSubModeByte, 8);
        put16(kGameFlags, 0x0240);
        mark_saved();
        run(f_060121C0);
        expect_saved();
        // The result is 0 when the sequence ends and all ones while it goes on.
        EXPECT_EQ(ctx.r[0], c.ends ? 0u : 0xFFFFFFFFu) << c.what;
        EXPECT_EQ(get16(kCountdownWord), c.countdown_after) << c.what;
        EXPECT_EQ(get8(kSubModeByte), c.ends ? 3u : 8u) << c.what;
        EXPECT_EQ(get16(kGameFlags), c.ends ? 0x0241u : 0x0240u) << c.what;
        using Seen = std::vector<std::pair<u32, u32>>;
        // An ending must reach the stop exactly once, with the sub-mode already 3 and bit 0
        // already set in the flags; a continuing call must not reach it.
        const Seen seen = c.ends ? Seen{{3, 0x0241}} : Seen{};
        EXPECT_EQ(g_seen_at_stop, seen) << c.what;
    }
    // From 720 without input: 721 calls go on, the 722nd ends.
    SetUp();
    put16(kCountdownWord, 720);
    u32 calls = 0;
    // The values found on entry run from 720 down to 0, which makes 721 calls, and the next one
    // finds 0xFFFF. The bound of 800 keeps a sequence that fails to end from hanging the test.
    do {
        run(f_060121C0);
        calls++;
    } while (ctx.r[0] != 0 && calls < 800);
    EXPECT_EQ(calls, 722u);
}

} // namespace
} // namespace stv_test
