// The SCU interrupt entries: the handler called under the level word's SR
// and mask with the frame as the programs expect it, the mask put back from
// the frame at the exit, and the registers and SR of the interrupted code
// restored by the RTE. Also the vector, handler and level-table services.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_services;

constexpr u32 kHandler = 0x06005000;
// The return address pushed for the interrupted code; a completed RTE must leave it in the PC.
constexpr u32 kInterruptedPc = 0x06004444;

struct Store {
    u32 address, value;
    // Comparing members lets a test check a whole log at once, order and length included.
    bool operator==(const Store&) const = default;
};
inline std::vector<Store> g_mask_stores;
// Called by the runtime's watch, which needs a plain function pointer; hence the log is a global.
void log_store(u32 address, u32 value, int, const void*) {
    g_mask_stores.push_back({address, value});
}

// What the handler found, and what it does to the machine before its RTS.
struct Seen {
    // A copy of the machine at the handler's first moment. It must be taken before the handler
    // changes anything, since the entry undoes those changes on its way out.
    u32 r[8], pr, gbr, sp, sr, frame_mask, mask_word;
};
inline Seen g_seen;
inline bool g_clobber = false;
inline u32 g_frame_mask = 0, g_mask_word = 0; // 0: left alone

// Takes its snapshot, then does the damage a test asked for, and returns through PR like a real
// handler.
void handler(SH2Context& ctx) {
    for (int i = 0; i < 8; i++)
        g_seen.r[i] = ctx.r[i];
    g_seen.pr = ctx.pr;
    g_seen.gbr = ctx.gbr;
    g_seen.sp = ctx.r[15];
    g_seen.sr = sh2_sr(ctx);
    // The entry keeps the old interrupt mask in its stack frame, 24 bytes above the handler's
    // stack pointer.
    g_seen.frame_mask = get32(ctx.r[15] + 24);
    g_seen.mask_word = get32(kScuMaskShadow);
    // Spoils r0-r7, GBR and SR, which the entry has to restore. PR and r15 are left alone, because
    // the return and the frame depend on them.
    if (g_clobber) {
        for (int i = 0; i < 8; i++)
            ctx.r[i] = 0xDEAD0000u + i;
        ctx.gbr = 0xDEADBEEF;
        sh2_set_sr(ctx, 0x3F3);
    }
    // Changes the saved mask, which the exit reads back. The change to the mask word below is
    // overwritten at the exit instead.
    if (g_frame_mask) put32(ctx.r[15] + 24, g_frame_mask);
    if (g_mask_word) put32(kScuMaskShadow, g_mask_word);
    rts(ctx);
}

class InterruptEntry : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        g_mask_stores.clear();
        // These are globals and outlive a test, so a setting left over from the last one would
        // change what the handler does here.
        g_clobber = false;
        g_frame_mask = g_mask_word = 0;
        // Watches the mask register itself, addressed without the cache-through bit, so each store
        // to the hardware is logged apart from its shadow word in RAM.
        sh2_set_watch(kScuInterruptMask & 0xDFFFFFFF, 4);
        g_sh2_watch_report = log_store;
        stand_in(kHandler, handler);
    }
    // Delivers as the runtime does: SR and the return PC pushed, SR.I the level.
    void deliver(SH2Fn entry, u32 vector, u32 level_word, u32 interrupted_sr) {
        // Both tables are indexed by the full vector number times four, not by an offset from
        // 0x40.
        put32(kScuHandlers + 4 * vector, kHandler);
        put32(kScuLevels + 4 * vector, level_word);
        // A different value in each register, so swapped restores show as well as lost ones.
        for (int i = 0; i < 8; i++)
            ctx.r[i] = 0x11110000u + i;
        ctx.pr = 0x0600AAAA;
        ctx.gbr = 0x25F00000;
        sh2_set_sr(ctx, interrupted_sr);
        // SR goes first and the PC last, so the PC is on top, the order in which RTE takes them
        // off.
        push(ctx, interrupted_sr);
        push(ctx, kInterruptedPc);
        // Cleared so that the PC found afterwards can come from the RTE alone.
        ctx.pc = 0;
        entry(ctx);
    }
    void expect_restored(u32 interrupted_sr) {
        EXPECT_EQ(ctx.pc, kInterruptedPc);
        // The frame and the two words pushed at delivery must both be gone.
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 0; i < 8; i++)
            EXPECT_EQ(ctx.r[i], 0x11110000u + i) << "r" << i;
        EXPECT_EQ(ctx.pr, 0x0600AAAAu);
        EXPECT_EQ(ctx.gbr, 0x25F00000u);
        EXPECT_EQ(sh2_sr(ctx), interrupted_sr);
    }
};

