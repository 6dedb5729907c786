// The event-script object's second interpreter: one extended command a call,
// chosen for command words 29 to 47 by the game image's offset table; its
// answer tells the script object whether to go on in the same frame.
#include "recompiled/saturn/mnk/stage_events/extended_commands.h"

namespace p_mnk {

// Reads the command word at r5, looks up its offset in game memory and runs the matching native
// handler with the object in r13. The handler's result becomes r0: 1 when the command was
// consumed, otherwise 0. Words outside the table's range and the offset of the common exit do
// nothing and also return 1.
Routine r_0603824C{module, 0x0603824C, f_0603824C, 1000};

namespace {
using namespace extended_commands;

constexpr u32 kCommonExit = 0x06038AEE;

struct Handler {
    u16 offset;
    Result (*run)(SH2Context&, const Timing&);
};
// The key is the table's offset, not the command word, so commands with the same offset share a
// handler; 0x030 stands for 0x060382B6.
constexpr Handler kHandlers[] = {
    {0x030, ratio_fade_out},
    {0x056, ratio_fade_in},
    {0x074, offset_fade_from_dark},
    {0x0BC, offset_fade_from_zero},
    {0x0EE, spawn_revealing_message},
    {0x1A6, spawn_printing_message},
    {0x228, remove_messages},
    {0x256, create_sprite_child},
    {0x338, place_sprite_child},
    {0x3F6, toggle_sprite_animation},
    {0x444, width_tween},
    {0x4C0, height_tween},
    {0x53C, corner_set_up},
    {0x706, timed_move},
    {0x7AE, movement_script},
    {0x818, remove_sprite_child},
};
constexpr u16 kNothing = kCommonExit - kExtendedDispatchBase;

void epilogue(SH2Context& ctx, const Timing& tm) {
    block_at(ctx, tm, 0x06038AF0, 0x06038B02);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_0603824C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603824C);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0603824C, 0x06038284);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[13] = r[4];
    r[12] = 0;
    r[8] = 1;
    r[9] = fade_callee::kColourCalc;
    r[10] = fade_callee::kIntegerToFixed;
    r[11] = event_kind::kSprite;
    // The subtraction is unsigned, so word 28 becomes 0xFFFFFFFF and fails the same test as word
    // 48, whose index is 19.
    const u32 index = ld16(r[5]) - kExtendedFirstCommand;
    Result result = Result::consumed;
    if (index < kExtendedCommands) {
        r[0] = lds16(kExtendedDispatchTable + 2 * index);
        const u16 offset = u16(r[0]);
        const Handler* h = nullptr;
        for (const Handler& k : kHandlers)
            if (k.offset == offset) h = &k;
        // An offset with no handler is jumped to with the stack frame still in place, so the
        // epilogue must not run first.
        if (h)
            result = h->run(ctx, tm);
        else if (offset != kNothing)
            return jump_via(ctx, kExtendedDispatchBase + r[0]);
    }
    r[0] = result == Result::consumed ? 1 : 0;
    epilogue(ctx, tm);
}

} // namespace p_mnk
