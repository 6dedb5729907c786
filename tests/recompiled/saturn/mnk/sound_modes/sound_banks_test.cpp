// The bank select: the driver's commands around the load, the bank's list
// found behind the earlier lists, the area marks, and the slots forgotten.
#include "tests/recompiled/saturn/mnk/sound_modes/sound_fixture.h"

namespace {
using namespace sound_test;
using namespace p_mnk;

constexpr u32 kNames = 0x06081000;

class Banks : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        start_driver();
        for (u32 b = 0; b < 4; b++) {
            const std::string name = "BANK" + std::to_string(b) + ".BIN";
            put_c_string(kNames + 16 * b, name);
            put32(kBankFiles + 4 * b, kNames + 16 * b);
            // The first byte differs from file to file, so a test can tell which bank reached
            // sound RAM.
            g_disc_files[name] = {u8(0xB0 + b), 0x12, 0x34};
        }
        // Bank 0: three records (the second's length has only bit 20 set);
        // bank 1 begins 25 bytes on; bank 2 is empty; bank 3 has one record.
        u32 at = kAreaLists;
        auto record = [&](u32 length) {
            // The five filler bytes differ from 0xFF, which at the start of a record would end the
            // list.
            for (u32 k = 0; k < 5; k++)
                sram(at + k) = 0x20;
            sram(at + 5) = u8(length >> 16);
            sram(at + 6) = u8(length >> 8);
            sram(at + 7) = u8(length);
            at += 8;
        };
        auto end = [&] { sram(at++) = 0xFF; };
        // The lists lie end to end with no table of starts: bank 0 takes 3 * 8 + 1 = 25 bytes,
        // bank 1 takes 9 and bank 2 takes 1, so bank 3 begins at byte 35.
        record(0x10), record(0x100000), record(0x000001), end();
        record(0x5), end();
        end();
        record(0x0FFFFF), end();
        // The marks start as 0x01, so a correct mark reads 0x81 and shows that bit 7 is added
        // without losing the rest.
        for (u32 k = 0; k < 8; k++)
            sram(kAreaRecords + 8 * k + 4) = 0x01;
    }
    void select(u32 bank) {
        ctx.r[4] = bank;
        run(f_0604F438);
    }
    static std::vector<u8> marks() {
        std::vector<u8> out;
        for (u32 k = 0; k < 4; k++)
            out.push_back(sram(kAreaRecords + 8 * k + 4));
        return out;
    }
};

// A record is marked when the low 20 bits of its length are not zero: 0x100000 leaves its area at
// 0x01, while 0x000001 and 0x0FFFFF give 0x81. The bank is the low byte of r4, so 0x101 selects
// bank 1.
TEST_F(Banks, marks_come_from_the_selected_banks_list) {
    struct Case {
        u32 r4;
        std::vector<u8> marks;
    } cases[] = {
        {0, {0x81, 0x01, 0x81, 0x01}},
        {0x101, {0x81, 0x01, 0x01, 0x01}},
        {2, {0x01, 0x01, 0x01, 0x01}},
        {3, {0x81, 0x01, 0x01, 0x01}},
    };
    for (const Case& c : cases) {
        SetUp();
        select(c.r4);
        const u32 bank = c.r4 & 0xFF;
        EXPECT_EQ(marks(), c.marks) << c.r4;
        EXPECT_EQ(get8(kCurrentSoundBank), bank);
        ASSERT_EQ(g_file_loads.size(), 1u);
        EXPECT_EQ(g_file_loads[0].name, "BANK" + std::to_string(bank) + ".BIN");
        EXPECT_EQ(g_file_loads[0].destination, kBankArea);
        EXPECT_EQ(sram(kBankArea), 0xB0 + bank);
        // The driver heard the number before the load and the closing command after.
        ASSERT_EQ(driver_loads(), 2u) << c.r4;
        const auto first = driver_load(0), second = driver_load(1);
        EXPECT_EQ(std::vector<u8>(first.begin(), first.begin() + 7),
                  (std::vector<u8>{0x10, 0, 1, 1, 1, 1, 1}));
        EXPECT_EQ(first[16], 0x08);
        EXPECT_EQ(first[18], bank);
        EXPECT_EQ(second[0], 0x87);
        EXPECT_EQ(second[2], 0);
        EXPECT_EQ(second[3], 0);
        EXPECT_EQ(second[16], 0x08); // slot 1 keeps the first load's command
        // The closing command must have been taken before the routine returns.
        EXPECT_EQ(sram(kMailboxFlag) & 0x80, 0);
        EXPECT_EQ(get32(kNextSlot), slot_at(1));
    }
}

