// The restart commands that step through the cartridge slots and the
// board menu and restart the boot, enter the cabinet menu, or start the
// selected slot's program by its start record.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

// Changes the selected slot or menu and restarts the boot. Most commands work out a new selector
// value, run the hook through kBeforeCommandVector, and leave by one of two tails that store state
// and jump through the restart vector. The last two do not restart: f_00004228 enters the cabinet
// menu, and f_0000424C loads the selected program and goes on to its start record.
Routine r_00004170{module, 0x00004170, f_00004170, 11};
Routine r_00004186{module, 0x00004186, f_00004186, 30};
Routine r_000041C2{module, 0x000041C2, f_000041C2, 7};
Routine r_000041D0{module, 0x000041D0, f_000041D0, 11};
Routine r_000041E6{module, 0x000041E6, f_000041E6, 33};
Routine r_00004228{module, 0x00004228, f_00004228, 18};
Routine r_0000424C{module, 0x0000424C, f_0000424C, 9};

namespace {
using namespace boot;

constexpr u32 kBeforeCommandVector = 0x06000678;
constexpr u32 kMenuEnteredByte = 0x0600082C;
// Comes directly after slots 0 to 3, so stepping past slot 3 reaches it.
constexpr u32 kBoardMenu = 4;
constexpr u32 kStartRecords = 0x06004F10;

// The tails end in a jump away from the command, so select() and restore_block() must be a
// command's last action.
struct Command {
    SH2Context& ctx;
    const Timing& tm;

    // f_000044E2 takes the address of the vector in r1; here it is called and comes back, while
    // restart() jumps to it.
    void before(u32 ret) const {
        ctx.r[1] = kBeforeCommandVector;
        fw_call(ctx, tm, f_000044E2, ret);
    }
    // Tail A: the selection stored and written to the port, then the restart.
    void select(u32 slot) const {
        ctx.r[4] = slot;
        st8(kTailSelector, slot);
        fw_call(ctx, tm, f_00003770, 0x423C);
        restart();
    }
    // Tail B: the first reset block restored, then the restart.
    void restore_block() const {
        ctx.r[0] = kCopyRecords;
        fw_call(ctx, tm, f_00000D10, 0x4242);
        restart();
    }
    void restart() const {
        ctx.r[1] = kRestartVector;
        jump(ctx, f_000044E2);
    }
    // The board menu needs the 352-dot clock.
    void clock_to_mode_1(u32 ret) const {
        // A nonzero setting means there is no clock change to make.
        if (ld32(kSystemClockSetting) != 0) return;
        ctx.r[4] = 1;
        fw_call(ctx, tm, f_0000426C, ret);
    }
    u32 next() const { return lds8(kTailSelector) + 1; }
};
} // namespace

// Steps through the slots only: 2 leads to 3, while 3 and the board menu (4) both lead to 0.
void f_00004170(SH2Context& ctx) {
    const Command c{ctx, entry(ctx, r_00004170)};
    c.before(0x4174);
    const u32 slot = c.next();
    c.select(i32(slot) > 3 ? 0 : slot);
}

void f_00004186(SH2Context& ctx) {
    const Command c{ctx, entry(ctx, r_00004186)};
    u32 slot = lds8(kTailSelector);
    if (slot == kBoardMenu) slot = 0;
    // Both paths below pop this value once, after the hook has run, which keeps the stack level.
    push(ctx, slot);
    // With the mode bit clear the slot goes through the usual selection; with it set, the clock is
    // checked and the reset block is copied back instead.
    if ((ld32(kFirmwareControlFlags) & state::kModeBit) == 0) {
        c.before(0x4198);
        return c.select(pop(ctx));
    }
    c.clock_to_mode_1(0x41A8);
    c.before(0x41AE);
    st8(kTailSelector, pop(ctx));
    c.restore_block();
}

void f_000041C2(SH2Context& ctx) {
    const Command c{ctx, entry(ctx, r_000041C2)};
    c.before(0x41C6);
    c.select(kBoardMenu);
}

// Restarts with the selector unchanged, after setting the byte and control flags, and without the
// hook.
void f_000041D0(SH2Context& ctx) {
    const Command c{ctx, entry(ctx, r_000041D0)};
    st8(kByte656, 1);
    st32(kFirmwareControlFlags, 0x214);
    c.select(lds8(kTailSelector));
}

// Cycles through slots and menu: 2 leads to 3, 3 to the board menu, and the menu, as 5, back to
// slot 0.
void f_000041E6(SH2Context& ctx) {
    const Command c{ctx, entry(ctx, r_000041E6)};
    const u32 slot = c.next();
    if (i32(slot) <= 3) {
        c.before(0x41F2);
        return c.select(slot);
    }
    if (slot == kBoardMenu) {
        c.clock_to_mode_1(0x4206);
        c.before(0x420C);
        // Here the selector is only stored; unlike select(), this path does not call f_00003770.
        st8(kTailSelector, kBoardMenu);
        return c.restore_block();
    }
    c.before(0x421E);
    c.select(0);
}

void f_00004228(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004228);
    const Command c{ctx, tm};
    c.before(0x422C);
    st8(kMenuEnteredByte, 1);
    enter_cabinet_menu(ctx, tm, 0x412C);
}

void f_0000424C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0000424C);
    // This long is not popped here: it is still on the stack when control passes to f_00004500, so
    // the calls between must leave the stack level.
    push(ctx, ctx.r[4]);
    fw_call(ctx, tm, f_000034C4, 0x4252);
    fw_call(ctx, tm, f_0000471A, 0x4256);
    st8(kByte656, 2);
    ctx.r[0] = kStartRecords;
    jump(ctx, f_00004500);
}

} // namespace p_firmware
