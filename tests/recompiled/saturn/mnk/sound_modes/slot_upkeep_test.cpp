// The per-frame sound hook's ageing and freeing of effect slots, and the stop
// of one slot and of all sound.
#include "tests/recompiled/saturn/mnk/sound_modes/sound_fixture.h"

namespace {
using namespace sound_test;
using namespace p_mnk;

// Checks how effect slots age, change phase and are released, by the per-frame hook f_0604F6DE, by
// f_0604FD5C for one slot and by f_0604FEFC for all. A slot's state is spread over a 12-byte
// record and a phase byte in work RAM and two status bytes in sound RAM that the driver would
// write. The tests set these with start and status, run a routine and compare the bytes. Where the
// driver itself is not started, the mailbox flag stays as the routine left it.
constexpr u32 kTable = 0x06080000;
// Stands for an event that must not happen; the ages in the timing cases stay far below it.
constexpr u32 kNever = 0xFFFF;

class Upkeep : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        put32(kRequestTable, kTable);
        put32(kSoundReady, 1);
    }
    static u32 record(u32 slot, u32 field = 0) { return kEffectSlotRecords + 12 * slot + field; }
    // The tag 0x11 is there to show which bytes survive when the slot is released.
    static void start(u32 slot, u32 request, u32 phase_byte, u32 age) {
        put_bytes(record(slot), {u8(request), 0x11, 0xFF, 0});
        put16(record(slot, effect_slot::kAge), age);
        put_bytes(kEffectSlotPhases + slot, {u8(phase_byte)});
    }
    static void status(u32 slot, u8 state, u8 detail) {
        sram(kDriverSlotStatus + 2 * slot) = state;
        sram(kDriverSlotStatus + 2 * slot + 1) = detail;
    }
};

// The slot is seen, silent and 30 calls old, so a running hook would free it and send the two
// queued commands. Not even the status copy or the age may change.
TEST_F(Upkeep, hook_does_nothing_before_the_sound_system_runs) {
    put32(kSoundReady, 0);
    start(2, 5, phase::kSeen, 30);
    status(2, 0, 9);
    queue(0, 2, 0);
    // Eight records of 12 bytes make 96; the comparison also takes in the 8 bytes behind them.
    const auto records = wram_bytes(kEffectSlotRecords, 104);
    run(f_0604F6DE);
    EXPECT_EQ(wram_bytes(kEffectSlotRecords, 104), records);
    EXPECT_EQ(count(0), 2u);
    EXPECT_EQ(sram(kMailboxFlag), 0);
}

// A started slot becomes seen at age 2 if it is playing, or at age 61 if it has stayed silent. A
// seen slot is freed once it is silent and its age has reached both 8 and the request's minimum:
// minimum 0 gives 8, minimum 40 gives 40. A slot that becomes seen at 61 is freed by the next
// call, at 62.
TEST_F(Upkeep, hook_moves_slots_to_seen_and_frees_them_when_silent_and_old_enough) {
    struct Case {
        const char* what;
        u32 phase, age, min_age;
        std::vector<u8> states; // the driver's status per call, the last one repeats
        u32 seen_at;            // the age the call finds when phase 2 is set
        u32 freed_at;           // the age the call finds when the slot is freed
    } cases[] = {
        {"playing from the start", phase::kStarted, 0, 0, {1}, 2, kNever},
        {"silent at age 5", phase::kSeen, 5, 0, {0}, kNever, 8},
        {"silent at age 5, min age 40", phase::kSeen, 5, 40, {0}, kNever, 40},
        {"never seen playing", phase::kStarted, 0, 0, {0}, 61, 62},
        {"never seen playing, min age 70", phase::kStarted, 0, 70, {0}, 61, 70},
        {"plays, then falls silent", phase::kStarted, 0, 0, {1, 1, 1, 1, 0}, 2, 8},
    };
    for (const Case& c : cases) {
        // Each case needs cleared memory, since the phase, age and minimum age of the case before
        // would carry over.
        SetUp();
        put_bytes(kTable + 12 * 5 + request::kMinAge, {u8(c.min_age)});
        start(3, 5, c.phase, c.age);
        u32 seen = kNever, freed = kNever;
        for (u32 call = 0; call < 100 && freed == kNever; call++) {
            const u8 state = c.states[std::min<size_t>(call, c.states.size() - 1)];
            // The detail byte differs on each call, so a status copied once and then kept would be
            // noticed.
            status(3, state, 0x20 + call);
            // Read before the call, because the expected ages are those the hook finds, not the
            // ones it leaves after adding 1.
            const u32 age = get16(record(3, effect_slot::kAge));
            const u32 was = get8(kEffectSlotPhases + 3);
            run(f_0604F6DE);
            EXPECT_EQ(get8(record(3, effect_slot::kDriverState)), state);
            EXPECT_EQ(get8(record(3, effect_slot::kDriverDetail)), 0x20 + call);
            EXPECT_EQ(get16(record(3, effect_slot::kAge)), age + 1);
            const u32 now = get8(kEffectSlotPhases + 3);
            if (was == phase::kStarted && now == phase::kSeen) seen = age;
            if (now == phase::kFree) {
                freed = age;
                EXPECT_EQ(was, phase::kSeen) << c.what; // never from started to free in one call
                EXPECT_EQ(get8(record(3)), 0u) << c.what;
                EXPECT_EQ(get8(record(3, effect_slot::kTag)), 0x11u) << c.what; // the rest stays
            }
        }
        EXPECT_EQ(seen, c.seen_at) << c.what;
        EXPECT_EQ(freed, c.freed_at) << c.what;
    }
}

