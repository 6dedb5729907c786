// The extended scene commands: their dispatch through the game image's
// second offset table, the NBG3 screen fades, and the starts and removal of
// message objects. Every body moves the script pointer itself; the scene
// script object then fetches its next record in the same frame.
#include "recompiled/arcade/stv/stage_control/scene_script.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

// Runs one extended command for the scene script object, which passes itself in r4 and the record
// in r5. The code, less kFirstExtended, indexes a table of offsets; a known offset selects a body
// here, and another leads to a jump into the game image. The bodies place arguments in registers
// and on the emulated stack, so every push must be undone before the saved registers are restored.
// Fades are only started here; the countdown set by ratio_fade_down is finished by the scene
// script's frame_tail.
Routine r_06034A2C{module, 0x06034A2C, f_06034A2C, 1088};

namespace scene {
namespace {
using namespace stage_control;

constexpr u32 kFullRatio = 31, kDark = 0xFFFFFF01;

// A direct call with a fifth argument pushed just before it.
void call5(const Command& c, SH2Fn fn, u32 fifth, u32 ret) {
    push(c.ctx, fifth);
    c.call(fn, ret);
    // The caller removes the fifth argument. Without this the stack would stay four bytes low, and
    // leave would restore the wrong values.
    c.ctx.r[15] += 4;
}
void ratio_set_up(const Command& c, u32 ratio, u32 ret) {
    c.ctx.r[4] = kNbg3;
    c.ctx.r[5] = ratio;
    c.call(f_06059F2E, ret);
}
void ratio_fade(const Command& c, u32 from, u32 to, u32 ret) {
    c.ctx.r[4] = kNbg3;
    c.ctx.r[5] = 1;
    c.ctx.r[6] = u32(c.word(2));
    c.ctx.r[7] = from;
    call5(c, f_0605B30C, to, ret);
}
void offset_set(const Command& c, u32 value, u32 ret) {
    c.ctx.r[4] = kOffsetScreens;
    c.call(f_0604A348, ret);
    c.ctx.r[4] = 0;
    c.ctx.r[5] = kNbg3;
    c.ctx.r[6] = value;
    c.ctx.r[7] = value;
    // The same value goes in r6, r7 and on the stack; kDark is -255 as a signed number. The second
    // call's return address lies 0x10 past the first.
    call5(c, f_0605D668, value, ret + 0x10);
}
void offset_fade(const Command& c, u32 from, u32 to, u32 ret) {
    c.ctx.r[4] = 0;
    c.ctx.r[5] = 1;
    c.ctx.r[6] = u32(c.word(2));
    c.ctx.r[7] = from;
    call5(c, f_0605D514, to, ret);
}
} // namespace

void ratio_fade_down(const Command& c) {
    ratio_set_up(c, kFullRatio, 0x06034A9E);
    ratio_fade(c, kFullRatio, 0, 0x06034AAE);
    // One more than the fade's length, because frame_tail acts when the count reaches 1: a length
    // of 30 stores 31, and the thirtieth tail, counting this frame's, clears the
    // colour-calculation bit.
    st16(c.s + scene_object::kColourCountdown, c.word(2) + 1);
    c.next(4);
}
void ratio_fade_up(const Command& c) {
    ratio_set_up(c, 0, 0x06034AC0);
    ratio_fade(c, 0, kFullRatio, 0x06034AD0);
    c.next(4);
}
void offset_fade_from_dark(const Command& c) {
    ratio_set_up(c, 0, 0x06034ADE);
    st8(kRegisterChanges, ld8(kRegisterChanges) | 0x80);
    // Bit 3 is cleared at once here, not by countdown, before the colour offset is set and faded.
    st16(kColourCalculationImage, ld16(kColourCalculationImage) & 0xFFF7);
    offset_set(c, kDark, 0x06034AF0);
    offset_fade(c, kOffsetsBlack, kOffsetsZero, 0x06034B14);
    c.next(4);
}
void offset_fade_from_neutral(const Command& c) {
    offset_set(c, 0, 0x06034B28);
    offset_fade(c, kOffsetsZero, kOffsetsBlack, 0x06034B46);
    c.next(4);
}

// Messages take slots from the same range as children but get no serial and no place in the child
// list, so find_child cannot reach them; remove_messages goes by their kind instead. The caller
// chooses which field receives word 2, since the two handlers use different ones.
void start_message(const Command& c, u32 handler, u32 first_field) {
    c.ctx.r[4] = handler;
    c.ctx.r[5] = kSceneFirstSlot;
    c.ctx.r[6] = kSceneSlots;
    const u32 n = c.call(f_06005D8C, 0x06034B5E);
    if (n != 0) {
        using namespace message;
        st8(n + object::kKind, kMessageKind);
        st16(n + kHomeColumn, c.word(4));
        st16(n + kColumn, c.word(4));
        st16(n + kHomeRow, c.word(6));
        st16(n + kRow, c.word(6));
        st16(n + first_field, c.word(2));
        // Word 8 holds page and delay: 0x2314 gives page 3 and delay 20, and its top four bits are
        // ignored.
        st16(n + kPage, (c.uword(8) >> 8) & 15);
        st16(n + kDelay, c.uword(8) & 0xFF);
        st16(n + kTimer, 0);
        st16(n + kSound, c.word(10));
        st32(n + kScript, c.along(12));
        st8(n + kByte90, 0);
        st8(n + kByte91, 0);
        c.run_handler(n, 0x06034BF6);
    }
    c.next(16);
}

void remove_messages(const Command& c) {
    st32(c.ctx.r[15], c.rec); // the scratch long of the frame
    c.ctx.r[4] = kMessageKind;
    c.ctx.r[5] = kSceneFirstSlot;
    c.ctx.r[6] = kSceneSlots;
    c.call(f_06005E78, 0x06034C92);
    // The record's address is read back from the scratch long, so r15 must be the same after the
    // call as before it.
    st32(c.s + scene_object::kScript, ld32(c.ctx.r[15]) + 4);
}

} // namespace scene

