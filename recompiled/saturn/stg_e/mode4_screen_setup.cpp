// The mode-4 screen's set-up: with the display off, its files, the video
// for a 352 x 224 picture, its four scroll-screen entries and their runner,
// the camera and the work area, then the display on and a fade-in.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/colour_offset.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/mode4_screen.h"

namespace p_stg_e::mode4 {

namespace {

// Fills the state that the countdown and the drawing pass read later, in between the calls that
// prepare the screen. setup stores the picture size, sends the priorities, has open_entries create
// the scenery and camera write its block of longs, then resets the counters and moves kSubModeByte
// on. The scenery pointers and the home position that jitter relies on come from open_entries.
// kScreenValue selects between two sets of calls at two points on the way.
struct Entry {
    u32 description, tmpl, index, kept_at, z, table;
    bool fields;
};
// Marks an entry whose table long must be left alone; the value is compared and not stored.
constexpr u32 kKeep = 0xFFFFFFFF;
// A kept_at of 0, as in the third row, means that the entry's address is not kept. The indices 0
// to 2 sit beside index 3, which setup passes to the same call just before.
constexpr Entry kEntries[] = {
    {0x060E99D0, 0x060F18A4, 0, kScenery1, 0xFFF00000, 0x060F0E2C, true},
    {0x060E9A5C, 0x060F1948, 1, kScenery2, 0, 0x060F0FC0, true},
    {0x060E9944, 0x060F19EC, 2, 0, 0xFF000000, kKeep, true},
};

struct Priority {
    u32 mask, priority;
};
// No bit appears in two masks, so each bit gets one priority; 0x900 gives two bits the same one.
constexpr Priority kPriorities[] = {{0x900, 5}, {0x400, 2}, {0x200, 3}, {1, 2}, {2, 0},
                                    {4, 3},     {32, 7},    {8, 4},     {16, 0}};

void open_entries(const OverlayCode& c) {
    // The blocks for the three entries lie 0x40 apart, with their calls at 0x2A0, 0x2E0 and 0x320.
    u32 jsr = 0x2A0;
    for (const Entry& e : kEntries) {
        c.run(jsr - 0x0C, jsr, 6);
        const u32 entry = c.call(p_mnk::f_06024EE0, jsr, e.description, e.tmpl, 0, e.index);
        c.run(jsr + 4, jsr + 8, 2);
        // Advanced before the zero test, so a skipped entry still leaves the offset right for the
        // next one. The range after the test therefore counts back from the next call: 0x2E0 -
        // 0x36 is 0x2AA.
        jsr += 0x40;
        // With no entry there is nothing to write through, and the kept_at word stays as it was.
        if (entry == 0) continue;
        c.run(jsr - 0x36, jsr - 0x10, 14);
        if (e.kept_at != 0) st32(e.kept_at, entry);
        // Only the first entry supplies the home position; jitter gives both sceneries an x worked
        // out from it.
        if (e.index == 0) {
            st32(kHomeX, ld32(entry + 24));
            st32(kHomeY, ld32(entry + 28));
        }
        st8(entry + 0xBE, 0);
        st8(entry + 0xBD, 0);
        st32(entry + 32, e.z);
        st16(entry + 0xB0, 0);
        if (e.table != kKeep) st32(entry + 0xE4, e.table);
    }
}

void camera(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x4B0, 0x4D6, 22);
    for (u32 a : {0x060900F0u, 0x060900ECu, 0x060900E4u, 0x060900E0u})
        st32(a, 0);
    st32(0x060900F4, 0x01000000);
    st32(0x060900E8, 0x01000000);
    st32(0x060900D4, 0x8000);
    st32(0x060900D8, 0x8000);
    ctx.r[15] -= 8;
    // Taken before the pushes, since each of them moves r15. The address is pushed last and so
    // ends up on top of the stack, followed by 0x40F00000, 0, 0x3FF00000 and 0.
    const u32 room = ctx.r[15];
    for (u32 w : {0u, 0x3FF00000u, 0u, 0x40F00000u, room})
        push(ctx, w);
    c.call(p_mnk::f_0605729C, 0x4D8);
    c.run(0x4DC, 0x4DE, 1);
    const u32 product = c.call(p_mnk::f_06057118, 0x4DE);
    c.run(0x4E2, 0x4E8, 3);
    st32(0x060900DC, product);
}

} // namespace

