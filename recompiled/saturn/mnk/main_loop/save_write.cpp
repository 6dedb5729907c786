// Writing the saves. Both save routines end by branching into one shared
// write step (not an entry of its own), which stamps a zero date from the
// clock and brackets BUP_Write with the SMPC's reset-button commands, so that
// a reset cannot cut a write in half.
#include "recompiled/saturn/mnk/main_loop/save_write.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/main_loop/backup_calls.h"
#include "recompiled/saturn/mnk/main_loop/backup_devices.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// The sizes include the shared write step's 84 instructions.
Routine r_060059FC{module, 0x060059FC, f_060059FC, 118};
Routine r_06005A44{module, 0x06005A44, f_06005A44, 12};
Routine r_06005B50{module, 0x06005B50, f_06005B50, 118};
Routine r_06005B9E{module, 0x06005B9E, f_06005B9E, 12};

using namespace saves;

namespace {

constexpr u32 kStrncpy = 0x0605745C;

inline u32 hi(u32 b) {
    return (b >> 4) & 15;
}
inline u32 lo(u32 b) {
    return b & 15;
}

// The write step at 0x06005790: r4 device, r5 entry, r6 data, r7 write mode.
// It is reached by a branch inside the save's call, not by an entry, so it
// charges on the save's timing: a timing of its own would find no entry to
// time it and, in the fully timed tier, leave its SMPC waits free, which
// never let the SMPC end a command.
void write_step(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 22);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= 8; // the date record
    const u32 device = r[11] = r[4];
    const u32 entry = r[12] = r[5];
    const u32 data = r[13] = r[6];
    const u32 mode = r[14] = exts8(r[7]);
    if (ld32(entry + write_entry::kDate) == 0) {
        block(ctx, tm, 40);
        const u32 p = ld32(kSmpcClockReading);
        const u32 y1 = ld8(p + clock::kYearHigh), y0 = ld8(p + clock::kYearLow);
        ctx.macl = 232 * hi(y1);
        u32 year = ctx.macl;
        ctx.macl = 100 * lo(y1);
        year += ctx.macl;
        ctx.macl = 10 * hi(y0);
        year += ctx.macl + lo(y0) + 68;
        const u32 rec = ctx.r[15];
        st8(rec + 0, year);
        st8(rec + 1, lo(ld8(p + clock::kMonth)));
        block(ctx, tm, 30);
        const u32 day = ld8(p + clock::kDay), hour = ld8(p + clock::kHour), minute = ld8(p + clock::kMinute);
        ctx.macl = 10 * hi(day);
        st8(rec + 2, ctx.macl + lo(day));
        ctx.macl = 10 * hi(hour);
        st8(rec + 3, ctx.macl + lo(hour));
        ctx.macl = 10 * hi(minute);
        st8(rec + 4, ctx.macl + lo(minute));
        r[4] = rec;
        bup_service(ctx, tm, bup_slot::kSetDate, 0x06005834);
        block(ctx, tm, 3);
        st32(entry + write_entry::kDate, r[0]);
    }
    smpc_reset_button(ctx, tm, kResDisa);
    block(ctx, tm, 6);
    r[4] = device;
    r[5] = entry;
    r[6] = data;
    r[7] = mode;
    bup_service(ctx, tm, bup_slot::kWrite, 0x0600586E);
    const u32 result = r[14] = r[0];
    smpc_reset_button(ctx, tm, kResEnab);
    block(ctx, tm, 20);
    r[0] = result;
    ctx.r[15] += 8;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

struct SaveFile {
    u32 block, length, checksum, name, comment, size, base;
};
constexpr SaveFile kSettings{kDifficultySetting,    kSettingsLength,   kSettingsChecksum, kSettingsFileName,
                             kSettingsComment, kSettingsFileSize, 0x060059FC};
constexpr SaveFile kScoresFile{kScoresSave,    kScoresLength,   kScoresChecksum, kScoresFileName,
                           kScoresComment, kScoresFileSize, 0x06005B50};

void save(SH2Context& ctx, const SaveFile& f) {
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 9);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[4] = f.block;
    r[5] = f.length;
    branch_poll(ctx, tm);
    call(ctx, f_060056FC, f.base + 0x10);
    block(ctx, tm, 10);
    st32(f.checksum, r[0]);
    r[4] = kBupWriteEntry + write_entry::kName;
    r[5] = f.name;
    r[6] = 12;
    branch_poll(ctx, tm);
    call(ctx, f_0605745C, f.base + 0x1C);
    block(ctx, tm, 6);
    r[4] = kBupWriteEntry + write_entry::kComment;
    r[5] = f.comment;
    r[6] = 11;
    branch_poll(ctx, tm);
    call(ctx, f_0605745C, f.base + 0x26);
    block(ctx, tm, 24);
    st8(kBupWriteEntry + write_entry::kLanguage, 0);
    st32(kBupWriteEntry + write_entry::kDataSize, f.size);
    st32(kBupWriteEntry + write_entry::kDate, 0);
    r[4] = ld32(kBupChosenDevice);
    r[5] = kBupWriteEntry;
    r[6] = f.block;
    r[7] = 0;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    write_step(ctx, tm);
}

void guarded(SH2Context& ctx, u32 guard, SH2Fn save_fn, u32 ret) {
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 7);
    if (ld8(guard) == 0) {
        block(ctx, tm, 3);
        r[0] = 0xFFFFFFFF;
        rts(ctx);
        return;
    }
    block(ctx, tm, 7);
    push(ctx, ctx.pr);
    branch_poll(ctx, tm);
    call(ctx, save_fn, ret);
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace

void f_060059FC(SH2Context& ctx) {
    enter(ctx, r_060059FC);
    save(ctx, kSettings);
}
void f_06005B50(SH2Context& ctx) {
    enter(ctx, r_06005B50);
    save(ctx, kScoresFile);
}
void f_06005A44(SH2Context& ctx) {
    enter(ctx, r_06005A44);
    guarded(ctx, kSaveEnableSettings, f_060059FC, 0x06005A54);
}
void f_06005B9E(SH2Context& ctx) {
    enter(ctx, r_06005B9E);
    guarded(ctx, kSaveEnableScores, f_06005B50, 0x06005BAE);
}

} // namespace p_mnk
