// The stage 6 scenery director: 32 phases that walk the stage through its
// backgrounds. At fixed positions of its two background entries, or when the
// stage's objects signal, it glides, recedes, exchanges and reconfigures the
// entries, streams their graphics, sets priorities, reduction, cycle
// patterns, scroll steps and music, fades NBG1 out and in by colour offset,
// installs the scenario program on entry B, keeps an event object and the
// caption going, and finally rests in phase 31. Its phase table lies in the
// overlay image and is read from there each frame.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc_memory.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects_memory.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_arcade_6 {

// Advances a phase byte by testing conditions once per frame: a phase whose condition is not met
// returns unchanged and is tried again, so waiting needs no extra state. Its control block holds
// the two entry pointers, one counter used for both fades and delays, and the start values of a
// glide. Phases often prepare for the next one, for example by setting the counter or saving a
// scale, so their order matters. It exchanges signals with the scenario program through shared
// words, releasing it in phase 21 and waiting for it in phases 23 and 27.
Routine r_060E0C8C{module, 0x060E0C8C, f_060E0C8C, 1411};

namespace {
namespace le = p_stv::stage_background::entry;
namespace ep = entry_program;
namespace d = director;
constexpr u32 kPhases = 32;
// Block offsets in phase order, matched against the phase table and used to form return addresses;
// 19 and 29 have separate offsets but share one body.
constexpr u16 kOffsets[kPhases] = {88,   116,  164,  400,  486,  542,  580,  768,  830,  898,  942,
                                   998,  1148, 1178, 1228, 1242, 1282, 1352, 1528, 1556, 1672, 1772,
                                   1872, 1992, 2068, 2104, 2152, 2348, 2440, 2578, 2724, 2740};
// As signed numbers the three fade limits are -255, -250 and -10.
constexpr u32 kStreamAmount = 2048, kDarkest = 0xFFFFFF01, kFadeOutEnd = 0xFFFFFF06, kFadeInEnd = 0xFFFFFFF6;
constexpr u32 kChangeBit = 0x04, kNbg1 = 8, kShadowOn = 0xFF;
constexpr u32 kScenarioProgram = 0x060E0274, kRampHandler = 0x060E0000;
constexpr u32 kStreamRoutine = 0x06024226, kEntryScale = 84;

u32 entry_a(u32 s) {
    return ld32(s + d::kEntryA);
}
u32 entry_b(u32 s) {
    return ld32(s + d::kEntryB);
}
void set_y_course(u32 e, u32 velocity, u32 rate) {
    st32(e + le::kTargetVelocityX + 4, velocity);
    st32(e + le::kVelocityStepX + 4, rate);
}
void set_z_course(u32 e, u32 velocity, u32 rate) {
    st32(e + le::kTargetVelocityX + 8, velocity);
    st32(e + le::kVelocityStepX + 8, rate);
}
bool above(u32 e, u32 y) {
    return i32(ld32(e + le::kPositionY)) > i32(y);
}
// Clears enable bits 6, 0 and 2, marking the registers as changed before each. Bit 1 is left alone
// because the fades need it; fade_in clears it at its end.
void colour_offset_reset() {
    for (u32 mask : {0xFFBFu, 0xFFFEu, 0xFFFBu}) {
        st8(p_stv::kRegisterChanges, ld8(p_stv::kRegisterChanges) | kChangeBit);
        st16(p_stv::kColourOffsetEnable, ld16(p_stv::kColourOffsetEnable) & mask);
    }
}

struct Director {
    const ObjectCalls& c;
    u32 s;
    u32 n; // the phase block, for the call sites

