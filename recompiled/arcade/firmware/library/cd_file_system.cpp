// The file-system commands on the CD block's table of the current
// directory, and the copy-error query. The commands that start file-system
// work name its end flag (HIRQ 0x0200) as their completion flag.
#include "recompiled/arcade/firmware/library/cd_library.h"
#include "recompiled/arcade/firmware/library/library_memory.h"

namespace p_firmware {

Routine r_00005444{module, 0x00005444, f_00005444, 30};
Routine r_00005490{module, 0x00005490, f_00005490, 30};
Routine r_000054CC{module, 0x000054CC, f_000054CC, 30};
Routine r_00005514{module, 0x00005514, f_00005514, 49};
Routine r_00005576{module, 0x00005576, f_00005576, 55};
Routine r_000055E4{module, 0x000055E4, f_000055E4, 35};
Routine r_0000563C{module, 0x0000563C, f_0000563C, 20};

namespace {
using cdlib::kEfls;

// Change or read directory: file r5 at bytes 4-7, then filter r4 over byte 4.
void directory_command(SH2Context& ctx, const Timing& tm, const Routine& self, u32 code,
                       std::initializer_list<u32> sites) {
    cdlib::Command c(ctx, tm, self, 16);
    // The sites are used up in call order: the record's fill first, then the send.
    c.calls_at(sites);
    st32(c.at(0), ctx.r[4]);
    st32(c.at(4), ctx.r[5]);
    c.fill(8);
    st8(c.at(8), code);
    // The long is stored first and its top byte then replaced, so the order matters: file 0x10
    // with filter 2 gives 0x02000010.
    st32(c.at(12), ld32(c.at(4)));
    st8(c.at(12), ld32(c.at(0)));
    // Naming kEfls makes the exchange answer -1 while that flag is not pending, so this command
    // isn't sent before earlier file work has raised it.
    c.done(c.send(kEfls, 8));
}
} // namespace

void f_00005444(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005444);
    cdlib::Command c(ctx, tm, r_00005444, 20);
    c.calls_at({0x544E, 0x5464});
    st32(c.at(0), ctx.r[4]);
    c.fill(12);
    st8(c.at(12), 0x67);
    const u32 result = c.send(0, 12, 4);
    // The second byte of the answer is widened to a long and stored whatever the code, so it
    // counts only when the result is 0.
    st32(ld32(c.at(0)), ld8(c.at(4) + 1));
    c.done(result);
}

void f_00005490(SH2Context& ctx) {
    directory_command(ctx, cdlib::entry(ctx, r_00005490), r_00005490, 0x70, {0x549C, 0x54C0});
}
void f_000054CC(SH2Context& ctx) {
    directory_command(ctx, cdlib::entry(ctx, r_000054CC), r_000054CC, 0x71, {0x54D8, 0x54FC});
}

void f_00005514(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005514);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00005514, 28);
    c.calls_at({0x5522, 0x5538});
    st32(c.at(0), r[4]);
    st32(c.at(4), r[6]);
    st32(c.at(8), r[5]);
    c.fill(20);
    st8(c.at(20), 0x72);
    const u32 result = c.send(0, 20, 12);
    const u32 answer = c.at(12);
    // The answer's word at 2 is the number of files, its byte at 4 the flag, and the low 24 bits
    // of the long at 4 the first file. That byte and long overlap, hence the mask below.
    st32(ld32(c.at(8)), ld16(answer + 2));
    st32(ld32(c.at(4)), ld8(answer + 4));
    const u32 first = ld32(c.at(0));
    st32(first, ld32(answer + 4));
    st32(first, ld32(first) & 0x00FFFFFF);
    c.done(result);
}

void f_00005576(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005576);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00005576, 28);
    c.calls_at({0x5582, 0x55A8, 0x55D8});
    st32(c.at(8), r[4]);
    st32(c.at(4), r[5]);
    c.fill(20);
    st8(c.at(20), 0x73);
    st32(c.at(24), ld32(c.at(8)));
    // The top byte of the file number is cleared after the long is stored, which leaves a 24-bit
    // number.
    st8(c.at(24), 0);
    const u32 result = c.send(0, 20, 12);
    // On failure the third call is not made and the caller's buffer is not written.
    if (result != 0) return c.done(result);
    // As in the table of contents read, the low 24 bits of the answer's first long tell the port
    // read how many words to take.
    st32(c.at(0), ld32(c.at(12)) & 0x00FFFFFF);
    r[4] = ld32(c.at(0));
    r[5] = ld32(c.at(4));
    c.done(c.call(f_00005C90));
}

void f_000055E4(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000055E4);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_000055E4, 20);
    c.calls_at({0x55F2, 0x561E});
    st32(c.at(0), r[5]);
    st32(c.at(4), r[4]);
    st32(c.at(8), r[6]);
    c.fill(12);
    // Both longs are written before their top bytes, which then receive the code and the filter.
    // Sector 0x10 of file 2 into filter 1 makes the record 0x74000010, 0x01000002.
    st32(c.at(12), ld32(c.at(8)));
    st8(c.at(12), 0x74);
    st32(c.at(16), ld32(c.at(0)));
    st8(c.at(16), ld32(c.at(4)));
    c.done(c.send(kEfls, 12));
}

void f_0000563C(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_0000563C);
    cdlib::Command c(ctx, tm, r_0000563C, 8);
    c.calls_at({0x5642, 0x5650, 0x5658});
    c.fill(0);
    st8(c.at(0), 0x75);
    ctx.r[4] = kEfls;
    // The flag is marked pending by hand, so an abort passes the exchange's flag test while file
    // work is still running. The send then clears the flag in HIRQ, and acceptance clears the
    // pending copy.
    c.call(f_00005C66);
    c.done(c.send(kEfls, 0));
}

} // namespace p_firmware
