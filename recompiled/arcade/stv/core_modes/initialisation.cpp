// Game and hardware initialisation, once per program start: the system
// clock, the A-bus timing, the I/O port directions, the sound driver, the
// vertical-blank handlers, the language and the firmware's game settings,
// the backup check, the SMPC and peripheral library, the memory pool, the
// records, the VDP2 library and the 352 x 224 screen.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/core_modes_memory.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/system_library/system_library.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Brings the board from program entry to a usable screen in one fixed sequence. Bus and port
// set-up come first, then the vertical-blank handlers are installed while their interrupts are
// masked, and the settings, backup memory and peripherals follow. The settings step has the
// firmware fill a packed record and then spreads its bit fields over separate longs. The last
// library call is a jump, so its return ends the initialisation.
Routine r_06004B38{module, 0x06004B38, f_06004B38, 84};
Routine r_06005854{module, 0x06005854, f_06005854, 38};
Routine r_060058A0{module, 0x060058A0, f_060058A0, 292};

namespace {
using namespace mode_calls;
// Routines of neighbouring subsystems, reached by address.
constexpr u32 kVBlankIn = 0x06004894;
constexpr u32 kVBlankOut = 0x06004932;

constexpr u32 kCartridgeFirstLong = 0x22000000;
constexpr u32 kAbusSet0 = 0x25FE00B0, kAbusSet1 = 0x25FE00B4;
constexpr u32 kAbusTiming = 0x14301430;
constexpr u32 kIoPort3 = 0x20400007, kIoDirection = 0x20400011;
constexpr u32 kScuInterruptStatus = 0x25FE00A4;
constexpr u32 kSmpcStatusFlag = 0x20100063, kSmpcCommand = 0x2010001F;
constexpr u32 kSmpcCommand19 = 0x19;
constexpr u32 kPeripheralBuffer = 0x0608DAAC;
constexpr u32 kStatusCopyWord = 0x0608DB34;
constexpr u32 kScreenWidth = 0x0608DA88, kScreenHeight = 0x0608DA8C;
constexpr u32 kMemoryPool = 0x00240000, kMemoryPoolSize = 0xD000;

constexpr u32 kFirmwareBoardWord = 0x06000248;
constexpr u32 kFirmwareDemoSoundWord = 0x06000798;
constexpr u32 kLanguageHook = 0x06005870;

// The peripheral library's start, its fifth argument on the stack.
void start_peripherals(SH2Context& ctx, const Timing& tm, u32 mode, u32 r6, u32 ret) {
    push(ctx, 0);
    ctx.r[4] = mode;
    ctx.r[5] = 4;
    ctx.r[6] = r6;
    ctx.r[7] = kPeripheralBuffer;
    polled_call(ctx, tm, f_0605DBC8, ret);
    // The caller removes the stacked argument. Left there, it would be popped as PR at the end of
    // the initialisation.
    ctx.r[15] += 4;
}
void wait_smpc_idle(SH2Context& ctx, const Timing& tm) {
    while (ld8(kSmpcStatusFlag) & 1)
        branch_poll(ctx, tm);
}
} // namespace

void f_06004B38(SH2Context& ctx) {
    core_entry(ctx, r_06004B38);
    struct Field {
        u32 byte, shift, mask, to;
    };
    static constexpr Field kFields[] = {
        {0, 5, 7, 0x0608DBB8}, {1, 5, 7, 0x0608DBD8}, {1, 2, 7, 0x0608DBDC}, {0, 1, 1, 0x060BDFA8},
        {2, 3, 1, 0x060BDF9C}, {2, 4, 1, 0x0608DBE4}, {0, 2, 1, 0x060BDFA4}, {0, 0, 1, 0x0608DBF4},
        {0, 4, 1, 0x0608DBA8}, {2, 0, 7, 0x0608DBE0},
    };
    for (const Field& f : kFields) {
        // The shift comes before the mask: byte 0 = 0xB6 gives 5 for bits 5-7 and 1 for bit 4. Bit
        // 3 of byte 0, bits 0-1 of byte 1 and bits 5-7 of byte 2 are not used.
        ctx.r[0] = ld8(kGameSettingsRecord + f.byte) >> f.shift & f.mask;
        st32(f.to, ctx.r[0]);
    }
    rts(ctx);
}

void f_06005854(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005854);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 code = ld32(kFirmwareBoardWord) >> 12 & 0xF;
    st32(display_text::kAreaCode, code);
    // Only board code 1 gives language value 0; every other code gives 1.
    r[2] = code == 1 ? 0 : 1;
    r[1] = kLanguageWord;
    // Address and value are in r1 and r2 before the hook runs, and the store takes them from there
    // afterwards, so a change the hook makes to them takes effect.
    hook(ctx, kLanguageHook);
    st32(r[1], r[2]);
    // The sense is inverted: bit 6 set stores 0, bit 6 clear stores -1.
    st32(display_text::kDemoSoundOff, (ld32(kFirmwareDemoSoundWord) & 0x40) ? 0 : 0xFFFFFFFF);
    r[4] = kGameSettingsRecord;
    // The record has to be filled before f_06004B38 unpacks it, or the longs would get its earlier
    // contents.
    service_call(ctx, tm, service::kGameSettings, 0x06005888);
    polled_call(ctx, tm, f_06004B38, 0x0600588E);
    ctx.pr = pop(ctx);
    st32(kStartStageSwitch, 0);
    rts(ctx);
}

