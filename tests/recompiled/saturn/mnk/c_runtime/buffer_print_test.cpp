// The print into a buffer: the engine's arguments, the stack words left
// behind, and the count passed back.
#include "tests/recompiled/saturn/mnk/c_runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

constexpr u32 kEngine = 0x06057E14;
constexpr u32 kBuffer = 0x06030000, kFormat = 0x06031000, kArguments = 0x06032000;

struct EngineCall {
    u32 r4, r5, r6, r7, pr, stack_word;
    int calls;
};
EngineCall engine_call;
// A stand-in engine that copies the format as plain text.
void engine(SH2Context& c) {
    // The old count is read before the record is replaced, so calls adds up while the other fields
    // describe the latest call.
    engine_call = {c.r[4], c.r[5], c.r[6], c.r[7], c.pr, get32(c.r[15]), engine_call.calls + 1};
    u32 n = 0;
    for (; get8(c.r[7] + n) != 0; n++)
        put_bytes(c.r[6] + n, {u8(get8(c.r[7] + n))});
    // The terminator is stored but not counted: "abc" writes four bytes and returns 3.
    put_bytes(c.r[6] + n, {0});
    c.r[0] = n;
    // Spoils r1 to r3, so a caller that needs them after the call would fail here.
    c.r[1] = c.r[2] = c.r[3] = 0xDEAD;
    rts(c);
}

class PrintTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine_call = {};
        stand_in(kEngine, engine);
    }
    u32 print(const std::string& format) {
        put_string(kFormat, format);
        ctx.r[4] = kBuffer;
        ctx.r[5] = kFormat;
        ctx.r[6] = kArguments;
        run(0x06057490);
        return ctx.r[0];
    }
};

TEST_F(PrintTest, the_engine_writes_into_the_buffer_and_its_count_comes_back) {
    for (const std::string format : {"", "abc", "SCORE 1234"}) {
        SCOPED_TRACE(format);
        // For the empty format this byte must turn to 0, which shows that the terminator was
        // written.
        put_bytes(kBuffer, {0xEE});
        EXPECT_EQ(print(format), format.size());
        for (u32 i = 0; i <= format.size(); i++)
            EXPECT_EQ(get8(kBuffer + i), i < format.size() ? u8(format[i]) : 0u);
    }
    EXPECT_EQ(engine_call.calls, 3);
    EXPECT_EQ(engine_call.r4, 1u); // into memory
    EXPECT_EQ(engine_call.r5, 0u);
    EXPECT_EQ(engine_call.r6, kBuffer);
    EXPECT_EQ(engine_call.r7, kFormat);
    // 0x1A bytes into the routine: the engine is called, not jumped to, and control comes back for
    // the clean-up.
    EXPECT_EQ(engine_call.pr, 0x060574AAu);
    EXPECT_EQ(engine_call.stack_word, kArguments);
}

TEST_F(PrintTest, stack_and_return_are_as_on_entry) {
    mark_registers();
    print("xyz");
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ctx.pr, kReturn);
    EXPECT_EQ(ctx.pc, kReturn);
    // Below the entry stack lie the return address, the three arguments with the last one first,
    // then the argument pointer again as the engine's stack word: 20 bytes in all.
    EXPECT_EQ(get32(kStack - 4), kReturn);
    EXPECT_EQ(get32(kStack - 8), kArguments);
    EXPECT_EQ(get32(kStack - 12), kFormat);
    EXPECT_EQ(get32(kStack - 16), kBuffer);
    EXPECT_EQ(get32(kStack - 20), kArguments);
    for (int i = 8; i < 15; i++)
        EXPECT_EQ(ctx.r[i], 0x11111111u * u32(i) + 0x0100) << "r" << i;
}

TEST_F(PrintTest, charges_two_blocks_and_polls_at_the_call) {
    combat();
    print("abc");
    EXPECT_EQ(units(), 28u + 7);
    set({});
    ctx.poll_budget = kBudget;
    print("abc");
    EXPECT_EQ(ticks(), 1);
}

} // namespace
} // namespace runtime_test
