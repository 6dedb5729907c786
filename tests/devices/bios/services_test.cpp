// The interrupt dispatcher, the system services and the BIOS ROM reads.
#include "runtime/core/frame.h"
#include "runtime/core/scu.h"
#include "runtime/core/state.h"
#include "tests/devices/bios/bios_fixture.h"

using namespace biostest;

namespace {
// What a handler saw when it ran.
struct Seen {
    // R0 to R6 as the dispatcher leaves them for the handler.
    u32 r[7];
    u32 i, t, s;
    u32 mask;
    // The copy of the SCU mask in work RAM at 0x06000348, kept beside the register's value so that
    // a test can see both change together.
    u32 mask_word;
    u32 r15;
};
Seen g_seen;
u32 g_handler_goes_to;  // 0: a normal RTS

void note(const SH2Context& ctx) {
    for (int k = 0; k < 7; k++) g_seen.r[k] = ctx.r[k];
    g_seen.i = ctx.i;
    g_seen.t = ctx.t;
    g_seen.s = ctx.s;
    g_seen.mask = scu_mask();
    g_seen.mask_word = rt::ld32(0x06000348);
    g_seen.r15 = ctx.r[15];
}
}  // namespace

namespace p_tbios {
SH2Module module{"TBIOS", 0x06030000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 410, ModuleFamily::Test};

void f_06030100(SH2Context& ctx);
Routine r_06030100{module, 0x06030100, f_06030100, 4};

// A handler that changes the SCU mask, then returns (or goes astray).
void f_06030100(SH2Context& ctx) {
    enter(ctx, r_06030100);
    // Recorded before the mask is changed below, so g_seen holds what the dispatcher set up and
    // not the handler's own doing.
    note(ctx);
    // No test expects this value afterwards, so finding the old mask again proves that the
    // dispatcher restored it.
    scu_set_mask(0x1234);
    if (g_handler_goes_to)
        ctx.pc = g_handler_goes_to;
    else
        rts(ctx);
}
}  // namespace p_tbios

