// Sound requests: the slot choice by mask, priority and age, the level, and
// the start, pan and level commands by the mailbox or the queue.
#include "tests/recompiled/saturn/mnk/sound_modes/sound_fixture.h"

namespace {
using namespace sound_test;
using namespace p_mnk;

constexpr u32 kTable = 0x06080000;
constexpr u32 kNoSound = 0xFFFFFFFF;

// The defaults describe an entry that is accepted at once: the mask allows the first two slots and
// there is no minimum age. Tests name only the fields they care about by designated initialisers,
// so the members must keep this order.
struct Entry {
    u8 mask = 0x03, byte3 = 1, byte4 = 5, priority = 2, level = 100, level_param = 0;
    u8 flags = 0x01, min_age = 0, tag = 0;
};

class Requests : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        // The request code finds the table through a pointer in memory. With setting 0, level 100
        // goes out as 100 + 10 = 110 for an effect and as 100 - 4 = 96 for music.
        put32(kRequestTable, kTable);
        put_bytes(kEffectLevelOffsets, {10});
        put_bytes(kMusicLevelOffsets, {u8(-4)});
    }
    // One table row is 12 bytes. Bytes 6, 7 and 11 hold 0xAA as filler, and none of the checks
    // expects that value in a command or record.
    static void entry(u32 number, const Entry& e) {
        put_bytes(kTable + 12 * number, {e.mask, e.byte3, e.byte4, e.priority, e.level, e.level_param, 0xAA,
                                         0xAA, e.flags, e.min_age, e.tag, 0xAA});
    }
    // Occupies a slot: the first byte of its record is the request number, 0 meaning free, and the
    // age is a 16-bit value at offset 4.
    static void playing(u32 slot, u32 request, u32 age = 0) {
        put_bytes(kEffectSlotRecords + 12 * slot, {u8(request), 0x33});
        put16(kEffectSlotRecords + 12 * slot + 4, age);
    }
    // The code goes in r4 and the pan in r5. The answer in r0 is the chosen slot, or kNoSound when
    // the request is refused or dropped.
    u32 request(u32 code, u32 pan = 64) {
        ctx.r[4] = code;
        ctx.r[5] = pan;
        run(f_0604F828);
        return ctx.r[0];
    }
    static u32 record(u32 slot, u32 field) { return kEffectSlotRecords + 12 * slot + field; }
};

