// Sound requests: the slot choice by mask, restart rule and priority, the
// pair of commands sent or queued, the record of the slot taken.
#include "tests/recompiled/arcade/stv/enemies_g_sound/sound_fixture.h"

namespace sound_test {
namespace {

// Asks for sounds by number and checks which slot is given, what the slot's record then holds and
// where the pair of commands goes. A test describes a sound with entry(), lets hold() occupy
// slots, and runs the routine through request(), which returns the slot or 0xFFFFFFFF. The flush
// routine is replaced by a logger, so a refused request that flushes shows up as a counted call,
// while the queue and the mailbox stay as they were.
class Request : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        stand_in(kFlush, logging<kFlush>);
        queue(0, 0, 0);
        busy(false);
    }
    u32 request(u32 code, SH2Fn fn = p_stv::f_0604B97A) {
        g_calls.clear();
        ctx.r[4] = code;
        // Junk, because f_0604C320 has to load r5 itself; its test looks for 64 there afterwards.
        ctx.r[5] = 0xBAD;
        mark_saved();
        run(fn);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(Request, SlotChoice) {
    struct Holder {
        u32 slot, code, age;
    };
    // A larger priority number is weaker, and the slot with the largest number in the mask is
    // taken, the later one on a tie. A free slot ranks between 7 and 9: with slot 0 free, a holder
    // of 9 in slot 1 is displaced, but one of 7 is not. The request's own number may not exceed
    // the number of the slot it takes: 4 against a holder of 3 is refused, 3 against 3 is
    // accepted.
    struct Case {
        const char* name;
        u32 mask, flags, minimum, priority;
        std::vector<Holder> held;
        u32 result;
        // A refusal flushes when the mask offers no slot to take, but not when the sound itself is
        // already playing and blocks its own restart.
        bool flushed;
    };
    // Entries of the holders: 7 of priority 9, 8 of priority 7, 9 of priority
    // 3, 10 of priority 200 and kept.
    const Case cases[] = {
        {"two free, last taken", 0x03, 0, 0, 4, {}, 1, false},
        {"restartable with no minimum: first free at once", 0x03, 1, 0, 4, {}, 0, false},
        {"held by priority 9 after a free slot", 0x03, 0, 0, 4, {{1, 7, 0}}, 1, false},
        {"held by priority 7 after a free slot", 0x03, 0, 0, 4, {{1, 8, 0}}, 0, false},
        {"free slot after a held one replaces it", 0x03, 0, 0, 2, {{0, 9, 0}}, 1, false},
        {"equal holders: the later", 0x0C, 0, 0, 3, {{2, 9, 0}, {3, 9, 0}}, 3, false},
        {"lower priority than the bound", 0x01, 0, 0, 4, {{0, 9, 0}}, 0xFFFFFFFF, true},
        {"a kept holder is never displaced", 0x01, 0, 0, 0, {{0, 10, 0}}, 0xFFFFFFFF, true},
        {"itself, not restartable", 0x03, 0, 0, 0, {{1, 5, 0}}, 0xFFFFFFFF, false},
        {"itself, restartable, too young", 0x04, 1, 10, 0, {{2, 5, 9}}, 0xFFFFFFFF, false},
        {"itself, restartable, old enough", 0x04, 1, 10, 0, {{2, 5, 10}}, 2, false},
        {"itself, no minimum: a second instance", 0x03, 1, 0, 0, {{0, 5, 0}}, 1, false},
        {"itself in a later slot, earlier free: refused", 0x03, 0, 0, 0, {{1, 5, 0}}, 0xFFFFFFFF, false},
        {"mask 0", 0x00, 0, 0, 0, {}, 0xFFFFFFFF, true},
        {"all held by others out of the mask", 0x10, 0, 0, 0, {{4, 10, 0}}, 0xFFFFFFFF, true},
        {"mask bit 7, the last slot", 0x80, 0, 0, 0, {}, 7, false},
    };
    entry(7, 0xFF, 9, 0, 0);
    entry(8, 0xFF, 7, 0, 0);
    entry(9, 0xFF, 3, 0, 0);
    // Flag 4 is what protects this holder: by its priority of 200 alone it would lose to every
    // request below.
    entry(10, 0xFF, 200, 4, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slots taken in an earlier case would otherwise count as holders in this one.
        for (u32 s = 0; s < 8; s++)
            for (u32 k = 0; k < 12; k++)
                put8(effect_slot(s) + k, 0);
        for (const Holder& h : c.held)
            hold(h.slot, h.code, h.age);
        entry(5, c.mask, c.priority, c.flags, c.minimum);
        queue(0, 0, 0);
        busy(false);
        EXPECT_EQ(request(5), c.result);
        EXPECT_EQ(count(kFlush), c.flushed ? 1u : 0u);
        if (c.result == 0xFFFFFFFF) {
            // The flush is only logged here, so a raised flag could come only from the request
            // itself.
            EXPECT_FALSE(flag());
            for (const Holder& h : c.held)
                EXPECT_EQ(get8(effect_slot(h.slot)), h.code);
            continue;
        }
        const u32 r = effect_slot(c.result);
        EXPECT_EQ(get8(r), 5u);
        EXPECT_EQ(get8(r + 1), 0x55u);
        // The first status byte starts as 0xFF and the second as 0, until the service copies the
        // driver's own values over them.
        EXPECT_EQ(get8(r + 2), 0xFFu);
        EXPECT_EQ(get8(r + 3), 0u);
        EXPECT_EQ(get16(r + 4), 0u);
        EXPECT_EQ(get32(r + 8), 0u);
        // Command 1 carries the slot and bytes 1 and 2 of the table entry; command 5, in the next
        // place, carries the slot and bytes 4 and 5.
        EXPECT_EQ(placed(0, 0), 1u);
        EXPECT_EQ(placed(0, 2), c.result);
        EXPECT_EQ(placed(0, 3), 0x15u);
        EXPECT_EQ(placed(0, 4), 0x25u);
        EXPECT_EQ(placed(0, 5), 0xDDu);
        EXPECT_EQ(placed(1, 0), 5u);
        EXPECT_EQ(placed(1, 2), c.result);
        EXPECT_EQ(placed(1, 3), 0x35u);
        EXPECT_EQ(placed(1, 4), 0x45u);
        EXPECT_EQ(placed(1, 1), 0xDDu);
        EXPECT_TRUE(flag());
        EXPECT_EQ(get32(kNextCommand), 0x25A00720u);
    }
}

TEST_F(Request, NumberZeroFlushesAndHighBitsAreIgnored) {
    entry(0, 0xFF, 0, 0, 0);
    // With bit 15 masked off this is number 0, refused although its entry allows all eight slots
    // and all are free.
    EXPECT_EQ(request(0x8000), 0xFFFFFFFFu);
    EXPECT_EQ(count(kFlush), 1u);
    // Slot 7 is the one the mask 0xFF would have given.
    EXPECT_EQ(get8(effect_slot(7)), 0u);
    entry(3, 0x01, 0, 0, 0);
    EXPECT_EQ(request(0x18003), 0u);
    EXPECT_EQ(get8(effect_slot(0)), 3u);
    // The entries: 0x0604C320 and 0x0604C324 request the same way.
    for (u32 s = 0; s < 8; s++)
        put8(effect_slot(s), 0);
    EXPECT_EQ(request(3, p_stv::f_0604C320), 0u);
    EXPECT_EQ(ctx.r[5], 64u);
    // Sound 3 is not restartable, so its slot must be freed before it can be asked for again.
    put8(effect_slot(0), 0);
    EXPECT_EQ(request(3, p_stv::f_0604C324), 0u);
}

TEST_F(Request, PairsAreSentQueuedSpiltOrLostTogether) {
    struct Case {
        const char* name;
        // Bit 15 lets the pair go to the other buffer when the filling one has no room.
        u32 code;
        bool busy;
        u32 c0, c1;
        u32 buffer, place; // where the pair went: buffer 2 = the mailbox
        u32 c0_after, c1_after, fill_after, next;
        bool lost;
    };
    // A pair needs two places in one buffer and is never split. Behind six it fits as places 6 and
    // 7; behind seven, one place is left and it does not. If the mailbox is free, the seven are
    // then sent and the pair opens buffer 1, next becoming 0x060D07F0 + 32. If it is busy, the
    // pair goes to buffer 1 only with bit 15 set and two places free there.
    const Case cases[] = {
        {"free, six waiting", 0x0003, false, 6, 0, 2, 6, 0, 0, 1, 0x25A00780, false},
        {"free, seven waiting: sent alone, pair queued", 0x0003, false, 7, 0, 1, 0, 0, 2, 1, 0x060D0810, false},
        {"busy, six waiting", 0x0003, true, 6, 0, 0, 6, 8, 0, 0, 0x060D0770 + 128, false},
        {"busy, seven waiting, no second buffer", 0x0003, true, 7, 3, 0, 0, 7, 3, 0, 0x12345678, true},
        {"busy, seven waiting, second buffer", 0x8003, true, 7, 3, 1, 3, 7, 5, 0, 0x060D07F0 + 80, false},
        {"busy, both seven", 0x8003, true, 7, 7, 0, 0, 7, 7, 0, 0x12345678, true},
    };
    entry(3, 0x01, 0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue(0, c.c0, c.c1);
        busy(c.busy);
        put8(effect_slot(0), 0);
        // A taken slot gets 0x50 + 3 here, so 0x66 still standing proves that a lost pair left the
        // record alone.
        put8(effect_slot(0) + 1, 0x66);
        put32(kNextCommand, 0x12345678);
        put16(kQueueDropped, 0xFFFF);
        const u32 r = request(c.code);
        EXPECT_EQ(r, c.lost ? 0xFFFFFFFFu : 0u);
        EXPECT_EQ(get16(kQueueDropped), c.lost ? 0u : 0xFFFFu);
        EXPECT_EQ(get8(effect_slot(0) + 1), c.lost ? 0x66u : 0x53u);
        EXPECT_EQ(waiting(0), c.c0_after);
        EXPECT_EQ(waiting(1), c.c1_after);
        EXPECT_EQ(get32(kQueueFilling), c.fill_after);
        EXPECT_EQ(get32(kNextCommand), c.next);
        EXPECT_EQ(count(kFlush), 0u);
        if (c.lost) continue;
        const auto at = [&](u32 p, u32 k) { return c.buffer == 2 ? placed(p, k) : queued(c.buffer, p, k); };
        EXPECT_EQ(at(c.place, 0), 1u);
        EXPECT_EQ(at(c.place + 1, 0), 5u);
        EXPECT_EQ(at(c.place + 1, 3), 0x33u);
    }
}

// A pair spilt into the other buffer is overtaken by a single command that
// still fits into the filling buffer's last place.
TEST_F(Request, ASingleCommandOvertakesASpiltPair) {
    entry(3, 0x01, 0, 0, 0);
    // Seven waiting leave one place: too little for the pair, enough for the single command.
    queue(0, 7, 0);
    busy(true);
    EXPECT_EQ(request(0x8003), 0u);
    EXPECT_EQ(waiting(1), 2u);
    ctx.r[4] = 0x5A;
    run(p_stv::f_0604C0F8);
    EXPECT_EQ(waiting(0), 8u);
    EXPECT_EQ(queued(0, 7), 0x82u);
    busy(false);
    // The image overwrites sound RAM only; the queued commands lie in work RAM and survive it.
    start_driver();
    run(p_stv::f_0604B83C);
    ASSERT_GE(batches(), 1u);
    EXPECT_EQ(taken(0, 7), 0x82u) << "the single command in the first batch";
    EXPECT_EQ(waiting(0), 0u);
    EXPECT_EQ(waiting(1), 0u);
    EXPECT_EQ(get32(kQueueFilling), 0u) << "two batches: back where it started";
    EXPECT_EQ(placed(0), 1u) << "the pair in the second";
    EXPECT_EQ(placed(1), 5u);
}

TEST_F(Request, TheAddressEntryKeepsItsAddressWithTheSlot) {
    entry(4, 0x08, 0, 0, 0);
    put8(0x060F0000, 0x80);
    ctx.r[5] = 0x060F0000;
    ctx.r[4] = 4;
    mark_saved();
    run(p_stv::f_0604C328);
    expect_saved();
    EXPECT_EQ(ctx.r[0], 3u);
    // Byte +8 of slot 3's record. The request itself zeroes this long, so the address has to be
    // stored after it.
    EXPECT_EQ(get32(0x060D0734), 0x060F0000u);
    // Refused: nothing written.
    put32(0x060D0734, 0x11111111);
    ctx.r[5] = 0x060F0000;
    ctx.r[4] = 4;
    run(p_stv::f_0604C328);
    // Sound 4 still holds slot 3 and is not restartable, so this second request is refused.
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(get32(0x060D0734), 0x11111111u);
}

} // namespace
} // namespace sound_test
