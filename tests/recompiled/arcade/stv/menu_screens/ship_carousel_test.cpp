// The ship carousel: its set-up, the ring drawn every frame at the ring angle,
// the eased turn to a new choice, and the markers that blink only at rest
// while the player chooses.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kSlot = 0x0607B9C0 + 192 * 15;
constexpr u32 kRecords = 0x060BA99C + 96 * 7;

struct Drawn {
    u32 record, pitch, offset_x;
    bool operator==(const Drawn&) const = default;
};
inline std::vector<Drawn> g_parts;
inline std::vector<u32> g_markers;
inline u32 g_reserved = 0;
// Notes the count at 0x9D and the record address at 0xBC of the slot, and counts its own calls so
// a test can show that the records are reserved once only.
inline void reserve_stand_in(SH2Context& ctx) {
    g_reserved++;
    st8(ctx.r[4] + 0x9D, ctx.r[5]);
    st32(ctx.r[4] + 0xBC, kRecords);
    ctx.r[0] = kRecords;
    rts(ctx);
}
// A plain step of 0x1000 toward the target.
inline void turn_stand_in(SH2Context& ctx) {
    // Taking the difference as a signed 16-bit number gives the short way round: from 0x0000 to
    // 0xA000 it is -0x6000, not +0xA000.
    const i32 angle = i16(ld16(ctx.r[4])), target = i16(ctx.r[5]);
    const i32 d = i16(u16(target - angle));
    if (d == 0) {
        // A result of 0 means arrived and -1 means still turning. A remaining distance of exactly
        // 0x1000 lands on the target and already returns 0.
        ctx.r[0] = 0;
    } else if (std::abs(d) > 0x1000) {
        st16(ctx.r[4], u32(angle + (d > 0 ? 0x1000 : -0x1000)));
        ctx.r[0] = 0xFFFFFFFF;
    } else {
        st16(ctx.r[4], u32(target));
        ctx.r[0] = 0;
    }
    rts(ctx);
}
// Passes the angles through as offsets. The drawn offset is expected to be twice the pitch, so the
// doubling must happen in the carousel after this call.
inline void offsets_stand_in(SH2Context& ctx) {
    st32(ctx.r[4] + 60, ld16(ctx.r[4] + 76));
    st32(ctx.r[4] + 64, ld16(ctx.r[4] + 78));
    st32(ctx.r[4] + 68, ld16(ctx.r[4] + 72));
    rts(ctx);
}
// Reads the record at the moment of the call, as later frames write new values into the same
// record.
inline void part_stand_in(SH2Context& ctx) {
    EXPECT_EQ(ctx.r[4], kSlot + 16);
    g_parts.push_back({ctx.r[5], ld16(ctx.r[5] + 76), ld32(ctx.r[5] + 60)});
    rts(ctx);
}
inline void record_stand_in(SH2Context& ctx) {
    g_markers.push_back(ctx.r[4]);
    rts(ctx);
}

// Made-up tables: choice angles 0x0000, 0x5000, 0xA000; slot angles 0, 0x5555, 0xAAAA.
class Carousel : public MenuTest {
  protected:
    // Sets the slot up for the second player, index 1, so entries meant for the first player, such
    // as 0x101 or 0x1111, would show up as wrong values.
    void SetUp() override {
        MenuTest::SetUp();
        g_parts.clear();
        g_markers.clear();
        g_reserved = 0;
        stand_in(0x060156EC, reserve_stand_in);
        stand_in(0x060280A8, turn_stand_in);
        stand_in(0x060319E8, offsets_stand_in);
        stand_in(0x0600E9F8, part_stand_in);
        stand_in(0x0600E508, record_stand_in);
        for (u32 k = 0; k < 6; k++)
            put32(0x06061200 + 4 * k, 0x10000 * (k + 1));
        put32(0x06061268, 0x110000);
        put32(0x0606126C, 0x220000);
        put32(0x06061270, 0x330000);
        put32(0x06061274, 0x440000);
        put_words(0x06061278, {0x0000, 0x5555, 0xAAAA});
        // The choice angles differ from the slot angles except at 0, so reading one table in place
        // of the other changes the result.
        put_words(0x0606127E, {0x0000, 0x5000, 0xA000});
        put_words(0x06061284, {0x101, 0x102, 0x103, 0x201, 0x202, 0x203});
        put_words(0x06061290, {0x301, 0x302});
        put_words(0x06061294, {0, 1});
        put_words(0x06061298, {0x1111, 0x2222});
        put_words(0x06061FC8, {0x1000, 0x2000});
        put8(kSlot, 1);
        put16(kSlot + 0x70, 1);
        put16(menu::kShipWord, 0x2000);
        put8(kShipBytes + 1, 1);
    }
    // Empties both lists first, so after the call they hold this frame's draws only.
    void frame() {
        g_parts.clear();
        g_markers.clear();
        ctx.r[4] = kSlot;
        mark_saved();
        run(f_0600A640);
        expect_saved();
    }
    static u32 record(u32 i) { return kRecords + 96 * i; }
    // Angles wrap at 16 bits, but the doubled offset does not: slot 0xAAAA at ring angle 0xA000
    // gives pitch 0x4AAA and offset 0x9554, while pitch 0xF555 gives 0x1EAAA.
    static std::vector<Drawn> ring(u32 angle) {
        std::vector<Drawn> v;
        const u32 slots[] = {0x0000, 0x5555, 0xAAAA};
        for (u32 i = 0; i < 3; i++) {
            const u32 pitch = (slots[i] + angle) & 0xFFFF;
            v.push_back({record(i), pitch, pitch << 1});
        }
        return v;
    }
};

