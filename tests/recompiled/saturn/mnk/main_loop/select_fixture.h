// Set-up for the tests of the ship selection and ranking screens: stand-ins
// that do what the program's helpers do (16.16 conversions, the run time's
// division, word copies, cell blocks), so the routines' results show in memory.
#pragma once
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "tests/recompiled/saturn/mnk/main_loop/screens_fixture.h"

namespace modes_test {

class SelectTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        using namespace p_mnk::entry;
        stub<kIntToFixed>([](SH2Context& c) { c.r[0] = c.r[4] << 16; });
        stub<kFixedMultiply>([](SH2Context& c) { c.r[0] = u32(u64(i64(i32(c.r[4])) * i32(c.r[5])) >> 16); });
        stub<kDivide>([](SH2Context& c) { c.r[0] = c.r[0] ? u32(i32(c.r[1]) / i32(c.r[0])) : 0; });
        stub<kRemainder>([](SH2Context& c) { c.r[0] = c.r[0] ? u32(i32(c.r[1]) % i32(c.r[0])) : 0; });
        stub<kWordCopy>([](SH2Context& c) {
            if (c.r[4] == 0 || c.r[5] == 0) return;
            for (u32 k = 0; k < c.r[6] / 2; k++)
                st16(c.r[4] + 2 * k, ld16(c.r[5] + 2 * k));
        });
        stub<kFillCellRun>([](SH2Context& c) {
            u32 word = c.r[5];
            for (u32 row = 0; row < (c.r[7] & 0xFFFF); row++)
                for (u32 col = 0; col < (c.r[6] & 0xFFFF); col++)
                    st16(c.r[4] + 0x80 * row + 2 * col, word++ & 0xFFFF);
        });
        stubs<kSoundRequest, kBlockCells, kPrintString>();
    }
    // A made-up VDP2 item table with item `item`'s data at `data`.
    void item_at(u32 pair, u32 language, u32 item, u32 data) {
        put32(p_mnk::kTextLanguage, language);
        put16(pair + 2 * language, item);
        put32(p_mnk::kItemTablePointer, kItemTable);
        put32(kItemTable + 8 * item + 4, data);
    }
    // Calls a routine from its caller and checks the return and the kept registers.
    void call_routine(SH2Fn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        set_arguments(ctx, r4, r5, r6, r7);
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x900 + i;
        const u32 sp = ctx.r[15];
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x900u + i) << "r" << i;
    }
    std::vector<u32> sounds() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(p_mnk::entry::kSoundRequest))
            out.push_back(c.r4);
        return out;
    }
    static constexpr u32 kItemTable = 0x060A0000;
};

} // namespace modes_test
