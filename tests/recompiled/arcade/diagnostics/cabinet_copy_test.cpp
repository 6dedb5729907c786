// The cabinet program's image ends with a copy of the memory self-test, each
// byte 0x06008000 above its place in the firmware ROM: a call into that copy
// runs the self-test's routine at the same point of the original, and only
// within the copy's stretch and while the cabinet program is active.
#include <cstring>

#include "recompiled/arcade/cabinet/module.h"
#include "recompiled/arcade/diagnostics/diagnostics.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_diagnostics;

class CabinetCopyTest : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        sh2_activate(&p_cabinet::module);
    }
};

TEST_F(CabinetCopyTest, a_call_into_the_copy_finds_the_self_tests_routine_at_the_same_point) {
    struct Case {
        const char* why;
        u32 address;
        bool cabinet_active;
        SH2Fn expected;
    };
    const Case cases[] = {
        {"the stretch's last entry", 0x06037722, true, f_0002F722},
        {"a test driver's copy", 0x060371C4, true, f_0002F1C4},
        {"the progress display's copy", 0x0603732A, true, f_0002F32A},
        {"through the cache-through mirror", 0x26037258, true, f_0002F258},
        {"a point inside the self-test's routine at 0x0002F134", 0x06037180, true, nullptr},
        {"below the stretch, though the self-test has an entry there", 0x060370D4, true, nullptr},
        {"past the stretch, though the self-test has an entry there", 0x0603776C, true, nullptr},
        {"with the cabinet program not active", 0x06037722, false, nullptr},
    };
    for (const Case& c : cases) {
        sh2_deactivate_all();
        sh2_activate(&p_diagnostics::module);
        if (c.cabinet_active) sh2_activate(&p_cabinet::module);
        EXPECT_EQ(sh2_lookup(c.address), c.expected) << c.why;
    }
}

TEST_F(CabinetCopyTest, a_stand_in_for_the_original_answers_its_copy_too) {
    RoutineOverride stand_in(0x0002F722, recorder<0x0002F722>);
    ctx.pr = kReturn;
    sh2_call(ctx, 0x06037722);
    EXPECT_EQ(call_order(), std::vector<u32>{0x0002F722});
    EXPECT_EQ(ctx.pc, kReturn);
}

// The copy's pattern stepper leaves every register as the original's does.
TEST_F(CabinetCopyTest, the_copys_stepper_runs_as_the_original) {
    auto start = [&] {
        for (u32 i = 0; i < 15; i++)
            ctx.r[i] = 0x01010101u * (i + 1);
        ctx.r[12] = 0x06004000;
        ctx.r[13] = 0x80000001;
        ctx.pr = kReturn;
    };
    start();
    f_0002F722(ctx);
    const SH2Context original = ctx;
    start();
    sh2_call(ctx, 0x06037722);
    EXPECT_EQ(std::memcmp(ctx.r, original.r, sizeof ctx.r), 0);
    EXPECT_EQ(ctx.t, original.t);
    EXPECT_EQ(ctx.pc, kReturn);
}

} // namespace
} // namespace board_test
