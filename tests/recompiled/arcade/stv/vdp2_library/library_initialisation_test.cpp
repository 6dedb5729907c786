// The library initialisation and the per-screen reset: the defaults of the
// lower image, the scroll state and the rotation state whatever they held,
// the cells left alone, the copy request raised only over a 0, and the upper
// block, colour RAM areas and fade of the reset.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

// Runs the library initialisation (f_060592D4) and the per-screen reset (f_06059ED4) over made-up
// memory and checks which cells change. The initialisation calls the frame-change reset, clears
// its own state, and then calls the per-screen reset, which runs six group resets in turn. The
// reset marks its groups in the change byte and leaves the copy request alone, whereas the
// initialisation raises that request if it is 0. Some tests replace the callees with recorders to
// check the order of calls.
constexpr u32 kFrameChangeReset = 0x0605D9EC, kReset = 0x06059ED4;
// The entries stand in the order in which the reset must call them.
constexpr u32 kGroupResets[] = {0x0605A7C8, 0x0605AB0C, 0x0605AB7C, 0x0605ABCE, 0x0605AC60, 0x0605ACC4};
constexpr u32 kImage = kVdp2RegisterImage;
constexpr u32 kRotationState = 0x060D18B8;
constexpr u32 kFrameChangeMode = 0x060788BC, kEraseFlag = 0x060788C0;

// Made-up bytes over everything the two routines might touch.
void fill_everything() {
    // Each byte has its top bit set and so is never 0, which makes a cleared cell differ from an
    // untouched one.
    for (u32 a = kImage; a < kImage + 224; a++)
        put8(a, 0x80 | (a & 0x7F));
    for (u32 a = kRotationState; a < kRotationState + 64; a++)
        put8(a, 0x80 | (a & 0x7F));
    for (u32 a = 0x060D18FC; a < 0x060D19A0; a++)
        put8(a, 0x80 | (a & 0x7F));
}
// Must stay the same formula as in fill_everything, since it gives the value expected in a cell
// that was not written.
u8 made_up(u32 a) { return u8(0x80 | (a & 0x7F)); }

// Callees stood in by recorders that also note, at the call, what the
// initialisation had done by then.
struct Seen {
    u32 entry, pr, tilt, rotation_target;
    bool operator==(const Seen&) const = default;
};
std::vector<Seen> g_seen;
template <u32 Entry> void noting(SH2Context& ctx) {
    g_seen.push_back({Entry, ctx.pr, ld32(kTiltAngle), ld32(kRotationTarget)});
    rts(ctx);
}

class LibraryInitialisation : public Vdp2Test {
  protected:
    void run_marked(SH2Fn fn) {
        mark_saved();
        run(fn);
        expect_saved();
    }
};

TEST_F(LibraryInitialisation, writes_the_defaults_over_anything_and_keeps_the_cells_it_does_not_write) {
    fill_everything();
    // Set after the fill, so that the request starts at 0 and the initialisation has to raise it.
    put16(kVdp2Dirty, 0);
    run_marked(f_060592D4);

    EXPECT_EQ(get32(kVdp2RegisterBase), 0x25F80000u);
    for (u32 off = 0; off < 224; off += 2) {
        SCOPED_TRACE(off);
        const u32 at = kImage + off;
        // The words at 4, 8 and 10 keep their old contents. The image write also skips 12, but the
        // initialisation clears that one.
        if (off == 4 || off == 8 || off == 10) {
            EXPECT_EQ(get16(at), u32(made_up(at)) << 8 | made_up(at + 1));
        } else if (off == 0) {
            EXPECT_EQ(get16(at), 0x8000u);
        } else if (off == 14) {
            // Bits 12 and 13 hold the colour RAM mode, so 0x2000 is mode 2.
            EXPECT_EQ(get16(at), 0x2000u);
        } else if (off >= 16 && off < 32) {
            EXPECT_EQ(get16(at), 0xFFFFu);
        } else if (off >= 112 && off < 176) {
            const u32 k = off - 112; // the zooms: +8, +12, +24, +28
            const bool one = k == 8 || k == 12 || k == 24 || k == 28;
            // Each zoom is a long of 0x00010000, so its first word is 1 and the word after it is
            // 0.
            EXPECT_EQ(get16(at), one ? 1u : 0u);
        } else {
            EXPECT_EQ(get16(at), 0u);
        }
    }
    for (u32 a = kRotationState; a < kRotationState + 64; a++) {
        SCOPED_TRACE(a);
        // Twelve of the 64 bytes are kept, four at 0x060D18D0 and eight at 0x060D18E8; the other
        // 52 are cleared.
        const bool kept = (a >= 0x060D18D0 && a < 0x060D18D4) || (a >= 0x060D18E8 && a < 0x060D18F0);
        EXPECT_EQ(get8(a), kept ? made_up(a) : 0u);
    }
    EXPECT_EQ(get16(kVdp2Dirty), 1u);
    // Through the real callees: the frame change in mode 0, the reset's work.
    EXPECT_EQ(get16(kFrameChangeMode), 0u);
    EXPECT_EQ(get32(kEraseFlag), 1u);
    EXPECT_EQ(get16(kPrinaImage), 0x0203u);
    EXPECT_EQ(get8(kFadeMode), 0u);

    // A second run gives the same state.
    std::vector<u8> once;
    for (u32 a = 0x060D0A28; a < 0x060D19A0; a++)
        once.push_back(u8(get8(a)));
    // The memory is not filled again, so this run starts from the defaults and from a request that
    // is already 1.
    run_marked(f_060592D4);
    for (u32 a = 0x060D0A28, i = 0; a < 0x060D19A0; a++, i++)
        ASSERT_EQ(get8(a), once[i]) << std::hex << a;
}