    // Example: call 2 of phase 3 gives 0x40 + 400 + 16 = 480.
    u32 at(u32 k) const { return 0x40 + kOffsets[n] + 8 * k; }
    void next() const { st8(s + d::kPhase, ld8(s + d::kPhase) + 1); }
    // The stream start: true once the stream runs.
    bool stream(u32 k, u32 item) const { return c.call(p_stv::f_06024226, at(k), item, kStreamAmount) == 0; }
    void offset_level(u32 k, u32 level) const {
        c.call5(p_stv::f_0605D668, at(k), 0, kNbg1, level, level, level);
    }
    // The fade-out step: true on the frame its level passes -250.
    bool fade_out(u32 k) const {
        const u32 lower = lds16(s + d::kCounter) - 1;
        const u32 level = i32(lower) > i32(kDarkest) ? lower : kDarkest;
        st16(s + d::kCounter, level);
        if (i32(level) < i32(kFadeOutEnd)) return true;
        offset_level(k, level);
        return false;
    }
    // Rises by 2 a call. From -255 the levels run from -253 to -11 in 122 calls, and the 123rd, at
    // -9, switches the offset off instead of sending a level, then advances the phase.
    void fade_in(u32 k) const {
        const u32 raised = lds16(s + d::kCounter) + 2;
        const u32 level = i32(raised) >= 0 ? 0 : raised;
        st16(s + d::kCounter, level);
        if (i32(level) > i32(kFadeInEnd)) {
            st8(p_stv::kRegisterChanges, ld8(p_stv::kRegisterChanges) | kChangeBit);
            st16(p_stv::kColourOffsetEnable, ld16(p_stv::kColourOffsetEnable) & 0xFFFD);
            next();
            return;
        }
        offset_level(k, level);
    }
    void reconfigure(u32 k, u32 record, u32 e, u32 description) const {
        c.call(p_stv::f_06021D6C, at(k), record, e, description, 0);
    }
    u32 divide(u32 k, u32 a, u32 b) const { return c.call(p_stv::f_06057B38, at(k), a, b); }
    u32 multiply(u32 k, u32 a, u32 b) const { return c.call(p_stv::f_06057B24, at(k), a, b); }
    // Keeps the scale and the negated Z at the start of a glide. Phases 2 and 26 blend from these
    // values, so this must run in the phase just before them.
    void save_glide_start(u32 e) const {
        st32(s + d::kSavedScale, ld32(e + kEntryScale));
        st32(s + d::kSavedDepth, 0 - ld32(e + le::kPositionZ));
    }

