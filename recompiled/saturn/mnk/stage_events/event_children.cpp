// Event commands that create the caption and tile-block children, start them
// and set their numbers, positions and steps, and wait for one to go idle. A
// command for a number that no child bears, or for a child that is unfit, is
// consumed without effect; a spawn that finds no free slot waits a frame.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/stage_events/event_commands.h"

namespace p_mnk::event_commands {

namespace {
using namespace event_child;

// Command handlers here read their operands from the script entry in r14 and act on the children
// of the event object in r13. Spawning takes a slot, numbers it from the object's child count and
// appends it to the object's list; the other commands find the child again by that number.
// Starting a child sets its state and calls its handler at once, and the waiting command holds the
// script until that state is 0 again. Handlers finish by advancing the script by their entry's
// size, or end the frame with the pointer unmoved so that the same command runs again.
struct SpawnKind {
    u32 handler, kind, entry, ret;
};
constexpr SpawnKind kCaption{event_handler::kCaption, event_kind::kCaption, 0x060377C2, 0x060377CC};
constexpr SpawnKind kTileBlock{event_handler::kTileBlock, event_kind::kTileBlock, 0x06037846, 0x06037850};

// Makes either kind of child from a 12-byte entry. The two kinds order their operands differently,
// but the numbering and linking after that are common.
Exit spawn(SH2Context& ctx, const Timing& tm, const SpawnKind& k) {
    u32* r = ctx.r;
    const u32 e = r[14], s = r[13];
    span(ctx, tm, k.entry, k.entry + (k.kind == event_kind::kCaption ? 0x84 : 0x78));
    r[4] = k.handler;
    r[5] = kEventChildFirstSlot;
    r[6] = kEventChildSlots;
    polled_call(ctx, tm, f_06007CEC, k.ret);
    const u32 c = r[0];
    // This leaves before the count or the list is touched, so the repeated command starts afresh.
    if (c == 0) return Exit::frame_end;
    if (k.kind == event_kind::kCaption) {
        st16(c + kWidth, ld16(e + 2));
        st16(c + kColumn, ld16(e + 4));
        st16(c + kHomeColumn, ld16(e + 4));
        st16(c + kRow, ld16(e + 6));
        st16(c + kHomeRow, ld16(e + 6));
        // The delay is held as one less than the operand: 1 is stored as 0, and 0 wraps to 0xFFFF
        // in the word.
        st16(c + kDelay, ld16(e + 8) - 1);
        st16(c + kCell, ld16(e + 10));
    } else {
        st16(c + kCell, ld16(e + 2));
        st16(c + kColumn, ld16(e + 4));
        st16(c + kHomeColumn, ld16(e + 4));
        st16(c + kRow, ld16(e + 6));
        st16(c + kHomeRow, ld16(e + 6));
        st16(c + kWidth, ld16(e + 8));
        st16(c + kHeight, ld16(e + 10));
    }
    // The count is raised first and then used as the number, so the first child after a count of 0
    // is number 1. Scripts must therefore refer to children by their order of creation.
    const u32 number = (ld16(s + event_slot::kChildCount) + 1) & 0xFFFF;
    st16(s + event_slot::kChildCount, number);
    st16(c + kNumber, number);
    st16(c + kState, 0);
    st16(c + kSound, 0);
    if (k.kind == event_kind::kCaption) {
        st16(c + kBlocks, 0);
        st16(c + kTiles, 0);
    }
    // The new child goes behind the tail. As find_event_child sets out from the object's own next
    // link, the tail of an empty list has to be the object itself for the first child to be found.
    const u32 tail = ld32(s + event_slot::kTail);
    st32(tail + kNext, c);
    st32(c + kPrevious, tail);
    st32(s + event_slot::kTail, c);
    st32(c + kNext, 0);
    st32(c + kOwner, s);
    st8(c + kCleared90, 0);
    st8(c + kCleared91, 0);
    st8(c + slot::kKind, k.kind);
    return advance(ctx, tm, 12);
}

// The child's handler, called once through the handler long of its slot.
void call_child(SH2Context& ctx, const Timing& tm, u32 child, u32 ret) {
    ctx.r[4] = child;
    polled_via(ctx, tm, ld32(child + slot::kHandler), ret);
}
} // namespace

// With a count of 2 and a list of sprite, child 1, child 2, a search for 2 passes the sprite free,
// counts child 1 and returns the third node. A count of 0 gives 0 without reading a link.
u32 find_event_child(SH2Context& ctx, const Timing& tm, u32 number) {
    const u32 s = ctx.r[13];
    u32 node = s;
    i32 looked = 0;
    while (looked < i32(i16(ld16(s + event_slot::kChildCount)))) {
        // The pass: the count's test, the next link and its test, the kind's compare.
        block(ctx, tm, 22);
        const u32 next = ld32(node + kNext);
        if (next == 0) return 0;
        // The kind to pass over is taken from r4, so the search must come before anything that
        // reloads r4, as call_child does.
        if (ld8(next + slot::kKind) != ctx.r[4]) {
            if (i16(ld16(next + kNumber)) == i16(number)) return next;
            looked++;
        }
        node = next;
        branch_poll(ctx, tm);
    }
    return 0;
}

Exit spawn_caption_child(SH2Context& ctx, const Timing& tm) {
    return spawn(ctx, tm, kCaption);
}
Exit spawn_tile_block_child(SH2Context& ctx, const Timing& tm) {
    return spawn(ctx, tm, kTileBlock);
}

Exit start_caption_child(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x060378BE, 0x0603795A);
    const u32 c = find_event_child(ctx, tm, ld16(e + 2));
    if (c != 0 && ld16(c + kState) == 0 && ld8(c + slot::kKind) == event_kind::kCaption) {
        const u32 text = ld32(e + 8);
        st32(c + kTextStart, text);
        st32(c + kText, text);
        st16(c + kPause, ld16(e + 4));
        st16(c + kBlinks, ld16(e + 6));
        st16(c + kParity, 0);
        // r5 holds 1 from the command loop. The state is stored before the call so that the
        // handler already sees the child as started.
        st16(c + kState, ctx.r[5]);
        call_child(ctx, tm, c, 0x0603793E);
    }
    return advance(ctx, tm, 12);
}

