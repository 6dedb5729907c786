// Timing tiers of the enemy kit: outside combat nothing is charged, in
// combat on the master the blocks charge their units, in stage play with
// load timing the words are reported; the memory each call leaves is the
// same in all three.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

constexpr u32 kRecord = 0x06030010;
constexpr u32 kArgs = kStack - 20;

// An arithmetic shift by r1 in r0, standing in for the library shift and remainder.
void library_stand_in(SH2Context& ctx) {
    ctx.r[0] = u32(i32(ctx.r[0]) >> (ctx.r[1] & 31));
    rts(ctx);
}

struct KitRoutine {
    const char* name;
    SH2Fn fn;
    u32 r4, r5;
};
const KitRoutine kRoutines[] = {
    {"screen test", f_0604EBFC, kRecord, 0},
    {"margin test", f_0604EC70, kRecord, 5},
    {"cut-off", f_0604ECF0, kRecord, 0},
    {"projection", f_0604EFCC, kRecord, 0x06030100},
    {"count", f_0604EE18, 0, 0},
    {"colour offset", f_0604E0F4, 0x13F, 0},
    {"scroll share", f_0604E188, kRecord, 3},
    {"placement", f_0604E930, kRecord + 0x24, 0},
};

class KitTiming : public MnkTest {
  protected:
    std::vector<u8> call(const KitRoutine& r, const Flags& flags) {
        std::memset(g_wram_h + 0x30000, 0, 0x200);
        put_bytes(kRecord, {8, 0});
        put16(kRecord + 4, 1);
        put32(0x060900E8, 0x01000000);
        put32(kRecord + 0x2C, 0x00800000);
        put16(kRecord + 0x50, 0x100);
        put32(0x060900C8, 0x10000);
        put32(0x0607AD6C, 0x1234);
        put16(kArgs + 4, 3);
        put32(kArgs + 8, 1);
        put32(kArgs + 12, 1);
        put32(kArgs + 16, 1);
        put16(0x060B59BE, 0);
        set(flags);
        ctx.r[4] = r.r4;
        ctx.r[5] = r.r5;
        ctx.r[6] = 64;
        ctx.r[15] = kArgs;
        ctx.pr = kReturn;
        ctx.poll_budget = kBudget;
        r.fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        std::vector<u8> left(g_wram_h + 0x30000, g_wram_h + 0x30200);
        for (u32 a : {0x060B59BEu, 0x060B59C0u, 0x060D94CAu, 0x0607AD6Cu})
            for (u32 k = 0; k < 4; k++)
                left.push_back(u8(get8(a + k)));
        return left;
    }
};

TEST_F(KitTiming, tiers_charge_differently_with_the_same_effects) {
    // The library routines the kit calls whose tables come from the game image.
    stand_in(0x06056B64, library_stand_in);
    stand_in(0x060566F0, library_stand_in);
    for (const KitRoutine& r : kRoutines) {
        SCOPED_TRACE(r.name);
        const std::vector<u8> outside = call(r, {});
        EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);

        const std::vector<u8> combat = call(r, {.combat = 1, .mode = 0x0602});
        EXPECT_GT(ostrel_timing::pending_issue_units, 0u) << "the blocks charge";
        EXPECT_EQ(combat, outside);

        sh2_issue::reset();
        const std::vector<u8> issued = call(r, {.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
        EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
        EXPECT_EQ(issued, outside);
    }
}

} // namespace