    // One phase's block; false when it jumped out of the routine.
    bool run(u32 phase) const {
        SH2Context& ctx = c.ctx;
        // Both pointers are read once before the switch, so a phase that stores a new entry must
        // use the new pointer, not a or b.
        const u32 a = entry_a(s), b = entry_b(s);
        switch (phase) {
        case 0: {
            const u32 e = c.call(p_stv::f_06020940, at(0), 8);
            // No entry yet: stay in phase 0 and look again next frame.
            if (e == 0) return true;
            st32(s + d::kEntryA, e);
            next();
            return true;
        }
        case 1:
            if (above(a, 0x1C000000)) return true;
            save_glide_start(a);
            set_y_course(a, 0xFFF80000, 0x00004000);
            next();
            return true;
        case 2:
            if (above(a, 0x1B000000)) {
                // The fraction t falls from 1 to 0 as Y drops from 0x1C000000 to 0x1B000000. At 1
                // the formulas give back the saved scale and Z; at 0.5 the scale is midway to
                // 0x03800000; the end values are written exactly once the limit is reached.
                const u32 t = divide(0, ld32(a + le::kPositionY) + 0xE5000000, 0x01000000);
                st32(a + kEntryScale, multiply(1, t, ld32(s + d::kSavedScale) + 0xFC800000) + 0x03800000);
                st32(a + le::kPositionZ, 0 - multiply(2, t, ld32(s + d::kSavedDepth) + 0xFE000000) + 0xFE000000);
                return true;
            }
            st32(s + d::kEntryB, c.call(p_stv::f_06020940, at(3), 4));
            st8(p_stv::kShadowFlag, kShadowOn);
            copy_longs(p_stv::kScrollStepXYZ, kScrollPreset1, 12);
            st32(kSceneMode, 2);
            st32(a + kEntryScale, 0x03800000);
            st32(a + le::kPositionZ, 0xFE000000);
            set_y_course(a, 0xFFFC0000, 0x800);
            {
                // b was read before the lookup above stored this entry, so the pointer has to be
                // fetched again.
                const u32 nb = entry_b(s);
                st32(nb + le::kPositionZ, 0xFC000000);
                st32(nb + kEntryScale, 0x03000000);
                set_y_course(nb, 0xFFFF0000, 0x1000);
            }
            next();
            return true;
        case 3:
            if (above(a, 0x10000000)) {
                const u32 t = divide(0, ld32(a + le::kPositionY) + 0xF0000000, 0x0B000000);
                st32(a + le::kPositionZ, 0 - multiply(1, t, 0x02000000) + 0xFF800000);
                return true;
            }
            st32(a + le::kPositionZ, 0xFF800000);
            c.call(p_stv::f_0605B820, at(2), lds16(a + le::kId), p_stv::kClosingScreenConfig);
            // Entry A is retired here; phase 6 puts a new one in its place. Meanwhile B starts
            // moving in Z, which paces phases 4 to 6.
            st16(a + le::kFlags, 0);
            c.call(p_stv::f_060135F4, at(3), 4);
            st8(p_stv::kShadowFlag, 0);
            set_z_course(b, 0x4000, 0x100);
            next();
            return true;
        case 4:
            st8(p_stv::kShadowFlag, kShadowOn);
            c.call(p_stv::f_0605ADF4, at(0), 4);
            // B started at Z -1024.0. The limits -640.0, -512.0 and -384.0 in phases 4, 5 and 6
            // space out the two streams and the creation of the new entry.
            if (i32(ld32(b + le::kPositionZ)) < i32(0xFD800000)) return true;
            if (!stream(1, 75)) return true;
            c.call(p_stv::f_060116D6, at(2), 21);
            next();
            return true;
        case 5:
            if (i32(ld32(b + le::kPositionZ)) < i32(0xFE000000)) return true;
            if (!stream(0, 74)) return true;
            next();
            return true;
        case 6: {
            if (i32(ld32(b + le::kPositionZ)) < i32(0xFE800000)) return true;
            set_z_course(b, 0, 0x800);
            st16(p_stv::kZoomControlImage, 1);
            const u32 e = c.call(p_stv::f_06021D00, at(0), 0x060EDA70, 0x060F67F4, 0, u32(-1));
            c.call(p_stv::f_0602219C, at(1), e);
            st32(s + d::kEntryA, e);
            const u32 ramp = c.call(p_stv::f_06005CD8, at(2), kRampHandler, 0, 7);
            // The ramp object is optional: if none is obtained, the phase still advances.
            if (ramp != 0) st16(ramp + ramp::kEntryId, 16);
            next();
            return true;
        }
        case 7:
            if (above(a, 0x0E000000)) return true;
            c.call(p_stv::f_060116D6, at(0), 22);
            // The id has to be read for this call while B still points to the old entry, which
            // phase 8 replaces.
            c.call(p_stv::f_0605B820, at(1), lds16(b + le::kId), p_stv::kClosingScreenConfig);
            st16(b + le::kFlags, 0);
            c.call(p_stv::f_0605B17C, at(2), 8, 3);
            c.call(p_stv::f_0605C164, at(3), kCyclePattern1);
            next();
            return true;
        case 8: {
            const u32 e = c.call(p_stv::f_06021D00, at(0), 0x060EDAFC, 0x060F6898, 0, u32(-1));
            // B keeps its old pointer until creation succeeds; no other step of the phase is taken
            // before then.
            if (e == 0) return true;
            c.call(p_stv::f_0605B17C, at(1), 4, 4);
            st32(s + d::kEntryB, e);
            // The placement list is stored before the call that is given the entry, and phases 10
            // and 20 keep the same order.
            st32(e + le::kPlacementList, kPlacementB1);
            c.call(p_stv::f_060214F4, at(2), e);
            set_y_course(a, 0xFFFF8000, 0x800);
            next();
            return true;
        }
        case 9:
            if (!stream(0, 76)) return true;
            // Scroll step and scene mode change only once the stream has started.
            copy_longs(p_stv::kScrollStepXYZ, kScrollPreset2, 12);
            st32(kSceneMode, 3);
            next();
            return true;
        case 10:
            if (above(b, 0x11000000)) return true;
            c.call(p_stv::f_0605B17C, at(0), 4, 2);
            reconfigure(1, 0x060EDB88, b, 0x060F693C);
            st32(b + le::kPlacementList, kPlacementB2);
            c.call(p_stv::f_060214F4, at(2), b);
            next();
            return true;
        case 11:
            if (above(b, 0x09800000)) return true;
            c.call(p_stv::f_060116D6, at(0), 23);
            c.call(p_stv::f_0600DAAC, at(1), kCharacterList);
            c.call(p_stv::f_06011ACA, at(2));
            next();
            return true;
        case 12:
            if (c.call(p_stv::f_0602405C, at(0), 65) != 0) return true;
            c.call(p_stv::f_0605B17C, at(1), 4, 4);
            next();
            return true;
        case 13:
            if (above(b, 0x08900000)) return true;
            c.call(p_stv::f_06011ADE, at(0));
            set_y_course(a, 0, 0x800);
            st16(s + d::kCounter, 600);
            next();
            return true;
        case 14:
            c.call(p_stv::f_06011A48, at(0), 0x0000806D);
            // The call above is made once: the phase is set to 15 so that later frames go straight
            // to the wait, while this frame already tests it.
            st8(s + d::kPhase, 15);
            [[fallthrough]];
        case 15:
            if (ld32(kBoundsCheck) == 0) return true;
            c.call(p_stv::f_06011ACA, at(1));
            set_y_course(a, 0xFFFF8000, 0x800);
            next();
            return true;
        case 16:
            if (!stream(0, 77)) return true;
            colour_offset_reset();
            // A fade-out counts down from this value, so it must be 0 before phase 17; phase 27
            // does the same for phase 28.
            st16(s + d::kCounter, 0);
            next();
            return true;
        case 17:
            if (!fade_out(0)) return true;
            c.call(p_stv::f_06011A48, at(1), 0x00008069);
            // The entry is reconfigured only after the layer has been set to -255, so the exchange
            // takes place while it is dark.
            offset_level(2, 0xFFFFFF01);
            st16(p_stv::kZoomControlImage, 0x0101);
            reconfigure(3, 0x060EDC14, a, 0x060F6A84);
            c.call(p_stv::f_0602219C, at(4), a);
            c.call(p_stv::f_060116D6, at(5), 24);
            c.call(p_stv::f_060116A2, at(6), kGraphicsSetRecord);
            next();
            return true;
        case 18:
            if (!stream(0, 79)) return true;
            // The layer stays dark until the stream has started; this value is where the following
            // fade-in begins.
            st16(s + d::kCounter, 0xFFFFFF01);
            next();
            return true;
        case 19:
        case 29:
            fade_in(0);
            return true;
        case 20:
            if (above(b, 0x07800000)) return true;
            c.call(p_stv::f_0600DA56, at(0), 65);
            // The argument is placed directly in r4 for the bare call. It equals the 32.0 weight
            // from which the scenario program later starts its own fade.
            ctx.r[4] = 32;
            c.bare(f_060E00A6, at(1));
            c.call(p_stv::f_060116D6, at(2), 26);
            reconfigure(3, 0x060ED9E4, b, 0x060F69E0);
            st32(b + le::kPlacementList, kPlacementB3);
            c.call(p_stv::f_060214F4, at(4), b);
            c.call(p_stv::f_060135F4, at(5), 4);
            c.call(p_stv::f_0605ADF4, at(6), 4);
            st32(b + ep::kRoutine, kScenarioProgram);
            // With 0x80 stored, the scenario program begins at its state 0. The counter cleared
            // below times phase 21.
            st8(b + ep::kState, 0x80);
            st16(b + le::kHandlerWord, 0);
            st16(s + d::kCounter, 0);
            next();
            return true;
        case 21: {
            const u32 counter = lds16(s + d::kCounter);
            st16(s + d::kCounter, counter + 1);
            // False makes the caller go on to the event routine. The test uses the count before
            // the increment, so this covers 1201 frames.
            if (i32(counter) <= 1200) return false;
            const u32 caption = c.call(p_stv::f_06005D8C, at(1), kCaptionHandler, 7, 7);
            // If no caption slot is free the release is held back too, and the attempt is repeated
            // on the next frame.
            if (caption == 0) return true;
            st16(caption + scenario_entry::kParameter, 1);
            // This -1 is the negative release value that sends the scenario program from states 4,
            // 5 or 6 to state 7.
            st32(kLoopRelease, u32(-1));
            set_z_course(a, 0x8000, 0x200);
            next();
            return true;
        }
        case 22:
            if (i32(ld32(a + le::kPositionZ)) < 0) return true;
            // Z may have passed 0 on this frame, so target, velocity and position are all zeroed;
            // clearing the target alone would let the entry drift on.
            st32(a + le::kTargetVelocityX + 8, 0);
            st32(a + le::kVelocityZ, 0);
            st32(a + le::kPositionZ, 0);
            st32(a + le::kVelocityStepX + 8, 1024);
            next();
            return true;
        case 23:
            // The scenario program sets this signal on reaching its first course point. The flag
            // below may be set on several frames while the stream is refused, which does no harm
            // because it is an OR.
            if (ld32(kBatterySignal) == 0) return true;
            st16(p_stv::kGameFlags, ld16(p_stv::kGameFlags) | 0x2000);
            if (!stream(0, 82)) return true;
            reconfigure(1, 0x060ED8CC, a, 0x060F6750);
            c.call(p_stv::f_060116D6, at(2), 27);
            // Clearing bit 0 stops the scenario program from copying another entry's Z into B at
            // the end of each call.
            st16(b + le::kFlags, ld16(b + le::kFlags) & 0xFFFE);
            next();
            return true;
        case 24:
            // The first routine has to return 0 before the next stream is requested.
            if (c.call(p_stv::f_0602425A, at(0)) != 0) return true;
            if (!stream(1, 34)) return true;
            next();
            return true;
        case 25:
            if (above(a, 0x06800000)) return true;
            save_glide_start(a);
            set_y_course(a, 0xFFFE0000, 0x4000);
            next();
            return true;
        case 26:
            if (above(a, 0x05800000)) {
                // Same scheme as phase 2, with t falling from 1 to 0 between Y 0x06800000 and
                // 0x05800000. At Y 0x05C00000 t is 0.25, so a quarter of the distance from the end
                // values to the saved ones remains.
                const u32 t = divide(0, ld32(a + le::kPositionY) + 0xFA800000, 0x01000000);
                st32(a + kEntryScale, 0x10000000 - multiply(1, t, 0x10000000 - ld32(s + d::kSavedScale)));
                st32(a + le::kPositionZ, multiply(2, t, 0x12000000 - ld32(s + d::kSavedDepth)) + 0xEE000000);
                return true;
            }
            st32(a + kEntryScale, 0x10000000);
            st32(a + le::kPositionZ, 0xEE000000);
            set_y_course(a, 0xFFFFC000, 0x1000);
            st32(kSceneMode, 1);
            next();
            return true;
        case 27:
            if (above(a, 0x04800000)) return true;
            // Entry A is halted first and then held here, with the same course written each frame,
            // until the scenario program's state 19 sets the fight level.
            set_y_course(a, 0, 1024);
            if (ld32(kFightLevel) == 0) return true;
            colour_offset_reset();
            st16(s + d::kCounter, 0);
            next();
            return true;
        case 28:
            if (!fade_out(0)) return true;
            offset_level(1, 0xFFFFFF01);
            c.call(p_stv::f_0605C164, at(2), kCyclePattern2);
            st16(p_stv::kZoomControlImage, 1);
            // The counter still holds -251 from the fade-out, so phase 29 starts there: it sends
            // -249 to -11 in 120 calls and ends on the 121st.
            reconfigure(3, 0x060EDD2C, a, 0x060F6B28);
            c.call(p_stv::f_0602219C, at(4), a);
            c.call(p_stv::f_0605B17C, at(5), 8, 2);
            c.call(p_stv::f_060116D6, at(6), 28);
            copy_longs(p_stv::kScrollStepXYZ, kScrollPreset3, 12);
            next();
            return true;
        case 30:
            if (!stream(0, 81)) return true;
            next();
            return true;
        // Phase 31 has no work and does not advance, which makes it the resting place.
        default:
            return true;
        }
    }
};
} // namespace