TEST_F(InterruptEntry, every_entry_calls_its_vectors_handler_and_returns_as_it_came) {
    struct Case {
        SH2Fn entry;
        u32 vector;
    };
    // Vectors 0x4E and 0x4F have no entry. The addresses run in steps of six with one exception:
    // 0x42 lies behind the others, at 0x06001FF8.
    const Case cases[] = {
        {f_06001F48, 0x40}, {f_06001F4E, 0x41}, {f_06001FF8, 0x42}, {f_06001F54, 0x43}, {f_06001F5A, 0x44},
        {f_06001F60, 0x45}, {f_06001F66, 0x46}, {f_06001F6C, 0x47}, {f_06001F72, 0x48}, {f_06001F78, 0x49},
        {f_06001F7E, 0x4A}, {f_06001F84, 0x4B}, {f_06001F8A, 0x4C}, {f_06001F90, 0x4D}, {f_06001F96, 0x50},
        {f_06001F9C, 0x51}, {f_06001FA2, 0x52}, {f_06001FA8, 0x53}, {f_06001FAE, 0x54}, {f_06001FB4, 0x55},
        {f_06001FBA, 0x56}, {f_06001FC0, 0x57}, {f_06001FC6, 0x58}, {f_06001FCC, 0x59}, {f_06001FD2, 0x5A},
        {f_06001FD8, 0x5B}, {f_06001FDE, 0x5C}, {f_06001FE4, 0x5D}, {f_06001FEA, 0x5E}, {f_06001FF0, 0x5F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vector);
        ctx.poll_budget = kBudget;
        // The fixture is set up once for the whole table, so each row restores the stack, the
        // budget and the log itself.
        ctx.r[15] = kStack;
        g_mask_stores.clear();
        put32(kScuMaskShadow, 0x00000100);
        // The level word has two halves: 0x00E0 becomes the handler's SR, 0x0021 is ORed into the
        // mask, giving 0x100 | 0x21 = 0x121. The interrupted SR 0x0A3 has T and S set, which the
        // handler must not see and the RTE must bring back.
        deliver(c.entry, c.vector, 0x00E00021, 0x0A3);
        EXPECT_EQ(g_seen.r[0], 4 * c.vector);
        EXPECT_EQ(g_seen.r[1], kScuMaskShadow);
        EXPECT_EQ(g_seen.r[2], 0x00000121u);
        EXPECT_EQ(g_seen.r[3], kScuHandlers);
        EXPECT_EQ(g_seen.r[4], 0x00000021u);
        EXPECT_EQ(g_seen.r[5], kScuInterruptMask);
        EXPECT_EQ(g_seen.r[6], kHandler);
        EXPECT_EQ(g_seen.r[7], 0x11110007u);
        // The same return address for each vector: the entries join one common body that makes the
        // call.
        EXPECT_EQ(g_seen.pr, 0x06002030u);
        // Eight bytes are the pushed SR and PC. The other 44 are eleven words, which fits r0-r7,
        // PR, GBR and the mask.
        EXPECT_EQ(g_seen.sp, kStack - 8 - 44);
        EXPECT_EQ(g_seen.sr, 0x0E0u);
        EXPECT_EQ(g_seen.frame_mask, 0x00000100u);
        EXPECT_EQ(g_seen.mask_word, 0x00000121u);
        EXPECT_EQ(get32(kScuMaskShadow), 0x00000100u);
        // The register is written twice, the widened mask before the handler and the old one after
        // it.
        EXPECT_EQ(g_mask_stores,
                  (std::vector<Store>{{kScuInterruptMask, 0x121}, {kScuInterruptMask, 0x100}}));
        expect_restored(0x0A3);
        EXPECT_EQ(ticks(), 3); // after each SR load and before the call
    }
}

