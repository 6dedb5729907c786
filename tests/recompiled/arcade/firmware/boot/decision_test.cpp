// The boot decision's paths, the menu re-entry, the restart dispatch, the
// program loader and the slot reads behind it.
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

struct Left {
    u32 at;
};
template <u32 A>
void leaves(SH2Context& ctx) {
    // The log's r6 field takes the return address and r7 the flag word, read at the moment of
    // leaving, before anything else can change it.
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.pr, ld32(0x06000824)});
    throw Left{A};
}

class Decision : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        stand_in(0x4648, recorded<0x4648>);
        stand_in(0x06010000, recorded<0x06010000>);
        stand_in(0x06010106, leaves<0x06010106>);
        stand_in(0x0601008A, leaves<0x0601008A>);
        stand_in(0x0601357C, leaves<0x0601357C>);
        stand_in(0x413A, leaves<0x413A>);
        stand_in(0x4704, recorded<0x4704>);
        stand_in(0x06004100, leaves<0x06004100>);
        put32(0x06000254, 0x06004100);
    }
    u32 decide() {
        try {
            f_000032CE(ctx);
        } catch (const Left& l) {
            return l.at;
        }
        return 0;
    }
};

TEST_F(Decision, the_cabinet_path_chooses_by_the_settings_and_the_slots) {
    struct Case {
        u8 high, low;
        u16 status;
        u32 to, r4;
        bool slots_tested;
    };
    // With bit 0 of the high byte set and bit 1 clear the path leaves before the slots are looked
    // at; 0x03 has both bits and does test them. Status 0x8887 leads to 0x0601008A with a low byte
    // of 0x10 but to 0x413A with 0x30.
    const Case cases[] = {
        {0x01, 0x00, 0x0000, 0x06010106, 0, false}, {0x05, 0x30, 0x0000, 0x06010106, 0, false},
        {0x02, 0x10, 0x8888, 0x0601008A, 0, true},  {0x03, 0x00, 0xFF9F, 0x0601008A, 0, true},
        {0x00, 0x10, 0x8887, 0x0601008A, 0, true},  {0x00, 0x30, 0x8887, 0x413A, 1, true},
        {0x00, 0x20, 0x7888, 0x413A, 1, true},      {0x02, 0x00, 0xFFF7, 0x413A, 1, true},
    };
    // Logs the call and then runs the real slot test, so the outcome still depends on the status
    // word.
    stand_in(0x3E4E, [](SH2Context& c) {
        g_calls.push_back({0x3E4E, 0, 0, 0, 0});
        f_00003E4E(c);
    });
    for (const Case& c : cases) {
        g_calls.clear();
        put8(0x06000650, 4);
        put8(0x0600079A, c.high);
        put8(0x0600079B, c.low);
        put16(0x06000658, c.status);
        put32(0x06000824, 0x15);
        put16(0x06000820, 0);
        EXPECT_EQ(decide(), c.to) << int(c.high) << " " << int(c.low) << " " << c.status;
        EXPECT_EQ(calls_to(0x4648)[0].r4, 0x19u);
        EXPECT_EQ(get16(0x06000820), 1u);
        // 0x15 loses bit 4 and becomes 0x05; bit 2 was set already, and bit 9 makes it 0x205.
        EXPECT_EQ(g_calls.back().r7, 0x205u) << "bit 4 cleared, bits 9 and 2 set";
        EXPECT_EQ(calls_to(0x3E4E).size(), c.slots_tested ? 1u : 0u);
        if (c.to == 0x413A) { EXPECT_EQ(g_calls.back().r4, c.r4); }
    }
}

