#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "recompiled/arcade/cartridge_boot/cartridge_boot.h"
#include "tests/recompiled/arcade/board_program_fixture.h"
#include "tests/support/forced_crc.h"

namespace {
using namespace board_test;
using namespace p_cartridge_boot;

// A made-up address for the firmware's load-and-start service.
constexpr u32 kService = 0x00004500;
// Records are linked through the long at offset 8: the tests store kSecond in kRecord + 8 and
// kAnswerSecond in kAnswer + 8.
constexpr u32 kRecord = 0x06050000, kSecond = 0x06050100, kAnswer = 0x06050200, kAnswerSecond = 0x06050300;

struct Seen {
    u32 address;
    // A copy, not a reference, so it stays as it was at the call while the routine goes on
    // changing the live context.
    SH2Context ctx;
    u32 top; // the long at r15
};
std::vector<Seen> g_seen;
// An address without an entry leaves r0 as the caller had it.
std::map<u32, u32> g_r0; // what a stand-in leaves in r0

template <u32 A> void stand_in_routine(SH2Context& ctx) {
    g_seen.push_back({A, ctx, get32(ctx.r[15])});
    if (auto it = g_r0.find(A); it != g_r0.end()) ctx.r[0] = it->second;
    rts(ctx);
}

class BootBlock : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        g_seen.clear();
        g_r0.clear();
        put32(kLoadAndStartSlot, kService);
        // Each register gets its own number in the low digits, so a saved word on the stack tells
        // where it came from: 0xC0DE0008 can only be r8.
        for (u32 i = 0; i < 15; i++)
            ctx.r[i] = 0xC0DE0000 + i;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        // The flags belong to the module and outlive a test, so entries run earlier would
        // otherwise still be marked.
        std::fill(module.ran, module.ran + module.nfuncs, 0);
        stand_in<kService>();
    }
    void TearDown() override { stand_ins_.clear(); }
    template <u32 A> void stand_in() {
        // Held by pointer so that the override lasts until TearDown and not just to the end of
        // this call.
        stand_ins_.push_back(std::make_unique<RoutineOverride>(A, stand_in_routine<A>));
    }
    std::vector<u32> seen() const {
        std::vector<u32> out;
        for (const Seen& s : g_seen)
            out.push_back(s.address);
        return out;
    }
    std::vector<u8> ran() const { return {module.ran, module.ran + module.nfuncs}; }
    // Time charged so far, as the drop from kBudget.
    i32 ticks() const { return kBudget - ctx.poll_budget; }
    std::vector<std::unique_ptr<RoutineOverride>> stand_ins_;
};

TEST_F(BootBlock, every_way_in_hands_the_load_table_to_the_firmware) {
    struct Case {
        const char* entry;
        SH2Fn fn;
        // The flags show the path: 0x06004100 goes on through 0x06004E00 to 0x06004F00, and each
        // later entry joins the same path further down.
        std::vector<u8> ran; // entries 0x4100, 0x4668, 0x4CD0, 0x4D46, 0x4D9A, 0x4DEC, 0x4E00, 0x4F00
    } cases[] = {
        {"0x06004100", f_06004100, {1, 0, 0, 0, 0, 0, 1, 1}},
        {"0x06004E00", f_06004E00, {0, 0, 0, 0, 0, 0, 1, 1}},
        {"0x06004F00", f_06004F00, {0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.entry);
        const SH2Context before = ctx;
        c.fn(ctx);
        ASSERT_EQ(seen(), std::vector<u32>{kService});
        const SH2Context& at = g_seen[0].ctx;
        EXPECT_EQ(at.r[0], kLoadTable);
        EXPECT_EQ(at.r[1], kService);
        // r15 is included, so nothing was pushed. With PR still the caller's, the service is
        // jumped to rather than called and returns straight to the caller.
        for (int i = 2; i <= 15; i++)
            EXPECT_EQ(at.r[i], before.r[i]) << "r" << i;
        EXPECT_EQ(at.pr, kReturn);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ran(), c.ran);
        EXPECT_EQ(ticks(), 0);
    }
}

