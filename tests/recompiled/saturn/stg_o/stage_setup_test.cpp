// The stage 3 entry points: the overlay's empty hook, and the set-up's calls
// in order with their arguments for each language and mode, the plane hook
// installed on the second plane only when it opens, and the camera, view
// and scroll it leaves.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kPlane = 0x060C970C + 0x140;
constexpr u32 kLanguage = 0x06090138;
constexpr u32 kModeByte = 0x0608FFB8;

// Every callee of the set-up, in a recording stand-in.
template <u32 A> void record(SH2Context& c) {
    // The address is a template argument, so each callee gets a function of its own that logs the
    // right address and has its own answer.
    Answer<A>::fn(c);
}
struct Callee {
    u32 address;
    SH2Fn fn;
};
// Takes the address once and uses it both as data and as the template argument, so the two cannot
// disagree. It must be a compile-time constant.
#define CALLEE(a)                                                                                            \
    Callee {                                                                                                 \
        a, record<a>                                                                                         \
    }
const Callee kCallees[] = {
    CALLEE(0x06011042), CALLEE(0x0605EB50), CALLEE(0x060252AC), CALLEE(0x0605F908), CALLEE(0x06061060),
    CALLEE(0x0605FA48), CALLEE(0x0605EFC4), CALLEE(0x06014E4C), CALLEE(0x06024EE0), CALLEE(0x06022698),
    CALLEE(0x060121FC), CALLEE(0x06011A38), CALLEE(0x0603BF6E), CALLEE(0x0602386C), CALLEE(0x0603A048),
    CALLEE(0x0605E920), CALLEE(0x0600DDDC), CALLEE(0x06011822), CALLEE(0x0605E6F0), CALLEE(0x0605E598),
    CALLEE(0x060155A4), CALLEE(0x0605BDFC),
};
#undef CALLEE

// The block copy takes r0-r2: its stand-in records them in place of r4-r6.
void copy_bytes(SH2Context& c) {
    log().push_back({0x06056998, c.r[0], c.r[1], c.r[2], 0, 0});
    rts(c);
}

// One wanted call. The argument list may be shorter than four: just the registers listed, from r4
// up, are compared, so an empty list checks the address and the order alone.
struct Expect {
    u32 address;
    std::vector<u32> args;
};

class StageSetUpTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        for (const Callee& c : kCallees)
            stand_in(c.address, c.fn);
        stand_in(0x06056998, copy_bytes);
        // Nonzero means that a plane was opened. The same record is answered for each of the three
        // opens.
        Answer<0x06024EE0>::value() = kPlane;
        // Two different addresses, so that the test can tell which long lands where: they end up
        // in the opposite order, the second one at the lower address.
        put32(0x060EDD60, 0x060E9000);
        put32(0x060EDD64, 0x060E9100);
        put_vec(0x060E8C70, 0x100, 0x200, 0xFFFFFF00);
        put_vec(kCameraPosition, 7, 7, 7);
    }
    // Enters the routine directly with a known stack pointer and return address, then checks what
    // the calling convention promises: the saved registers and the stack are as before, and
    // control is back at the return address.
    void set_up() {
        mark_saved();
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        p_stg_o::f_060E0198(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    static void expect_calls(const std::vector<Expect>& want) {
        // The sizes must agree before the loop indexes the log with the wanted list's positions.
        // ASSERT_EQ returns from the function it stands in, so this helper has to return void.
        ASSERT_EQ(log().size(), want.size());
        for (size_t i = 0; i < want.size(); i++) {
            SCOPED_TRACE(i);
            const Call& got = log()[i];
            EXPECT_EQ(got.address, want[i].address);
            const u32 r[] = {got.r4, got.r5, got.r6, got.r7};
            for (size_t n = 0; n < want[i].args.size(); n++)
                EXPECT_EQ(r[n], want[i].args[n]) << "argument " << n;
        }
    }
};

TEST_F(StageSetUpTest, calls_its_services_in_order_for_each_language_and_mode) {
    // A local word in the set-up's own stack frame. Its address is an argument of one of the
    // calls, so the test depends on the exact frame layout.
    const u32 colour_word = kStack - 12;
    struct Case {
        const char* name;
        u32 language;
        u8 mode;
        // The one stretch of calls that varies. Language 1 loads 0x80 and makes the call with
        // 0x6E0 in both modes. Language 0 loads 0x33 in mode 6 and nothing in mode 14. The mode
        // alone picks the last call: 0x0603A048 for 6, 0x0602386C for 14.
        std::vector<Expect> title; // steps 14 and 15
    } const cases[] = {
        {"english in play", 1, 6, {{0x06011A38, {0x80}}, {0x0603BF6E, {0x6E0, 1}}, {0x0603A048, {0}}}},
        {"own text in play", 0, 6, {{0x06011A38, {0x33}}, {0x0603A048, {0}}}},
        {"own text in the panel mode", 0, 14, {{0x0602386C, {}}}},
        {"english in the panel mode",
         1,
         14,
         {{0x06011A38, {0x80}}, {0x0603BF6E, {0x6E0, 1}}, {0x0602386C, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put32(kLanguage, c.language);
        put_bytes(kModeByte, {c.mode});
        set_up();
        std::vector<Expect> want{
            {0x06011042, {}},
            {0x0605EB50, {0x060E8CE4}},
            {0x060252AC, {}},
            {0x06056998, {72, 0x060D85F4, 0x060E8C9C}},
            {0x0605F908, {0x060E8C7C}},
            {0x06061060, {0x25E7FFFE, 1, colour_word}},
            {0x0605FA48, {0x25E43F00, 1, 1, 0}},
            {0x0605EFC4, {4, 0x0606D954}},
            {0x0605EFC4, {8, 0x0606D954}},
            {0x0605EFC4, {0x10, 0x0606D954}},
            {0x0605EFC4, {1, 0x0606D954}},
            {0x06014E4C, {}},
            {0x06024EE0, {0x060E8F24, 0x060EE824, 0, 0xFFFFFFFF}},
            {0x06022698, {}},
            {0x060121FC, {0x060EAA5D, 0x25F00000}},
        };
        // The varying calls go in after the fixed first 15, since expect_calls() compares the log
        // position by position.
        want.insert(want.end(), c.title.begin(), c.title.end());
        const std::vector<Expect> rest{
            {0x0605E920, {0x500, 5}},
            {0x0605E920, {0xA00, 3}},
            {0x0605E920, {4, 5}},
            {0x0605E920, {8, 3}},
            {0x0605E920, {0x10, 3}},
            {0x0605E920, {0x20, 6}},
            {0x0600DDDC, {23}},
            {0x06011822, {13}},
            {0x06011822, {12}},
            {0x060121FC, {0x060EAA50, 0x0025A800}},
            {0x06024EE0, {0x060E8CF4, 0x060EE594, 0, 0xFFFFFFFF}},
            {0x06024EE0, {0x060E8E98, 0x060EE780, 0, 0xFFFFFFFF}},
            {0x0605E6F0, {3, 0, 0}},
            {0x0605E598, {4}},
            {0x060155A4, {4}},
            {0x0605BDFC, {0, 0x060E8530}},
            {0x0605BDFC, {0x500, 0x060E8550}},
        };
        want.insert(want.end(), rest.begin(), rest.end());
        expect_calls(want);
        // The set-up has returned by now, but nothing has written over its old frame, so the word
        // it pointed the call to can still be read.
        EXPECT_EQ(get16(colour_word), 0x8000u);
    }
}

TEST_F(StageSetUpTest, leaves_the_view_camera_scroll_and_hooked_plane) {
    // Nines, and the fives below, make sure that the zeros expected later were really written by
    // the set-up.
    put32(0x06090100, 9);
    put32(0x06090104, 9);
    put32(0x06090108, 9);
    put_vec(0x060900EC, 5, 5, 5);
    set_up();
    EXPECT_EQ(get16(0x0607ADAC), 1u);
    EXPECT_EQ(get16(0x060D8664), 0x0101u);
    EXPECT_EQ(get8(0x060C553C), 0xFFu);
    // The longs at 0x060900C8 to 0x060900D0 are the vector from 0x060E8C70. The last pair is the
    // hook's address, stored in the opened plane's record.
    const std::pair<u32, u32> longs[] = {
        {0x060900E0, 0},          {0x060900E4, 0},
        {0x060900E8, 0x01000000}, {0x060900EC, 0},
        {0x060900F0, 0},          {0x060900F4, 0x01800000},
        {0x060900F8, 2},          {0x06090100, 0},
        {0x06090104, 0},          {0x06090108, 0},
        {0x060900C8, 0x100},      {0x060900CC, 0x200},
        {0x060900D0, 0xFFFFFF00}, {0x060D1D5C, 0x060E9100},
        {0x060D1D60, 0x060E9000}, {kPlane + 0xC0, 0x060E0004},
    };
    for (auto [address, value] : longs)
        EXPECT_EQ(get32(address), value) << std::hex << address;
    EXPECT_EQ(get8(kPlane + 0xBD), 0x80u);
    EXPECT_EQ(get16(kPlane + 0xB0), 0u);
    // r0 still holds the last component of the copied vector, 0xFFFFFF00, and is checked as part
    // of the routine's result.
    EXPECT_EQ(ctx.r[0], 0xFFFFFF00u);
}

TEST_F(StageSetUpTest, without_a_free_plane_installs_no_hook_and_goes_on) {
    // With 0 as the answer there is no record to write to. The hook must be skipped, while the
    // steps after it still run, as the view long of 2 and the two final calls show.
    Answer<0x06024EE0>::value() = 0;
    set_up();
    EXPECT_EQ(get32(kPlane + 0xC0), 0u);
    EXPECT_EQ(get32(0x060900F8), 2u);
    EXPECT_EQ(calls_to(0x0605BDFC).size(), 2u);
}

TEST_F(StageSetUpTest, the_overlay_hook_changes_nothing) {
    set({.combat = 1});
    ctx.poll_budget = kBudget;
    // Every register gets a different value, so a swap or a stray write would be noticed. r15 is
    // then replaced, because it has to be a real stack address.
    for (u32 i = 0; i < 16; i++)
        ctx.r[i] = 0x1000 * i + 1;
    ctx.r[15] = kStack;
    ctx.pr = kReturn;
    // A full copy taken just before the call; the hook may move pc to the return address but must
    // leave the sixteen registers alone.
    const SH2Context before = ctx;
    p_stg_o::f_060E0000(ctx);
    for (u32 i = 0; i < 16; i++)
        EXPECT_EQ(ctx.r[i], before.r[i]) << i;
    EXPECT_EQ(ctx.pr, kReturn);
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_o_test
