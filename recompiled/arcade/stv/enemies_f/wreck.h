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
// A view record's index with the view flag, as the placement routines take
// it (only its low 16 bits count).
inline u32 with_view(u32 s, u32 index) {
    return exts16(index + ((flags(s) & kSecondView) ? 0x4000 : 0x8000));
}
inline u32 run_record(u32 s, u32 i) {
    return ld32(s + part::kRecordRun) + run::kBytes * i;
}
inline bool game_flags_end() {
    return (ld16(kGameFlags) & kGameFlagsEnd) != 0;
}
// The slot's spawn_record copied onto the stack for the emitter selector.
inline void emit(Calls& c, u32 s, u32 counter, u32 ret) {
    const u32 index = ld8(s + d::kSpawnIndex);
    if (index == 0xFF) return;
    const u32 record = ld32(kFragmentTemplates + 4 * index);
    c.ctx.r[15] -= 36;
    for (u32 i = 0; i < 36; i += 4)
        st32(c.ctx.r[15] + i, ld32(record + i));
    c.ctx.r[5] = 0;
    c.ctx.r[6] = counter;
    c.call(f_06044F0A, s, ret);
    c.ctx.r[15] += 36;
}

// Fields of the destruction handlers past the part fields.
constexpr u32 kViewFirst = 122, kViewEnd = 124, kPartFirst = 126, kPartEnd = 0x80, kFalling = 118;
constexpr u32 kRecordSize = 0x180;

inline u32 word(u32 s, u32 f) {
    return ld16(s + f);
}
// The part-range word's nibbles as first and end indices of the view and
// part records.
inline void unpack_ranges(u32 s) {
    const u32 range = lds16(s + part::kAttachIndex);
    st16(s + kViewFirst, u32(i32(range) >> 12) & 15);
    st16(s + kViewEnd, word(s, kViewFirst) + (u32(i32(range) >> 8) & 15));
    st16(s + kPartFirst, u32(i32(range) >> 4) & 15);
    st16(s + kPartEnd, word(s, kPartFirst) + (range & 15));
}
// The start list with the end form's handler in its first entry; the object
// that comes back sits 2.0 further out and takes the wreck's linked entry.
inline void start_explosion(Calls& c, u32 s, u32 list, u32 ret) {
    st32(list, ld32(s + d::kEndHandler));
    c.ctx.r[5] = list;
    c.ctx.r[6] = 0x140;
    c.ctx.r[7] = 64;
    const u32 o = c.call(f_0602EABA, s + part::kRecord, ret);
    if (o != 0) {
        st32(o + part::kZ, ld32(o + part::kZ) + 0x20000);
        st32(o + part::kDescription, ld32(s + part::kDescription));
    }
}
// The set-up's scale words: view records, part records (with their draw
// flags), the wreck's own sprite, and its own view record unless it has none.
inline void scale_records(u32 s, u32 own) {
    for (u32 i = word(s, kViewFirst); i < word(s, kViewEnd); i++)
        st16(run_record(s, i) + run::kSizeWord, kRecordSize);
    for (u32 i = word(s, kPartFirst); i < word(s, kPartEnd); i++) {
        st16(run_record(s, i) + run::kDrawFlags, 0x80);
        st16(run_record(s, i) + run::kSizeWord, kRecordSize);
    }
    st16(s + part::kSizeWord, kRecordSize);
    if (!(flags(s) & kNoViews)) st16(run_record(s, own) + run::kSizeWord, kRecordSize);
}
// The record run placed (by the layout list, or only the first part and view
// record at the wreck) and queued: view records, own view record, the
// wreck's sprite, part records.
inline void draw_run(Calls& c, u32 s, u32 own, u32 at) {
    u32* r = c.ctx.r;
    const bool views = !(flags(s) & kNoViews);
    const bool any_view = word(s, kViewFirst) < word(s, kViewEnd);
    if (word(s, d::kLayoutFlag) != 0) {
        const u32 layout = ld32(ld32(s + d::kRecord) + d::kLayout);
        r[5] = s + part::kRecord;
        r[6] = layout;
        if (flags(s) & kFlat) {
            c.call(f_06040E88, run_record(s, word(s, kPartFirst)), at);
        } else {
            c.call(f_06040E2C, run_record(s, word(s, kPartFirst)), at + 0x10);
        }
        if (views && any_view) {
            r[5] = with_view(s, word(s, kViewFirst));
            r[6] = word(s, kPartFirst);
            r[7] = layout;
            c.call(f_06040B68, s, at + 0x3C);
        }
    } else {
        if (word(s, kPartFirst) < word(s, kPartEnd)) {
            r[5] = word(s, kPartFirst);
            r[6] = 0;
            r[7] = 0;
            c.call(f_0604105C, s, at + 0x60);
        }
        if (views && any_view) {
            r[5] = with_view(s, word(s, kViewFirst));
            r[6] = word(s, kPartFirst);
            c.call(f_06040AD0, s, at + 0x88);
        }
    }
    for (u32 i = word(s, kViewFirst); i < word(s, kViewEnd); i++)
        draw(c, s, run_record(s, i), at + 0xA6);
    if (views) {
        r[5] = with_view(s, own);
        c.call(f_0604086A, s, at + 0xCA);
        draw(c, s, run_record(s, own), at + 0xD6);
    }
    draw(c, s, s + part::kRecord, at + 0xEA);
    for (u32 i = word(s, kPartFirst); i < word(s, kPartEnd); i++)
        draw(c, s, run_record(s, i), at + 0x106);
}

} // namespace p_stv::enemies_f::wreck
