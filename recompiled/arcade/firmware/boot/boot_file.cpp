// The boot file loader: item 2 of the boot program's source, in two steps.
// The open step starts the CD block reading file 2 of the root directory;
// the load step places item 2 (A-bus record 2, driver entry 2 or CD file 2)
// at the destination raised to a multiple of 4 and answers its size.
#include "recompiled/arcade/firmware/boot/boot_memory.h"
#include "recompiled/arcade/firmware/boot/cd.h"

namespace p_firmware {

// Serves two calls of one routine, told apart by r4: zero runs the open step, anything else is a
// destination and runs the load that kBootSourceKind selects. For the CD the open step has to come
// first, since it reads the directory and starts the transfer that the load step collects. Each
// step opens a frame with cd::open and leaves through finish, which puts the answer in r0: a size
// or 0, or for the CD also a negative code.
Routine r_0000243C{module, 0x0000243C, f_0000243C, 323};

namespace {
using namespace boot;
constexpr u32 kItem = 2;
constexpr u32 kRoot = 0xFFFFFF;

struct Loader {
    SH2Context& ctx;
    const Timing& tm;

    // The frame size and lowest saved register must be the pair the step gave to cd::open, such as
    // 20 and 13 in the open step.
    u32 finish(u32 frame_bytes, int lowest, u32 code) const {
        ctx.r[0] = code;
        cd::leave(ctx, frame_bytes, lowest);
        return code;
    }

    void open_step() const {
        u32* r = ctx.r;
        cd::open(ctx, 20, 13);
        const u32 frame = r[15]; // +0 status code, +4 first file, +8 file count, +12 end flag
        // The other sources need no preparation, so the step answers 0 at once.
        if (ld32(kBootSourceKind) != 3) return void(finish(20, 13, 0));
        for (r[13] = 0;;) {
            r[4] = 0;
            r[5] = frame;
            const u32 poll = fw_call(ctx, tm, f_00002966, 0x2478);
            if (poll != 0) return void(finish(20, 13, poll));
            r[4] = 0;
            r[5] = kRoot;
            const u32 answer = fw_call(ctx, tm, f_00005490, 0x2484);
            if (answer == 0) break;
            if (answer != cd::kRefused) return void(finish(20, 13, u32(-70)));
            // The test comes before the count is raised, so refusal number n compares n - 1: with
            // a limit of 5, the seventh refusal is the one that gives up with -71.
            if (i32(r[13]) > i32(cd::kRefusals)) return void(finish(20, 13, u32(-71)));
            r[13]++;
        }
        r[4] = cd::kEfls;
        r[5] = cd::kFileWait;
        if (fw_call(ctx, tm, f_0000290C, 0x24B2) != 0) return void(finish(20, 13, u32(-72)));
        r[4] = frame + 4;
        r[5] = frame + 8;
        r[6] = frame + 12;
        if (fw_call(ctx, tm, f_00005514, 0x24C2) != 0) return void(finish(20, 13, u32(-73)));
        // The directory held must begin at file 2 and contain at least one file, otherwise the
        // number used below would not name the wanted file.
        if (ld32(frame + 4) != kItem) return void(finish(20, 13, u32(-74)));
        if (i32(ld32(frame + 8)) <= 0) return void(finish(20, 13, u32(-75)));
        r[4] = 0;
        r[5] = kItem;
        r[6] = 0;
        if (fw_call(ctx, tm, f_000055E4, 0x24EA) != 0) return void(finish(20, 13, u32(-76)));
        finish(20, 13, 0);
    }

    void abus_load(u32 destination) const {
        u32* r = ctx.r;
        cd::open(ctx, 0, 14);
        r[14] = kAbusBootArea;
        // The first long of a record is the distance to the next one. Links of 0x100 and 0x80 lead
        // from 0x24020000 to record 2 at 0x24020180, whose size is read at 0x24020194 and whose
        // data starts at 0x240201A0. A zero link ends the chain early and answers 0 with nothing
        // copied.
        for (int k = 0; k < 2; k++) {
            const u32 next = ld32(r[14]);
            if (next == 0) return void(finish(0, 14, 0));
            r[14] += next;
        }
        r[4] = destination;
        r[5] = r[14] + 0x20;
        r[6] = ld32(r[14] + 0x14);
        fw_call(ctx, tm, f_00002C64, 0x259A);
        finish(0, 14, ld32(r[14] + 0x14));
    }

    void driver_load(u32 destination) const {
        u32* r = ctx.r;
        cd::open(ctx, 24, 10);
        const u32 frame = r[15]; // +0 the count, +8 the header record
        r[14] = destination;
        r[4] = frame;
        if (fw_call_at(ctx, tm, ld32(driver::kStatus), 0x25C4) != 0 || i32(ld32(frame)) < 2)
            return void(finish(24, 10, 0));
        r[4] = kItem;
        r[5] = frame + 8;
        if (fw_call_at(ctx, tm, ld32(driver::kHeader), 0x25DA) != 0) return void(finish(24, 10, 0));
        r[4] = kItem;
        if (fw_call_at(ctx, tm, ld32(driver::kStart), 0x25E4) != 0) return void(finish(24, 10, 0));
        r[13] = fw_call_at(ctx, tm, ld32(driver::kBufferAddress), 0x25EC);
        // This register is handed to driver_blocks by number, so the answer below is read again
        // from the header in the frame.
        r[12] = ld32(frame + 8);
        cd::driver_blocks(ctx, tm, kItem, {14, 13, 12, 11}, 0x2602, 0x2614);
        r[4] = kItem;
        fw_call_at(ctx, tm, ld32(driver::kStop), 0x2630);
        finish(24, 10, ld32(frame + 8));
    }

    void cd_load(u32 destination) const {
        u32* r = ctx.r;
        cd::open(ctx, 28, 13);
        const u32 frame = r[15]; // +0 status record, +16 file information
        r[14] = destination;
        r[4] = frame;
        fw_call(ctx, tm, f_00005674, 0x268A);
        r[4] = frame;
        fw_call(ctx, tm, f_00005674, 0x2690);
        r[4] = kItem;
        r[5] = frame + 16;
        if (fw_call(ctx, tm, f_00005576, 0x269A) != 0) return void(finish(28, 13, u32(-77)));
        const u32 size = ld32(frame + 16 + 4);
        r[4] = cd::kEfls;
        r[5] = size;
        r[6] = r[14];
        r[13] = fw_call(ctx, tm, f_00002292, 0x26AA);
        fw_call(ctx, tm, f_0000563C, 0x26B0);
        const u32 read = r[13];
        // A negative result is passed on unchanged and a full read answers its count. A short one,
        // such as 0x1000 bytes of 0x2000, becomes -78.
        if (i32(read) < 0 || i32(read) >= i32(size)) return void(finish(28, 13, read));
        finish(28, 13, u32(-78));
    }
};
} // namespace

void f_0000243C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0000243C);
    u32* r = ctx.r;
    const Loader loader{ctx, tm};
    if (r[4] == 0) return loader.open_step();
    // 0x06010001 becomes 0x06010004, while an address that is already a multiple of 4 stays as it
    // is.
    const u32 destination = (r[4] + 3) & ~3u;
    r[4] = destination;
    switch (ld32(kBootSourceKind)) {
    case 1: return loader.abus_load(destination);
    case 2: return loader.driver_load(destination);
    default: return loader.cd_load(destination);
    }
}

} // namespace p_firmware
