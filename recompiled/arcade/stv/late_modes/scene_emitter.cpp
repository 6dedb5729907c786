// The mode-4 scene's emitter part: it rides on its parent ship, emits groups
// of children at the cadence of the parent's pattern word while hidden,
// shows itself with a burst and a sound when the parent's phase turns to 1,
// then emits random pairs until the parent's phase turns to 3.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Handles one emitter object, given in r4, by a state byte at +2 that goes from set-up through
// waiting and the one-time showing to the drawn state. The half-word at +112 of the parent, whose
// address is at +8, drives the changes: 1 shows the part and 3 ends it. Each call first copies
// both spawn lists into its stack frame, because emit hands the spawn routine an address there.
// Waiting and drawn share the part's own word at +112, which records that the parent passed
// through phase 2.
Routine r_0604DE86{module, 0x0604DE86, f_0604DE86, 540};

namespace {
// emitter_spawn_lists: list A at +0, list B at +24 (game image).
constexpr u32 kEmitterLists = 0x060695B8;
constexpr u32 kEmitterListLongs = 12;
constexpr u32 kFrameBytes = 60;
// The frame holds a scratch long at 0, the two list addresses at 4 and 8, then six longs for each
// list: A fills 12 to 35 and B 36 to 59, the last of the 60 bytes.
constexpr u32 kListA = 12, kListB = 36; // in the frame
constexpr u32 kPatternsFree = 0x060764A8, kPatternsHeld = 0x060764F8;
constexpr u32 kEmitterAnimation = 0x06069070;
constexpr u32 kShownEvent = 0x1000;
constexpr u32 kShowSound = 0x803B, kLateSound = 0x803C, kLaterShipSound = 24;
constexpr u32 kSoundDelay = 10;
constexpr u32 kChildDrop = 0x001C0000; // 28.0 below the part
constexpr u32 kBurstPasses = 7;
constexpr u32 kFirstSlot = 0x0140, kSlotCount = 64;

struct Emitter {
    SH2Context& ctx;
    const Timing& tm;
    const u32 obj, frame;

    u32 parent() const { return ld32(obj + 8); }
    i32 word(u32 at) const { return i16(ld16(at)); }
    void sound(u32 code, u32 ret) {
        ctx.r[4] = code;
        polled_call(ctx, tm, f_06011B44, ret);
    }
    // One spawn from the list at frame + list, its child put 28.0 below.
    void emit(u32 list, u32 direction, u32 ret) {
        push(ctx, kSlotCount);
        ctx.r[4] = obj;
        ctx.r[5] = frame + list;
        // The direction is a signed half-word, so 0x8C00 becomes -0x7400, the mirror of the 0x7400
        // it is paired with.
        ctx.r[6] = exts16(direction);
        ctx.r[7] = kFirstSlot;
        polled_call(ctx, tm, f_0602EFC0, ret);
        ctx.r[15] += 4;
        // r0 is 0 when there is no child to place. Otherwise x and y are each stored twice, so
        // that the pairs at +52, +56 and +76, +80 agree.
        if (const u32 child = ctx.r[0]; child != 0) {
            st32(child + 76, ld32(obj + 52));
            st32(child + 52, ld32(obj + 52));
            st32(child + 80, ld32(obj + 56) + kChildDrop);
            st32(child + 56, ld32(obj + 56) + kChildDrop);
        }
    }

    void set_up() {
        st8(obj, 0xF0);
        st16(obj + 22, 0x0080);
        st16(obj + 20, 0);
        st8(obj + 16, 30);
        // The word at +112 chooses the pattern table here and must be read before it is cleared
        // below, where it takes on its second use as the phase-2 mark.
        st32(obj + 108, ld16(obj + 112) == 0 ? kPatternsFree : kPatternsHeld);
        st16(obj + 24, 0x0600);
        st16(obj + 98, 0x0100);
        st8(obj + 144, 0);
        st8(obj + 145, 0);
        late::one_arg(ctx, tm, f_0602F42E, obj, 0x0604DF04);
        late::one_arg(ctx, tm, f_0600BEF8, obj + 16, 0x0604DF0C);
        ctx.r[4] = obj + 16;
        ctx.r[5] = kEmitterAnimation;
        polled_call(ctx, tm, f_060141CC, 0x0604DF16);
        st16(obj + 112, 0);
        st16(obj + 122, 0);
        st16(obj + 124, kSoundDelay);
        st16(obj + 114, 1);
        st8(obj + 2, ld8(obj + 2) + 1);
    }

