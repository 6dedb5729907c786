// The settings record check and its slot entries, the settings step, and
// the backup RAM block check, with made-up check routines in place of the
// services program's.
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

// A made-up check: the byte sum plus the length, over plain bytes...
u32 byte_check(u32 a, u32 n) {
    // Each byte is weighted by its position, so swapped bytes show up as well as changed ones: 1,
    // 2 gives 2 + 1 + 4 = 7, but 2, 1 gives 2 + 2 + 2 = 6.
    u32 sum = n;
    for (u32 k = 0; k < n; k++)
        sum += ld8(a + k) * (k + 1);
    // Cut to 16 bits because the record stores its check word as a half-word.
    return sum & 0xFFFF;
}
// The filled upper half makes a caller fail if it compares all 32 bits with the stored half-word.
void settings_check(SH2Context& ctx) {
    g_calls.push_back({0x7C00, ctx.r[4], ctx.r[5], 0, 0});
    ctx.r[0] = 0xABCD0000 | byte_check(ctx.r[4], ctx.r[5]); // only the low half counts
    rts(ctx);
}
// ...and over the odd-address bytes of the backup lane.
void lane_check(SH2Context& ctx) {
    g_calls.push_back({0x7D00, ctx.r[4], ctx.r[5], 0, 0});
    // The length in r5 counts bus addresses, of which every second one carries data, so the loop
    // runs r5 / 2 times. lane_check_at must keep the same start value and weights.
    u32 sum = 7;
    for (u32 k = 0; k < ctx.r[5] / 2; k++)
        sum += ld8(ctx.r[4] + 2 * k + 1) * (k + 3);
    ctx.r[0] = sum & 0xFFFF;
    rts(ctx);
}

// The two copies of the record, 60 bytes each and back to back. A copy has its check word at +0
// and the checked 56 bytes from +4 to its end.
constexpr u32 kP = 0x06000788, kS = 0x060007C4;

// Starts each test from a sound, initialised record with two equal copies, so a test only has to
// apply the damage it is about.
class SettingsRecord : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        stand_in(0x7C00, settings_check);
        stand_in(0x3680, f_00003680);
        stand_in(0x3690, f_00003690);
        put32(0x0600067C, 0x7C00);
        // The 16 default bytes in ROM, which a rebuild lays over +4 to +19 of the record.
        rom32(0x672C, 0x00000010);
        rom32(0x6730, 0x11121314);
        rom32(0x6734, 0x15161718);
        rom32(0x6738, 0xF00A1000);
        // The marker of an initialised record. Any other value makes the check rebuild from the
        // defaults, even if both copies are sound.
        put32(0x06000780, 0x53454741);
        for (u32 k = 4; k < 60; k++)
            put8(kP + k, u8(k * 7));
        // Sealing comes before copying; the other way round the second copy would lack its check
        // word and count as damaged.
        seal(kP);
        copy(kS, kP);
    }
  public:
    // Public because the damage lambdas call it through a SettingsRecord&, which gives a derived
    // test no access to protected members.
    void seal(u32 copy) { put16(copy, byte_check(copy + 4, 56)); }

  protected:
    void copy(u32 to, u32 from) {
        for (u32 k = 0; k < 60; k++)
            put8(to + k, get8(from + k));
    }
    bool same() const {
        for (u32 k = 0; k < 60; k++)
            if (get8(kP + k) != get8(kS + k)) return false;
        return true;
    }
    // The result is 1 for a record rebuilt from defaults, 2 for one left as it was and 3 for one
    // repaired from its sound copy.
    u32 check() {
        call_routine(f_00004994);
        return ctx.r[0];
    }
};

