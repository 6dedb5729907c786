// The VDP1 frame-change control: the mode set's record and FBCR write, the
// reset, the field count that gates the VDP2 commit, the VBlank-out writes by
// mode across fields, and the frame wait ended by the VBlank-out work.
#include "runtime/core/scu.h"
#include "runtime/video/vdp1_draw.h"
#include "tests/recompiled/arcade/stv/system_library/library_fixture.h"

namespace syslib_test {
namespace {

// A field is played as two calls, vblank_in and then vblank_out. The first steps the field count
// and decides whether the VDP2 commit runs; the second writes the VDP1 registers and settles the
// change request. Mode, interval, count, request and draw wait stay in memory between the calls,
// so the tests that play fields begin with the reset f_0605D9EC and then set a mode.
constexpr u32 kFbcr = 0x25D00002, kTvmr = 0x25D00000;
constexpr u32 kBase = 0x10;    // the FBCR image
constexpr u32 kTvmrBase = 0x2; // the TVMR image

class FrameChange : public LibraryTest {
  protected:
    // EDSR starts at 0, which means that VDP1 has not reported the end of drawing; a test that
    // needs it finished must set the bit itself.
    void SetUp() override {
        LibraryTest::SetUp();
        record<callee::kFrameCommit>();
        put16(p_stv::vdp1::kFbcrBase, kBase);
        put16(p_stv::vdp1::kTvModeWord, kTvmrBase);
        ::vdp1::g_vdp1.regs[::vdp1::EDSR] = 0;
        watch(0x25D00000, 0x10);
    }
    void mode_set(u32 v) {
        ctx.r[4] = v;
        run(f_0605D93C);
    }
    // The commit's recorder is the only one installed here, so the number of recorded calls is the
    // number of commits since g_calls was last cleared.
    size_t commits() const { return g_calls.size(); }
    void vblank_in() { run(f_0605DA48); }
    void vblank_out() { run(f_0605DA76); }
};

TEST_F(FrameChange, mode_set_records_the_mode_and_writes_fbcr) {
    struct Case {
        u32 v, mode, erase, interval, fbcr;
    };
    // Only the low 16 bits count. 0xFFFF and 0xFFFE are modes of their own. Otherwise bit 15
    // switches the erase off and the low 15 bits are the interval, so 0x8003 is interval 3 without
    // erase. Intervals 0 and 1 give mode 0 and the plain FBCR image; the larger ones give mode 1
    // and 0x10 | 3 = 0x13.
    const Case cases[] = {
        {0xFFFF, 2, 0, 0xFFFF, kBase | 3},
        {0x1FFFF, 2, 0, 0xFFFF, kBase | 3},
        {0xFFFE, 3, 0, 0xFFFE, kBase | 3},
        {0, 0, 1, 0, kBase},
        {1, 0, 1, 1, kBase},
        {0x8000, 0, 0, 0, kBase},
        {3, 1, 1, 3, kBase | 3},
        {0x8003, 1, 0, 3, kBase | 3},
        {0xFFFD, 1, 0, 0x7FFD, kBase | 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        g_stores.clear();
        // The mode set must leave the running count, the request and the pending state alone, so
        // they hold values that a stray write would change.
        put32(kFieldCount, 7);
        put32(kChangeRequest, 1);
        put32(kFrameChangePending, 2);
        ctx.r[14] = 0x1234;
        mode_set(c.v);
        EXPECT_EQ(get16(p_stv::frame_change::kMode), c.mode);
        EXPECT_EQ(get32(p_stv::frame_change::kEraseFlag), c.erase);
        EXPECT_EQ(get32(p_stv::frame_change::kInterval), c.interval);
        EXPECT_EQ(g_stores, (std::vector<Store>{{kFbcr, c.fbcr, 2}}));
        EXPECT_EQ(get32(kFieldCount), 7u);
        EXPECT_EQ(get32(kChangeRequest), 1u);
        EXPECT_EQ(get32(kFrameChangePending), 2u);
        EXPECT_EQ(ctx.r[14], 0x1234u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(FrameChange, reset_leaves_per_field_mode_and_the_wait_returns_at_once) {
    for (u32 a = 0x060788BC; a < 0x060788D8; a++)
        put8(a, 0xEE);
    put32(kFrameChangePending, 3);
    run(f_0605D9EC);
    EXPECT_EQ(get16(p_stv::frame_change::kMode), 0u);
    EXPECT_EQ(get16(0x060788BE), 0xEEEEu); // the unused word stays
    EXPECT_EQ(get32(p_stv::frame_change::kEraseFlag), 1u);
    for (u32 a :
         {p_stv::frame_change::kInterval, kFieldCount, kChangeRequest, kDrawWait, kFrameChangeSpare, kFrameChangePending})
        EXPECT_EQ(get32(a), 0u) << std::hex << a;
    EXPECT_EQ(ctx.r[4], 0u);
    EXPECT_TRUE(g_stores.empty());

    // The same cells are watched during the wait. With nothing pending after the reset, it may
    // neither store to them nor spend a tick in its loop.
    watch(0x060788BC, 0x1C);
    run(f_0605D9CA);
    EXPECT_TRUE(g_stores.empty());
    EXPECT_EQ(ticks(), 0);
}

TEST_F(FrameChange, per_field_and_manual_modes_commit_every_field) {
    struct Case {
        u32 mode;
        bool request;
        u32 pending_after_first_half; // as the second half finds it
        std::vector<Store> writes;
    };
    // Mode 0xFFFF writes the change only on request, though the commit runs either way. Mode
    // 0xFFFE sets bit 3 of TVMR, the VBlank erase, before the change and then writes the plain
    // image back.
    const Case cases[] = {
        {1, true, 4, {}},
        {0xFFFF, true, 2, {{kFbcr, kBase | 3, 2}}},
        {0xFFFF, false, 0, {}},
        {0xFFFE, true, 3, {{kTvmr, kTvmrBase | 8, 2}, {kFbcr, kBase | 3, 2}, {kTvmr, kTvmrBase, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        run(f_0605D9EC);
        mode_set(c.mode);
        g_stores.clear();
        g_calls.clear();
        put32(kChangeRequest, c.request ? 1 : 0);
        vblank_in();
        EXPECT_EQ(commits(), 1u);
        vblank_out();
        EXPECT_EQ(g_stores, c.writes);
        EXPECT_EQ(get32(kFrameChangePending), 0u);
        EXPECT_EQ(get32(kChangeRequest), 0u);
    }
}

// Argument 3: the commit only at count 3; erase from count 2 on; the change
// at the VBlank-out that reaches 3 with the request raised, the count back to 0.
TEST_F(FrameChange, interval_mode_erases_before_and_changes_at_the_interval) {
    for (bool erase : {true, false}) {
        SCOPED_TRACE(erase);
        run(f_0605D9EC);
        mode_set(erase ? 3 : 0x8003);
        // 0x10 | 2 = 0x12 is the erase and 0x13 the change. With erase on, field 1 writes nothing,
        // field 2 writes 0x12, and field 3 writes 0x12 and then 0x13. With it off, the only write
        // is 0x13 in field 3.
        const std::vector<Store> none, erased{{kFbcr, kBase | 2, 2}};
        std::vector<Store> changed = erase ? erased : none;
        changed.push_back({kFbcr, kBase | 3, 2});
        // The request is up from the first field on, so the interval alone holds the change back.
        put32(kChangeRequest, 1);
        const std::vector<Store>* want[3] = {&none, erase ? &erased : &none, &changed};
        for (u32 field = 1; field <= 3; field++) {
            SCOPED_TRACE(field);
            g_stores.clear();
            g_calls.clear();
            vblank_in();
            EXPECT_EQ(get32(kFieldCount), field);
            EXPECT_EQ(commits(), field == 3 ? 1u : 0u);
            vblank_out();
            EXPECT_EQ(g_stores, *want[field - 1]);
        }
        EXPECT_EQ(get32(kFieldCount), 0u);
        EXPECT_EQ(get32(kChangeRequest), 0u);
    }
}

TEST_F(FrameChange, a_late_request_waits_a_whole_interval_more) {
    run(f_0605D9EC);
    mode_set(0x8002);
    g_stores.clear();
    // Two fields without a request complete the interval: the count goes back to 0 and nothing is
    // written.
    for (int field = 0; field < 2; field++) {
        vblank_in();
        vblank_out();
    }
    EXPECT_TRUE(g_stores.empty());
    EXPECT_EQ(get32(kFieldCount), 0u);
    // The request comes just after the count went back to 0. It is still up after the next field,
    // at count 1, and is served at count 2.
    put32(kChangeRequest, 1);
    vblank_in();
    vblank_out();
    EXPECT_EQ(get32(kChangeRequest), 1u);
    vblank_in();
    vblank_out();
    EXPECT_EQ(g_stores, (std::vector<Store>{{kFbcr, kBase | 3, 2}}));
    EXPECT_EQ(get32(kChangeRequest), 0u);
}

TEST_F(FrameChange, manual_change_is_held_while_vdp1_still_draws) {
    run(f_0605D9EC);
    mode_set(0xFFFF);
    // With this mark set and EDSR at 0, a due change becomes a draw wait: the request is taken,
    // but FBCR stays untouched until drawing has ended.
    put32(p_stv::vdp1::kResetMark, 1);
    put32(kChangeRequest, 1);
    g_stores.clear();
    vblank_out();
    EXPECT_TRUE(g_stores.empty());
    EXPECT_EQ(get32(kDrawWait), 1u);
    EXPECT_EQ(get32(kChangeRequest), 0u);
    EXPECT_EQ(get32(kFrameChangePending), 2u);
    vblank_out(); // still drawing
    EXPECT_TRUE(g_stores.empty());
    ::vdp1::g_vdp1.regs[::vdp1::EDSR] = 2;
    // Bit 1 of EDSR now reports the end of drawing, so the held change goes out without a new
    // request.
    vblank_out();
    EXPECT_EQ(g_stores, (std::vector<Store>{{kFbcr, kBase | 3, 2}}));
    EXPECT_EQ(get32(kDrawWait), 0u);
    EXPECT_EQ(get32(kFrameChangePending), 0u);
}

// Double interlace drops whatever falls due: DIE (and DIL in odd fields) only.
TEST_F(FrameChange, double_interlace_writes_die_every_field) {
    run(f_0605D9EC);
    mode_set(0xFFFE);
    put16(p_stv::vdp1::kInterlaceWord, 8);
    put32(kChangeRequest, 1);
    // Bit 1 of the VDP2 status marks an odd field. Reading it here lets the test hold in either
    // field: the last write is 0x1C or 0x18.
    const u32 dil = (ld16(0x25F80004) & 2) != 0 ? 0x0C : 0x08;
    g_stores.clear();
    vblank_out();
    EXPECT_EQ(g_stores, (std::vector<Store>{
                            {kTvmr, kTvmrBase | 8, 2}, {kFbcr, kBase | 3, 2}, {kFbcr, kBase | dil, 2}}));
    EXPECT_EQ(get32(kFrameChangePending), 0u);
    EXPECT_EQ(get32(kChangeRequest), 0u);
}

// Switching from interval 4 to 2 with the count at 3: the next field commits
// and changes.
TEST_F(FrameChange, a_shorter_interval_takes_effect_at_once) {
    run(f_0605D9EC);
    mode_set(4);
    put32(kFieldCount, 3);
    // The mode set leaves the count at 3, so the next field makes it 4, past the new interval of
    // 2. Commit and change must therefore come at any count that has reached the interval, not
    // only at an equal one.
    mode_set(2);
    put32(kChangeRequest, 1);
    g_stores.clear();
    vblank_in();
    EXPECT_EQ(commits(), 1u);
    vblank_out();
    EXPECT_EQ(g_stores, (std::vector<Store>{{kFbcr, kBase | 2, 2}, {kFbcr, kBase | 3, 2}}));
    EXPECT_EQ(get32(kFieldCount), 0u);
}

// The wait spins until the VBlank-out work, run by the interrupt that a poll
// inside its loop delivers, takes the request; in combat, where a branch back
// polls nothing, the passes charge their own time.
constexpr u32 kVbr = 0x06000000, kHandler = 0x06001F00;
u32 g_vblank_outs = 0;
// The VBlank-out work is called directly as a C++ function, so PR first gets a return address
// inside the handler. The rte then goes back to the interrupted wait.
void vblank_out_handler(SH2Context& ctx) {
    g_vblank_outs++;
    ctx.pr = kHandler + 0x10;
    f_0605DA76(ctx);
    rte(ctx);
}

TEST_F(FrameChange, the_wait_ends_at_the_vblank_out_in_every_tier) {
    stand_in(kHandler, vblank_out_handler);
    // The SCU mask is not part of the CPU context, so it is saved here and put back after the last
    // tier.
    const u32 mask = scu_mask();
    for (const Flags& f : {Flags{0, 0}, Flags{1, 0}, Flags{1, 1}}) {
        SCOPED_TRACE(int(f.combat) * 2 + f.fast);
        run(f_0605D9EC);
        // Interval 1 gives the wait something to wait for; after the reset alone it returns at
        // once.
        mode_set(1);
        put32(kVbr + 4 * 0x41, kHandler);
        ctx.vbr = kVbr;
        ctx.i = 0;
        // Bit 1 unmasks source 1, the VBlank-out, which is raised before the wait begins. With the
        // CPU's mask at 0 and a poll budget of 1, a poll inside the loop can deliver it through
        // vector 0x41.
        scu_set_mask(0xBFFF & ~2u);
        scu_raise(1);
        set(f);
        g_vblank_outs = 0;
        ctx.poll_budget = 1;
        run(f_0605D9CA);
        set({});
        EXPECT_EQ(g_vblank_outs, 1u);
        EXPECT_EQ(get32(kChangeRequest), 0u);
        EXPECT_EQ(get32(kFrameChangePending), 0u);
    }
    scu_set_mask(mask);
}

} // namespace
} // namespace syslib_test