namespace {
using namespace stage_control;
using namespace scene;

constexpr u32 kMessageHandler = 0x0603566E, kSecondMessageHandler = 0x06037A74;

// The bodies by their offsets from the table's base.
bool extended(const Command& c, u32 offset) {
    switch (offset) {
    case 46: ratio_fade_down(c); break;
    case 84: ratio_fade_up(c); break;
    case 114: offset_fade_from_dark(c); break;
    case 186: offset_fade_from_neutral(c); break;
    case 236: start_message(c, kMessageHandler, message::kItem); break;
    case 418: start_message(c, kSecondMessageHandler, message::kFontItem); break;
    case 544: remove_messages(c); break;
    case 568: spawn_actor(c); break;
    case 766: show_actor(c); break;
    case 962: toggle_actor_animation(c); break;
    case 2018: remove_actor(c); break;
    case 1040: scale_change(c, false); break;
    case 1164: scale_change(c, true); break;
    case 1288: corner_channel(c); break;
    case 1746: move_actor(c); break;
    case 1914: start_actor_script(c); break;
    case 2098: break; // the common exit itself
    default: return false;
    }
    return true;
}
} // namespace

void f_06034A2C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06034A2C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    // This long is the scratch space remove_messages writes through r15; leave gives it back
    // first, in the reverse order of the pushes.
    r[15] -= 4;
    const auto leave = [&] {
        r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
    };
    r[13] = r[4];
    r[14] = r[5];
    const Command c{ctx, tm, r[13], r[14]};
    // The subtraction is unsigned, so a code below kFirstExtended wraps to a large number and
    // fails the range test as well.
    const u32 code = ld16(c.rec) - kFirstExtended;
    if (code < kExtendedCodes) {
        const u32 offset = lds16(kExtendedTable + 2 * code);
        // The switch compares the low 16 bits, while the jump uses the sign-extended offset and
        // can therefore reach addresses below the base.
        if (!extended(c, offset & 0xFFFF)) {
            leave();
            return jump_via(ctx, kExtendedBase + offset);
        }
    }
    leave();
    rts(ctx);
}

} // namespace p_stv
