/*
 * Covers how the file layer records errors and how its handle setters answer. The first fixture
 * calls the report routine with a code and a pending drive condition, then compares the returned
 * value, the stored last error and the call made to the registered error routine. The second works
 * on one handle whose setters store a field, return the old value and end in a report of their
 * own, so a pending condition can replace their answer too.
 */
#include "tests/recompiled/saturn/mnk/system_library/disc_fixture.h"

namespace syslib_test {
namespace {

constexpr u32 kErrorRoutine = 0x06007000;

class ErrorRecord : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        // The routines under test reach the work area through this pointer, so it has to be set
        // before the first report.
        put32(kFileWork, kWork);
        record<kErrorRoutine>();
        mark_saved();
    }
    u32 report(u32 code) {
        ctx.r[4] = code;
        ctx.pr = mnk_test::kReturn;
        f_0606359C(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        expect_saved();
        return ctx.r[0];
    }
};

// Condition -13 records -23, -16 records -25 and -14 records -2, even over another error code,
// while -15 and 0 let the reported code stand. The condition itself is left pending.
TEST_F(ErrorRecord, a_pending_drive_condition_overrides_the_reported_code) {
    struct Case {
        u32 code, condition, routine;
        u32 recorded;
    };
    const Case cases[] = {
        {0, 0, kErrorRoutine, 0},
        {0, u32(-13), kErrorRoutine, u32(-23)},
        {u32(-11), u32(-16), kErrorRoutine, u32(-25)},
        {u32(-7), u32(-14), kErrorRoutine, u32(-2)},
        {u32(-7), u32(-15), kErrorRoutine, u32(-7)},
        {u32(-7), 0, 0, u32(-7)},
        {0, u32(-13), 0, u32(-23)},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kCdLayerError, c.condition);
        put32(kWork + work::kErrorRoutine, c.routine);
        put32(kWork + work::kErrorArgument, 0x1234);
        EXPECT_EQ(report(c.code), c.recorded) << i32(c.code) << " " << i32(c.condition);
        EXPECT_EQ(get32(kWork + work::kLastError), c.recorded);
        EXPECT_EQ(get32(kCdLayerError), c.condition);
        // What counts is the recorded code, not the reported one: code 0 with condition -13
        // records -23 and still calls the routine, with 0x1234 in r4 and -23 in r5.
        if (c.routine != 0 && c.recorded != 0) {
            ASSERT_EQ(g_calls.size(), 1u);
            EXPECT_EQ(g_calls[0].r4, 0x1234u);
            EXPECT_EQ(g_calls[0].r5, c.recorded);
        } else {
            EXPECT_TRUE(g_calls.empty());
        }
    }
}

TEST_F(ErrorRecord, the_record_is_copied_routine_argument_and_last_code) {
    // The long copy of the run-time library, which runs through the game image's tables.
    stand_in(0x06057B50, [](SH2Context& x) {
        // The copy takes its byte count in r0, the destination in r1 and the source in r2.
        for (u32 i = 0; i < x.r[0]; i++)
            put_bytes(x.r[1] + i, {u8(get8(x.r[2] + i))});
        rts(x);
    });
    put32(kWork + work::kErrorRoutine, 0x06001111);
    put32(kWork + work::kErrorArgument, 0x22222222);
    put32(kWork + work::kLastError, u32(-3));
    // A guard word just past the three copied longwords, which a copy of more than 12 bytes would
    // overwrite.
    put32(0x06040000 + 12, 0xEEEEEEEE);
    ctx.r[4] = 0x06040000;
    ctx.pr = mnk_test::kReturn;
    f_060632BA(ctx);
    EXPECT_EQ(ctx.pc, mnk_test::kReturn);
    EXPECT_EQ(get32(0x06040000), 0x06001111u);
    EXPECT_EQ(get32(0x06040004), 0x22222222u);
    EXPECT_EQ(get32(0x06040008), u32(-3));
    EXPECT_EQ(get32(0x0604000C), 0xEEEEEEEEu);
}

// Gives one handle known field values, so that a test can recognise both the previous value a
// setter returns and a store that should not have happened.
class HandleParameters : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        h = handle_at(0);
        put32(h + handle::kOption, 0);
        put32(h + handle::kStepLimit, kNoReadAheadLimit);
        put32(h + 0x80, 1);    // transfer unit
        put32(h + 0xA4, 4);    // transfer mode: through a caller routine
        put32(h + 0x90, 0x55); // its argument
        put32(h + 0x94, 0x06012345);
    }
    u32 h = 0;
};

TEST_F(HandleParameters, each_setter_stores_the_new_value_and_returns_the_previous) {
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 field, value, previous;
    };
    // The cases share the handle and depend on their order: the second expects as previous value
    // the 1 that the first stored.
    const Case cases[] = {
        {"read mode", f_06063032, handle::kOption, 1, 0},
        {"read mode back", f_06063032, handle::kOption, 0, 1},
        {"sector limit", f_06063102, handle::kStepLimit, 5, kNoReadAheadLimit},
        {"transfer unit", f_0606316A, 0x80, 8, 1},
        {"transfer mode", f_0606309A, 0xA4, 3, 4},
    };
    for (const Case& c : cases) {
        g_recorded.clear();
        EXPECT_EQ(run(c.fn, {h, c.value}), c.previous) << c.what;
        EXPECT_EQ(get32(h + c.field), c.value) << c.what;
        EXPECT_EQ(g_recorded, (std::vector<u32>{0, 0})) << c.what; // the information call's, then its own
    }
    EXPECT_EQ(get32(h + 0x90), 0u); // the caller routine went with mode 4
    EXPECT_EQ(get32(h + 0x94), 0u);
}

// The value 7 differs from the seeded fields, so a store made despite the refusal would show. An
// audio file returns -17 while only the information call's 0 is recorded; a null handle leaves -11
// as the last error.
TEST_F(HandleParameters, an_audio_file_or_no_handle_is_refused) {
    for (SH2Fn fn : {f_06063032, f_0606309A, f_06063102, f_0606316A}) {
        put_bytes(h + handle::kAttribute, {0x40});
        g_recorded.clear();
        EXPECT_EQ(run(fn, {h, 7}), u32(-17));
        EXPECT_EQ(g_recorded, std::vector<u32>{0});
        EXPECT_EQ(get32(h + handle::kOption), 0u);
        EXPECT_EQ(get32(h + handle::kStepLimit), kNoReadAheadLimit);
        EXPECT_EQ(get32(h + 0x80), 1u);
        EXPECT_EQ(get32(h + 0xA4), 4u);
        EXPECT_EQ(get32(h + 0x94), 0x06012345u);

        g_recorded.clear();
        EXPECT_EQ(run(fn, {0, 7}), u32(-11));
        EXPECT_EQ(last_error(), u32(-11));
        put_bytes(h + handle::kAttribute, {0});
    }
}

// The limit is stored before the setter's report turns the pending -13 into -23. A caller that
// gets this error must not assume that the old limit still holds.
TEST_F(HandleParameters, a_pending_disc_change_fails_the_change_after_it_is_made) {
    put32(kCdLayerError, u32(-13));
    EXPECT_EQ(run(f_06063102, {h, 9}), u32(-23));
    EXPECT_EQ(get32(h + handle::kStepLimit), 9u);
}

} // namespace
} // namespace syslib_test
