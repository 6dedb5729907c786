// Tracked sounds: numbers handed out per start, the entry per request code,
// the take-over by a later start of the same code and the stop by number.
#include "tests/recompiled/saturn/mnk/sound_modes/sound_fixture.h"

namespace {
using namespace sound_test;
using namespace p_mnk;

constexpr u32 kTable = 0x06080000;
constexpr u32 kCode = 24;    // plays in slot 2 or 3
constexpr u32 kInPlace = 25; // plays in slot 4 only, restarted there
constexpr u32 kNoSlot = 26;  // the body gives no slot

class Tracked : public SoundTest {
  protected:
    // Also called from inside the tests to start over with an empty tracked table and the counter
    // at 8. The request table must be in place before a request is made, as request() passes no
    // more than a code.
    void SetUp() override {
        SoundTest::SetUp();
        put32(kRequestTable, kTable);
        // The mask has one bit per effect slot: 0x0C allows slots 2 and 3, 0x10 slot 4 alone, and
        // 0 none at all.
        entry(kCode, 0x0C, 0x01, 0);
        entry(kInPlace, 0x10, 0x01, 1);
        entry(kNoSlot, 0x00, 0x01, 0);
        run(f_06050636);
    }
    // A request record is 12 bytes, with the slot mask first, the flags at byte 8 and the minimum
    // age at byte 9.
    static void entry(u32 number, u8 mask, u8 flags, u8 min_age) {
        put_bytes(kTable + 12 * number, {mask, 1, 1, 2, 100, 0, 0, 0, flags, min_age, 0, 0});
    }
    // An entry is three words: the code at 0, the number at 2 and the slot at 4. A code of 0 marks
    // a free entry.
    static u32 tracked(u32 i, u32 field) { return get16(kTrackedEntries + 6 * i + field); }
    static void set_tracked(u32 i, u32 code, u32 number, u32 slot) {
        put_words(kTrackedEntries + 6 * i, {u16(code), u16(number), u16(slot)});
    }
    // The first byte of a 12-byte slot record is the request playing there, or 0 once it has been
    // stopped.
    static u32 slot_request(u32 slot) { return get8(kEffectSlotRecords + 12 * slot); }
    // Returns the number handed out, as a sign-extended long, or 0 when nothing was started.
    u32 request(u32 code) {
        ctx.r[4] = code;
        ctx.r[5] = 64;
        run(f_0605068C);
        return ctx.r[0];
    }
    void stop(u32 number) {
        ctx.r[4] = number;
        run(f_060507A6);
    }
    // Commands sent or queued so far, as (code, byte 2) in sending order.
    std::vector<std::pair<u32, u32>> stops() const {
        std::vector<std::pair<u32, u32>> out;
        for (u32 k = 0; k < 8; k++)
            if (sram(slot_at(k)) == 0x02) out.push_back({0x02, sram(slot_at(k) + 2)});
        for (u32 k = 0; k < count(0); k++)
            if (get8(kQueueBuffers + 16 * k) == 0x02) out.push_back({0x02, get8(kQueueBuffers + 16 * k + 2)});
        return out;
    }
};

TEST_F(Tracked, reset_leaves_the_counter_at_8_and_numbers_run_on_from_9) {
    EXPECT_EQ(get16(kTrackedCounter), 8u);
    for (u32 i = 0; i < 8; i++)
        EXPECT_EQ(tracked(i, 0) | tracked(i, 2) | tracked(i, 4), 0u);
    EXPECT_EQ(request(kCode), 9u);
    // The failed start moves the counter to 10, which is why the next request gets 11.
    EXPECT_EQ(request(kNoSlot), 0u); // the number is used up all the same
    EXPECT_EQ(request(kInPlace), 11u);
    EXPECT_EQ(get16(kTrackedCounter), 11u);
}

TEST_F(Tracked, numbers_skip_zero_and_come_back_sign_extended) {
    struct Case {
        // 0xFFFF + 1 wraps to 0, which is skipped, giving 1. 0x7FFF + 1 is 0x8000, which comes
        // back as 0xFFFF8000 but is stored as a word.
        u32 counter, result, stored;
    } cases[] = {{0xFFFF, 1, 1}, {0x7FFF, 0xFFFF8000, 0x8000}, {0x1233, 0x1234, 0x1234}};
    for (const Case& c : cases) {
        SetUp();
        put16(kTrackedCounter, c.counter);
        EXPECT_EQ(request(kCode), c.result);
        EXPECT_EQ(tracked(7, tracked::kNumber), c.stored); // the last free entry
    }
    // A caller may hand the number back sign-extended or as a bare word; the stop finds the entry
    // for both.
    for (u32 number : {0xFFFF8000u, 0x8000u}) {
        SetUp();
        put16(kTrackedCounter, 0x7FFF);
        request(kCode);
        stop(number);
        EXPECT_EQ(tracked(7, tracked::kCode), 0u) << number;
        EXPECT_EQ(slot_request(2), 0u) << number;
    }
}

TEST_F(Tracked, later_start_of_a_code_takes_the_entry_over) {
    // The same slot: only the number changes, nothing is stopped.
    EXPECT_EQ(request(kInPlace), 9u);
    // The age is lifted above the minimum of 1 in the record of kInPlace, so that the second start
    // can take slot 4 again.
    put16(kEffectSlotRecords + 12 * 4 + effect_slot::kAge, 3);
    EXPECT_EQ(request(kInPlace), 10u);
    EXPECT_EQ(tracked(7, tracked::kNumber), 10u);
    EXPECT_EQ(tracked(7, tracked::kSlot), 4u);
    EXPECT_TRUE(stops().empty());

    // Another slot: the old one is stopped after the new start.
    SetUp();
    EXPECT_EQ(request(kCode), 9u);
    // The first start holds slot 2, so this one goes to slot 3. The code keeps its entry, 7, with
    // the new number and slot, and slot 2 is stopped.
    EXPECT_EQ(request(kCode), 10u);
    EXPECT_EQ(tracked(7, tracked::kSlot), 3u);
    EXPECT_EQ(slot_request(2), 0u);
    EXPECT_EQ(slot_request(3), kCode);
    EXPECT_EQ(stops(), (std::vector<std::pair<u32, u32>>{{0x02, 2}}));

    // The first owner's number no longer stops anything.
    stop(9);
    EXPECT_EQ(slot_request(3), kCode);
    EXPECT_EQ(tracked(7, tracked::kCode), kCode);
    stop(10);
    EXPECT_EQ(slot_request(3), 0u);
    EXPECT_EQ(tracked(7, tracked::kCode) | tracked(7, tracked::kNumber) | tracked(7, tracked::kSlot), 0u);
}

TEST_F(Tracked, new_code_takes_the_last_free_entry_or_none) {
    for (u32 i = 0; i < 8; i++)
        set_tracked(i, 100 + i, 1, 7);
    // With entries 2 and 5 free, the request has to land in 5, the higher of the two.
    set_tracked(2, 0, 0, 0);
    set_tracked(5, 0, 0, 0);
    EXPECT_EQ(request(kCode), 9u);
    EXPECT_EQ(tracked(5, tracked::kCode), kCode);
    EXPECT_EQ(tracked(5, tracked::kNumber), 9u);
    EXPECT_EQ(tracked(5, tracked::kSlot), 2u);
    EXPECT_EQ(tracked(2, tracked::kCode), 0u);

    SetUp();
    // The codes 100 to 107 differ from kCode, so no entry can be taken over and none is free. The
    // start still returns its number, but a stop by that number has no entry to find.
    for (u32 i = 0; i < 8; i++)
        set_tracked(i, 100 + i, 1, 7);
    const auto table = wram_bytes(kTrackedEntries, 48);
    EXPECT_EQ(request(kCode), 9u);
    EXPECT_EQ(slot_request(2), kCode); // it plays, untracked
    EXPECT_EQ(wram_bytes(kTrackedEntries, 48), table);
}

TEST_F(Tracked, requests_are_refused_only_with_both_the_flag_bit_and_the_long) {
    struct Case {
        // 0x0080 is the one bit that matters; 0xFF7F has all the others set and does not refuse.
        u16 flags;
        u32 long_value, result;
    } cases[] = {{0x0080, 1, 0}, {0x0080, 0, 9}, {0xFF7F, 1, 9}};
    for (const Case& c : cases) {
        SetUp();
        put16(kPlayerFlags, c.flags);
        put32(kPlayFlag, c.long_value);
        EXPECT_EQ(request(kCode), c.result);
        // A refused request uses up no number, unlike a start that finds no slot.
        EXPECT_EQ(get16(kTrackedCounter), c.result ? 9u : 8u);
        EXPECT_EQ(slot_request(2), c.result ? kCode : 0u);
    }
}

TEST_F(Tracked, stop_with_an_unknown_number_or_zero_sends_nothing) {
    // An entry whose number is 0 would match a stop of 0 if zero were not ruled out first. 0x10000
    // tests the same after the cut to 16 bits, and 77 is simply not in the table.
    set_tracked(3, kCode, 0, 2);
    for (u32 number : {0u, 0x10000u, 77u}) {
        stop(number);
        EXPECT_TRUE(stops().empty()) << number;
        EXPECT_EQ(tracked(3, tracked::kCode), kCode) << number;
        EXPECT_EQ(count(0), 0u) << number;
    }
}

} // namespace