void setup(const OverlayCode& c, u32) {
    SH2Context& ctx = c.ctx;
    c.run(0xF8, 0x100, 4);
    c.call(p_mnk::f_06044318, 0xFC, 63);
    c.call(p_mnk::f_0604FEFC, 0x102);
    c.call(p_mnk::f_0605CA7C, 0x108);
    c.call(p_mnk::f_06010F38, 0x10E);
    c.run(0x112, 0x11A, 4);
    c.call(p_mnk::f_0605D4C0, 0x118, 0, 0, 1);
    c.run(0x11C, 0x128, 6);
    st32(kScreenWidth, 352);
    st32(kScreenHeight, 224);
    c.call(p_mnk::f_0605D1A2, 0x12A, 1);
    c.call(p_mnk::f_060116A8, 0x130);
    c.call(p_mnk::f_060121E6, 0x136);
    c.call(p_mnk::f_0604F438, 0x13C, 2);
    c.call(p_mnk::f_060124A8, 0x142, 0x060E9C06);
    c.call(p_mnk::f_06007BE8, 0x148);
    c.call(p_mnk::f_0605BBB4, 0x14E, 0x06073640);
    c.call(p_mnk::f_0605BDA2, 0x154, 0, 2, 0);
    c.run(0x158, 0x170, 12);
    // Adding 0xFFFF takes one off in the low halfword and carries into the upper one: 352 becomes
    // 0x1015F, whose low half is 351.
    const u32 w = lds16(0x0608FFC2) + 0xFFFF;
    const u32 h = lds16(0x0608FFC6) + 0xFFFF;
    // The fifth argument travels on the stack, and the caller drops its four bytes after the call.
    push(ctx, h);
    c.call(p_mnk::f_0605BAC2, 0x172, 0, 0, 0, w);
    ctx.r[15] += 4;
    c.call(p_mnk::f_0605BDB0, 0x178, 0);
    c.call(p_mnk::f_060176E0, 0x17E);
    c.call(p_mnk::f_060252AC, 0x184);
    c.call(p_mnk::f_0605F908, 0x18A, 0x060E98DC);
    c.call(p_mnk::f_0605EB50, 0x190, 0x060E9934);
    c.run(0x194, 0x19C, 4);
    // These values go in r0 to r2, not in the argument registers from r4 up that the other calls
    // fill.
    ctx.r[0] = 72;
    ctx.r[1] = 0x060D85F4;
    ctx.r[2] = 0x060E98EC;
    c.call(p_mnk::f_06056998, 0x19C);
    c.run(0x1A0, 0x1B0, 8);
    st32(0x060D8674, 0x25E6FFFC);
    st32(0x060D8678, 0x25E6FFFE);
    st16(kVdp2Dirty, 1);
    c.call(p_mnk::f_0605BDA8, 0x1B2, 1);
    c.call(p_mnk::f_0606116E, 0x1B8);
    c.call(p_mnk::f_06014E4C, 0x1BE);
    c.call(p_mnk::f_06061060, 0x1C4, 0x25E7FFFE, 1, 0x060E9C18);
    // The nine calls lie six bytes apart, from 0x1CA to 0x1FA, so the number and order of rows in
    // kPriorities must match them.
    u32 jsr = 0x1CA;
    for (const Priority& p : kPriorities) {
        c.run(jsr - 4, jsr, 2);
        c.call(p_mnk::f_0605E920, jsr, p.mask, p.priority);
        jsr += 6;
    }
    c.call(p_mnk::f_060121FC, 0x220, 0x060E9BFA, 0x00200000);
    c.call(p_mnk::f_06012CA6, 0x226);
    c.call(p_mnk::f_0600DDDC, 0x22C, 31);
    c.call(p_mnk::f_06011822, 0x232, 41);
    c.run(0x236, 0x23C, 3);
    if (ld32(kScreenValue) != 0)
        c.call(p_mnk::f_06011A38, 0x240, 128);
    else
        c.call(p_mnk::f_06012D24, 0x248);
    c.run(0x24C, 0x25C, 8);
    st32(0x060D1D5C, ld32(0x060F0C04));
    st32(0x060D1D60, ld32(0x060F0C08));
    c.call(p_mnk::f_06024EE0, 0x25E, 0x060E9AE8, 0x060F1A90, 0, 3);
    c.call(p_mnk::f_06022698, 0x264);
    open_entries(c);
    c.run(0x360, 0x366, 3);
    if (ld32(kScreenValue) != 0) {
        c.call(p_mnk::f_0603BF6E, 0x368, 0x6E0, 0);
        c.call(p_mnk::f_0603BF6E, 0x36E, 0x630, 3);
    } else {
        c.call(p_mnk::f_06039E68, 0x376, 42, 0);
    }
    c.call(p_mnk::f_0605FA48, 0x37C, 0x25E71000, 1, 1, 0);
    c.run(0x380, 0x38C, 6);
    st16(0x060D8664, 1);
    st16(kVdp2Dirty, 1);
    c.call(p_mnk::f_0605E6F0, 0x38E, 3, 0, 0);
    c.call(p_mnk::f_0605E598, 0x394, 8);
    c.call(p_mnk::f_060155A4, 0x39A, 8);
    c.run(0x39E, 0x3A4, 3);
    // setup does not set r9 itself, so this byte depends on the value the register already
    // carries.
    st8(0x060C553C, ctx.r[9]);
    c.call(p_mnk::f_06007C38, 0x3A6, 0x06024D34, 0, 7);
    c.call(p_mnk::f_060211A0, 0x3AC);
    camera(c);
    st32(0x060D1D64, 0);
    c.call(p_mnk::f_0606116E, 0x4EA);
    c.call(p_mnk::f_060121FC, 0x4F0, 0x060E9BF0, 0x25F00000);
    c.run(0x4F4, 0x512, 16);
    st32(kInputMode, 1);
    st32(kFrameCounter, 0);
    st32(kJitterTimer, 0);
    st32(kJitterIndex, 0);
    st32(kScreenFlags, 0);
    // The jitter bit lives in this word, so the scenery stays still until the bit is set.
    st32(kScreenCues, 0);
    st32(kStageNumber, 16);
    // This is -3 as a signed number. With 0 frames left, the first countdown pass shows -3 and
    // then moves on to -2 with 59 frames, so that first reading lasts a single pass.
    st32(kCount, 0xFFFFFFFD);
    st32(kCountFrames, 0);
    st32(kFigure1, 0);
    st32(kFigure2, 0);
    // Adds one to the state instead of storing a fixed number; the two calls below still belong to
    // this pass.
    st8(kSubModeByte, ld8(kSubModeByte) + 1);
    c.call(p_mnk::f_0601168A, 0x514);
    c.call(p_mnk::f_06014E7A, 0x51A);
}

} // namespace p_stg_e::mode4
