// The sound driver load: the sound CPU held through the SMPC port, sound RAM
// cleared, the driver unpacked from the firmware image, its header pointers
// taken into sound_pointers, the caller's block copied into the driver's
// memory and the sound CPU let go. Also the load of a block into an area of
// the driver's area map.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_00001120{module, 0x00001120, f_00001120, 84};
Routine r_00001270{module, 0x00001270, f_00001270, 22};
Routine r_000015D4{module, 0x000015D4, f_000015D4, 58};

namespace {
using namespace boot;

constexpr u32 kScspMem4Mb = 0x0200;
constexpr u32 kClearedBytes = 0xB000;
constexpr u32 kHoldSoundCpu = 0x10;
// The driver header's offsets in sound RAM.
constexpr u32 kHeaderTable = 0x25A00400, kHeaderCommands = 0x25A00404, kHeaderMap = 0x25A00408;
constexpr u32 kHeaderHigh = 0x25A00412, kHeaderLow = 0x25A00414;

void write_port2(u32 value) {
    st8(kSmpcPort2Shadow, value);
    st8(kSmpcPdr2, ld8(kSmpcPort2Shadow));
}
} // namespace

void f_00001120(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001120);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    write_port2(ld8(kSmpcPort2Shadow) | kHoldSoundCpu);
    st16(kScspControl, kScspMem4Mb);

    r[4] = kSoundRam;
    r[5] = 0;
    r[6] = kClearedBytes;
    fw_call(ctx, tm, f_00002CAC, 0x1142);
    r[4] = kSoundDriverStream;
    r[5] = kSoundRam;
    fw_call(ctx, tm, f_00001760, 0x114C);

    const u32 p = kSoundPointers;
    st32(p + 0x04, kSoundRam + ld32(kHeaderTable));
    st32(kSoundCommandArea, kSoundRam + ld32(kHeaderCommands));
    st32(p + 0x00, kSoundRam + (ld16(kHeaderHigh) << 16 | ld16(kHeaderLow)));
    st32(kSoundCommandSlot, ld32(kSoundCommandArea));
    st32(kSoundAreaMap, kSoundRam + ld32(kHeaderMap));
    st32(p + 0x10, ld32(kSoundCommandArea) + 0x80);
    st32(p + 0x1C, ld32(kSoundCommandArea) + 0xA0);
    st32(p + 0x20, ld32(kSoundCommandArea) + 0xB0);
    st32(p + 0x14, ld32(kSoundCommandArea) + 0x90);
    st32(p + 0x18, ld32(kSoundCommandArea) + 0x94);

    const u32 block = ld32(r[15]);
    const u32 bytes = 2 * ld16(block + 12);
    r[1] = bytes;
    r[0] = 4;
    const u32 rest = fw_call(ctx, tm, f_00002B9C, 0x11CE);
    const u32 n = bytes - rest + 4;
    r[5] = ld32(block + 8);
    r[4] = kSoundRam + ld32(ld32(p + 0x04) + 8);
    r[6] = n;
    fw_call(ctx, tm, f_00002C64, 0x11E4);
    r[13] = r[0];
    write_port2(ld8(kSmpcPort2Shadow) & 0xEF);
    r[0] = r[13];
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_000015D4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000015D4);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    u32 word = ld32(ld32(kSoundAreaMap));
    for (u32 next = 1; (word & 0x80000000) == 0; next++) {
        if (((word & 0x70000000) >> 28) == (r[6] & 0xFFFF) && ((word & 0x0F000000) >> 24) == (r[7] & 0xFFFF)) {
            st32(r[4], kSoundRam + (word & 0xFFFFF));
            st32(r[5], ld32(kSoundAreaMap) + 8 * (next - 1) + 4);
            break;
        }
        word = ld32(ld32(kSoundAreaMap) + 8 * next);
        branch_poll(ctx, tm);
    }
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_00001270(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001270);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 frame = r[15];
    st32(frame + 8, r[4]);
    st32(frame + 12, r[5]);
    // Left as none when the area is not in the map: then nothing is copied
    // or marked.
    st32(frame + 0, 0);
    st32(frame + 4, 0);
    r[4] = frame + 4;
    r[5] = frame + 0;
    fw_call(ctx, tm, f_000015D4, 0x1282);
    const u32 mark = ld32(frame + 0);
    if (mark != 0) {
        r[4] = ld32(frame + 4);
        r[5] = ld32(frame + 8);
        r[6] = ld32(frame + 12);
        fw_call(ctx, tm, f_00002C64, 0x128E);
        st32(mark, ld32(mark) | 0x80000000);
    } else {
        r[0] = 0;
    }
    r[15] += 16;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
