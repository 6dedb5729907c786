// The forms that the CD library's command routines share.
#include "recompiled/arcade/firmware/library/cd_library.h"

namespace p_firmware::cdlib {

void issue_keeping_answer(SH2Context& ctx, const Timing& tm, SH2Fn send, u32 ret) {
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    // The 8 bytes hold the answer just for the call; on return they are given up, and the saved
    // report is what remains.
    r[15] -= 8;
    r[7] = 1;
    r[6] = r[15];
    bsr(ctx, tm, send, ret);
    r[15] += 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void status_command(SH2Context& ctx, const Timing& tm, const Routine& self, u32 code, StatusCalls calls) {
    u32* r = ctx.r;
    Command c(ctx, tm, self, 24);
    // Frame slots: the caller's report pointer at 0, the code at 4, the answer at 8 and the record
    // at 16.
    st32(c.at(0), r[4]);
    c.fill(16);
    st8(c.at(16), code);
    r[4] = 0;
    r[5] = c.at(16);
    r[6] = c.at(8);
    r[7] = 1;
    // The code is put in the frame before the decode call, which may change r0. The decode runs
    // for a failed issue too, so the caller must check the code.
    st32(c.at(4), c.call(calls.send));
    r[4] = c.at(8);
    r[5] = ld32(c.at(0));
    c.call(calls.decode);
    c.done(ld32(c.at(4)));
}

void copy_report(SH2Context& ctx, const Timing& tm, SH2Fn copy, u32 bytes, u32 report, u32 ret) {
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    // The level stays in r5 across the copy, so a copy routine passed here must not change r5.
    r[5] = block_interrupts(ctx, tm);
    r[0] = bytes;
    r[1] = r[4];
    r[2] = report;
    bsr(ctx, tm, copy, ret);
    restore_level(ctx, tm, r[5]);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void parameter_command(SH2Context& ctx, const Timing& tm, const Routine& self, u32 bytes, u32 code, u32 flags,
                       SH2Fn send, std::initializer_list<Saved> saved, std::initializer_list<Field> fields,
                       std::initializer_list<u32> sites) {
    Command c(ctx, tm, self, bytes);
    c.calls_at(sites);
    for (const Saved& s : saved)
        st32(c.at(s.slot), ctx.r[s.reg]);
    // The slots must lie below this offset, or the fill would overwrite the saved arguments.
    const u32 record = bytes - 8;
    // The fill loads r4 with its own argument, which is why the arguments are saved first.
    c.fill(record);
    st8(c.at(record), code);
    for (const Field& f : fields) {
        const u32 v = ld32(c.at(f.slot));
        if (f.width == 1)
            st8(c.at(record + f.offset), v);
        else
            st16(c.at(record + f.offset), v);
    }
    ctx.r[4] = flags;
    ctx.r[5] = c.at(record);
    c.done(c.call(send));
}

} // namespace p_firmware::cdlib