// The two queued commands go out as a load of their own ahead of the bank number, which makes
// three loads instead of two.
TEST_F(Banks, queued_commands_go_first_and_every_slot_is_forgotten) {
    queue(0, 2, 0);
    for (u32 s = 0; s < 8; s++) {
        put_bytes(kEffectSlotRecords + 12 * s, {u8(s + 1), 2, 3, 4, 0, 5, 0x66, 0x67, 1, 2, 3, 4});
        put_bytes(kEffectSlotPhases + s, {2});
    }
    select(1);
    ASSERT_EQ(driver_loads(), 3u);
    EXPECT_EQ(driver_load(0)[0], 0x40);
    EXPECT_EQ(driver_load(0)[16], 0x41);
    EXPECT_EQ(driver_load(1)[0], 0x10);
    EXPECT_EQ(driver_load(2)[0], 0x87);
    EXPECT_EQ(count(0), 0u);
    for (u32 s = 0; s < 8; s++) {
        EXPECT_EQ(wram_bytes(kEffectSlotRecords + 12 * s, 12),
                  (std::vector<u8>{0, 0, 0, 0, 0, 0, 0x66, 0x67, 0, 0, 0, 0}));
        EXPECT_EQ(get8(kEffectSlotPhases + s), 0u);
    }
}

TEST_F(Banks, missing_file_still_marks_and_closes) {
    g_disc_files.erase("BANK0.BIN");
    sram(kBankArea) = 0x5A;
    select(0);
    EXPECT_TRUE(g_file_loads.empty());
    EXPECT_EQ(sram(kBankArea), 0x5A);
    EXPECT_EQ(marks()[0], 0x81);
    EXPECT_EQ(driver_loads(), 2u);
    EXPECT_EQ(get8(kCurrentSoundBank), 0u);
}

// The flags are sampled inside the file load, and after the call they must be back at 0, 1 and 0.
// What the load runs under differs with the timing switch, the mode and the return address.
TEST_F(Banks, load_timing_flags_hold_for_the_call_only) {
    struct Case {
        u8 load_timing;
        u16 mode;
        u32 pr;
        u8 combat, fast, timed;
    } cases[] = {
        {1, 0x0601, 0x06006000, 1, 0, 0},
        {1, 0x0602, 0x0601B91A, 0, 1, 1},
        {0, 0x0601, 0x0601B91A, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        set({.fast = 1, .load_timing = c.load_timing, .mode = c.mode});
        ctx.r[4] = 1;
        // The routine is called directly because run would replace the case's return address with
        // its own.
        ctx.pr = c.pr;
        f_0604F438(ctx);
        EXPECT_EQ(ctx.pc, c.pr);
        ASSERT_EQ(g_file_loads.size(), 1u);
        EXPECT_EQ(g_file_loads[0].combat, c.combat) << c.mode;
        EXPECT_EQ(g_file_loads[0].fast, c.fast) << c.mode;
        EXPECT_EQ(g_file_loads[0].timed, c.timed) << c.mode;
        EXPECT_EQ(ostrel_timing::combat_active, 0);
        EXPECT_EQ(ostrel_timing::fast_combat, 1);
        EXPECT_EQ(ostrel_cd::timed_access, 0);
    }
}

} // namespace
