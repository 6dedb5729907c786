// The lock markers, the controller's last phase: every entry in use, held or
// launched, ages by a frame (held at 255), starts its marker with the lock
// sound on its first frame, steps the marker's animation and queues it at
// the target's screen position while the target is on the screen.
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_weapons/lock_on_phases.h"

namespace p_mnk {

namespace {
constexpr u32 kLockSound = 10;
namespace marker {
constexpr u32 kMode = 6;
constexpr u32 kColour = 8;
constexpr u32 kScreenX = 12;
constexpr u32 kScreenY = 14;
constexpr u32 kPicture = 92;
} // namespace marker
} // namespace

void mark_web_locks(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], kMarkerScript);
    for (u32 i = 0; i < ld16(kEntryCount + 2 * current_player()); i++) {
        block(ctx, tm, 12);
        u32 p = current_player();
        const u32 e = entry_address(p, i);
        if (ld8(e + lock_entry::kKind) == 0) {
            branch_poll(ctx, tm);
            continue;
        }
        block(ctx, tm, 14);
        const u32 age = ld8(e + lock_entry::kAge);
        if (age < 255) st8(e + lock_entry::kAge, age + 1);
        const u32 t = ld32(e + lock_entry::kTarget);
        const u32 m = marker_address(current_player(), i);
        r[13] = t;
        r[12] = m;
        if (age == 0) {
            const u32 pan =
                sound_pan(ctx, tm, ld32(t + slot::kPosition), ld32(t + slot::kPosition + 8), 0x0601E45A);
            block(ctx, tm, 3);
            r[4] = kLockSound;
            r[5] = pan;
            polled_call(ctx, tm, f_060505D4, 0x0601E472);
            block(ctx, tm, 8);
            st16(r[12] + marker::kColour, 32);
            st16(r[12] + marker::kMode, 0x0080);
            r[4] = r[12];
            r[5] = ld32(r[15]);
            polled_call(ctx, tm, f_0601617C, 0x0601E488);
            block(ctx, tm, 3);
            st32(r[12] + marker::kPicture, kCommonPatternTable);
        }
        block(ctx, tm, 2);
        r[4] = r[12];
        polled_call(ctx, tm, f_0601612A, 0x0601E496);
        block(ctx, tm, 2);
        r[4] = r[13];
        polled_call(ctx, tm, f_060165E4, 0x0601E4A0);
        block(ctx, tm, 2);
        if (r[0] == 0) {
            r[4] = r[12];
            polled_call(ctx, tm, f_0601075E, 0x0601E4AE);
            block(ctx, tm, 8);
            st16(r[12] + marker::kScreenX, ld16(r[13] + slot::kScreenX));
            st16(r[12] + marker::kScreenY, ld16(r[13] + slot::kScreenY));
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 12);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
