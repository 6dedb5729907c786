// The mode-4 screen: one loop turn per frame while mode_byte is 4, its
// state in sub_mode_byte. The set-up, the countdown and the drawing pass
// have files of their own; the ship figures, the input and the leaving
// states are here with the frame and the loop tail.
#include "recompiled/saturn/stg_e/mode4_screen.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/startup/pad_input.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_stg_e {

namespace mode4 {

// Runs a loop of its own until the mode byte is no longer 4, each turn doing one step chosen by
// the sub-mode byte and then the common service calls. The entry builds a stack frame with start
// values and size tables, and its address goes to the set-up, countdown and drawing passes. Every
// way out of state 2 stores a leave counter and moves to state 3, which picks the kind of exit
// from that counter. State 4 counts it up and then sets mode 6.
Routine r_060E210C{module, 0x060E210C, f_060E210C, 1155};

namespace {

// The four images lie back to back: block start, glyph start 4 bytes on, then 40 bytes of sizes B
// and 44 of sizes A. The copy lengths in the entry depend on this layout.
constexpr u32 kGlyphStartImage = 0x060E9B94 + 4;
constexpr u32 kBlockStartImage = 0x060E9B94;
constexpr u32 kSizesBImage = 0x060E9B9C;
constexpr u32 kSizesAImage = 0x060E9BC4;

constexpr u32 kPad1Pressed = 0x06073536;
constexpr u32 kPad2Pressed = 0x06073540;
constexpr u32 kPlayerBytes = 0x06075414;
constexpr u32 kPlayerFlags = 0x060C5524;
constexpr u32 kFigureHandler = 0x060E2D50;

constexpr u32 kStart = 0x0800;
constexpr u32 kAnyGoOn = 0x0F00;
constexpr u32 kButtonA = 0x0400;

struct Figure {
    u32 suppress, x;
    u16 player;
    u32 kept_at;
    u32 jsr;
};
// The x values are 16.16 fixed point, -72.0 and 72.0, so the two figures stand at equal distances
// from zero. The suppress bits are the same two that player_test() checks.
constexpr Figure kFigures[] = {{0x10, 0xFFB80000, 1, kFigure1, 0x5BC},
                               {0x20, 0x00480000, 2, kFigure2, 0x5EC}};
constexpr u32 kFigureY = 0x00120000;
constexpr u32 kFigureZ = 0x00080000;

void figures(const OverlayCode& c) {
    for (const Figure& f : kFigures) {
        c.run(f.jsr - 0x10, f.jsr, 6);
        if ((ld16(kShipWord) & f.suppress) != 0) continue;
        const u32 slot = c.call(p_mnk::f_06007CEC, f.jsr, kFigureHandler, 320, 64);
        c.run(f.jsr + 4, f.jsr + 8, 3);
        // Without a free slot the figure is left out and its kept_at long is not written. The
        // state still moves on to 2 below.
        if (slot == 0) continue;
        c.run(f.jsr + 10, f.jsr + 0x22, 12);
        st32(slot + figure_slot::kX, f.x);
        st32(slot + figure_slot::kY, kFigureY);
        st32(slot + 60, kFigureZ);
        st16(slot + figure_slot::kPose, f.player);
        st32(f.kept_at, slot);
    }
    c.run(0x610, 0x616, 4);
    st8(kSubModeByte, 2);
    c.call(p_mnk::f_06011FF4, 0x618, 0x805C);
    c.run(0x61C, 0x61E, 2);
    c.call(p_mnk::f_060120EC, 0x61C, 0x803A);
}

void quick_end() {
    st8(kSubModeByte, 3);
    // A nonzero counter makes leave_start() skip the fade, and starting at 45 also shortens the
    // count in state 4.
    st32(kLeaveCounter, 45);
}

// One player's test; true when it ends the frame.
bool player_test(const OverlayCode& c, u32 fb, u32 player, u32 pressed) {
    // The second player's block is a copy of the first, 0x50 bytes further on.
    const u32 at = 0x64A + player * 0x50;
    c.run(at, at + 8, 5);
    const u32 out_bit = player == 0 ? 0x10 : 0x20;
    // r4 is the ship word loaded at the top of the turn. With the player's bit set only Start
    // counts, and it joins the player; with the bit clear, any of the four kAnyGoOn buttons ends
    // the wait.
    if ((c.ctx.r[4] & out_bit) != 0) {
        if ((pressed & kStart) == 0) return false;
        c.run(at + 10, at + 0x18, 7);
        st8(ld32(fb + kScratch) + player, 0);
        c.call(p_mnk::f_06014DE6, at + 0x18, player);
        c.run(at + 0x1C, at + 0x30, 10);
        // Player 0 sets bit 1 and player 1 sets bit 2 of the ship word. The 0x10 or 0x20 bit is
        // not cleared here.
        st16(kShipWord, ld16(kShipWord) | (player + 1));
        quick_end();
        return true;
    }
    if ((pressed & kAnyGoOn) == 0) return false;
    c.run(at + 0x32, at + 0x3C, 5);
    quick_end();
    return true;
}

enum class Next { Service, Countdown, Draw };

// State 2's input, joining and leaving.
Next input(const OverlayCode& c, u32 fb) {
    SH2Context& ctx = c.ctx;
    c.run(0x620, 0x630, 8);
    const u32 pad1 = ld16(kPad1Pressed);
    const u32 pad2 = ld16(kPad2Pressed);
    const u32 r7 = ctx.r[7];
    bool tests = true;
    if ((ld32(kInputMode) & 1) == 0) {
        c.run(0xB16, 0xB26, 8);
        // With bit 0 of the input mode clear, a turn without A on either pad goes straight to
        // service, with no countdown or drawing. With A it goes on, but skips the player tests.
        if ((pad1 & kButtonA) == 0 && (pad2 & kButtonA) == 0) return Next::Service;
        tests = false;
    }
    if (tests && (r7 & 1) != 0) {
        c.run(0x632, 0x648, 4);
        // player_test() reads this pointer back from the frame, so it must be stored before the
        // first test.
        st32(fb + kScratch, kPlayerBytes);
        // The first player to end the wait stops the test of the other, so one turn joins at most
        // one player.
        if (player_test(c, fb, 0, pad1) || player_test(c, fb, 1, pad2)) return Next::Service;
    }
    c.run(0x70C, 0x714, 5);
    if ((r7 & 0x8000) != 0) {
        c.run(0x716, 0x724, 8);
        st8(kSubModeByte, 3);
        // Zero selects the fading exit in leave_start() and the full count in state 4.
        st32(kLeaveCounter, 0);
        st32(kScreenCues, ld32(kScreenCues) | 0x4000);
        return Next::Service;
    }
    return Next::Countdown;
}

// The sub-mode test that state 2 and state 4 share.
Next submode_test(const OverlayCode& c) {
    c.run(0x726, 0x73C, 8);
    // The cues are loaded afresh here, whereas input() works from the copy taken at the top of the
    // turn.
    if (ld8(kSubModeByte) != 2) return Next::Draw;
    return (ld32(kScreenCues) & 2) != 0 ? Next::Countdown : Next::Draw;
}

void leave_start(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0xB28, 0xB3A, 9);
    st8(kSubModeByte, 4);
    c.call(p_mnk::f_0604E0F4, 0xB36, 0x13F);
    c.run(0xB3A, 0xB42, 4);
    if (ld32(kLeaveCounter) != 0) {
        c.call(p_mnk::f_060504E4, 0xB44, 20);
        c.run(0xB48, 0xB4A, 1);
        c.call(p_mnk::f_06007BB0, 0xB4A);
        c.run(0xB4E, 0xB52, 2);
        c.call(p_mnk::f_06044318, 0xB50, 63);
        c.run(0xB54, 0xB60, 6);
        st16(kPlayerFlags, ld16(kPlayerFlags) | 0x0800);
        return;
    }
    c.call(p_mnk::f_060504E4, 0xB64, 20);
    c.run(0xB68, 0xB70, 6);
    // The stack arguments of both calls stay pushed until the single r15 += 8 below. Each call
    // finds its own on top.
    push(ctx, 0);
    c.call(p_mnk::f_06060E0C, 0xB70, 0, 0x10D, 0, 0);
    c.run(0xB74, 0xB7A, 4);
    push(ctx, p_mnk::kColourOffsetDark);
    c.call(p_mnk::f_06060CB8, 0xB7A, 0, 1, 60, p_mnk::kNormalColour);
    c.run(0xB7E, 0xB84, 5);
    ctx.r[15] += 8;
    st16(kPlayerFlags, ld16(kPlayerFlags) & 0xF7FF);
}

void leave_count(const OverlayCode& c) {
    c.run(0xB86, 0xB9E, 10);
    const u32 old = ld32(kLeaveCounter);
    st32(kLeaveCounter, old + 1);
    // The value before the increment is tested. Counting from 0 ends on the 62nd call, past the 60
    // frames given to the fade; from 45 it ends on the 17th.
    if (i32(old) > 60) {
        c.run(0xBA0, 0xBA4, 3);
        st8(kModeByte, 6);
        st8(kSubModeByte, 0);
    }
}

// Refreshed each turn because the calls may change any register. turn() dispatches on r0,
// player_test() reads r4 and input() reads r7.
void set_loop_registers(SH2Context& ctx) {
    ctx.r[9] = 0xFFFFFFFF;
    ctx.r[10] = kLeaveCounter;
    ctx.r[11] = 1;
    ctx.r[12] = kSubModeByte;
    ctx.r[14] = 0;
    ctx.r[8] = kJitterTimer;
    ctx.r[13] = kCount;
    ctx.r[4] = ld16(kShipWord);
    ctx.r[0] = ld8(kSubModeByte);
    ctx.r[7] = ld32(kScreenCues);
}

void turn(const OverlayCode& c, u32 fb) {
    SH2Context& ctx = c.ctx;
    c.run(0x8A, 0xCA, 24);
    set_loop_registers(ctx);
    switch (ctx.r[0]) {
    case 0:
        setup(c, fb);
        return;
    case 1:
        figures(c);
        return;
    case 2: {
        Next next = input(c, fb);
        // Countdown from input() only means that the turn goes on; the sub-mode test decides
        // whether the countdown really runs.
        if (next == Next::Countdown) next = submode_test(c);
        if (next == Next::Service) return;
        if (next == Next::Countdown) countdown(c, fb);
        draw(c, fb);
        return;
    }
    case 3:
        leave_start(c);
        return;
    case 4:
        leave_count(c);
        // The sub-mode is 4 here, or 0 after the last count, so the test answers Draw and the
        // picture is still drawn on the final turn.
        if (submode_test(c) == Next::Countdown) countdown(c, fb);
        draw(c, fb);
        return;
    default:
        c.run(0xCC, 0xCA, 1);
    }
}

void service(const OverlayCode& c) {
    c.run(0xBFC, 0xC00, 2);
    c.call(p_mnk::f_0606116E, 0xBFE);
    c.run(0xC02, 0xC08, 3);
    c.call(p_mnk::f_06061530, 0xC08, 0x060900AC, 0x060900B0);
    c.run(0xC0C, 0xC0E, 1);
    // The pads are sampled after the turn's work, so the next turn is the first to see the result.
    c.call(p_mnk::sample_controller_edges_0600562A, 0xC0E);
    c.run(0xC12, 0xC14, 1);
    const u32 reset = c.call(p_mnk::f_0602231C, 0xC14);
    c.run(0xC18, 0xC1A, 2);
    if (reset != 0) c.call(p_mnk::f_06012BE4, 0xC1C);
}

} // namespace