TEST_F(BootBlock, the_entry_without_a_caller_saves_registers_on_the_way) {
    f_06004DEC(ctx);
    ASSERT_EQ(seen(), std::vector<u32>{kService});
    const SH2Context& at = g_seen[0].ctx;
    EXPECT_EQ(at.r[0], kLoadTable);
    EXPECT_EQ(at.r[8], 0x20202020u);
    // Eight longs: six registers, PR and one unused. PR is at kStack - 28, r8 at kStack - 24 and
    // r13 at kStack - 4.
    EXPECT_EQ(at.r[15], kStack - 32);
    // r13 highest, PR below r8's word, one free long at the bottom.
    const u32 words[] = {kReturn, 0xC0DE0008, 0xC0DE0009, 0xC0DE000A, 0xC0DE000B, 0xC0DE000C, 0xC0DE000D};
    for (u32 k = 0; k < 7; k++)
        EXPECT_EQ(get32(kStack - 28 + 4 * k), words[k]) << k;
    // This entry reaches 0x06004F00 without passing through 0x06004E00.
    EXPECT_EQ(ran(), (std::vector<u8>{0, 0, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(ticks(), 0);
}

// The boot block's CRC over 0xF00 bytes from its base: made-up code whose last
// long is chosen so that the image matches the record.
void put_matching_image() {
    u8* image = g_wram_h + (module.base & 0xFFFFF);
    // Stops four bytes short, since force_crc sets the last long. The filler wraps at a byte: k =
    // 37 gives 262, stored as 6.
    for (u32 k = 0; k < module.size - 4; k++)
        image[k] = u8(k * 7 + 3);
    force_crc(image, module.size, *module.crc);
}

bool active(const SH2Module* m) {
    for (int i = 0; i < sh2_active_slots(); i++)
        if (sh2_active_slot(i) == m) return true;
    return false;
}

TEST_F(BootBlock, the_jump_to_a_matching_image_activates_the_block_in_place_of_the_game) {
    // Checked before the image is written, so the match below can be put down to the contents and
    // not to the address alone.
    EXPECT_NE(sh2_identify(module.base), &module);
    put_matching_image();
    ASSERT_EQ(sh2_identify(module.base), &module);
    ASSERT_TRUE(active(&p_stv::module));
    // Called by address and not through f_06004100, because it is the lookup of the target that
    // identifies the image and switches modules.
    sh2_call(ctx, 0x06004100);
    EXPECT_EQ(seen(), std::vector<u32>{kService});
    EXPECT_TRUE(active(&module));
    EXPECT_FALSE(active(&p_stv::module));
    EXPECT_TRUE(active(&p_firmware::module));
    EXPECT_EQ(ran()[0], 1u);
}

TEST_F(BootBlock, record_routines_call_their_computed_targets_in_order) {
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 first, second, mark; // the calls, then R's first long
    } cases[] = {
        {"0x06004668", f_06004668, 0xEA684676, 0xEB944688, 0x06309BD6},
        {"0x06004CD0", f_06004CD0, 0xEA684CDE, 0xEB944CF0, 0x0630A23E},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        // The handlers capture nothing, so they work as plain routine pointers; the addresses they
        // use are namespace constants for that reason.
        RoutineOverride first(c.first, [](SH2Context& x) {
            // Nothing but the two saved words is written before this call.
            g_seen.push_back({1, x, get32(x.r[15])});
            EXPECT_EQ(get32(kSecond + 8), 0xAAAAAAAAu);
            EXPECT_EQ(get32(kRecord), 0xAAAAAAAAu);
            rts(x);
        });
        RoutineOverride second(c.second, [](SH2Context& x) {
            g_seen.push_back({2, x, get32(x.r[15])});
            // The routine follows this result as a record: it reads the pointer at kAnswer + 8 and
            // writes to what it points to.
            x.r[0] = kAnswer;
            rts(x);
        });
        // Marks the three longs the routine is going to write, so an early write or a missing one
        // shows.
        for (u32 a : {kRecord, kSecond + 8, kAnswerSecond + 28})
            put32(a, 0xAAAAAAAA);
        put32(kRecord + 8, kSecond);
        put32(kAnswer + 8, kAnswerSecond);
        ctx.r[4] = kRecord;
        c.fn(ctx);
        ASSERT_EQ(g_seen.size(), 2u);
        const SH2Context& a = g_seen[0].ctx;
        // PR holds the return address inside the block, and the target is that address plus a
        // constant: 0x06004676 + 0xE4680000 = 0xEA684676. The second call uses 0xE5940000 in the
        // same way.
        EXPECT_EQ(a.pr, c.first - 0xE4680000);
        EXPECT_EQ(a.r[4], kRecord);
        EXPECT_EQ(a.r[5], 1u);
        EXPECT_EQ(a.r[6], 44u);
        // Two longs are pushed, r14 at kStack - 4 and PR below it at the top of the stack.
        EXPECT_EQ(a.r[15], kStack - 8);
        EXPECT_EQ(g_seen[0].top, kReturn);
        EXPECT_EQ(get32(kStack - 4), 0xC0DE000Eu);
        const SH2Context& b = g_seen[1].ctx;
        EXPECT_EQ(b.pr, c.second - 0xE5940000);
        EXPECT_EQ(b.r[4], kRecord);
        EXPECT_EQ(b.r[5], c.second - 8);
        EXPECT_EQ(get32(kSecond + 8), 2u);
        EXPECT_EQ(get32(kAnswerSecond + 28), 4u);
        EXPECT_EQ(get32(kRecord), c.mark);
        EXPECT_EQ(ctx.r[14], 0xC0DE000Eu);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ticks(), 2);
    }
}

TEST_F(BootBlock, marked_second_record_returns_at_once) {
    put32(kRecord + 8, kSecond);
    // A non-zero long at offset 28 of the second record is the mark; the routine loads it into r0
    // and returns without a call or a write.
    put32(kSecond + 28, 0x11);
    put32(kSecond + 8, 0xAAAAAAAA);
    put32(kRecord, 0xAAAAAAAA);
    ctx.r[4] = kRecord;
    f_06004D46(ctx);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(ctx.r[5], kSecond);
    EXPECT_EQ(ctx.r[0], 0x11u);
    EXPECT_EQ(ctx.t, 0u);
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(get32(kSecond + 8), 0xAAAAAAAAu);
    EXPECT_EQ(get32(kRecord), 0xAAAAAAAAu);
    EXPECT_EQ(ticks(), 0);
}

// The long at kSecond + 28 is not set here and has to read zero, or the routine would return at
// once as in the test above.
TEST_F(BootBlock, unmarked_second_record_is_handed_on_and_marked_back) {
    stand_in<0xE87CA2A8>();
    g_r0[0xE87CA2A8] = kAnswer;
    put32(kRecord + 8, kSecond);
    put32(kAnswer + 8, kAnswerSecond);
    ctx.r[4] = kRecord;
    f_06004D46(ctx);
    ASSERT_EQ(seen(), std::vector<u32>{0xE87CA2A8});
    const SH2Context& a = g_seen[0].ctx;
    EXPECT_EQ(a.pr, 0x06004D66u);
    EXPECT_EQ(a.r[5], 0x062C4D60u);
    EXPECT_EQ(a.r[2], 0x062C4D58u);
    // The record receives the value that is in r2 at the call; r5 is 8 above it.
    EXPECT_EQ(get32(kRecord), 0x062C4D58u);
    EXPECT_EQ(get32(kSecond + 8), 2u);
    // The long is -4, written at offset 28 of the record found through the answer, the same place
    // where a non-zero value marks a record.
    EXPECT_EQ(get32(kAnswerSecond + 28), 0xFFFFFFFCu);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_EQ(ticks(), 1);
}

TEST_F(BootBlock, table_jump_routine_sets_its_registers_and_ends_off_the_block) {
    stand_in<0x4ED453A8>();
    stand_in<0x86004DBC>();
    stand_in<0x48D07DB0>();
    ctx.t = 1;
    ctx.i = 0xF;
    ctx.m = 1;
    f_06004D9A(ctx);
    ASSERT_EQ(seen(), (std::vector<u32>{0x4ED453A8, 0x86004DBC, 0x48D07DB0}));
    const SH2Context& a = g_seen[0].ctx;
    EXPECT_EQ(a.r[3], 0x48D40602u);
    EXPECT_EQ(a.r[5], 120u);
    EXPECT_EQ(a.r[6], 0x2F1u);
    EXPECT_EQ(a.r[4], 0xC0DE0004u);
    EXPECT_EQ(a.pr, 0x06004DA6u);
    // PR is pushed for the two calls that follow and is the only word on the stack.
    EXPECT_EQ(a.r[15], kStack - 4);
    EXPECT_EQ(g_seen[0].top, kReturn);
    EXPECT_EQ(g_seen[1].ctx.pr, 0x06004DBCu);
    EXPECT_EQ(g_seen[1].ctx.r[4], 0x48D40602u);
    const SH2Context& c = g_seen[2].ctx;
    EXPECT_EQ(c.r[7], 0xFCC80000u);
    EXPECT_EQ(c.r[6], 0x4000u);
    EXPECT_EQ(c.r[5], 1u);
    EXPECT_EQ(c.r[4], 15u);
    // The third transfer is a jump: PR and the stack are already the caller's again, so its target
    // returns straight to kReturn. That leaves two charged calls.
    EXPECT_EQ(c.pr, kReturn);
    EXPECT_EQ(c.r[15], kStack);
    EXPECT_EQ(ticks(), 2);
}

} // namespace
