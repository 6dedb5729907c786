// The mode-15 screen's first two scenes: the whole screen set up in one
// frame (sound, VDP1, VDP2, objects, the player block's skip bits), then the
// two background files loaded over several frames and the sequence that
// follows chosen, alternately from one run of the screen to the next.
#include "recompiled/saturn/stg_e/attract_sequence.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/screen_setup.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e::attract {

namespace {

// Prepares the whole screen in one pass, then loads two files one after the other. scene_setup
// ends by calling background_loads directly, so the first load begins in the same frame.
// background_loads keeps its place between passes in kScenePhase and polls the loader once a pass.
// When the second file is complete it picks the next sub-mode from a toggle that it flips each
// time.
constexpr u32 kSetupStart = 0x060E3BBC;
constexpr u32 kLoadsStart = 0x060E3E34;

// The overlay's records that the set-up passes by address.
constexpr u32 kDirectoryPath = 0x060EC5EC;
constexpr u32 kVdp1Config = 0x06073640;
constexpr u32 kVramConfig = 0x060EB60C;
constexpr u32 kRegisterBytes = 0x060EB5C4;
constexpr u32 kCyclePatterns = 0x060EB6AA;
constexpr u32 kNbg3Record = 0x060EB61C;
constexpr u32 kColourFile = 0x060EC5CA;
constexpr u32 kBackColour = 0x060EB6A8;

constexpr u32 kColourOffsetEnable = 0x060D94CA;

void set_changed(u32 bit) {
    st8(p_mnk::kVdp2ChangedGroups, ld8(p_mnk::kVdp2ChangedGroups) | bit);
}
// The store is 16 bits wide, so the bit must lie within 0x0001 to 0x8000. The other bits of the
// word are kept.
void clear_word_bit(u32 address, u32 bit) {
    st16(address, ld16(address) & ~bit);
}

// The two background loads: the file name, its destination.
struct Load {
    u32 name, to;
};
// The second destination lies 0xB0FA0 bytes (724,896) above the first, which is the room the first
// file has before the second load would overwrite its end.
constexpr Load kLoads[] = {{0x060EC5B3, 0x00200000}, {0x060EC5A6, 0x002B0FA0}};

} // namespace

// NBG3 (mask 32) gets the highest level and stands in front. NBG0, NBG1 and NBG2 share level 5,
// where VDP2 settles the order itself, with NBG0 foremost.
void standard_priorities(Screen& s) {
    struct Priority {
        u32 mask, level;
    };
    static constexpr Priority priorities[] = {{0x100, 5}, {0x200, 4}, {0x0C00, 3}, {4, 5},
                                              {8, 5},     {16, 5},    {32, 6}};
    for (const Priority& p : priorities)
        s.call(p_mnk::f_0605E920, p.mask, p.level);
}