u32 call_with_stack(const OverlayCode& c, SH2Fn target, u32 jsr, std::initializer_list<u32> stack, u32 r4,
                    u32 r5, u32 r6, u32 r7) {
    // Pushed from last to first, so the first element ends up at r15: for {a, b}, b is pushed,
    // then a. The caller's r15 is restored afterwards by the size of the list.
    for (auto it = stack.end(); it != stack.begin();)
        push(c.ctx, *--it);
    const u32 r0 = c.call(target, jsr, r4, r5, r6, r7);
    c.ctx.r[15] += u32(4 * stack.size());
    return r0;
}

} // namespace mode4

void f_060E210C(SH2Context& ctx) {
    using namespace mode4;
    const OverlayCode c(ctx, r_060E210C);
    c.run(0x00, 0x88, 52);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const u32 fb = ctx.r[15];
    st32(fb + kBlockStart, ld32(kBlockStartImage));
    st32(fb + kGlyphStart, ld32(kGlyphStartImage));
    p_mnk::copy_table(fb + kSizesB, kSizesBImage, 40);
    p_mnk::copy_table(fb + kSizesA, kSizesAImage, 44);
    ctx.r[5] = kModeByte;
    for (;;) {
        // The mode byte is read again before every turn, so a change made during a turn takes
        // effect after that turn's service calls.
        c.run(0xC22, 0xC2A, 4);
        ctx.r[5] = kModeByte;
        ctx.r[0] = ld8(kModeByte);
        if (ctx.r[0] != 4) break;
        branch_poll(ctx, c.tm);
        turn(c, fb);
        service(c);
    }
    c.run(0xC2C, 0xC42, 11);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_e