TEST_F(SettingsRecord, the_check_keeps_repairs_or_rebuilds_the_record) {
    struct Case {
        const char* why;
        void (*damage)(SettingsRecord&);
        u32 result;
        u8 primary_byte_20; // +20 of the primary afterwards
    };
    // Where both copies are damaged, byte +20 keeps its damaged value 1: the defaults stop at +19,
    // and the slot entries behind them are left to the entry step.
    const Case cases[] = {
        {"both sound and equal", [](SettingsRecord&) {}, 2, u8(20 * 7)},
        {"the second copy damaged", [](SettingsRecord&) { put8(kS + 30, 0); }, 3, u8(20 * 7)},
        {"the primary damaged", [](SettingsRecord&) { put8(kP + 20, 0x99); }, 3, u8(20 * 7)},
        {"both sound, different check words: the primary wins",
         [](SettingsRecord& t) {
             // Changing a byte and sealing again leaves the primary sound but with another check
             // word than the second copy.
             put8(kP + 20, 0x42);
             t.seal(kP);
         },
         3, 0x42},
        {"both damaged", [](SettingsRecord&) { put8(kP + 20, 1), put8(kS + 20, 1); }, 1, 1},
        {"never initialised", [](SettingsRecord&) { put32(0x06000780, 0xFFFFFFFF); }, 1, u8(20 * 7)},
    };
    for (const Case& c : cases) {
        // Rebuilds the whole fixture for each case, so one case's damage or repair can't reach the
        // next.
        SetUp();
        c.damage(*this);
        EXPECT_EQ(check(), c.result) << c.why;
        EXPECT_EQ(get32(0x06000780), 0x53454741u) << c.why;
        EXPECT_EQ(get8(kP + 20), c.primary_byte_20) << c.why;
        if (c.result == 1) {
            EXPECT_EQ(get32(kP + 4), 0x10u) << "the defaults over +4..+19, counter included";
            EXPECT_EQ(get32(kP + 16), 0xF00A1000u);
        } else {
            EXPECT_TRUE(same()) << c.why;
        }
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(SettingsRecord, the_entry_step_renews_the_entries_of_changed_games) {
    // Fills the 16 bytes with 0x10 * slot + offset, so a byte found in an entry tells which slot
    // and which position it was taken from.
    stand_in(0x46AC, [](SH2Context& c) {
        g_calls.push_back({0x46AC, c.r[4], c.r[5], c.r[6], c.r[7]});
        for (u32 k = 0; k < 0x10; k++)
            put8(0x06004F40 + k, u8(0x10 * c.r[4] + k));
        rts(c);
    });
    // The slot table holds one game word per slot. The 10-byte entries start at +20 of the primary
    // copy and open with the same word; an entry counts as current while the two match.
    for (u32 i = 0; i < 4; i++) {
        put16(0x060006B8 + 2 * i, 0x100 + i);
        put16(0x0600079C + 10 * i, 0x100 + i);
    }
    struct Case {
        u32 r4, moved_to;
        u32 result;
        std::vector<u32> slots;
    };
    const Case cases[] = {
        {2, 4, 0, {}},           // sound, all matching
        {3, 4, 1, {}},           // repaired: the image changed anyway
        {0, 4, 1, {0, 1, 2, 3}}, // initialised: every entry
        {2, 1, 1, {0, 1}},       // the game of slot 0 now in slot 1
    };
    for (const Case& c : cases) {
        g_calls.clear();
        for (u32 i = 0; i < 4; i++)
            put16(0x060006B8 + 2 * i, 0x100 + i);
        // Slot 0 becomes empty and slot 1 takes its old game, so both now differ from their
        // entries (0x100 and 0x101) and both are renewed; slots 2 and 3 still match.
        if (c.moved_to == 1) {
            put16(0x060006B8, 0xFFFF);
            put16(0x060006BA, 0x100);
        }
        ctx.r[4] = c.r4;
        call_routine(f_00004AA0);
        EXPECT_EQ(ctx.r[0], c.result) << c.r4;
        std::vector<u32> slots;
        for (const Call& k : calls_to(0x46AC)) {
            slots.push_back(k.r4);
            EXPECT_EQ(k.r5, 0u);
            EXPECT_EQ(k.r6, 0x1000u);
            EXPECT_EQ(k.r7, 0x06004000u);
        }
        EXPECT_EQ(slots, c.slots) << c.r4;
        // An entry is bytes 0 and 1 of the header followed by bytes 8 to 15. For slot 2 that is
        // 0x2021, then 0x28 to 0x2F.
        for (u32 i : c.slots) {
            const u32 e = 0x0600079C + 10 * i;
            EXPECT_EQ(get16(e), (0x10 * i) << 8 | (0x10 * i + 1));
            for (u32 k = 0; k < 8; k++)
                EXPECT_EQ(get8(e + 2 + k), 0x10 * i + 8 + k);
        }
        // Renewed entries now open with pattern bytes, so the matching words are put back before
        // the next case.
        for (u32 i = 0; i < 4; i++)
            put16(0x0600079C + 10 * i, 0x100 + i);
    }
}

TEST_F(SettingsRecord, the_settings_step_carries_the_layout_and_the_flags) {
    stand_in(0x4994, recorded<0x4994>);
    stand_in(0x4AA0, recorded<0x4AA0>);
    stand_in(0x0601270C, recorded<0x0601270C>);
    g_answers[0x4994] = {3};
    g_answers[0x4AA0] = {1};
    struct Case {
        u32 word18, layout;
    };
    // Bit 12 alone decides the layout: 0x0FFF has all the bits below it and 0xE000 all those
    // above, and both give 0.
    for (const Case& c : {Case{0x1000, 1}, Case{0x0FFF, 0}, Case{0xE000, 0}}) {
        g_calls.clear();
        // Only the low 12 bits are merged into the flags: 0x1000 with 0xF00A gives 0x100A, the top
        // digit being dropped.
        put16(0x06000798, 0xF00A);
        put16(0x0600079A, c.word18);
        put32(0x06000248, 0x1000);
        sh2_set_watch(0x257FFFFC, 2);
        // Static, so that the captureless lambda below can write to it.
        static u32 abus;
        g_sh2_watch_report = [](u32, u32 v, int, const void*) { abus = v; };
        call_routine(f_0000336E);
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(get8(0x06002CC8), c.layout);
        EXPECT_EQ(get8(0x06002CC9), c.layout);
        EXPECT_EQ(get32(0x06000248), 0x100Au);
        EXPECT_EQ(abus, 12u) << "bit 3 of the merged word";
        ASSERT_EQ(g_calls.size(), 3u);
        EXPECT_EQ(g_calls[1].at, 0x0601270Cu) << "the slot scan between the two";
        EXPECT_EQ(g_calls[2].r4, 3u) << "the check's result handed on";
    }
    // A record word of 0 must not clear flags that are already set.
    put32(0x06000248, 0x1FFF);
    put16(0x06000798, 0);
    call_routine(f_0000336E);
    EXPECT_EQ(get32(0x06000248), 0x1FFFu) << "bits only ever added";
}

// The backup block: lane layout as the firmware keeps it.
constexpr u32 kC1 = 0x3D00, kC2 = 0x3E80; // offsets in the backup window

// The data byte at an odd offset of the window, and values on the lane.
u8& bk(u32 offset) { return g_board.backup[(offset & 0xFFFF) / 2]; }
// A 16-bit value spreads over four bus addresses, high byte at +1 and low byte at +3.
void put_bk16(u32 offset, u32 v) {
    bk(offset + 1) = u8(v >> 8);
    bk(offset + 3) = u8(v);
}
void put_bk32(u32 offset, u32 v) {
    for (u32 k = 0; k < 4; k++)
        bk(offset + 1 + 2 * k) = u8(v >> (24 - 8 * k));
}
u32 bk16(u32 offset) { return u32(bk(offset + 1)) << 8 | bk(offset + 3); }
u32 bk32(u32 offset) {
    u32 v = 0;
    for (u32 k = 0; k < 4; k++)
        v = v << 8 | bk(offset + 1 + 2 * k);
    return v;
}

// Computes what lane_check returns for a copy, but straight from the board's storage. It covers
// 0x17C addresses from +4 to the end of the 0x180 block, leaving out the check word itself.
u32 lane_check_at(u32 offset) {
    u32 sum = 7;
    for (u32 k = 0; k < 0x17C / 2; k++)
        sum += bk(offset + 4 + 2 * k) * (k + 3);
    return sum & 0xFFFF;
}

// Sets up two equal, sealed copies of the block whose slot words match the slot table, so an
// untouched fixture needs no repair.
class BackupBlock : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        stand_in(0x7D00, lane_check);
        stand_in(0x3680, f_00003680);
        stand_in(0x3690, f_00003690);
        stand_in(0x0F26, f_00000F26);
        put32(0x06000600, 0x7D00);
        // The ROM defaults: 124 bytes for +4 to +0x7F of the block, then 60 bytes for +4 to +0x3F
        // of each slot block.
        for (u32 k = 0; k < 124; k++)
            g_board.firmware[0x673C + k] = u8(0xC0 + k);
        for (u32 k = 0; k < 60; k++)
            g_board.firmware[0x67B8 + k] = u8(0x40 + k);
        // bk halves the offset, so an even k reaches the same data byte as k + 1.
        for (u32 k = 4; k < 0x180; k += 2)
            bk(kC1 + k) = u8(k);
        // The four slot blocks start at +0x80, 0x40 apart, and fill the block to its end at 0x180.
        // Each opens with its game word.
        for (u32 i = 0; i < 4; i++) {
            put16(0x060006B8 + 2 * i, 0x200 + i);
            put_bk16(kC1 + 0x80 + 0x40 * i, 0x200 + i);
        }
        seal(kC1);
        for (u32 k = 0; k < 0x180; k += 2)
            bk(kC2 + k) = bk(kC1 + k);
        put_bk32(0, 0x12345678);
        // Four 16-byte areas 0xF00 apart, the last ending right below the first copy. They are
        // filled here so that their clearing can be seen.
        for (u32 k = 0; k < 4; k++)
            for (u32 b = 0; b < 16; b += 2)
                bk(0xFF0 + 0xF00 * k + b) = 0x5A;
        put8(0x06000653, 1);
    }
    void seal(u32 copy) { put_bk16(copy, lane_check_at(copy)); }
    bool same() const {
        for (u32 k = 0; k < 0x180; k += 2)
            if (bk(kC1 + k) != bk(kC2 + k)) return false;
        return true;
    }
    // What must hold after the block check whatever it found: the four areas and the flag cleared,
    // both copies equal and the check word right.
    void expect_always() const {
        for (u32 k = 0; k < 4; k++)
            for (u32 b = 0; b < 16; b += 2)
                EXPECT_EQ(bk(0xFF0 + 0xF00 * k + b), 0u);
        EXPECT_EQ(get8(0x06000653), 0u);
        EXPECT_TRUE(same());
        EXPECT_EQ(bk16(kC1), lane_check_at(kC1)) << "a sound block";
    }
};