TEST_F(Requests, effect_to_a_free_mailbox_sends_start_pan_and_level_and_fills_the_record) {
    entry(5, {});
    // The 0xEE fill makes bytes that the code leaves alone visible: byte 1 of each command, and
    // the whole of the fourth slot.
    std::memset(&sram(kMailboxCommands), 0xEE, 128);
    put_bytes(record(0, 0), {0, 0x77, 0x55, 0x66});
    put32(record(0, effect_slot::kParamSource), 0x1234);
    // Only the low byte of the pan reaches the command, so 0x140 arrives as 0x40.
    EXPECT_EQ(request(5, 0x140), 0u);
    auto slot = [&](u32 k) { return sram_bytes(slot_at(k), 5); };
    EXPECT_EQ(slot(0), (std::vector<u8>{0x01, 0xEE, 0, 1, 5}));
    EXPECT_EQ(slot(1), (std::vector<u8>{0x0E, 0xEE, 0, 0x40, 0xEE}));
    EXPECT_EQ(slot(2), (std::vector<u8>{0x05, 0xEE, 0, 110, 0}));
    EXPECT_EQ(sram(slot_at(3)), 0xEE);
    EXPECT_EQ(get32(kNextSlot), slot_at(3));
    EXPECT_EQ(sram(kMailboxFlag), 0x80);
    EXPECT_EQ(wram_bytes(record(0, 0), 12), (std::vector<u8>{5, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(get8(kEffectSlotPhases), phase::kStarted);
}

// A lower priority value matters more: a request of priority 4 displaces sound 21 (5) but not
// sound 20 (3). A free slot does not end the search, for with slot 0 free and sound 22 (9) in slot
// 1 the result is 1.
TEST_F(Requests, slot_is_chosen_by_mask_priority_and_the_requests_own_age) {
    struct Slot {
        u32 request, age;
    };
    struct Case {
        const char* what;
        u8 flags, min_age, priority;
        Slot slots[2];
        u32 result;
        bool flushed;
    } cases[] = {
        {"retrigger takes the first free slot", 0x01, 0, 2, {{0, 0}, {0, 0}}, 0, false},
        {"without retrigger the last free slot", 0x00, 0, 2, {{0, 0}, {0, 0}}, 1, false},
        {"refused while it plays", 0x00, 0, 2, {{0, 0}, {5, 0}}, kNoSound, false},
        {"too young to restart", 0x01, 30, 2, {{5, 12}, {0, 0}}, kNoSound, false},
        {"old enough: restarted in place", 0x01, 30, 2, {{5, 30}, {0, 0}}, 0, false},
        {"the higher priority value is displaced", 0x00, 0, 4, {{20, 0}, {21, 0}}, 1, false},
        {"equal priorities: the later slot", 0x00, 0, 4, {{21, 0}, {21, 0}}, 1, false},
        {"after a free slot only priority 8 and up", 0x00, 0, 4, {{0, 0}, {22, 0}}, 1, false},
        {"a free slot after a displaceable one", 0x00, 0, 4, {{22, 0}, {0, 0}}, 1, false},
        {"retrigger without age plays twice", 0x01, 0, 2, {{5, 0}, {0, 0}}, 1, false},
        {"nothing displaceable", 0x00, 0, 4, {{20, 0}, {20, 0}}, kNoSound, true},
        {"protected sounds stay", 0x00, 0, 4, {{20, 0}, {23, 0}}, kNoSound, true},
    };
    for (const Case& c : cases) {
        // The set-up is repeated for each case, because the checks of the mailbox flag and records
        // would otherwise see what the case before left behind.
        SetUp();
        Entry e;
        e.flags = c.flags;
        e.min_age = c.min_age;
        e.priority = c.priority;
        entry(5, e);
        // The occupants lie on both sides of the new request's priority of 4. Number 23 has the
        // same priority as 21, so only its flag 0x04 keeps it from being displaced.
        entry(20, {.priority = 3});
        entry(21, {.priority = 5});
        entry(22, {.priority = 9});
        entry(23, {.priority = 5, .flags = 0x04});
        for (u32 s = 0; s < 2; s++)
            playing(s, c.slots[s].request, c.slots[s].age);
        queue(0, 1, 0); // a flush would hand this command over
        const auto records = wram_bytes(kEffectSlotRecords, 24);
        EXPECT_EQ(request(5), c.result) << c.what;
        // There are two kinds of refusal. When the same sound already plays or is too young, the
        // queued command stays where it is. When no slot can be found, the queue is flushed first,
        // which empties it and raises the mailbox flag.
        if (c.result == kNoSound) {
            EXPECT_EQ(wram_bytes(kEffectSlotRecords, 24), records) << c.what;
            EXPECT_EQ(count(0), c.flushed ? 0u : 1u) << c.what;
            EXPECT_EQ(sram(kMailboxFlag), c.flushed ? 0x80 : 0x00) << c.what;
        } else {
            EXPECT_EQ(get8(record(c.result, effect_slot::kRequest)), 5u) << c.what;
            EXPECT_EQ(sram(slot_at(1)), 0x01) << c.what; // behind the queued command
        }
    }
}

// The sum is level + setting + the offset found at that setting: 100 + 6 - 3 = 103, while 120 + 20
// is cut to 127 and 5 - 10 is raised to 0. Level 255 counts as unsigned, since as -1 it would give
// 126 with offset 127.
TEST_F(Requests, level_adds_offset_and_setting_and_is_held_to_0_127) {
    struct Case {
        u32 number;
        u8 level, setting;
        i8 offset;
        u8 sent;
    } cases[] = {
        {5, 120, 0, 20, 127},  {5, 5, 0, -10, 0},      {5, 100, 6, -3, 103},
        {91, 100, 2, -50, 52}, {91, 255, 0, 127, 127},
    };
    for (const Case& c : cases) {
        SetUp();
        entry(c.number, {.level = c.level});
        put_bytes(kSoundLevel, {c.setting});
        put_bytes((c.number >= 90 ? kMusicLevelOffsets : kEffectLevelOffsets) + c.setting, {u8(c.offset)});
        EXPECT_EQ(request(c.number), 0u);
        // Without a pan command, the level of a music request moves up to the second slot.
        const u32 level_slot = c.number >= 90 ? slot_at(1) : slot_at(2);
        EXPECT_EQ(sram(level_slot), 0x05);
        EXPECT_EQ(sram(level_slot + 3), c.sent) << c.number << " " << int(c.level);
    }
}

TEST_F(Requests, music_sends_no_pan_command) {
    entry(91, {});
    std::memset(&sram(kMailboxCommands), 0xEE, 128);
    // 0x805B is 91 with bit 15 set. The bit is a request option and is stripped before the number
    // is looked up and recorded.
    EXPECT_EQ(request(0x805B), 0u);
    EXPECT_EQ(sram(slot_at(0)), 0x01);
    EXPECT_EQ(sram(slot_at(1)), 0x05);
    EXPECT_EQ(sram(slot_at(2)), 0xEE);
    EXPECT_EQ(get32(kNextSlot), slot_at(2));
    EXPECT_EQ(get8(record(0, effect_slot::kRequest)), 91u);
}

// A buffer and the mailbox hold eight commands of 16 bytes each. An effect needs three mailbox
// slots, music two, and either needs two in the queue. After six flushed commands music still fits
// (6 + 2 = 8), but an effect does not (6 + 3 = 9) and goes to the second buffer.
TEST_F(Requests, commands_take_the_mailbox_or_the_queue_by_room) {
    struct Case {
        const char* what;
        u32 code;
        bool busy;
        u32 count0, count1;
        u32 result, fill, count0_after, count1_after;
        u32 start_at; // the start command's slot; 0 = dropped
        u32 dropped;
    } cases[] = {
        {"busy, six queued", 5, true, 6, 0, 0, 0, 8, 0, kQueueBuffers + 96, 0},
        {"busy, seven queued", 5, true, 7, 0, kNoSound, 0, 7, 0, 0, 1},
        {"busy, seven queued, keep", 0x8005, true, 7, 0, 0, 0, 7, 2, kQueueBuffers + 128, 0},
        {"busy, both full, keep", 0x8005, true, 7, 7, kNoSound, 0, 7, 7, 0, 1},
        {"free, six queued, music", 91, false, 6, 0, 0, 1, 0, 0, slot_at(6), 0},
        {"free, six queued, effect", 5, false, 6, 0, 0, 1, 0, 2, kQueueBuffers + 128, 0},
        {"free, five queued, effect", 5, false, 5, 0, 0, 1, 0, 0, slot_at(5), 0},
    };
    for (const Case& c : cases) {
        SetUp();
        entry(5, {});
        entry(91, {});
        queue(0, c.count0, c.count1);
        busy(c.busy);
        EXPECT_EQ(request(c.code), c.result) << c.what;
        // The index moves to the other buffer only in the cases where the mailbox is free and the
        // queue is flushed. A kept command that spills over while the mailbox is busy leaves it at
        // 0.
        EXPECT_EQ(get32(kFillIndex), c.fill) << c.what;
        EXPECT_EQ(count(0), c.count0_after) << c.what;
        EXPECT_EQ(count(1), c.count1_after) << c.what;
        EXPECT_EQ(get16(kDropped), c.dropped) << c.what;
        // A dropped start must leave the record free and the phase at 0, or the slot would look
        // taken by a sound that was not sent.
        if (c.start_at == 0) {
            EXPECT_EQ(get8(record(0, effect_slot::kRequest)), 0u) << c.what;
            EXPECT_EQ(get8(kEffectSlotPhases), 0u) << c.what;
            continue;
        }
        const bool in_ram = c.start_at < 0x25A00000;
        auto byte = [&](u32 a) { return in_ram ? get8(a) : u32(sram(a)); };
        EXPECT_EQ(byte(c.start_at), 0x01u) << c.what;
        // The queue never carries a pan command: the level follows the start.
        EXPECT_EQ(byte(c.start_at + 16), in_ram || c.code >= 90 ? 0x05u : 0x0Eu) << c.what;
        EXPECT_EQ(get32(kNextSlot), c.start_at + (in_ram || c.code >= 90 ? 32 : 48)) << c.what;
        EXPECT_EQ(get8(kEffectSlotPhases), phase::kStarted) << c.what;
        if (!c.busy) {
            EXPECT_EQ(sram(kMailboxFlag), 0x80) << c.what;
        }
    }
}

TEST_F(Requests, number_zero_or_an_empty_mask_is_refused_after_a_flush) {
    for (u32 code : {0x8000u, 7u}) {
        SetUp();
        // Entry 0 is filled with valid values, so the refusal must come from the number 0 itself
        // and not from an empty mask.
        entry(0, {});
        entry(7, {.mask = 0});
        queue(0, 2, 0);
        EXPECT_EQ(request(code), kNoSound);
        EXPECT_EQ(count(0), 0u) << code; // flushed
        EXPECT_EQ(get8(kEffectSlotPhases), 0u);
    }
}

TEST_F(Requests, entries_pass_the_centre_pan_or_a_pan_byte_read_from_memory) {
    entry(3, {});
    ctx.r[4] = 0x8003;
    // This entry ignores r5: 0x11 is passed in and the centre value 64 is sent.
    ctx.r[5] = 0x11;
    run(f_060505D0);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(sram(slot_at(1) + 3), 64);

    SetUp();
    entry(3, {});
    put_bytes(0x06081000, {0x30});
    ctx.r[4] = 3;
    // Here r5 is an address. The byte found there becomes the pan, and the address itself is kept
    // in the record.
    ctx.r[5] = 0x06081000;
    run(f_060505D8);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(sram(slot_at(1) + 3), 0x30);
    EXPECT_EQ(get32(record(0, effect_slot::kParamSource)), 0x06081000u);

    SetUp();
    entry(3, {.mask = 0});
    ctx.r[4] = 3;
    ctx.r[5] = 0x06081000;
    // A refused request must not replace the address stored for the sound that holds the record,
    // so the old 0x99 has to survive.
    put32(record(0, effect_slot::kParamSource), 0x99);
    run(f_060505D8);
    EXPECT_EQ(ctx.r[0], kNoSound);
    EXPECT_EQ(get32(record(0, effect_slot::kParamSource)), 0x99u);

    SetUp();
    entry(3, {});
    ctx.r[4] = 3;
    ctx.r[5] = 0x21;
    run(f_060505D4);
    EXPECT_EQ(sram(slot_at(1) + 3), 0x21);
}

} // namespace
