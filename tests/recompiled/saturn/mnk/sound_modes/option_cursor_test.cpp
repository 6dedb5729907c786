// The option menu's cursor step: Start, the moves by either pad, and the
// sound stops when the sound test or the level item is left.
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "tests/recompiled/saturn/mnk/sound_modes/sound_fixture.h"

namespace {
using namespace sound_test;
using namespace p_mnk;
namespace m = p_mnk::modes;

// The second pad's repeat word lies ten bytes after the first pad's.
constexpr u32 kPressed0 = 0x06073536, kRepeat0 = 0x0607353C, kRepeat1 = 0x06073546;
constexpr u16 kUp = 0x1000, kDown = 0x2000, kStart = 0x0800;

inline std::vector<u32> g_requests;
inline u32 g_seeks;

class OptionCursor : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        g_requests.clear();
        g_seeks = 0;
        stand_in(entry::kSoundRequestRaw, [](SH2Context& c) {
            g_requests.push_back(c.r[4]);
            rts(c);
        });
        stand_in(callee::kCdSeek, [](SH2Context& c) {
            g_seeks++;
            c.r[0] = 0;
            rts(c);
        });
        start_driver();
    }
    // The stop-all commands sent: those the driver took, or else one still
    // waiting in the mailbox.
    u32 stops() {
        u32 n = 0;
        for (u32 k = 0; k < driver_loads(); k++)
            n += driver_load(k)[0] == command::kStopAll;
        // The mailbox is read only when no load was a stop, so a stop already taken is not counted
        // twice. The busy flag must be set as well: a command word left behind without it is no
        // waiting command.
        if (n == 0 && sram(kMailboxCommands) == command::kStopAll && (sram(kMailboxFlag) & kMailboxBusy))
            n = 1;
        return n;
    }
};

// The step itself does not fold the cursor: up on item 0 stores 0xFFFFFFFF and down on item 5
// stores 6. A stop belongs to leaving item 4 or 5, so 3 to 4 sends none, and the seek comes with
// it when the variant byte is 1.
TEST_F(OptionCursor, moves_by_either_pad_and_silences_the_items_it_leaves) {
    struct Case {
        const char* name;
        u32 cursor;
        u16 pressed0, repeat0, repeat1;
        u8 variant;
        u32 after, previous;
        u32 move_sounds, stops, seeks;
    } cases[] = {
        {"up on item 0", 0, 0, kUp, 0, 0, 0xFFFFFFFF, 0, 1, 0, 0},
        {"down on item 5", 5, 0, kDown, 0, 0, 6, 5, 1, 1, 0},
        {"down on item 5, game variant", 5, 0, kDown, 0, 1, 6, 5, 1, 1, 1},
        {"down from 3 to 4", 3, 0, kDown, 0, 1, 4, 3, 1, 0, 0},
        {"down from 4 to 5", 4, 0, kDown, 0, 0, 5, 4, 1, 1, 0},
        {"up from 5 to 4", 5, 0, kUp, 0, 1, 4, 5, 1, 1, 1},
        {"up before down in one word", 2, 0, kUp | kDown, 0, 0, 1, 2, 1, 0, 0},
        {"first pad wins", 2, 0, kUp, kDown, 0, 1, 2, 1, 0, 0},
        {"second pad when the first has none", 2, 0, 0x0400, kDown, 0, 3, 2, 1, 0, 0},
        {"no move", 4, 0, 0, 0, 1, 4, 4, 0, 0, 0},
        {"start leaves", 4, kStart, kUp, 0, 1, 7, 0x99, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(m::kMenuCursor, c.cursor);
        // The mark 0x99 tells a stored previous item from an untouched one: with no move the
        // cursor 4 is stored there, while Start leaves 0x99.
        put32(m::kMenuPrevious, 0x99);
        put16(kPressed0, c.pressed0);
        put16(kRepeat0, c.repeat0);
        put16(kRepeat1, c.repeat1);
        put_bytes(p_mnk::kGameVariant, {c.variant});
        put_bytes(kSoundLevel, {6});
        put_bytes(m::kLevelTest, {0x33});
        run(f_06051A4C);
        EXPECT_EQ(get32(m::kMenuCursor), c.after) << c.name;
        EXPECT_EQ(get32(m::kMenuPrevious), c.previous) << c.name;
        EXPECT_EQ(g_requests, std::vector<u32>(c.move_sounds, 7)) << c.name;
        EXPECT_EQ(stops(), c.stops) << c.name;
        // A stop re-arms this byte to the level plus one, 6 + 1 = 7; without a stop the 0x33 put
        // in stays.
        EXPECT_EQ(get8(m::kLevelTest), c.stops ? 7u : 0x33u) << c.name;
        EXPECT_EQ(g_seeks, c.seeks) << c.name;
    }
}

TEST_F(OptionCursor, level_test_rearm_wraps_in_a_byte) {
    put32(m::kMenuCursor, 5);
    put16(kRepeat0, kUp);
    // Leaving item 5 upwards stores 0xFF + 1 = 0x100 cut to a byte, which is 0.
    put_bytes(kSoundLevel, {0xFF});
    run(f_06051A4C);
    EXPECT_EQ(get8(m::kLevelTest), 0u);
}

} // namespace