TEST_F(BackupBlock, a_sound_block_with_the_same_games_is_not_written) {
    call_routine(f_00004B6A);
    expect_always();
    // One check per copy; a third call would mean that a new check word had been worked out.
    EXPECT_EQ(calls_to(0x7D00).size(), 2u) << "no fresh check word";
    EXPECT_EQ(lane_calls(2), 0u);
    EXPECT_EQ(bk32(0), 0x12345678u);
}

TEST_F(BackupBlock, damaged_copies_are_repaired_or_rebuilt) {
    struct Case {
        const char* why;
        void (*damage)();
        bool rebuilt;
    };
    const Case cases[] = {
        {"the second copy damaged", [] { bk(kC2 + 0x21) ^= 1; }, false},
        {"only the second copy sound: restored first, its words compared",
         [] { bk(kC1 + 0x21) ^= 1; }, false},
        {"different check words", [] {
             // The copy is sealed again after the change, so both are sound and only their check
             // words differ. The first copy wins, and its 0x77 has to survive.
             bk(kC1 + 0x11) = 0x77;
             put_bk16(kC1, lane_check_at(kC1));
         }, false},
        {"neither copy sound", [] { bk(kC1 + 0x21) ^= 1, bk(kC2 + 0x21) ^= 1; }, true},
    };
    for (const Case& c : cases) {
        SetUp();
        c.damage();
        // Read after the damage, so it holds 0x77 in the case of different check words and the
        // fixture's own 0x10 in the others.
        const u8 want_11 = bk(kC1 + 0x11);
        call_routine(f_00004B6A);
        expect_always();
        EXPECT_EQ(lane_calls(2), c.rebuilt ? 5u : 1u) << c.why;
        if (c.rebuilt) {
            EXPECT_EQ(bk32(0), 0u) << "the tick count cleared";
            // ROM bytes land at their own address offset from +4 on: +5 takes index 1 (0xC0 + 1),
            // and +0x3F of a slot block takes index 0x3B. Bytes at even addresses are lost on the
            // lane.
            EXPECT_EQ(bk(kC1 + 0x05), 0xC1u) << "ROM byte at an odd address";
            for (u32 i = 0; i < 4; i++) {
                EXPECT_EQ(bk16(kC1 + 0x80 + 0x40 * i), 0x200 + i);
                EXPECT_EQ(bk(kC1 + 0x80 + 0x40 * i + 0x05), 0x41u);
                EXPECT_EQ(bk(kC1 + 0x80 + 0x40 * i + 0x3F), 0x40u + 0x3B);
            }
        } else {
            EXPECT_EQ(bk32(0), 0x12345678u) << c.why;
            EXPECT_EQ(bk(kC1 + 0x11), want_11) << c.why;
        }
    }
}

TEST_F(BackupBlock, a_changed_game_resets_its_slot_block_alone) {
    put16(0x060006BC, 0xFFFF); // slot 2 emptied
    // The same odd value goes into slots 1 and 2. Slot 1 must keep it, while slot 2 goes back to
    // the ROM default 0x41 and takes the new game word 0xFFFF.
    bk(kC1 + 0x80 + 0x40 * 1 + 0x05) = 0x99;
    bk(kC1 + 0x80 + 0x40 * 2 + 0x05) = 0x99;
    // Without a new seal and a second copy to match, the block would count as damaged and the test
    // would no longer show the reset of a single slot.
    seal(kC1);
    for (u32 k = 0; k < 0x180; k += 2)
        bk(kC2 + k) = bk(kC1 + k);
    call_routine(f_00004B6A);
    expect_always();
    EXPECT_EQ(bk16(kC1 + 0x80 + 0x40 * 2), 0xFFFFu);
    EXPECT_EQ(bk(kC1 + 0x80 + 0x40 * 2 + 0x05), 0x41u);
    EXPECT_EQ(bk(kC1 + 0x80 + 0x40 * 1 + 0x05), 0x99u);
}

} // namespace
} // namespace firmware_test