void f_060E0C8C(SH2Context& ctx) {
    enter(ctx, r_060E0C8C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E0C8C.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    // The registers are loaded before the phase lookup because an unlisted offset is called with
    // them as they stand.
    const u32 s = ctx.r[14] = ctx.r[4];
    ctx.r[4] = 0x0000FFFD;
    ctx.r[5] = u32(-10);
    ctx.r[6] = u32(-250);
    ctx.r[7] = 1024;
    ctx.r[8] = kStreamRoutine;
    ctx.r[9] = p_stv::kRegisterChanges;
    ctx.r[10] = u32(-255);
    ctx.r[11] = kStreamAmount;
    ctx.r[12] = 0;
    ctx.r[13] = p_stv::kColourOffsetEnable;
    // Restores the saved registers without returning, since one path ends in a jump to another
    // routine instead.
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
    };
    const u32 phase = ld8(s + d::kPhase);
    if (phase >= kPhases) {
        leave();
        return rts(ctx);
    }
    const int index = case_index(kDirectorCases, phase, kOffsets, int(kPhases));
    if (index < 0) {
        // An offset that names none of the blocks: the game's jump goes there.
        branch_poll(ctx, tm);
        // The address is called with a return address, so control comes back here and the
        // registers are restored as on the normal path.
        call_via(ctx, kDirectorCaseBase + lds16(kDirectorCases + 2 * phase), c.ret(0x3A));
        leave();
        return rts(ctx);
    }
    const Director dr{c, s, u32(index)};
    const bool stayed = dr.run(u32(index));
    leave();
    if (stayed) return rts(ctx);
    // Phase 21's frames with the event object kept: the start routine
    // returns for the director.
    ctx.r[4] = kDirectorEvent;
    // The saved registers are already restored, so the routine returns straight to the director's
    // caller; r4 is its only argument set here.
    branch_poll(ctx, tm);
    jump(ctx, f_060E010C);
}

} // namespace p_arcade_6
