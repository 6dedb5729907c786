// The twin-drive enemy's four part records: each hangs from the body record,
// turned and pushed along its second axis by the side speed it follows (the
// first side's for records 3 and 4, the second side's for 5 and 6), and
// loses its far-depth colour bit once the enemy is nearer than -256.0.
#include "recompiled/saturn/stg_b/stg_b.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_stg_b {

Routine r_060E4A5C{module, 0x060E4A5C, f_060E4A5C, 233};

namespace {
constexpr u32 kFrameBytes = 84;
constexpr u32 kStep = 0;       // frame halfword: the part's speed step
constexpr u32 kPartOffset = 4; // frame long
constexpr u32 kRunCopy = 8;    // frame long
constexpr u32 kSecondHeadings = 12;
constexpr u32 kFirstHeadings = 48;
constexpr u32 kFirstTable = 0x060EA7D8; // 17 signed halfwords, by speed step + 8
constexpr u32 kSecondTable = 0x060EA7FA;
constexpr u32 kTableBytes = 34;
constexpr u32 kRecordRun = 188;
constexpr u32 kSideSpeed = 72;
constexpr u32 kBody = 2 * kChildRecordSize;
constexpr u32 kFirstPart = 3 * kChildRecordSize;
constexpr u32 kZ = 60;
constexpr i32 kNearDepth = i32(0xFF000000); // -256.0
constexpr u32 kFarBit = 0xDFFF;
constexpr u32 kColour = 8;
constexpr u32 kSavedColour = 86;

namespace at {
constexpr u32 kCopy = 0x2C;
constexpr u32 kDivide[4] = {0x5C, 0x84, 0xC4, 0xEC};
constexpr u32 kPlace[4] = {0x78, 0xA0, 0xE0, 0x108};
} // namespace at

// One part: its heading from the table by the speed step, then placed.
void place_part(const OverlayCode& c, u32 s, u32 frame, u32 part, u32 side, u32 headings, u32 k) {
    const u32 speed = lds16(ld32(s + kRecordRun) + side + kSideSpeed);
    st16(frame + kStep, c.divide(at::kDivide[k], speed, 128));
    const u32 step = lds16(frame + kStep);
    const u32 record = ld32(s + kRecordRun) + part;
    st16(record + child_record::kAngle, ld16(headings + 16 + 2 * step));
    st32(frame + kPartOffset, part);
    st32(frame + kRunCopy, ld32(s + kRecordRun));
    const u32 run = ld32(frame + kRunCopy);
    c.call(p_mnk::f_06048948, at::kPlace[k], run + kBody, run + part, 0, 0 - step);
}
} // namespace

void f_060E4A5C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4A5C);
    c.run(0x00, 0x2A, 28);
    const u32 s = ctx.r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    copy_table(frame + kFirstHeadings, kFirstTable, kTableBytes);
    ctx.r[0] = kTableBytes;
    ctx.r[1] = frame + kSecondHeadings;
    ctx.r[2] = kSecondTable;
    c.call(p_mnk::f_06056998, at::kCopy);

    for (u32 k = 0; k < 4; k++) {
        const bool second = k >= 2;
        place_part(c, s, frame, kFirstPart + kChildRecordSize * k, second ? kChildRecordSize : 0,
                   frame + (second ? kSecondHeadings : kFirstHeadings), k);
    }
    if (i32(ld32(s + kZ)) > kNearDepth) {
        for (u32 k = 0; k < 4; k++) {
            // The pass: the record's address, both colour words masked, the loop's test.
            block(ctx, c.tm, 24);
            const u32 record = ld32(s + kRecordRun) + kFirstPart + kChildRecordSize * k;
            st16(record + kColour, ld16(record + kColour) & kFarBit);
            st16(record + kSavedColour, ld16(record + kSavedColour) & kFarBit);
            if (k == 1) branch_poll(ctx, c.tm);
        }
    }

    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_b