namespace {

constexpr u32 kHandler = 0x06030100;

// Each test starts with a cleared master SH-2, the test module as the one active module and the
// boot's priorities in force.
class Services : public ::testing::Test {
  protected:
    void SetUp() override {
        g_cpu = &g_master;
        sh2_deactivate_all();
        sh2_activate(&p_tbios::module);
        g_handler_goes_to = 0;
        g_seen = Seen{};
        g_master = SH2Context{};
        g_master.r[15] = 0x06080000;
        // The boot's priority table, through SYS_CHGUIPR, whatever a test before changed.
        const u32 boot[9] = {0x00F0FFFF, 0x00E0FFFE, 0x00D0FFFC, 0x00C0FFF8, 0x00B0FFF0,
                             0x00A0FFE0, 0x0090FFC0, 0x0080FF80, 0x0080FF80};
        // The table has 32 words, one for each vector from 0x40. The upper half carries the level
        // in SR's bit positions and the lower half the mask bits: 0x00F0FFFF is level 15 with mask
        // 0xFFFF.
        for (u32 k = 0; k < 32; k++) st32(0x06070000 + 4 * k, k < 9 ? boot[k] : 0x0070FE00);
        // This also clears the keep-level flag, which a test that loads a state may have left set.
        call(0x1280, 0x06070000);
    }
    // An interrupt as delivery hands it over: SR and the marker pushed, I raised.
    static SH2Context& interrupt(u32 vector) {
        SH2Context& c = g_master;
        c.r[15] = 0x06080000;
        // Level 3 is in none of the tables used here, so a handler that sees 3 was run without a
        // level from the table.
        c.i = 3;
        c.pc = 0;
        c.poll_budget = 1 << 30;
        bios_dispatch(c, vector);
        return c;
    }
};

TEST_F(Services, scu_vectors_run_their_handler_with_the_priority_tables_level_and_mask) {
    call(0x1300, 0x46, kHandler);  // SYS_SETUINT
    // The vector word keeps the dispatcher's address, 0x1000 + 4 * 0x46 = 0x1118. The handler is
    // stored apart and read back through SYS_GETUINT.
    EXPECT_EQ(word(0x06000000 + 4 * 0x46), 0x1118u);
    EXPECT_TRUE(bios_is_dispatcher(0x46, 0x1118));
    EXPECT_FALSE(bios_is_dispatcher(0x46, kHandler));
    // 0x1080 is what the same formula gives for vector 0x20, yet that vector does not count as
    // dispatched.
    EXPECT_FALSE(bios_is_dispatcher(0x20, 0x1080));
    call(0x1340, 0x5);  // SYS_SETSCUIM
    EXPECT_EQ(scu_mask(), 5u);

    SH2Context& c = interrupt(0x46);
    // Entry 0x46 is 0x0090FFC0: level 9, mask bits 0xFFFFFFC0 added.
    EXPECT_EQ(g_seen.r[0], 0x46u * 4);
    EXPECT_EQ(g_seen.r[1], 0x06000348u);
    // The saved mask 5 combined with 0xFFFFFFC0, the entry's lower half sign-extended.
    EXPECT_EQ(g_seen.r[2], 0xFFFFFFC5u);
    EXPECT_EQ(g_seen.r[3], 0x06000900u);
    EXPECT_EQ(g_seen.r[4], 0xFFFFFFC0u);
    EXPECT_EQ(g_seen.r[5], 0x25FE00A0u);
    EXPECT_EQ(g_seen.r[6], kHandler);
    EXPECT_EQ(g_seen.i, 9u);
    EXPECT_EQ(g_seen.mask, 0xFFFFFFC5u);
    EXPECT_EQ(g_seen.mask_word, 0xFFFFFFC5u);
    // The dispatcher's frame is eleven words deep, and the mask from before the interrupt is the
    // word at offset 24.
    EXPECT_EQ(g_seen.r15, 0x06080000u - 44);
    EXPECT_EQ(rt::ld32(g_seen.r15 + 24), 5u) << "the saved mask word";
    // Afterwards: level 15, the saved mask back in both places, the frame dropped.
    EXPECT_EQ(c.i, 15u);
    EXPECT_EQ(c.r[15], 0x06080000u);
    EXPECT_EQ(scu_mask(), 5u);
    EXPECT_EQ(word(0x06000348), 5u);
    EXPECT_EQ(c.pc, 0x06000928u);
}

TEST_F(Services, a_zero_handler_restores_the_default_which_still_sets_the_mask) {
    call(0x1300, 0x41, kHandler);
    EXPECT_EQ(call(0x1304, 0x41).r[0], kHandler);
    call(0x1300, 0x41, 0);
    EXPECT_EQ(call(0x1304, 0x41).r[0], 0x2104u);
    call(0x1340, 0xF);
    // R6 holds the handler's address whenever the test handler runs, so after this reset a zero
    // there means it did not.
    g_seen = Seen{};
    SH2Context& c = interrupt(0x41);
    EXPECT_EQ(g_seen.r[6], 0u) << "the test handler did not run";
    EXPECT_EQ(c.i, 15u);
    EXPECT_EQ(scu_mask(), 0xFu);
    EXPECT_EQ(c.r[15], 0x06080000u);
}

TEST_F(Services, high_vectors_run_the_handler_directly_and_keep_the_scu_mask) {
    call(0x1300, 0x62, kHandler);
    call(0x1340, 0x7);
    interrupt(0x62);
    // Twelve words here, one more than the frame of the vectors that use the priority table.
    EXPECT_EQ(g_seen.r15, 0x06080000u - 48);
    EXPECT_EQ(g_seen.i, 3u) << "the level is left as delivery set it";
    EXPECT_EQ(scu_mask(), 7u) << "the handler's change is undone";
}

TEST_F(Services, priority_table_changes_and_the_keep_level_flag_of_an_older_state) {
    // SYS_CHGUIPR: vector 0x40 gets level 4 with T set, mask bits 0x0000FFF0.
    std::vector<u32> table(32, 0x0070FE00);
    // Bits 20 to 23 hold level 4, and bit 16 lands in SR's T bit.
    table[0] = 0x0041FFF0;
    for (u32 k = 0; k < 32; k++) st32(0x06070000 + 4 * k, table[k]);
    call(0x1280, 0x06070000);
    call(0x1300, 0x40, kHandler);
    call(0x1340, 0);
    interrupt(0x40);
    EXPECT_EQ(g_seen.i, 4u);
    EXPECT_EQ(g_seen.t, 1u);
    EXPECT_EQ(g_seen.r[2], 0xFFFFFFF0u);

    // A "bios" part without its last byte, as an older build wrote it.
    State save(false);
    bios_state(save);
    std::vector<u8> bytes = save.buffer();
    // The shortened part must still load and be read to its end. The missing byte then counts as
    // the keep-level flag being set, which the next interrupt shows.
    bytes.pop_back();
    State load(true, bytes);
    bios_state(load);
    EXPECT_TRUE(load.at_end());
    interrupt(0x40);
    EXPECT_EQ(g_seen.i, 3u) << "the keep-level flag leaves the handler's level alone";
    call(0x1280, 0x06070000);
    interrupt(0x40);
    EXPECT_EQ(g_seen.i, 4u) << "SYS_CHGUIPR clears the flag";

    // A whole part round-trips.
    State again(false);
    bios_state(again);
    State back(true, again.buffer());
    bios_state(back);
    // At the end of the buffer the load has taken exactly as many bytes as the save wrote.
    EXPECT_TRUE(back.at_end());
    EXPECT_EQ(call(0x1304, 0x40).r[0], kHandler);
}

TEST_F(Services, vector_words_semaphores_masks_and_the_clock_word) {
    call(0x1310, 0x41, kHandler);  // SYS_SETSINT: straight to the handler
    EXPECT_EQ(word(0x06000104), kHandler);
    EXPECT_EQ(call(0x1314, 0x41).r[0], kHandler);
    EXPECT_FALSE(bios_is_dispatcher(0x41, word(0x06000104)));
    // Handler 0 puts the dispatcher's address back: 0x1000 + 4 * 0x41 = 0x1104.
    call(0x1310, 0x41, 0);
    EXPECT_EQ(word(0x06000104), 0x1104u);
    EXPECT_TRUE(bios_is_dispatcher(0x41, word(0x06000104)));

    call(0x1334, 7);                          // clear, whatever a test before left
    // The low byte picks the semaphore, so 0x107 and 7 are the same one. The answer is 1 for the
    // caller that takes it and 0 while it is held.
    EXPECT_EQ(call(0x1330, 0x107).r[0], 1u);  // SYS_TASSEM on semaphore 7
    EXPECT_EQ(call(0x1330, 7).r[0], 0u);
    call(0x1334, 7);  // SYS_CLRSEM
    EXPECT_EQ(call(0x1330, 7).r[0], 1u);

    call(0x1340, 0xF);
    // R4 is ANDed into the mask, then R5 is ORed in: 0xF becomes 0xE here, and the next call makes
    // it 0x3E.
    call(0x1344, 0xFFFFFFFE, 0);  // SYS_CHGSCUIM
    EXPECT_EQ(word(0x06000348), 0xEu);
    EXPECT_EQ(scu_mask(), 0xEu);
    call(0x1344, 0xFFFFFFFF, 0x30);
    EXPECT_EQ(scu_mask(), 0x3Eu);

    call(0x1320, 0);  // SYS_CHGSYSCK
    EXPECT_EQ(word(0x06000324), 0u);

    // A nonzero word is planted so that its clearing can be seen.
    st32(0x06000278, 9);
    EXPECT_EQ(call(0x129C, 1).r[0], 0u);  // CD block init
    EXPECT_EQ(word(0x06000278), 0u);

    // Default handlers and the logo routines return at once; other addresses are not the BIOS's.
    call(0x20002010);
    call(0x25E4);
    call(0xA00025E8);
    SH2Context& c = g_master;
    // A refused address must leave PC alone. 0x2200 is the first word past 0x21FC, where the
    // default handler of vector 0x7F would be.
    c.pc = 0x77;
    EXPECT_FALSE(bios_call(c, 0x06004000));
    EXPECT_FALSE(bios_call(c, 0x2200));
    EXPECT_EQ(c.pc, 0x77u);
}

// Values are big-endian and a read may cross words: four bytes at 0x002 join 0x0200 and 0x0600.
// The words at 0x5E4 to 0x5EC answer long reads alone, their halves read 0, and so does a size of
// 0 or less.
TEST_F(Services, bios_rom_reads) {
    struct Case {
        u32 offset;
        int size;
        u32 value;
    } cases[] = {
        {0x000, 4, 0x20000200}, {0x004, 4, 0x06002000}, {0x010, 4, 0x20000222}, {0x02C, 4, 0x20000534},
        {0x030, 4, 0x20000226}, {0x1FC, 4, 0x20000226}, {0x200, 4, 0},          {0x5E4, 4, 0x25E4},
        {0x5E8, 4, 0x25E8},     {0x5EC, 4, 0x25EC},     {0x5E4, 2, 0},          {0x5E6, 2, 0},
        {0x002, 2, 0x0200},     {0x02E, 2, 0x0534},     {0x004, 1, 0x06},       {0x002, 4, 0x02000600},
        {0x000, 0, 0},          {0x000, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(bios_rom_read(c.offset, c.size), c.value) << std::hex << c.offset;
}

using ServicesDeath = Services;

// The texts are regular expressions, hence the escaped brackets. The function number comes from
// the address: 0x302C is (0x302C - 0x3000) / 4 = 11. The first refused vector is 0x80 for the
// dispatched calls and 0x100 for the direct ones.
TEST_F(ServicesDeath, bad_services_and_vectors_stop_with_their_texts) {
    struct Case {
        u32 address;
        u32 r4;
        const char* text;
    } cases[] = {
        {0x1290, 0, "BIOS service at 06000290 \\(unknown\\) not implemented, from 06004444"},
        {0x1300, 0x80, "SYS_SETUINT\\(80\\)"},
        {0x1304, 0x80, "SYS_GETUINT\\(80\\)"},
        {0x1310, 0x100, "SYS_SETSINT\\(100\\)"},
        {0x1314, 0x100, "SYS_GETSINT\\(100\\)"},
        {0x1404, 0, "slave vector 01 taken with no handler"},
        {0x3000, 0, "BUP function 0 not implemented"},
        {0x302C, 0, "BUP function 11 not implemented"},
    };
    for (const Case& c : cases) EXPECT_EXIT(call(c.address, c.r4), testing::ExitedWithCode(1), c.text);

    call(0x1300, 0x46, kHandler);
    // The handler leaves PC here in place of the return address, which the dispatcher must notice.
    g_handler_goes_to = 0x1234;
    EXPECT_EXIT(interrupt(0x46), testing::ExitedWithCode(1), "interrupt 46 returned to 00001234");
}

}  // namespace
