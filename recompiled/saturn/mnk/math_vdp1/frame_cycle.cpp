// The frame's command list: opened in the buffer the VDP1 is not reading,
// closed by the transfer of the chained commands, an end slot, the list head
// turned to the new buffer (through a clearing sequence when the frame-change
// mode asks for the game's own clear) and the Gouraud tables copied after.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

// Opens and closes a frame's VDP1 command list, built in two buffers used in turn. Opening
// switches buffers, copies the new one's addresses into shared fields and resets the write
// positions and counts; closing works from those fields, so an open must come first. Slots 0 to 3
// are kept for a clearing sequence. Closing marks the list's end and links the list head to slot 0
// or to slot 4, depending on the change mode.
Routine r_0605C054{module, 0x0605C054, f_0605C054, 76};
Routine r_0605C0FC{module, 0x0605C0FC, f_0605C0FC, 139};

void f_0605C054(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605C054);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605C054, 0x0605C0EA);
    issue(ctx, tm, 0x0605C054, 0x0605C0EA);
    st32(kFrameOpen, 1);
    // Flips between 0 and 1, and must come before the buffer record's address is worked out from
    // it.
    st32(kBufferIndex, ld32(kBufferIndex) ^ 1);
    st32(kSlotCount, 4);
    st32(kOpenArgument, r[4] & 0xFFFF);
    r[5] = kBuffers + buffer::kSize * ld32(kBufferIndex);
    st32(kBufferCommands, ld32(r[5] + buffer::kCommands));
    st16(kBufferCommandsLink, ld16(r[5] + buffer::kCommandsLink));
    st16(kBufferGouraudLink, ld16(r[5] + buffer::kGouraudLink));
    st32(kBufferGouraud, ld32(r[5] + buffer::kGouraud));
    // Slot 4 is where the list goes on with or without the clear. This control word makes the VDP1
    // skip the slot and take the next one, hence the count of 5.
    st16(ld32(kBufferCommands) + 4 * command::kSize, 0x4000);
    st32(kSlotCount, 5);
    st32(kCommandWrite, ld32(kCommandArea));
    st32(kCommandWriteB, ld32(kCommandAreaB));
    r[0] = 0;
    st32(kCommandCount, r[0]);
    st32(kCommandCountB, r[0]);
    rts(ctx);
}

void f_0605C0FC(SH2Context& ctx) {
    using namespace vdp1;
    // The close and the transfers it starts time themselves as combat work,
    // its own tier included; the slave leaves the flag alone.
    u8 unchanged = ostrel_timing::issuing_combat_work;
    // On the other CPU the scope sets and restores the local copy instead.
    FlagScope<u8> issuing(ctx.cpu == 0 ? ostrel_timing::issuing_combat_work : unchanged, 1);
    const Timing tm = helper_entry(ctx, r_0605C0FC);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605C0FC, 0x0605C104);
    issue(ctx, tm, 0x0605C0FC, 0x0605C104);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_0605C212, 0x0605C106);

    block_at(ctx, tm, 0x0605C106, 0x0605C124);
    issue(ctx, tm, 0x0605C106, 0x0605C124);
    r[14] = ld32(kBufferCommands);
    // The end mark goes into the slot the count points at, so it must be written before the
    // clearing branch overwrites the count.
    st16(r[14] + command::kSize * ld32(kSlotCount), 0x8000);
    r[13] = ld32(kListHead);
    st16(r[13], 0x5000);
    const u32 link = ld16(kBufferCommandsLink);
    const auto slot = [&](u32 i) { return r[14] + command::kSize * i; };
    if (ld16(kChangeMode) == 0xFFFF) {
        block_at(ctx, tm, 0x0605C126, 0x0605C1D6);
        issue(ctx, tm, 0x0605C126, 0x0605C1D6);
        st32(kSlotCount, 1);
        // The clearing polygon is given from the screen's corner, so the local origin is set to 0,
        // 0 first; slot 2 puts the current origin back.
        st16(slot(0) + command::kControl, 0x000A);
        st16(slot(0) + command::kAx, 0);
        st16(slot(0) + command::kAy, 0);
        st32(kSlotCount, 2);
        // Corners are inclusive, so a width of 320 gives 319. The + 2 reads the low half of a
        // big-endian long.
        const u32 w1 = lds16(kDrawWidth + 2) - 1, h1 = lds16(kDrawHeight + 2) - 1;
        st16(slot(1) + command::kControl, 0x0004);
        st16(slot(1) + command::kMode, 0x00E8);
        st16(slot(1) + command::kColour, ld16(kEraseColour));
        const u32 corners[8] = {0, 0, w1, 0, w1, h1, 0, h1};
        for (u32 i = 0; i < 8; i++)
            st16(slot(1) + command::kAx + 2 * i, corners[i]);
        st16(slot(1) + command::kGouraud, 0);
        st32(kSlotCount, 3);
        st16(slot(2) + command::kControl, 0x000A);
        st16(slot(2) + command::kAx, ld16(kLocalX + 2));
        st16(slot(2) + command::kAy, ld16(kLocalY + 2));
        st16(slot(3) + command::kControl, 0x5000);
        // Links count in units of 8 bytes and a command takes 32, so 16 means four commands: slot
        // 3 jumps to slot 4.
        st16(slot(3) + command::kLink, link + 16);
        // Linked last, once the four slots it leads into are filled.
        st16(r[13] + command::kLink, link);
    } else {
        block_at(ctx, tm, 0x0605C1D8, 0x0605C1E0);
        issue(ctx, tm, 0x0605C1D8, 0x0605C1E0);
        st16(r[13] + command::kLink, link + 16);
    }
    block_at(ctx, tm, 0x0605C1E2, 0x0605C1E6);
    issue(ctx, tm, 0x0605C1E2, 0x0605C1E6);
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
    };
    if (ld32(kGouraudCount) == 0) {
        block_at(ctx, tm, 0x0605C20A, 0x0605C210);
        issue(ctx, tm, 0x0605C20A, 0x0605C210);
        leave();
        return rts(ctx);
    }
    block_at(ctx, tm, 0x0605C1E8, 0x0605C1FE);
    issue(ctx, tm, 0x0605C1E8, 0x0605C1FE);
    r[4] = ld32(kBufferGouraud);
    r[5] = ld32(kGouraudTables);
    // A Gouraud table is four 16-bit colours, 8 bytes, so ten tables make 80.
    r[6] = ld32(kGouraudCount) << 3;
    r[3] = 0x0606220E;
    branch_poll(ctx, tm);
    call(ctx, f_0606220E, 0x0605C200);
    block_at(ctx, tm, 0x0605C200, 0x0605C208);
    issue(ctx, tm, 0x0605C200, 0x0605C208);
    leave();
    r[3] = 0x0606232E;
    // A jump and not a call: pr is already restored, so the routine returns straight to this one's
    // caller.
    jump(ctx, f_0606232E);
}

} // namespace p_mnk
