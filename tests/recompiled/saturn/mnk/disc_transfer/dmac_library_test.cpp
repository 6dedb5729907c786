// The on-chip DMA controller library against the runtime's own controller:
// the registers each routine writes, the fields its selection word leaves,
// and a whole transfer driven the way the long-word copy drives it.
#include "tests/recompiled/saturn/mnk/disc_transfer/disc_fixture.h"

namespace disc_test {
namespace {

constexpr u32 kRecord = 0x06049500;
constexpr u32 kDmaor = 0xFFFFFFB0;
u32 channel_reg(u32 channel, u32 offset) {
    return 0xFFFFFF80 + 16 * channel + offset;
}

class DmacTest : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        for (u32 ch : {0u, 1u})
            for (u32 offset : {0u, 4u, 8u, 12u})
                st32(channel_reg(ch, offset), 0);
        st32(kDmaor, 0);
    }
    u32 call(u32 address, u32 r4, u32 r5 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        run(address);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        return ctx.r[0];
    }
    void channel_record(u32 select, u32 request = 0) {
        const u32 v[10] = {0x06050000, 0x06051000, 0x10, 1, 1, 0x800, 0, 4, request, select};
        for (u32 i = 0; i < 10; i++)
            put32(kRecord + 4 * i, v[i]);
    }
};

TEST_F(DmacTest, the_operation_record_changes_only_the_selected_fields) {
    struct Case {
        u32 before, priority, enable, select, after;
    };
    const Case cases[] = {
        {0x0000000E, 0, 0, 0x0, 0x0000000E}, {0x00000000, 8, 0, 0x1, 0x00000008},
        {0x0000000E, 0, 0, 0x1, 0x00000006}, {0x00000006, 0, 0, 0x2, 0x00000002},
        {0x00000006, 0, 0, 0x4, 0x00000004}, {0x0000000E, 0, 0, 0xF, 0x00000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        st32(kDmaor, c.before);
        put32(kRecord, c.priority);
        put32(kRecord + 4, c.enable);
        put32(kRecord + 8, c.select);
        call(0x060684A4, kRecord);
        EXPECT_EQ(ld32(kDmaor) & 0xF, c.after);
    }
}

TEST_F(DmacTest, the_channel_record_writes_the_selected_registers) {
    // Everything but the request source, on channel 1.
    st32(channel_reg(1, 12), 0x0000001A); // TB, TA and TE set before
    channel_record(0x2FF);
    call(0x060684EC, kRecord, 1);
    EXPECT_EQ(ld32(channel_reg(1, 0)), 0x06050000u);
    EXPECT_EQ(ld32(channel_reg(1, 4)), 0x06051000u);
    EXPECT_EQ(ld32(channel_reg(1, 8)) & 0xFFFFFF, 0x10u);
    EXPECT_EQ(ld32(channel_reg(1, 12)) & 0xFFFF, 0x5804u);
    EXPECT_EQ(ld32(channel_reg(0, 0)), 0u);

    // Nothing selected: only TB and TA are cleared.
    st32(channel_reg(0, 12), 0x0000581C);
    channel_record(0);
    call(0x060684EC, kRecord, 0);
    EXPECT_EQ(ld32(channel_reg(0, 12)) & 0xFFFF, 0x5804u);
    EXPECT_EQ(ld32(channel_reg(0, 0)), 0u);

    // The request source is written only for 1 or 2.
    for (u32 request : {0u, 3u, 2u}) {
        st8(0xFFFFFE72, 0x55);
        channel_record(0x100, request);
        call(0x060684EC, kRecord, 1);
        EXPECT_EQ(ld8(0xFFFFFE72), request == 2 ? 2u : 0x55u) << request;
    }
}

TEST_F(DmacTest, a_transfer_runs_from_start_to_its_end_flag) {
    for (u32 i = 0; i < 16; i++)
        put32(0x06050000 + 4 * i, 0x11110000 + i);
    call(0x060685DC, 0);
    put32(kRecord, 0);
    put32(kRecord + 4, 1);
    put32(kRecord + 8, 0xF);
    call(0x060684A4, kRecord);
    const u32 v[10] = {0x06050000, 0x06051000, 16, 1, 1, 0x800, 0x200, 0, 0, 0x2FF};
    for (u32 i = 0; i < 10; i++)
        put32(kRecord + 4 * i, v[i]);
    call(0x060684EC, kRecord, 0);
    EXPECT_EQ(call(0x0606860C, 0), 0u);
    call(0x060685CA, 0);
    EXPECT_EQ(call(0x0606860C, 0), 2u);
    for (u32 i = 0; i < 16; i++)
        EXPECT_EQ(get32(0x06051000 + 4 * i), 0x11110000 + i) << i;
    call(0x060685DC, 0);
    EXPECT_EQ(ld32(channel_reg(0, 12)) & 1, 0u);
    // A set-up that clears the end flag: the test answers 0 again.
    put32(kRecord + 36, 0x200);
    call(0x060684EC, kRecord, 0);
    EXPECT_EQ(call(0x0606860C, 0), 0u);
}

} // namespace
} // namespace disc_test