TEST_F(InterruptEntry, the_level_word_and_the_handler_shape_the_mask_and_sr) {
    struct Case {
        const char* name;
        u32 level_word, mask, frame_write, word_write;
        u32 seen_mask, seen_sr, restored;
    };
    // The low half is sign-extended before the OR: 0x8000 becomes 0xFFFF8000, and with mask 3 that
    // is 0xFFFF8003. The high half 0xFC0F keeps the bits within 0x3F3 and gives SR 0x003. In the
    // last two rows the handler writes the mask word or the frame; the word's change is lost, the
    // frame's 0xABC comes back as the mask.
    const Case cases[] = {
        {"bit 15 fills the high half", 0x00F08000, 0x00000003, 0, 0, 0xFFFF8003, 0x0F0, 0x00000003},
        {"sr bits outside T S I Q M dropped", 0xFC0F0004, 0x00000000, 0, 0, 0x00000004, 0x003, 0x00000000},
        {"the handler's mask word change undone", 0x00700001, 0x00000010, 0, 0x0000FFFF, 0x00000011, 0x070,
         0x00000010},
        {"the frame's mask is what comes back", 0x00700001, 0x00000010, 0x00000ABC, 0, 0x00000011, 0x070,
         0x00000ABC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.r[15] = kStack;
        g_mask_stores.clear();
        // Spoiled registers make the restore check below meaningful, since an entry that saved
        // nothing would now fail.
        g_clobber = true;
        g_frame_mask = c.frame_write;
        g_mask_word = c.word_write;
        put32(kScuMaskShadow, c.mask);
        deliver(f_06001F60, 0x45, c.level_word, 0x0A0);
        EXPECT_EQ(g_seen.r[2], c.seen_mask);
        EXPECT_EQ(g_seen.sr, c.seen_sr);
        EXPECT_EQ(get32(kScuMaskShadow), c.restored);
        EXPECT_EQ(g_mask_stores,
                  (std::vector<Store>{{kScuInterruptMask, c.seen_mask}, {kScuInterruptMask, c.restored}}));
        expect_restored(0x0A0);
    }
}

TEST_F(InterruptEntry, the_bare_rte_ends_an_interrupt_without_a_handler) {
    push(ctx, 0x301);
    push(ctx, kInterruptedPc);
    ctx.pc = 0;
    f_06002052(ctx);
    EXPECT_EQ(ctx.pc, kInterruptedPc);
    // Eight bytes went on and eight came off; this path builds no frame.
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(sh2_sr(ctx), 0x301u);
    EXPECT_EQ(ticks(), 0);
}

TEST_F(InterruptEntry, the_runtimes_delivery_reaches_the_handler_through_the_vector) {
    ctx.vbr = 0x06000000;
    put32(ctx.vbr + 4 * 0x42, 0x06001FF8);
    put32(kScuHandlers + 4 * 0x42, kHandler);
    put32(kScuLevels + 4 * 0x42, 0x00D00000);
    put32(kScuMaskShadow, 0x00000040);
    sh2_set_sr(ctx, 0x001);
    ctx.r[3] = 0x33333333;
    // Two lookups lie behind this call: the CPU vector under VBR gives the entry, and the entry's
    // own table gives the handler. Level 13 agrees with the 0x00D0 in the level word.
    sat_interrupt(ctx, 0x42, 13);
    EXPECT_EQ(g_seen.r[0], 4u * 0x42);
    EXPECT_EQ(g_seen.sr, 0x0D0u);
    // The entry itself uses r3 for the handler table's address, so the old value has to come from
    // the frame.
    EXPECT_EQ(ctx.r[3], 0x33333333u);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(sh2_sr(ctx), 0x001u);
    EXPECT_EQ(get32(kScuMaskShadow), 0x00000040u);
}

// A handler interrupted by a higher level: the VBlank-IN entry nested in it.
constexpr u32 kOuterHandler = 0x06005100;
inline u32 g_outer_sp = 0;
void outer_handler(SH2Context& ctx) {
    // Noted before the nested interrupt so that the inner frame can be measured from it.
    g_outer_sp = ctx.r[15];
    sat_interrupt(ctx, 0x40, 15);
    // Returns through PR, so it finds its way back only if the nested entry restored PR.
    rts(ctx);
}

TEST_F(InterruptEntry, a_nested_entry_builds_its_frame_below_and_unwinds_the_mask) {
    stand_in(kOuterHandler, outer_handler);
    ctx.vbr = 0x06000000;
    put32(ctx.vbr + 4 * 0x40, 0x06001F48);
    put32(kScuHandlers + 4 * 0x40, kHandler);
    put32(kScuLevels + 4 * 0x40, 0x00F00002);
    put32(kScuHandlers + 4 * 0x4B, kOuterHandler);
    put32(kScuLevels + 4 * 0x4B, 0x00500001);
    put32(kScuMaskShadow, 0x00000100);
    push(ctx, 0x0);
    push(ctx, kInterruptedPc);
    ctx.pc = 0;
    f_06001F84(ctx);
    // Eight bytes of SR and PC and 44 of frame again: nesting uses the stack alone and shares no
    // save area.
    EXPECT_EQ(g_seen.sp, g_outer_sp - 52);
    EXPECT_EQ(g_seen.frame_mask, 0x00000101u);
    // Each entry adds its bit to the mask it finds and puts back what it found: 0x100, 0x101,
    // 0x103, then 0x101 and 0x100. The inner frame therefore holds 0x101, not the original mask.
    EXPECT_EQ(g_mask_stores, (std::vector<Store>{{kScuInterruptMask, 0x101},
                                                 {kScuInterruptMask, 0x103},
                                                 {kScuInterruptMask, 0x101},
                                                 {kScuInterruptMask, 0x100}}));
    EXPECT_EQ(ctx.pc, kInterruptedPc);
    EXPECT_EQ(ctx.r[15], kStack);
}

// The level-table service's copy and the vector and handler services.
class InterruptServices : public BoardProgramTest {};

TEST_F(InterruptServices, reads_and_sets_take_the_number_as_it_comes) {
    ctx.vbr = 0x06000000;
    put32(0x06000000 + 4 * 0x41, 0x06001F4E);
    put32(kScuHandlers + 4 * 0x60, 0x00F08000); // past the handlers: the level word of 0x40
    // The default for a CPU vector comes from a ROM table at 0x600, indexed by vector number like
    // the live one.
    put_rom32(0x600 + 4 * 0x41, 0x00001234);
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4, r5;
        u32 r0, stored_at, stored, t;
    };
    // A 0 in r5 asks for the default: the ROM word for a vector, the plain interrupt end for a
    // handler. T tells which case applied, 1 for the default. Handler 0x43 lands at 0x06000A0C,
    // which is the table's base plus 0x10C.
    const Case cases[] = {
        {"read vector", f_06001478, 0x41, 0, 0x06001F4E, 0, 0, 9},
        {"read handler past the table", f_06001488, 0x60, 0, 0x00F08000, 0, 0, 9},
        {"set vector", f_06001494, 0x41, 0x06007000, 0x06000000, 0x06000104, 0x06007000, 0},
        {"set vector default", f_06001494, 0x41, 0, 0x06000000, 0x06000104, 0x00001234, 1},
        {"set handler", f_060014A8, 0x43, 0x06007000, kScuHandlers, 0x06000A0C, 0x06007000, 0},
        {"set handler default", f_060014A8, 0x43, 0, kScuHandlers, 0x06000A0C, kInterruptEnd, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        // Neither a 0 nor a 1, so a read that touched T would be noticed.
        ctx.t = 9;
        const u32 vector_before = get32(0x06000104);
        run(c.fn);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[4], 4 * c.r4);
        if (c.stored_at) {
            EXPECT_EQ(get32(c.stored_at), c.stored);
            // r5 returns the value really stored, so a caller that passed 0 learns the default.
            EXPECT_EQ(ctx.r[5], c.stored);
            if (c.fn == f_060014A8) {
                EXPECT_EQ(get32(0x06000104), vector_before); // no CPU vector touched
            }
        }
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_EQ(ticks(), 0);
    }
}