Exit start_tile_block_child(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x0603795A, 0x060379E4);
    const u32 c = find_event_child(ctx, tm, ld16(e + 2));
    if (c != 0 && ld16(c + kState) == 0 && ld8(c + slot::kKind) == event_kind::kTileBlock) {
        st16(c + kFirstCell, ld16(e + 6));
        st16(c + kBlocks, ld16(e + 4));
        // These steps replace whatever set_child_step stored earlier, so a step meant to last has
        // to be set after the start.
        st16(c + kColumnStep, ld16(e + 8));
        st16(c + kRowStep, ld16(e + 10));
        st16(c + kState, ctx.r[5]);
        call_child(ctx, tm, c, 0x060379C8);
    }
    return advance(ctx, tm, 12);
}

Exit set_child_delay(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x060379E4, 0x06037A36);
    if (const u32 c = find_event_child(ctx, tm, ld16(e + 4))) st16(c + kDelay, ld16(e + 6) - 1);
    return advance(ctx, tm, 8);
}

// The mode lives in the width word, where spawn puts a caption's first operand. The kind is not
// tested, so on a tile block this changes the width.
Exit set_child_mode(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x06037A36, 0x06037A80);
    if (const u32 c = find_event_child(ctx, tm, ld16(e + 4))) st16(c + kWidth, ld16(e + 6));
    return advance(ctx, tm, 8);
}

Exit set_child_size(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x06037A80, 0x06037AD4);
    if (const u32 c = find_event_child(ctx, tm, ld16(e + 2))) {
        st16(c + kWidth, ld16(e + 4));
        st16(c + kHeight, ld16(e + 6));
    }
    return advance(ctx, tm, 8);
}

// Current and home positions are set together, as in spawn; changing only the current one would
// leave the child with its old home.
Exit set_child_position(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x06037AD4, 0x06037B2A);
    if (const u32 c = find_event_child(ctx, tm, ld16(e + 2))) {
        st16(c + kColumn, ld16(e + 4));
        st16(c + kHomeColumn, ld16(e + 4));
        st16(c + kRow, ld16(e + 6));
        st16(c + kHomeRow, ld16(e + 6));
    }
    return advance(ctx, tm, 8);
}

Exit set_child_step(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x06037B2A, 0x06037B7E);
    if (const u32 c = find_event_child(ctx, tm, ld16(e + 2))) {
        st16(c + kColumnStep, ld16(e + 4));
        st16(c + kRowStep, ld16(e + 6));
    }
    return advance(ctx, tm, 8);
}

// Unlike the other commands, a number that is not found does not let the script pass: it waits
// just as for a busy child.
Exit wait_for_child(SH2Context& ctx, const Timing& tm) {
    const u32 e = ctx.r[14];
    span(ctx, tm, 0x06037C16, 0x06037C6A);
    const u32 c = find_event_child(ctx, tm, ld16(e + 2));
    if (c == 0 || ld16(c + kState) != 0) return Exit::frame_end;
    return advance(ctx, tm, 4);
}

} // namespace p_mnk::event_commands