TEST_F(Decision, the_game_path_loads_the_slot_or_restarts) {
    struct Case {
        u32 flags, load, to, r4;
    };
    // Bit 1 of the flags skips the load altogether. Otherwise an answer of 0 jumps through the
    // entry at 0x06000254, and a failed load restarts with -3 when bit 5 is set, else with 1.
    const Case cases[] = {
        {0x02, 0, 0x0601357C, 0},
        {0x00, 0, 0x06004100, 0},
        {0x20, 0xFFFFFFFF, 0x413A, 0xFFFFFFFD},
        {0x00, 0xFFFFFFFF, 0x413A, 1},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_answers[0x4704] = {c.load};
        put8(0x06000650, 2);
        put32(0x06000824, c.flags);
        put32(0x06000800, 0xAAAA);
        EXPECT_EQ(decide(), c.to) << c.flags;
        EXPECT_EQ(calls_to(0x4704).size(), c.flags & 2 ? 0u : 1u);
        // The long at 0x06000800 is cleared on the loading path and left alone on the other, hence
        // the 0xAAAA put there first.
        EXPECT_EQ(get32(0x06000800), c.flags & 2 ? 0xAAAAu : 0u);
        if (c.to == 0x413A) { EXPECT_EQ(g_calls.back().r4, c.r4); }
        EXPECT_EQ(calls_to(0x06010000).size(), 0u);
    }
}

TEST_F(Decision, the_end_page_returning_behind_the_restart_is_entered_again) {
    // Static, because the lambda that counts it down captures nothing. It is set apart from its
    // declaration so that a repeated run starts from 2 again: two calls return, the third throws.
    static int returns;
    returns = 2;
    stand_in(0x3E4E, [](SH2Context& c) {
        c.r[0] = 1;
        rts(c);
    });
    stand_in(0x413A, recorded<0x413A>);
    stand_in(0x0601357C, [](SH2Context& c) {
        g_calls.push_back({0x0601357C, 0, 0, c.pr, 0});
        if (returns-- == 0) throw Left{0x0601357C};
        rts(c);
    });
    put8(0x06000650, 4);
    put8(0x0600079B, 0x20);
    EXPECT_EQ(decide(), 0x0601357Cu);
    EXPECT_EQ(calls_to(0x0601357C).size(), 3u);
    EXPECT_EQ(calls_to(0x0601357C)[0].r6, 0x3368u);
}

TEST_F(Decision, the_menu_re_entry_forces_the_cabinet_path) {
    stand_in(0x3EA2, recorded<0x3EA2>);
    stand_in(0x3058, recorded<0x3058>);
    stand_in(0x0601270C, recorded<0x0601270C>);
    stand_in(0x06012674, recorded<0x06012674>);
    stand_in(0x06010000, [](SH2Context& c) {
        g_calls.push_back({0x06010000, ld32(0x06000824), 0, 0, 0});
        // The flag word is logged in the r4 field, to show its value while this call runs and not
        // just at the end.
        rts(c);
    });
    put8(0x06000650, 1);
    put8(0x0600079A, 1);
    put32(0x060002C4, 0x3470);
    try {
        f_00003470(ctx);
    } catch (const Left&) {
    }
    std::vector<u32> order;
    for (const Call& c : g_calls)
        order.push_back(c.at);
    EXPECT_EQ(order, (std::vector<u32>{0x3EA2, 0x3058, 0x0601270C, 0x06012674, 0x4648, 0x06010000, 0x06010106}));
    EXPECT_EQ(calls_to(0x06010000)[0].r4, 0x245u);
    EXPECT_EQ(get8(0x06000650), 4u);
    // The number held at entry, 1, is found at 0x06000656 afterwards, while 0x06000650 holds 4,
    // the value that selects the cabinet path.
    EXPECT_EQ(get8(0x06000656), 1u);
    EXPECT_EQ(get32(0x060002C4), 0x32CEu);
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(Decision, the_restart_dispatch_jumps_by_the_command_table) {
    stand_in(0x34C4, recorded<0x34C4>);
    const u32 targets[6] = {0x4170, 0x4186, 0x41C2, 0x41D0, 0x41E6, 0x4228};
    // The entries are 16-bit distances from the table's own start. Six of them take 12 bytes, so
    // the first target, 0x4170, comes directly behind the table with distance 0xC.
    for (u32 k = 0; k < 6; k++)
        rom16(0x4164 + 2 * k, targets[k] - 0x4164);
    stand_in(0x4170, leaves<0x4170>);
    stand_in(0x4228, leaves<0x4228>);
    // The command plus 3 is the index: -3 takes entry 0 and 2 takes entry 5, the two ends of the
    // table.
    for (auto [r4, to] : {std::pair{0xFFFFFFFDu, 0x4170u}, {2u, 0x4228u}}) {
        put32(0x06000824, 0x45);
        ctx.r[4] = r4;
        u32 left = 0;
        try {
            f_0000413A(ctx);
        } catch (const Left& l) {
            left = l.at;
        }
        EXPECT_EQ(left, to);
        // 0x45 loses bit 6 and gains bits 4 and 9. Bit 4 is the one the boot decision clears
        // again.
        EXPECT_EQ(get32(0x06000824), 0x215u);
        EXPECT_EQ(get16(0x06000820), 0x0824u);
        EXPECT_EQ(ctx.r[4], r4);
        EXPECT_EQ(ctx.r[15], 0x06100000u);
    }
}

TEST_F(Decision, the_cabinet_menu_entry_calls_the_copy_on_a_fresh_stack) {
    stand_in(0x34C4, recorded<0x34C4>);
    stand_in(0x7238, [](SH2Context& c) {
        // Logs the stack pointer and the long it points at: the request 0x1234 is saved at
        // 0x060FFFFC, one long below a stack top of 0x06100000.
        g_calls.push_back({0x7238, c.r[0], c.r[15], ld32(c.r[15]), 0});
        rts(c);
    });
    stand_in(0x06010808, leaves<0x06010808>);
    put32(0x06000238, 0x7238);
    ctx.r[4] = 0x1234;
    EXPECT_THROW(f_00004114(ctx), Left);
    EXPECT_EQ(calls_to(0x7238)[0], (Call{0x7238, 0x44D4, 0x060FFFFC, 0x1234, 0}));
    EXPECT_EQ(get32(0x060002C4), 0x3470u);
    EXPECT_EQ(get32(0x06000800), 1u);
}

class SlotRead : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        stand_in(0x3770, [](SH2Context& c) {
            g_calls.push_back({0x3770, c.r[4], 0, 0, 0});
            put8(0x06000650, c.r[4]);
            rts(c);
        });
        rom32(0x47A0, 0x06020000); // kind 0: as it lies
        rom32(0x47A4, 0x06030000); // kind 1: the byte lane
        rom32(0x47A8, 0x06040000);
        // Each source byte tells its offset: kind 0 holds k itself, kind 1 holds k + 0x40 in the
        // odd byte of a halfword. The 0xEE in the even bytes would show up if a read took the
        // wrong lane.
        for (u32 k = 0; k < 0x400; k++) {
            put8(0x06020000 + k, u8(k));
            put16(0x06030000 + 2 * k, 0xEE00 | u8(k + 0x40));
        }
    }
};