    void waiting() {
        const u32 p = parent();
        if (ld16(p + 112) == 1) {
            st16(obj + 20, 1);
            st8(obj + 2, ld8(obj + 2) + 1);
            if (ld8(p + 2) < 4) sound(kShowSound, 0x0604DF5E);
            // This is the bit the scene clock tests as kQuiet, so its tick and whole-second sounds
            // stop once the part is shown.
            st32(late::kMode4EventFlags, ld32(late::kMode4EventFlags) | kShownEvent);
            return;
        }
        // A count that reaches 0 goes on to emit in the same call; a count already at 0 does not
        // wait at all.
        if (const u32 left = ld16(obj + 122); left != 0) {
            st16(obj + 122, left - 1);
            if (u16(left - 1) != 0) return;
        }
        if (ld16(p + 112) == 2) {
            st16(obj + 112, 1);
            // The two stores make the wait 65 minus the parent's word at +20: a word of 60 gives
            // 5, then 10 - 5 = 5 calls. The mark at +112 makes shown skip its burst and drawn emit
            // more often.
            st16(obj + 122, ld16(p + 20) - 55);
            st16(obj + 122, 10 - ld16(obj + 122));
            return;
        }
        st16(obj + 122, ld16(p + 20));
        st32(frame, frame + kListA);
        // The bound is inclusive, so a pattern word of 6 emits 4 times and then waits 10 - 6 = 4
        // calls, while a word of 0 still emits once and waits 10.
        for (i32 n = 0; n <= (word(obj + 122) >> 1); n++)
            emit(kListA, 0x8000, 0x0604DFD2);
        st16(obj + 122, 10 - ld16(obj + 122));
    }

    void shown() {
        // Without a phase-2 mark the burst makes 2 x 7 x 2 = 28 spawn calls, all in this one call.
        if (ld16(obj + 112) == 0) {
            constexpr u32 kPasses[2][2] = {{0x5000, 0x7400}, {0xD000, 0x8C00}};
            for (const auto& [a, b] : kPasses) {
                st32(frame, kBurstPasses);
                while (ld32(frame) != 0) {
                    emit(kListA, a, 0x0604E03A);
                    emit(kListB, b, 0x0604E05A);
                    st32(frame, ld32(frame) - 1);
                }
            }
        }
        // Complements the sound in waiting, which is made only while the parent's state is below
        // 4.
        if (ld8(parent() + 2) >= 4) sound(kLaterShipSound, 0x0604E0D6);
        st8(obj + 2, ld8(obj + 2) + 1);
    }

    void drawn() {
        const u32 p = parent();
        if (ld16(obj + 114) != 0) {
            // set_up stored 10, so the late sound falls on the tenth drawn call. The flag at +114
            // is then cleared even if the parent's state kept it silent, so it cannot come again.
            const u32 left = u16(ld16(obj + 124) - 1);
            st16(obj + 124, left);
            if (left == 0) {
                if (ld8(p + 2) < 4) sound(kLateSound, 0x0604E10C);
                st16(obj + 114, 0);
            }
        }
        if (ld16(p + 112) == 3) {
            st8(obj, 0);
            return;
        }
        polled_call(ctx, tm, f_06058176, 0x0604E12C);
        // A pair is emitted when the low bits of the random number are all 0: about one call in
        // 32, or one in 16 after phase 2.
        const u32 mask = ld16(obj + 112) != 0 ? 15 : 31;
        if ((ctx.r[0] & mask) == 0) {
            emit(kListB, 0x7400, 0x0604E16A);
            emit(kListB, 0x8C00, 0x0604E18A);
        }
        late::one_arg(ctx, tm, f_0601417A, obj + 16, 0x0604E1B0);
        late::one_arg(ctx, tm, f_0602F42E, obj, 0x0604E1B8);
        late::one_arg(ctx, tm, f_0600DBAE, obj + 16, 0x0604E1C0);
    }
};
} // namespace

void f_0604DE86(SH2Context& ctx) {
    enter(ctx, r_0604DE86);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    const u32 obj = ctx.r[4];
    const u32 frame = late::open_frame(ctx, kFrameBytes);
    st32(frame + 4, frame + kListA);
    st32(frame + 8, frame + kListB);
    for (u32 k = 0; k < kEmitterListLongs; k++)
        st32(frame + kListA + 4 * k, ld32(kEmitterLists + 4 * k));
    Emitter e{ctx, tm, obj, frame};
    switch (ld8(obj + 2)) {
    case 0:
        e.set_up();
        break;
    case 1:
        e.waiting();
        break;
    case 2:
        e.shown();
        // Drawing in the same call makes the part appear on the frame of its burst, and starts the
        // sound delay there too.
        e.drawn();
        break;
    case 3:
        e.drawn();
        break;
    default:
        break;
    }
    late::close_frame(ctx, kFrameBytes);
}

} // namespace p_stv