// The age is a 16-bit count that wraps from 0xFFFF to 0. A non-zero driver state must not bring a
// free slot out of phase 0.
TEST_F(Upkeep, hook_copies_status_and_counts_age_of_free_slots_too) {
    put16(record(0, effect_slot::kAge), 0xFFFF);
    put16(record(7, effect_slot::kAge), 4);
    status(0, 7, 8);
    status(7, 0, 0);
    run(f_0604F6DE);
    EXPECT_EQ(get16(record(0, effect_slot::kAge)), 0u);
    EXPECT_EQ(get16(record(7, effect_slot::kAge)), 5u);
    EXPECT_EQ(get8(record(0, effect_slot::kDriverState)), 7u);
    EXPECT_EQ(get8(record(0, effect_slot::kDriverDetail)), 8u);
    EXPECT_EQ(get8(kEffectSlotPhases), 0u);
}

// The flag stays at 0x80 because no driver is running here to take the commands and clear it.
TEST_F(Upkeep, hook_flushes_the_queue_first) {
    queue(0, 2, 0);
    run(f_0604F6DE);
    EXPECT_EQ(count(0), 0u);
    EXPECT_EQ(sram(kMailboxFlag), 0x80);
}

// With a free mailbox and eight commands queued, those eight fill the mailbox's 128 bytes, so the
// stop command goes to the start of the second queue buffer. With the mailbox busy and both
// buffers full it is dropped: the result is 0xFFFFFFFF, the drop count rises and the slot keeps
// its record and phase.
TEST_F(Upkeep, stop_slot_sends_or_queues_its_command_and_empties_the_record) {
    struct Case {
        const char* what;
        bool busy;
        u32 count0, count1;
        u32 result;
        u32 at; // the command's code byte; 0 = dropped
    } cases[] = {
        {"free, empty", false, 0, 0, 0, 0x25A00700},
        {"free, eight queued", false, 8, 0, 0, kQueueBuffers + 128},
        {"busy, both full", true, 8, 8, 0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        start(3, 9, phase::kSeen, 40);
        put32(record(3, effect_slot::kParamSource), 0x1234);
        queue(0, c.count0, c.count1);
        busy(c.busy);
        std::memset(&sram(kMailboxCommands), 0xEE, 128);
        const auto before = wram_bytes(record(3), 12);
        // The slot number is taken from the low byte, so 0x103 means slot 3.
        ctx.r[4] = 0x103;
        run(f_0604FD5C);
        EXPECT_EQ(ctx.r[0], c.result) << c.what;
        if (c.at == 0) {
            EXPECT_EQ(wram_bytes(record(3), 12), before) << c.what;
            EXPECT_EQ(get8(kEffectSlotPhases + 3), phase::kSeen) << c.what;
            EXPECT_EQ(get16(kDropped), 1u) << c.what;
            continue;
        }
        const bool in_ram = c.at < 0x25A00000;
        auto byte = [&](u32 a) { return in_ram ? get8(a) : u32(sram(a)); };
        EXPECT_EQ(byte(c.at), 0x02u) << c.what;
        EXPECT_EQ(byte(c.at + 2), 3u) << c.what;
        EXPECT_EQ(byte(c.at + 3), 0u) << c.what;
        // Byte 1 of the command is not written. This shows only in the mailbox, since the 0xEE
        // fill does not reach the queue buffers.
        if (!in_ram) {
            EXPECT_EQ(byte(c.at + 1), 0xEEu) << c.what;
        }
        EXPECT_EQ(get32(kNextSlot), c.at + 16) << c.what;
        EXPECT_EQ(sram(kMailboxFlag), 0x80) << c.what;
        // Bytes 6 and 7 of the record outlive the stop; the other ten become zero.
        std::vector<u8> cleared(12, 0);
        cleared[6] = before[6];
        cleared[7] = before[7];
        EXPECT_EQ(wram_bytes(record(3), 12), cleared) << c.what;
        EXPECT_EQ(get8(kEffectSlotPhases + 3), phase::kFree) << c.what;
    }
}

TEST_F(Upkeep, stop_all_sends_the_queue_first_then_command_6_and_clears_every_slot) {
    start_driver();
    queue(0, 3, 0);
    for (u32 s = 0; s < 8; s++) {
        start(s, 10 + s, phase::kSeen, 5);
        put_bytes(record(s, 6), {0x66, 0x67});
    }
    std::memset(&sram(kMailboxCommands), 0xEE, 128);
    run(f_0604FEFC);
    // One load means the driver took the queued commands before command 6 was written over slot 0.
    // Command 6 itself is still waiting, as the set flag shows, while slot 1 keeps the queued
    // 0x41.
    ASSERT_EQ(driver_loads(), 1u);
    EXPECT_EQ(driver_load(0)[0], 0x40);
    EXPECT_EQ(sram(slot_at(0)), 0x06);
    EXPECT_EQ(sram(slot_at(0) + 1), 0); // from the queued command before
    EXPECT_EQ(sram(slot_at(1)), 0x41);
    EXPECT_EQ(sram(kMailboxFlag) & 0x80, 0x80);
    EXPECT_EQ(get32(kNextSlot), slot_at(1));
    EXPECT_EQ(ctx.r[0], 0u);
    for (u32 s = 0; s < 8; s++) {
        EXPECT_EQ(wram_bytes(record(s), 12), (std::vector<u8>{0, 0, 0, 0, 0, 0, 0x66, 0x67, 0, 0, 0, 0}));
        EXPECT_EQ(get8(kEffectSlotPhases + s), 0u);
    }
    EXPECT_EQ(count(0), 0u);
    EXPECT_EQ(count(1), 0u);
}

} // namespace