End scene_setup(Screen& s) {
    SH2Context& ctx = s.ctx;
    s.at(kSetupStart);
    s.call(p_mnk::f_0600DA86);
    s.call(p_mnk::f_060120F2);
    s.call(p_mnk::f_06011042);
    s.call(p_mnk::f_060116A8);
    s.call(p_mnk::f_060121E6);
    s.call(p_mnk::f_0604F438, 0);
    s.call(p_mnk::f_060124A8, kDirectoryPath);
    s.call(p_mnk::f_0605BBB4, kVdp1Config);
    s.call(p_mnk::f_0605BDA2, 0, 2, 0);
    // Adding 0xFFFF takes one off in the low 16 bits: a height of 224 gives 0x100DF, whose low
    // word is 223. The value goes on the stack because r4 to r7 hold the first four arguments, and
    // it stays there until r15 is raised by 8 below.
    push(ctx, lds16(p_mnk::kScreenHeight + 2) + 0xFFFF);
    s.call(p_mnk::f_0605BAC2, 0, 0, 0, lds16(p_mnk::kScreenWidth + 2) + 0xFFFF);
    s.call(p_mnk::f_0605BDB0, 0);
    s.call(p_mnk::f_0605BDA8, 1);
    st32(p_mnk::kCameraPosition + 4, 0);
    st32(p_mnk::kCameraPosition, 0);
    st32(p_mnk::kCameraPosition + 8, 0x01000000);
    push(ctx, 0xFFFFFF01);
    s.call(p_mnk::f_06060E0C, 0, 0x019F, 0xFFFFFF01, 0xFFFFFF01);
    set_changed(0x04);
    clear_word_bit(kColourOffsetEnable, 0x0008);
    ctx.r[15] += 8; // the two stacked arguments, dropped in the next call's slot
    s.call(p_mnk::f_0605EB50, kVramConfig);
    // This routine takes its arguments in r0, r1 and r2 instead of r4 onward, so they are set by
    // hand before the call.
    ctx.r[0] = 72;
    ctx.r[1] = kRegisterImage;
    ctx.r[2] = kRegisterBytes;
    s.call(p_mnk::f_06056998);
    st32(p_mnk::kScrollImage + 56, 0x25E6FFFC);
    st32(p_mnk::kScrollImage + 60, 0x25E6FFFE);
    s.call(p_mnk::f_0605F908, kCyclePatterns);
    for (u32 screen : {4u, 8u, 16u})
        s.call(p_mnk::f_0605EFC4, screen, kSceneRecord);
    s.call(p_mnk::f_0605EFC4, 32, kNbg3Record);
    standard_priorities(s);
    // These are mode bits of CCCTL, not the per-screen enables in its low bits, which this loop
    // leaves alone.
    for (u32 bit : {0x0100u, 0x8000u, 0x0400u}) {
        set_changed(0x80);
        clear_word_bit(p_mnk::kCcctlImage, bit);
    }
    s.call(p_mnk::f_060121FC, kColourFile, 0x25F00000);
    s.call(p_mnk::f_06012CA6);
    if (english()) {
        s.call(p_mnk::f_06011822, 128);
        s.call(p_mnk::f_0603BF6E, 1760, 0);
    }
    s.call(p_mnk::f_0605E6F0, 3, 0, 0);
    // Each plane's x first, then each plane's y, NBG2 first.
    st16(p_mnk::kScrollImage + 32, 0);
    st32(p_mnk::kScrollImage + 16, 0);
    st32(p_mnk::kScrollImage + 0, 0);
    st16(p_mnk::kScrollImage + 34, 0);
    st32(p_mnk::kScrollImage + 20, 0);
    st32(p_mnk::kScrollImage + 4, 0);
    for (u32 at : {16u, 8u, 0u, 20u, 12u, 4u})
        st32(kViewDrift + at, 0);
    st32(p_mnk::kTextPlane, 0x25E72000);
    s.call(p_mnk::f_06061060, 0x25E71800, 1, kBackColour);
    s.call(p_mnk::f_06022698);
    s.call(p_mnk::f_06007BE8);
    s.call(p_mnk::f_060176E0);
    st16(kShipWord, 0x0070);
    st16(kPlayerFlags, ld16(kPlayerFlags) | 0x0080);
    st16(kPlayerWord, 0);
    // The phase must be zero before background_loads is called below, since that function reads it
    // at once to decide which load to start.
    st32(kScenePhase, 0);
    st32(kSceneTimer, 0);
    st8(kSubModeByte, u8(ld8(kSubModeByte) + 1));
    return background_loads(s);
}

End background_loads(Screen& s) {
    SH2Context& ctx = s.ctx;
    s.at(kLoadsStart);
    const auto step = [&] { return s.call(p_mnk::f_06012F2E) != 0; };
    // Starting a load also moves the phase from even to odd, so the next pass enters at the
    // polling case and does not start the same file again.
    const auto start = [&](const Load& load) {
        s.call5(callee::kStartLoad, load.name, 4, 100, load.to, 0x100);
        st32(kScenePhase, ld32(kScenePhase) + 1);
    };
    ctx.r[0] = ld32(kScenePhase);
    // Phase 0 starts the first file and polls it in the same pass, and phase 1 goes on polling. A
    // finished load gives phase 2, which starts the second file on the next pass and becomes 3.
    // Both files therefore need at least two passes, however fast they load.
    switch (ctx.r[0]) {
    case 0:
        start(kLoads[0]);
        [[fallthrough]];
    case 1:
        if (step()) st32(kScenePhase, ld32(kScenePhase) + 1);
        break;
    case 2:
        start(kLoads[1]);
        [[fallthrough]];
    case 3:
        if (!step()) break;
        s.call(p_mnk::f_0605BF32);
        s.call(p_mnk::f_0600DDDC, 85);
        s.call(p_mnk::f_06012D36);
        s.call(p_mnk::f_0601168A);
        // With the toggle at 0 the run goes to sub-mode 5 and sets it to 1; the next run then goes
        // to sub-mode 2 and clears it. scene_setup does not touch the toggle, so the alternation
        // carries over between runs.
        if (lds8(kSequenceToggle) != 0) {
            st8(kSubModeByte, 2);
            st8(kSequenceToggle, 0);
        } else {
            st8(kSubModeByte, 5);
            st8(kSequenceToggle, 1);
        }
        st32(kScenePhase, 0);
        break;
    default:
        break;
    }
    // This call is made on every pass, whether a load is still running or has just finished.
    s.call(p_mnk::f_06022C34);
    return End::Tail;
}

} // namespace p_stg_e::attract