// Choice 3 is in place from the start: both angle fields hold 0xA000 after one frame, with no turn
// from 0.
TEST_F(Carousel, first_frame_sets_up_and_draws_at_the_chosen_angle) {
    put8(kShipBytes + 1, 3);
    put16(kSlot + 122, 7); // blink count 8 after the increment: bit 3 set
    frame();
    EXPECT_EQ(g_reserved, 1u);
    // Five records are three ring parts followed by two markers, which is why the markers are
    // records 3 and 4.
    EXPECT_EQ(get8(kSlot + 0x9D), 5u);
    EXPECT_EQ(get32(kSlot + 52), 0x40000u);
    EXPECT_EQ(get32(kSlot + 56), 0x50000u);
    EXPECT_EQ(get32(kSlot + 60), 0x60000u);
    EXPECT_EQ(get16(kSlot + 92), 0xA000u);
    EXPECT_EQ(get16(kSlot + 94), 0xA000u);
    EXPECT_EQ(get16(kSlot + 114), 3u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    for (u32 i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(get16(record(i) + 4), 0x201 + i);
        EXPECT_EQ(get16(record(i) + 6), 0x80u);
        EXPECT_EQ(get16(record(i) + 72), 0x7800u);
        EXPECT_EQ(get16(record(i) + 78), 0x2222u);
        EXPECT_EQ(get16(record(i) + 82), 0x100u);
        EXPECT_EQ(get32(record(i) + 92), 0x0606EE58u);
    }
    for (u32 j = 0; j < 2; j++) {
        SCOPED_TRACE(j);
        EXPECT_EQ(get16(record(3 + j) + 4), 0x301 + j);
        EXPECT_EQ(get32(record(3 + j) + 36), 0x110000 * (j + 1));
        EXPECT_EQ(get32(record(3 + j) + 40), 0x440000u);
        EXPECT_EQ(get32(record(3 + j) + 44), 0u);
        EXPECT_EQ(get16(record(3 + j) + 74), j);
        EXPECT_EQ(get32(record(3 + j) + 92), 0x0606EE58u);
    }
    EXPECT_EQ(g_parts, ring(0xA000));
    EXPECT_EQ(get16(kSlot + 122), 8u);
    EXPECT_EQ(g_markers, std::vector<u32>{record(4)}); // phase 1 with bit 3 set
}

// State 1 is rest and state 2 is turning. The blink count stands still while the ring turns and
// goes on from the same value on arrival.
TEST_F(Carousel, turn_starts_a_frame_late_and_hides_the_markers) {
    frame(); // at rest on choice 1
    put8(kShipBytes + 1, 3);
    const u32 count = get16(kSlot + 122);
    frame(); // noticed: drawn at the old angle, no markers
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 116), 3u);
    EXPECT_EQ(g_parts, ring(0x0000));
    EXPECT_TRUE(g_markers.empty());
    EXPECT_EQ(get16(kSlot + 122), count);
    // 0xA000 is 0x6000 the short way round, downward: six steps.
    for (u32 n = 1; n <= 5; n++) {
        frame();
        // The frames show 0xF000, 0xE000 and so on down to 0xB000, leaving exactly one step for
        // the sixth frame.
        EXPECT_EQ(g_parts, ring(u32(-0x1000 * i32(n)) & 0xFFFF)) << n;
        EXPECT_TRUE(g_markers.empty());
        EXPECT_EQ(get16(kSlot + 122), count);
    }
    frame(); // reaches the target: markers handled again in that frame
    EXPECT_EQ(g_parts, ring(0xA000));
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 114), 3u);
    EXPECT_EQ(get16(kSlot + 122), count + 1);
    EXPECT_EQ(g_reserved, 1u);
}

TEST_F(Carousel, markers_blink_in_opposite_phases_until_the_choice_is_made) {
    // The count is raised before it is tested, so 0xFFFF wraps to 0 and the blink starts at the
    // beginning of a phase.
    put16(kSlot + 122, 0xFFFF);
    frame(); // count 0: marker 0
    EXPECT_EQ(g_markers, std::vector<u32>{record(3)});
    // Counts 1 to 7 leave bit 3 clear, so marker 0 stays; count 8 is the first to show the other
    // one.
    for (u32 n = 1; n < 8; n++)
        frame();
    EXPECT_EQ(g_markers, std::vector<u32>{record(3)});
    frame(); // count 8: marker 1
    EXPECT_EQ(g_markers, std::vector<u32>{record(4)});
    put16(record(4) + 74, 5); // a phase that never shows
    // Sixteen frames cover a full blink cycle, so both values of bit 3 are met.
    for (u32 n = 0; n < 16; n++) {
        frame();
        for (u32 m : g_markers)
            EXPECT_EQ(m, record(3));
    }
    put16(menu::kShipWord, 0x1000); // player 2 has chosen
    const u32 count = get16(kSlot + 122);
    put8(kShipBytes + 1, 2);
    frame();
    EXPECT_TRUE(g_markers.empty());
    EXPECT_EQ(get16(kSlot + 122), count);
    EXPECT_EQ(get8(kSlot + 2), 2u); // the ring still follows the ship byte
}

// With state 9 the new ship byte is not acted on: the ring stays at the angle of choice 1 and the
// state is left as it was.
TEST_F(Carousel, unknown_state_only_draws) {
    frame();
    put8(kSlot + 2, 9);
    put8(kShipBytes + 1, 2);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 9u);
    EXPECT_EQ(g_parts, ring(0x0000));
    EXPECT_TRUE(g_markers.empty());
}

} // namespace
} // namespace stv_test
