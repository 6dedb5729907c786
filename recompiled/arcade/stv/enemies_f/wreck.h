// What the destruction handlers share: the end form's handler, the shot
// pattern of the flags, the hand-over to the next handler (restarted from
// the slot's own destruction_record), the draw choice and the view flag.
#pragma once
#include "recompiled/arcade/stv/enemies_f/parts.h"

namespace p_stv::enemies_f::wreck {

namespace d = destruction;
constexpr u32 kFinalBurst = 0x060484EE, kBreakUpBurst = 0x060485A0;
constexpr u32 kEndForms[] = {0x06028F6C, 0x060290B0, 0x060291EC, 0x06028FEC, 0x06029130,
                             0x0602926C, 0x0604990C, 0x06049A98, 0x06049BEA};
constexpr u32 kFlat = 0x1000, kSecondVariant = 0x0010, kSecondView = 0x4000, kNoViews = 0x8000;
constexpr u32 kGameFlagsEnd = 0x0200;

inline u32 flags(u32 s) {
    return ld16(s + part::kSpawnWord);
}
// The end form's handler into +0x84 (forms 6-8 also stop the wreck);
// returns the form.
inline u32 set_end_form(u32 s) {
    const u32 v = flags(s) & 15;
    if (v < 9) st32(s + d::kEndHandler, kEndForms[v]);
    if (v >= 6 && v <= 8)
        for (u32 f : {u32(part::kVelocityZ), part::kVelocityY, part::kVelocityX})
            st32(s + f, 0);
    return v;
}
inline void fire_pattern(Calls& c, u32 s, u32 ret) {
    c.ctx.r[5] = (flags(s) >> 8) & 15;
    c.call(f_06042974, s + part::kRecord, ret);
}
// The restart from the slot's own record, then the next handler from the
// slot's next turn.
inline void hand_over(Calls& c, u32 s, u32 handler, u32 ret) {
    c.ctx.r[5] = ld32(s + d::kRecord);
    c.ctx.r[6] = 0;
    c.call(f_060458D8, s, ret);
    c.ctx.r[4] = handler;
    c.ctx.r[5] = s;
    c.call(f_06005F68, ret + 0x10);
}
// Flat, the second perspective variant, or the plain perspective queueing.
inline void draw(Calls& c, u32 s, u32 record, u32 ret) {
    if (flags(s) & kFlat) {
        c.call(f_0600ECAA, record, ret);
    } else if (flags(s) & kSecondVariant) {
        c.call(f_0600E63A, record, ret);
    } else {
        c.call(f_0600E352, record, ret);
    }
}
inline u32 view_flag(u32 s) {
    return (flags(s) & kSecondView) ? 0x4000 : 0x8000;
}
inline u32 run_record(u32 s, u32 i) {
    return ld32(s + part::kRecordRun) + run::kBytes * i;
}
inline bool game_flags_end() {
    return (ld16(kPlayFlags) & kGameFlagsEnd) != 0;
}
// The slot's spawn_record copied onto the stack for the emitter selector.
inline void emit(Calls& c, u32 s, u32 counter, u32 ret) {
    const u32 index = ld8(s + d::kSpawnIndex);
    if (index == 0xFF) return;
    const u32 record = ld32(kWreckSpawnRecords + 4 * index);
    c.ctx.r[15] -= 36;
    for (u32 i = 0; i < 36; i += 4)
        st32(c.ctx.r[15] + i, ld32(record + i));
    c.ctx.r[5] = 0;
    c.ctx.r[6] = counter;
    c.call(f_06044F0A, s, ret);
    c.ctx.r[15] += 36;
}

} // namespace p_stv::enemies_f::wreck
