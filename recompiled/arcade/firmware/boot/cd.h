// The firmware's CD start-up routines that call each other, the CD library
// routines they reach by address, and the frame exit they share.
#pragma once
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"
#include "recompiled/arcade/firmware/library/cd_library.h"

namespace p_firmware {

void f_000018F0(SH2Context& ctx); // CD block presence wait
void f_00001934(SH2Context& ctx); // wait for three subcode-Q reports
void f_000019B0(SH2Context& ctx); // CD drive operation r4
void f_000019FC(SH2Context& ctx); // CD software reset
void f_00001A46(SH2Context& ctx); // wait while the drive is busy
void f_00001AA4(SH2Context& ctx); // open the tray and wait out busy
void f_00001B12(SH2Context& ctx); // selector reset (r4: status check first)
void f_00001BBE(SH2Context& ctx); // data-path clean-up, hardware mode r4
void f_00001C98(SH2Context& ctx); // CD hardware check, mode r4
void f_00001D3C(SH2Context& ctx); // CD interface re-initialisation
void f_00001D5A(SH2Context& ctx); // boot program sources: flags r4, load address r5
void f_00001DC0(SH2Context& ctx); // boot program from the A-bus boot area
void f_00001E20(SH2Context& ctx); // boot program from the boot driver
void f_00001F1E(SH2Context& ctx); // boot program from the CD
void f_00001F74(SH2Context& ctx); // CD boot step
void f_00001FF0(SH2Context& ctx); // disc check
void f_00002000(SH2Context& ctx); // disc check from after its busy wait
void f_00002084(SH2Context& ctx); // last-session lookup
void f_00002100(SH2Context& ctx); // CD boot read start, sector offset r4
void f_00002150(SH2Context& ctx); // CD boot play start
void f_00002218(SH2Context& ctx); // CD boot read poll into r4
void f_00002292(SH2Context& ctx); // sector reader: flags r4, bytes r5, destination r6
void f_0000234A(SH2Context& ctx); // sector read over? status r4, end flags r5
void f_00002396(SH2Context& ctx); // r5 longs of r4 sectors to r6
void f_0000243C(SH2Context& ctx); // boot file loader: r4 0 opens, else loads item 2 there
void f_000026EC(SH2Context& ctx); // CD clean-up and disc check step (r4 < 0: 1)
void f_00002720(SH2Context& ctx); // CD data-path reset and disc check
void f_0000290C(SH2Context& ctx); // wait for HIRQ flags r4, at most r5 reads
void f_000028EA(SH2Context& ctx); // r0 = 1: a flag of r4 set in HIRQ
void f_0000295A(SH2Context& ctx); // status poll with the code long in r4
void f_00002E92(SH2Context& ctx); // command record r4 exchanged, response to r5
void f_00002966(SH2Context& ctx); // drive status poll into the long at r5
void f_00002CC8(SH2Context& ctx); // bounded compare of r6 bytes
void f_00002E0A(SH2Context& ctx); // CD power-on signature check
void f_00002E58(SH2Context& ctx); // CD interface reset
void f_00004F4C(SH2Context& ctx); // 0x50 buffer size: total r4, partitions r5, free r6
void f_00004FA8(SH2Context& ctx); // get sector number of partition r4 into the long at r5
void f_00004FF8(SH2Context& ctx); // 0x52 size calculation: partition r4, position r5, count r6
void f_00005044(SH2Context& ctx); // 0x53 calculated size into the long at r4
void f_00005090(SH2Context& ctx); // issue of record r4 while HIRQ 0x0040 is set, answer to r5
void f_000050C8(SH2Context& ctx); // 0x54 sector r5 of partition r4: information to r6
void f_00005150(SH2Context& ctx); // 0x55 frame search: partition r4, position r5, frame r6
void f_000051A4(SH2Context& ctx); // 0x56 frame search result: partition r4, position r5, frame r6
void f_0000520C(SH2Context& ctx); // 0x60 sector lengths: get r4, put r5
void f_0000524C(SH2Context& ctx); // 0x61 get sector data: partition r4, position r5, count r6
void f_000052A4(SH2Context& ctx); // 0x62 delete sector data
void f_00005348(SH2Context& ctx); // 0x64 put r5 sectors into partition r4
void f_00005388(SH2Context& ctx); // 0x65 copy sectors to partition r7
void f_000053EC(SH2Context& ctx); // 0x66 move sectors to partition r7
void f_000052F0(SH2Context& ctx); // get then delete sector data

namespace cd {

// The CD library's entries (its command routines answer 0, or -1 while a
// required flag is not pending), by address for the tests' stand-ins.
constexpr u32 kHirqRead = 0x5C26;
constexpr u32 kMergeAndClear = 0x5C2C; // r4: HIRQ written with r4 | CMOK
constexpr u32 kResetFlags = 0x5C54;    // HIRQ = 0x0BE1, pending flags 0
constexpr u32 kMarkPending = 0x5C66;
constexpr u32 kHirqMask = 0x5C84;
constexpr u32 kReadRegisters = 0x5E3C;
constexpr u32 kGetStatus = 0x5674;
constexpr u32 kStatusCheck = 0x56BE;
constexpr u32 kGetHardwareInfo = 0x57A4;
constexpr u32 kGetToc = 0x57F4;
constexpr u32 kSessionInfo = 0x584C;
constexpr u32 kInitialise = 0x58A0;
constexpr u32 kOpenTray = 0x594C;
constexpr u32 kDataReady = 0x596C;
constexpr u32 kEndTransfer = 0x59CC;
constexpr u32 kConnect = 0x5A2C;
constexpr u32 kPlay = 0x5AEC;
constexpr u32 kSeek = 0x5BAA;
constexpr u32 kTransferRegister = 0x5C20;
constexpr u32 kResetSelector = 0x6158;
constexpr u32 kMpegInitialise = 0x6288;
constexpr u32 kCopyError = 0x5444;
constexpr u32 kChangeDirectory = 0x5490;
constexpr u32 kScope = 0x5514;
constexpr u32 kFileInfo = 0x5576;
constexpr u32 kReadFile = 0x55E4;
constexpr u32 kAbortFile = 0x563C;
constexpr u32 kTemplate = 0x64E8;
constexpr u32 kIssue = 0x64FA;
constexpr u32 kIssueOwnAnswer = 0x64FE;

// HIRQ flags.
constexpr u32 kDrdy = 0x0002, kPend = 0x0010, kDchg = 0x0020, kEsel = 0x0040, kEhst = 0x0080;
constexpr u32 kEcpy = 0x0100, kEfls = 0x0200, kScdq = 0x0400, kMped = 0x0800;
// Budgets in passes.
constexpr u32 kLongWait = 0x2C4020, kFileWait = 0xE4E1C0;
constexpr u32 kRefusals = 660000;

constexpr u32 kRefused = 0xFFFFFFFF;

// The common exit: the frame released, PR and r14 down to r[lowest] popped.
inline void leave(SH2Context& ctx, u32 frame_bytes, int lowest) {
    ctx.r[15] += frame_bytes;
    ctx.pr = pop(ctx);
    if (lowest <= 14) pop_saved(ctx, lowest);
    rts(ctx);
}
inline void open(SH2Context& ctx, u32 frame_bytes, int lowest) {
    if (lowest <= 14) push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    ctx.r[15] -= frame_bytes;
}

// The boot driver's block loop: while the bytes left (register left) are
// above 0, block `block` of the entry is read into the driver's buffer
// (register buffer) and up to 0x800 bytes of it copied to the destination
// (register to); the registers are the caller's own.
struct DriverRegisters {
    int to, buffer, left, block;
};
inline void driver_blocks(SH2Context& ctx, const Timing& tm, u32 entry, DriverRegisters g, u32 read_ret,
                          u32 copy_ret) {
    constexpr u32 kBlockBytes = 0x800;
    u32* r = ctx.r;
    for (r[g.block] = 0; i32(r[g.left]) > 0; r[g.block]++) {
        r[4] = entry;
        r[5] = r[g.block];
        boot::fw_call_at(ctx, tm, ld32(boot::driver::kReadBlock), read_ret);
        r[4] = r[g.to];
        r[5] = r[g.buffer];
        r[6] = i32(r[g.left]) < i32(kBlockBytes) ? r[g.left] : kBlockBytes;
        boot::fw_call(ctx, tm, f_00002C64, copy_ret);
        r[g.to] += kBlockBytes;
        r[g.left] -= kBlockBytes;
    }
}

// A routine's frame for its whole call: opened at construction, and every
// way out leaves r0 and closes it.
struct Frame {
    SH2Context& ctx;
    u32 bytes;
    int lowest;
    u32 base;
    Frame(SH2Context& c, u32 frame_bytes, int lowest_saved) : ctx(c), bytes(frame_bytes), lowest(lowest_saved) {
        open(ctx, bytes, lowest);
        base = ctx.r[15];
    }
    void done(u32 code) const {
        ctx.r[0] = code;
        leave(ctx, bytes, lowest);
    }
};

} // namespace cd
} // namespace p_firmware