TEST_F(InterruptServices, the_level_table_is_copied_whole_with_interrupts_blocked) {
    // One word more than the table takes. The 33rd must stay behind, and the marker after the
    // destination must survive.
    for (u32 k = 0; k < 33; k++)
        put32(0x06003000 + 4 * k, 0x01000000 + k);
    put32(kScuLevelTable + 128, 0xCAFEF00D);
    // An SR with a raised level and T, Q and M set, so restoring it to a fixed value instead of
    // the saved one would fail.
    sh2_set_sr(ctx, 0x371);
    ctx.r[4] = 0x06003000;
    run(f_060014C0);
    for (u32 k = 0; k < 32; k++)
        EXPECT_EQ(get32(kScuLevelTable + 4 * k), 0x01000000 + k);
    EXPECT_EQ(get32(kScuLevelTable + 128), 0xCAFEF00Du);
    EXPECT_EQ(sh2_sr(ctx), 0x371u);
    EXPECT_EQ(ctx.r[0], kSemaphores);
    EXPECT_EQ(ctx.r[1], 0x371u);
    EXPECT_EQ(ctx.r[2], 0x0100001Fu);
    EXPECT_EQ(ctx.r[3], 0u);
    // 32 words of four bytes: the source pointer ends 0x80 further on.
    EXPECT_EQ(ctx.r[4], 0x06003080u);
    EXPECT_EQ(ticks(), 33); // two SR loads and 31 branches back
}

} // namespace
} // namespace board_test