// Writing 1 over a waiting 2 would lose its block copies, because the commit sends those only for
// a 2.
TEST_F(LibraryInitialisation, raises_the_request_only_over_a_0) {
    for (u32 dirty : {0u, 1u, 2u, 5u, 0xFFFFu}) {
        put16(kVdp2Dirty, dirty);
        run_marked(f_060592D4);
        EXPECT_EQ(get16(kVdp2Dirty), dirty == 0 ? 1u : dirty);
    }
}

TEST_F(LibraryInitialisation, calls_the_frame_change_reset_first_and_the_reset_after_the_rotation_cells) {
    stand_in(kFrameChangeReset, noting<kFrameChangeReset>);
    stand_in(kReset, noting<kReset>);
    g_seen.clear();
    put32(kTiltAngle, 0x1234);
    put32(kRotationTarget, 0x25E70000);
    run_marked(f_060592D4);
    // The first callee still sees the old tilt and rotation target; both must be 0 by the time the
    // second is called.
    EXPECT_EQ(g_seen, (std::vector<Seen>{{kFrameChangeReset, 0x060592DC, 0x1234, 0x25E70000},
                                         {kReset, 0x06059316, 0, 0}}));
}

TEST_F(LibraryInitialisation, the_reset_runs_the_six_groups_in_order_and_frees_colour_ram) {
    g_seen.clear();
    stand_in(kGroupResets[0], noting<0x0605A7C8>);
    stand_in(kGroupResets[1], noting<0x0605AB0C>);
    stand_in(kGroupResets[2], noting<0x0605AB7C>);
    stand_in(kGroupResets[3], noting<0x0605ABCE>);
    stand_in(kGroupResets[4], noting<0x0605AC60>);
    stand_in(kGroupResets[5], noting<0x0605ACC4>);
    run_marked(f_06059ED4);
    ASSERT_EQ(g_seen.size(), 6u);
    for (u32 k = 0; k < 6; k++) {
        EXPECT_EQ(g_seen[k].entry, kGroupResets[k]);
        // The calls follow one another directly. Each takes four bytes with its delay slot, so the
        // return addresses run from 0x06059EDA to 0x06059EEE.
        EXPECT_EQ(g_seen[k].pr, 0x06059EDA + 4 * k);
    }
}

TEST_F(LibraryInitialisation, the_reset_leaves_the_lower_image_and_rotation_state_and_marks_every_group) {
    fill_everything();
    // Bit 0 belongs to no group, so it must survive: the six group bits make 0xFC, and with it
    // 0xFD.
    put8(kRegisterChanges, 0x01);
    put16(kVdp2Dirty, 0);
    std::vector<u8> before;
    for (u32 a = kImage; a < kRotationState + 64; a++)
        before.push_back(u8(get8(a)));
    run_marked(f_06059ED4);
    for (u32 a = kImage, i = 0; a < kRotationState + 64; a++, i++)
        ASSERT_EQ(get8(a), before[i]) << std::hex << a;
    // The reset relies on the group marks alone and does not ask for the lower image to be copied.
    EXPECT_EQ(get16(kVdp2Dirty), 0u);
    EXPECT_EQ(get16(kPrinaImage), 0x0203u);
    EXPECT_EQ(get16(kPrinaImage + 2), 0x0001u);
    EXPECT_EQ(get16(kPrinaImage + 4), 0x0004u);
    EXPECT_EQ(get8(kRegisterChanges), 0xFDu);
    for (u32 k = 0; k < kColourRamAreas; k++)
        EXPECT_EQ(get32(kColourRamOwners + 4 * k), 0u);
    EXPECT_EQ(get32(kColourRamWholeOwner), 0u);
    EXPECT_EQ(get8(kFadeMode), 0u);
    EXPECT_EQ(get8(kFadeRising), made_up(kFadeRising)); // the fade's other cells kept
    EXPECT_EQ(get32(kFadeSelect), 0xE8E9EAEBu);

    // The next commit sends all six groups with no copy request.
    stand_in(0x0605A2B0, recorder<0x0605A2B0>);
    g_stores.clear();
    watch(kVdp2, 0x120);
    run(f_0605992A);
    const std::vector<u32> written = registers_written();
    for (u32 g : kGroupRegisters)
        EXPECT_NE(std::find(written.begin(), written.end(), g), written.end()) << std::hex << g;
    // Register 0 is part of the image write, so its absence shows that only the marked groups were
    // sent.
    EXPECT_EQ(std::find(written.begin(), written.end(), 0u), written.end());
}

TEST_F(LibraryInitialisation, ticks_at_its_calls_and_loop_backs) {
    ctx.poll_budget = kBudget;
    run(f_06059ED4);
    // One tick for each of the six group resets called.
    EXPECT_EQ(ticks(), 6);
    ctx.poll_budget = kBudget;
    run(f_060592D4);
    // Two calls, the reset's six, and 7 + 7 + 15 loop backs.
    EXPECT_EQ(ticks(), 2 + 6 + 29);
    set({.combat = 1});
    // Cleared first, so that the 0x8000 checked below can only come from the run in combat.
    put16(kImage, 0);
    run(f_060592D4);
    set({});
    EXPECT_EQ(get16(kImage), 0x8000u);
}

} // namespace
