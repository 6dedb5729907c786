// The flying enemy's records 5 to 8: their angles follow its vertical speed
// band and they hang from record 3, lower the faster it climbs.
#include "recompiled/arcade/arcade_1/large_flyer.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"

namespace p_arcade_1 {

// Two quotients of the same vertical speed drive the four records: a coarse one picks each
// record's angle from a table, and a finer one gives the shift at which all four are placed from
// record 3. Records 5 and 6 read the first table, 7 and 8 the second, both copied to the stack
// beforehand.
Routine r_060E394C{module, 0x060E394C, f_060E394C, 190};

namespace {
using namespace flyer;

constexpr u32 kFrameBytes = 56, kBandWord = 12, kSecondCopy = 16, kFirstCopy = 36;
constexpr u32 kFirstAngles = 0x060EA630, kSecondAngles = 0x060EA642, kBandTableBytes = 18;
constexpr u32 kBandDivisor = 0xA000, kDropDivisor = 0x7FC3;
constexpr u32 kLeader = 3, kFirstRecord = 5, kRecords = 4, kAngle = 78;
// Where the routine's calls stand, from its entry.
constexpr u32 kBandCall = 0x3A, kDropCall = 0x48;
constexpr u32 kPlaceCalls[kRecords] = {0x7A, 0xA6, 0xD2, 0xFE};
} // namespace

void f_060E394C(SH2Context& ctx) {
    const StageCode c(ctx, r_060E394C);
    const u32 s = ctx.r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];

    copy_to_frame(frame + kFirstCopy, kFirstAngles, kBandTableBytes);
    copy_words(frame + kSecondCopy, kSecondAngles, kBandTableBytes);

    // The speed must already be limited to 2.5 either way, as f_060E3AC8 does, or the band would
    // pass the nine words of each table.
    const u32 band = c.divide(ld32(s + kVelocityY), kBandDivisor, kBandCall);
    const u32 drop = c.divide(ld32(s + kVelocityY), kDropDivisor, kDropCall);
    // The drop divisor is just under half a unit: a climb at -2.5 gives a drop of -5 and a shift
    // of 6, while a speed of 0 gives 1.
    const u32 shift = 1 - drop;
    st32(frame + kBandWord, 2 * exts16(band));

    for (u32 k = 0; k < kRecords; k++) {
        const u32 run = ld32(s + kRun);
        const u32 record = run + kRecordBytes * (kFirstRecord + k);
        const u32 table = frame + (k < 2 ? kFirstCopy : kSecondCopy);
        st16(record + kAngle, band_entry(table, band));
        c.call(p_stv::f_06044DA0, kPlaceCalls[k], run + kRecordBytes * kLeader, record, 0, shift);
    }

    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_1
