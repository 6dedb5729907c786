// Extended commands that put the stage's message objects up, each run once at
// its spawn, and take them all down by their kind. The messages are not
// linked to the script object and carry no number.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/stage_events/extended_commands.h"

namespace p_mnk::extended_commands {

namespace {
// Both spawn commands run through spawn_message, and a MessageKind holds what differs between
// them: the handler, the field that takes the entry's item word, and the addresses for timing and
// return. The new slot is filled from a 16-byte entry and its handler called before the entry is
// consumed. Removal covers the same slot range but selects by kind, so it makes no difference
// between the two.
struct MessageKind {
    u32 handler, item_field, at, spawn_ret, run_ret;
};
constexpr MessageKind kRevealing{message_handler::kRevealing, 0x18, 0x06038374, 0x06038380, 0x060383EA};
constexpr MessageKind kPrinting{message_handler::kPrinting, 0x14, 0x0603842C, 0x06038438, 0x060384A2};

Result spawn_message(SH2Context& ctx, const Timing& tm, const MessageKind& k) {
    u32* r = ctx.r;
    // Each length reaches the next command: 0x06038374 + 0xB8 is 0x0603842C, and that + 0x82 is
    // 0x060384AE.
    span(ctx, tm, k.at, k.at + (k.at == 0x06038374 ? 0xB8 : 0x82));
    r[11] = r[5];
    const u32 e = r[11];
    r[4] = k.handler;
    r[5] = kEventChildFirstSlot;
    r[6] = kEventChildSlots;
    polled_call(ctx, tm, f_06007CEC, k.spawn_ret);
    const u32 s = r[0];
    // Without a slot the entry stays current and is tried again next frame.
    if (s == 0) return Result::waits;
    st8(s + slot::kKind, event_kind::kMessage);
    st16(s + 0x22, ld16(e + 4));
    st16(s + 0x1C, ld16(e + 4));
    st16(s + 0x24, ld16(e + 6));
    st16(s + 0x1E, ld16(e + 6));
    st16(s + k.item_field, ld16(e + 2));
    // One word carries two values: 0x0312 gives 3 here and 0x12 below.
    st16(s + 0x70, (exts16(ld16(e + 8)) >> 8) & 15);
    st16(s + 0x58, ld16(e + 8) & 0xFF);
    st16(s + 0x7A, 0);
    st16(s + 0x80, ld16(e + 10));
    st32(s + 0xA0, ld32(e + 12));
    st8(s + 0x90, 0);
    st8(s + 0x91, 0);
    r[4] = s;
    polled_via(ctx, tm, ld32(s + slot::kHandler), k.run_ret);
    return consume(ctx, e, 16);
}
} // namespace

Result spawn_revealing_message(SH2Context& ctx, const Timing& tm) {
    return spawn_message(ctx, tm, kRevealing);
}
Result spawn_printing_message(SH2Context& ctx, const Timing& tm) {
    return spawn_message(ctx, tm, kPrinting);
}

Result remove_messages(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x060384AE, 0x060384DC);
    // The entry waits in the frame's scratch long because r5 is needed as an argument.
    st32(ctx.r[15], ctx.r[5]);
    ctx.r[4] = event_kind::kMessage;
    ctx.r[5] = kEventChildFirstSlot;
    ctx.r[6] = kEventChildSlots;
    polled_call(ctx, tm, f_06007DD8, 0x060384BC);
    return consume(ctx, ld32(ctx.r[15]), 4);
}

} // namespace p_mnk::extended_commands