TEST_F(SlotRead, the_slot_fields_and_reads_follow_the_bus_kind) {
    put16(0x0600064C, 0x3210);
    put16(0x06000658, 0x9876);
    // One hex digit per slot, the lowest for slot 0. Number 4 reads slot 0's digits again, as its
    // status 6 shows, so just the low two bits count.
    const u32 kinds[] = {0, 1, 2, 3, 0};
    const u32 status[] = {6, 7, 8, 9, 6};
    for (u32 s = 0; s < 5; s++) {
        put8(0x06000650, s);
        run(f_00004680);
        EXPECT_EQ(ctx.r[0], kinds[s]);
        run(f_0000467A);
        EXPECT_EQ(ctx.r[0], status[s]);
    }
    // Kind 3: nothing read, 0xFF written.
    for (u32 slot : {3u, 1u, 0u}) {
        put32(0x06050000, 0x12345678);
        put32(0x06050004, 0x12345678);
        ctx.r[4] = slot;
        ctx.r[5] = 0xE0;
        ctx.r[6] = 4;
        ctx.r[7] = 0x06050000;
        run(f_000046AC);
        // Slot 1 is of kind 1, so offset 0xE0 gives 0xE0 + 0x40 = 0x120, cut to the byte 0x20.
        const u32 want = slot == 3 ? 0xFFFFFFFF : slot == 1 ? 0x20212223 : 0xE0E1E2E3;
        EXPECT_EQ(get32(0x06050000), want) << slot;
        EXPECT_EQ(get32(0x06050004), 0x12345678u) << "four bytes only";
        EXPECT_EQ(ctx.r[6], 0u);
        EXPECT_EQ(ctx.r[7], 0x06050004u);
        EXPECT_EQ(get8(0x06000650), slot);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(SlotRead, the_long_copy_takes_the_lane_only_below_0x22200000) {
    put16(0x0600064C, 0x0010);
    put8(0x06000650, 1);
    struct Case {
        u32 source;
        u32 first;
    };
    for (const Case& c : {Case{0x06030000, 0x40414243}, Case{0x22200000, 0}, Case{0x06020000, 0}}) {
        put32(0x06050000, 0);
        ctx.r[4] = 0x06050000;
        ctx.r[5] = c.source;
        ctx.r[6] = 2;
        run(f_00004526);
        if (c.source == 0x06030000) {
            EXPECT_EQ(get32(0x06050000), c.first);
            EXPECT_EQ(get32(0x06050004), 0x44454647u);
            // Eight bytes come out of sixteen, since the lane uses every second address.
            EXPECT_EQ(ctx.r[5], c.source + 16);
        } else if (c.source == 0x06020000) {
            EXPECT_EQ(get32(0x06050000), 0x01030507u) << "a work-RAM source below the line goes through the lane too";
        }
        EXPECT_EQ(ctx.r[4], 0x06050008u);
        EXPECT_EQ(ctx.r[6], 0u);
    }
}

TEST_F(SlotRead, the_loader_copies_the_program_and_sets_its_entry) {
    put16(0x0600064C, 0x0000);
    put8(0x06000650, 1);
    // Slot data of kind 0 at 0x06020000: a size of 0x101 and the two stacks.
    put32(0x060200E0, 0x101);
    put32(0x060200E8, 0x06080000);
    put32(0x060200EC, 0x06070000);
    put32(0x06020100, 0xC0FFEE00);
    put32(0x06020104, 0xDEADBEEF);
    // Slot 1's status is the second digit from the right. The 9 in 0x9888 belongs to slot 3 and
    // does no harm; the 9 in 0x8898 is slot 1's own, and the load is refused.
    for (u16 status : {u16(0x8888), u16(0x9888), u16(0x8898)}) {
        for (u32 k = 0; k < 0x110; k += 4)
            put32(0x06004000 + k, 0);
        // Entry and target area are cleared on each pass, so a refused load can't pass on the
        // strength of an earlier copy.
        put32(0x06000254, 0);
        put16(0x06000658, status);
        run(f_00003E4E);
        EXPECT_EQ(ctx.r[0], 0u);
        run(f_00004704);
        const bool refused = status == 0x8898;
        EXPECT_EQ(ctx.r[0], refused ? 0xFFFFFFFFu : 0u) << status;
        EXPECT_EQ(get32(0x06000254), refused ? 0u : 0x06004100u);
        if (refused) continue;
        EXPECT_EQ(get32(0x060002A0), 0x101u);
        EXPECT_EQ(get32(0x060002A8), 0x06080000u);
        EXPECT_EQ(get32(0x060002AC), 0x06070000u);
        EXPECT_EQ(get32(0x06004100), 0xC0FFEE00u);
        EXPECT_EQ(get32(0x06004104), 0u) << "0x41 longs copied";
    }
    put16(0x06000658, 0xFFF7);
    run(f_00003E4E);
    EXPECT_EQ(ctx.r[0], 1u);
}

TEST_F(SlotRead, the_program_start_copies_by_its_record_and_jumps) {
    stand_in(0x06060000, leaves<0x06060000>);
    put8(0x06000656, 2);
    // Records are 16 bytes long, so the 2 at 0x06000656 selects the one at offset 32. Its longs
    // are source, target, count of longs and entry address.
    const u32 table = 0x06004F10, rec = table + 32;
    put32(rec, 0x06020000);
    put32(rec + 4, 0x06060000);
    put32(rec + 8, 3);
    put32(rec + 12, 0x06060000);
    put16(0x0600064C, 0);
    rom32(0x510, 0x06002000);
    // A stack of 0 in 0x060002A8, the long that the loader fills from the slot, falls back to the
    // address at 0x510 in the firmware.
    for (u32 stack : {0u, 0x060FF000u}) {
        put32(0x060002A8, stack);
        ctx.r[0] = table;
        EXPECT_THROW(f_00004500(ctx), Left);
        EXPECT_EQ(get32(0x06060008), 0x08090A0Bu);
        EXPECT_EQ(ctx.r[15], stack == 0 ? 0x06002000u : stack);
    }
}

} // namespace
} // namespace firmware_test