void f_060058A0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060058A0);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);

    r[4] = 1;
    service_call(ctx, tm, service::kClockChange, 0x060058B2);

    const u32 level = ctx.i;
    // The value read is discarded, but the access itself belongs to the sequence and is made
    // before each of the two A-bus stores.
    ld32(kCartridgeFirstLong);
    st32(kAbusSet0, kAbusTiming);
    ld32(kCartridgeFirstLong);
    st32(kAbusSet1, kAbusTiming);
    // Level 15 keeps maskable interrupts out between the load and the store of the port, so a
    // handler cannot change it in between. The old level is put back right after.
    ctx.i = 15;
    st8(kIoPort3, ld8(kIoPort3) | 0x0C);
    ctx.i = level;
    st8(kIoDirection, 0x77);
    ctx.i = 0;

    polled_call(ctx, tm, f_060115EC, 0x060058F2);
    polled_call(ctx, tm, f_06011B6A, 0x060058F8);
    if (ld8(display_text::kSoundBankByte) != 1) {
        r[4] = 1;
        polled_call(ctx, tm, f_0604B5CA, 0x06005906);
    }
    for (u32 k = 0; k < 20; k++)
        st8(kCreditRecord + k, 0);

    // The service takes an AND mask and an OR mask. All ones and 3 keep the present mask and add
    // bits 0 and 1, the two vertical-blank interrupts.
    r[4] = 0xFFFFFFFF;
    r[5] = 3;
    service_call(ctx, tm, service::kInterruptMask, 0x06005922);
    // Writing 0 to a status bit clears it, so the wait below sees a new vertical-blank-out and not
    // an old one. Installation then starts with the display period ahead.
    for (int k = 0; k < 2; k++)
        st32(kScuInterruptStatus, ld32(kScuInterruptStatus) & 0xFFFFFFFC);
    while ((ld32(kScuInterruptStatus) & 2) == 0)
        branch_poll(ctx, tm);
    r[4] = 0x40;
    r[5] = kVBlankIn;
    service_call(ctx, tm, service::kInterruptInstall, 0x06005946);
    r[4] = 0x41;
    r[5] = kVBlankOut;
    service_call(ctx, tm, service::kInterruptInstall, 0x06005952);
    // The two interrupts are unmasked only now that both vectors point at their handlers.
    r[4] = 0xFFFFFFFC;
    r[5] = 0;
    service_call(ctx, tm, service::kInterruptMask, 0x0600595E);

    polled_call(ctx, tm, f_06005854, 0x06005962);
    polled_call(ctx, tm, f_06004EF0, 0x06005966);
    polled_call(ctx, tm, f_0600D78A, 0x0600596A);

    wait_smpc_idle(ctx, tm);
    // The flag is set before the command is written because the SMPC clears it on completion; the
    // second wait would otherwise find it clear at once and end too early.
    st8(kSmpcStatusFlag, 1);
    st8(kSmpcCommand, kSmpcCommand19);
    wait_smpc_idle(ctx, tm);

    st8(syslib::periph::kStatusReady, 1);
    polled_call(ctx, tm, f_0605D9CA, 0x060059A2);
    // The library is started twice on the same buffer, first in mode 0 and then in mode 2, and the
    // status result is collected between the two starts.
    start_peripherals(ctx, tm, 0, 6, 0x060059BA);
    polled_call(ctx, tm, f_0605D9CA, 0x060059C2);
    // The ready byte decides between the record's address and 0, so it has to be read before the
    // next line clears it.
    st32(kStatusCopyWord, ld8(syslib::periph::kStatusReady) != 0 ? syslib::periph::kStatusRecord : 0);
    st8(syslib::periph::kStatusReady, 0);
    start_peripherals(ctx, tm, 2, 2, 0x060059EE);
    st32(display_text::kPeripheralResults, kPeripheralBuffer);
    st32(kClockReadingPointer, ld32(syslib::periph::kClockRead));

    // The pool takes 0xD000 bytes of low work RAM, up to 0x0024D000.
    r[4] = kMemoryPool;
    r[5] = kMemoryPoolSize;
    polled_call(ctx, tm, f_0605EE08, 0x06005A0A);
    polled_call(ctx, tm, f_0601EEB0, 0x06005A10);
    ctx.i = 0;
    polled_call(ctx, tm, f_060592D4, 0x06005A22);
    r[4] = 0;
    r[5] = 0;
    r[6] = 1;
    polled_call(ctx, tm, f_06059D18, 0x06005A30);
    st32(kScreenWidth, 352);
    st32(kScreenHeight, 224);

    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    // The registers and PR are restored first, so that f_060599FA returns to this routine's
    // caller. As in the demonstration picture, it is entered with 1 after the screen size has been
    // stored.
    r[4] = 1;
    jump(ctx, f_060599FA);
}

} // namespace p_stv
