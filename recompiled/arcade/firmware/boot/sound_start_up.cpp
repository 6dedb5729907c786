// The sound CPU's start-up with its four commands and three data blocks,
// the reload without them, and the hold that raises its reset line.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_00003EA2{module, 0x00003EA2, f_00003EA2, 19};
Routine r_00003EC8{module, 0x00003EC8, f_00003EC8, 200};
Routine r_00004080{module, 0x00004080, f_00004080, 20};
Routine r_000040C0{module, 0x000040C0, f_000040C0, 7};

namespace {
using namespace boot;

constexpr u32 kSoundConfirmed = 0x40;
constexpr u32 kSetUpBlock = 0x34F4C, kSetUpCount = 36;
constexpr u32 kRetries = 0x10000;

struct DataBlock {
    u32 rom, longs, sound_ram;
};
constexpr DataBlock kDataBlocks[] = {
    {0x34F70, 0x497, 0x25A10000}, {0x361CC, 0x3EC5, 0x25A40000}, {0x45CE0, 0x150, 0x25A50000}};
constexpr u32 kFlaggedWords[] = {0x25A00504, 0x25A00514, 0x25A0051C};
constexpr u32 kFillStart = 0x25A20000, kFillValue = 0x6000, kFillHalves = 0x10000;

void build_load_record(u32 record) {
    st32(record + 8, kSetUpBlock);
    st16(record + 12, kSetUpCount);
}

void raise_reset_line(SH2Context& ctx) {
    u32* r = ctx.r;
    r[1] = kSmpcPort2Shadow;
    r[2] = kSmpcPdr2;
    r[0] = ld8(r[1]) | 0x10;
    st8(r[1], r[0]);
    st8(r[2], r[0]);
}

// Up to 65,535 attempts of one posting; a run out of attempts clears the
// success flag in r12.
void post(SH2Context& ctx, const Timing& tm, SH2Fn poster, u32 ret, u32 a4, u32 a5) {
    u32* r = ctx.r;
    st32(r[15], r[10]);
    for (;;) {
        const u32 left = ld32(r[15]) - 1;
        st32(r[15], left);
        if (left == 0) {
            r[12] = r[13];
            return;
        }
        r[4] = a4;
        r[5] = a5;
        if ((fw_call(ctx, tm, poster, ret) & 0xFF) == 0) return;
        branch_poll(ctx, tm);
    }
}

// From the store of the masked flag word to the end, the frame and the
// saved registers in place.
void start_up_rest(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    st32(kFirmwareControlFlags, r[2] & r[3]);
    r[4] = r[15] + 4;
    build_load_record(r[4]);
    fw_call(ctx, tm, f_00001120, 0x3ED6);
    post(ctx, tm, f_00001458, 0x3EE2, 0, 0);
    post(ctx, tm, f_000014B6, 0x3EF8, 0, 0);
    for (const DataBlock& b : kDataBlocks) {
        u32 from = b.rom, to = b.sound_ram;
        for (u32 n = b.longs; n != 0; n--) {
            st32(to, ld32(from));
            from += 4;
            to += 4;
            if (n > 1) branch_poll(ctx, tm);
        }
    }
    post(ctx, tm, f_0000129C, 0x3F4A, 0, 0);
    post(ctx, tm, f_000013CC, 0x3F62, 0, 0);
    for (u32 a : kFlaggedWords)
        st32(a, ld32(a) | 0x80000000);
    r[0] = kFillValue;
    r[1] = kFillStart;
    for (u32 n = kFillHalves; n != 0; n--) {
        st16(r[1], r[0]);
        r[1] += 2;
        if (n > 1) branch_poll(ctx, tm);
    }
    if (r[12] == r[14]) {
        st32(kFirmwareControlFlags, ld32(kFirmwareControlFlags) | kSoundConfirmed);
        r[0] = 1;
    } else {
        raise_reset_line(ctx);
        r[0] = 0;
    }
    r[15] += 20;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_00003EA2(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00003EA2);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 20;
    r[8] = 0x14B6;
    r[9] = 0x1458;
    r[10] = kRetries;
    r[12] = 1;
    r[13] = 0;
    r[14] = 1;
    r[2] = ld32(kFirmwareControlFlags);
    r[3] = ~kSoundConfirmed;
    start_up_rest(ctx, tm);
}

void f_00003EC8(SH2Context& ctx) { start_up_rest(ctx, entry(ctx, r_00003EC8)); }

void f_00004080(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004080);
    push(ctx, ctx.pr);
    ctx.r[15] -= 16;
    st32(kFirmwareControlFlags, ld32(kFirmwareControlFlags) & ~kSoundConfirmed);
    ctx.r[4] = ctx.r[15];
    build_load_record(ctx.r[4]);
    fw_call(ctx, tm, f_00001120, 0x409C);
    ctx.r[15] += 16;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_000040C0(SH2Context& ctx) {
    entry(ctx, r_000040C0);
    raise_reset_line(ctx);
    rts(ctx);
}

} // namespace p_firmware
