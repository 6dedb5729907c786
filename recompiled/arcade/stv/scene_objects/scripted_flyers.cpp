// Scene objects that fly by speed and heading: the scattering fragment
// (a random speed and turn, slowed by 64 a frame until its script ends),
// the departing flyer (its movement script with sound 0x8038 for six
// animation loops, then turned to 0xC200, eased by its second script and
// boosted away after sound 0x8039), and the three delayed movers that stand
// for their wait, sound 24 and then follow their movement scripts.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Drives moving sprites as small state machines on the phase byte of their slot, where set-up
// falls through so that the object already runs and draws in its first frame. Movement comes
// either from step records, advanced through f_06030D30, or from the speed and heading words,
// applied through f_060315C4. Either one is followed by f_06014412 on the slot before the draw.
// Script progress comes back as a negative animation result or as values in the slot's flag
// fields, which the handlers test to change phase or script.
Routine r_06050432{module, 0x06050432, f_06050432, 139};
Routine r_06050E8E{module, 0x06050E8E, f_06050E8E, 241};
Routine r_06051132{module, 0x06051132, f_06051132, 113};
Routine r_06051214{module, 0x06051214, f_06051214, 125};
Routine r_0605130E{module, 0x0605130E, f_0605130E, 119};

using namespace scene_objects;

namespace {

// Offsets 122 and 112 are also slot::kCounter and slot::kWord112, so a handler can use each of
// them in one sense only.
constexpr u32 kFlags = 19, kScriptFlags = 116, kLoops = 122, kRepeat = 128, kSoundSlot = 112;

struct Flyer : SceneObject {
    using SceneObject::SceneObject;
    void start_steps(u32 steps, u32 ret) {
        ctx.r[5] = steps;
        on_slot(f_06030BDC, ret);
    }
    void look(u32 frames, u32 colour) {
        st16(s + slot::kDrawFlags, 0x0080);
        st32(s + slot::kShapes, frames);
        st16(s + slot::kPattern, 1);
        st16(s + slot::kColour, colour);
        st16(s + slot::kScale2, 0x0100);
    }
    i32 speed() const { return i16(ld16(s + slot::kSpeed)); }
    // The new speed is stored first because f_060315C4 gets only the record address and must find
    // it there. The sum is cut to 16 bits, with no clamp.
    void speed_by(i32 d, u32 ret) {
        st16(s + slot::kSpeed, u32(speed() + d));
        on_record(f_060315C4, ret);
    }
    // Unlike sound(), this hands back r0, which the flyer keeps for its later f_0604BD7A call.
    u32 sound_slot(u32 code, u32 ret) {
        ctx.r[4] = code;
        return scene_call(ctx, tm, f_06011B44, ret);
    }
};

struct Mover {
    u32 wait, steps, script_a, script_b, frames;
};

// The wait counts the set-up frame too: with 30, the counter drops to 29 in that frame, reaches 0
// with sound 24 in the 30th, and movement starts in the 31st. The animation steps and the sprite
// is drawn throughout the wait.
void delayed_mover(SH2Context& ctx, const Timing& tm, const Mover& m) {
    Flyer f{ctx, tm};
    const u32 s = f.s;
    switch (ld8(s + slot::kPhase)) {
    case 0:
        f.look(m.frames, 0);
        f.start_script(m.script_a, 0x0605116A);
        f.start_steps(m.steps, 0x06051174);
        st16(s + slot::kCounter, m.wait);
        st16(s + kScriptFlags, 0);
        st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
        [[fallthrough]];
    case 1:
        if (ld16(s + slot::kCounter) == 0) {
            f.on_slot(f_06030D30, 0x06051198);
            f.on_slot(f_06014412, 0x060511A0);
        } else {
            st16(s + slot::kCounter, ld16(s + slot::kCounter) - 1);
            if (ld16(s + slot::kCounter) == 0) f.sound(24, 0x060511BA);
        }
        f.step_animation(0x060511C4);
        // This handler only ever clears the word, so a nonzero value comes from elsewhere.
        // Clearing it after the switch to script_b keeps that script from being restarted every
        // frame.
        if (ld16(s + kScriptFlags) != 0) {
            f.start_script(m.script_b, 0x060511D6);
            st16(s + kScriptFlags, 0);
        }
        return f.leave_and_draw(f_0600E508);
    default:
        return f.leave_and_return();
    }
}

} // namespace

void f_06050432(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06050432);
    Flyer f{ctx, tm};
    const u32 s = f.s;
    auto random = [&](u32 ret) { return f.random(ret); };
    switch (ld8(s + slot::kPhase)) {
    case 0:
        st16(s + slot::kDrawFlags, 0x0080);
        st32(s + slot::kShapes, kEmitterFrames);
        st16(s + slot::kPattern, 0);
        st16(s + slot::kColour, 0x0600);
        f.start_script(kFragmentScript, 0x06050462);
        // The speed starts between 0x400 and 0xBFF. At 64 less a frame, the lowest start is used
        // up after 16 frames.
        st16(s + slot::kSpeed, (random(0x0605046A) & 0x7FF) + 0x400);
        // Adding 0xFFFFF800 subtracts 0x800 in the 16-bit store, so the heading turns by -0x800 to
        // +0x700 in steps of 0x100.
        st16(s + slot::kHeading, ld16(s + slot::kHeading) + (random(0x0605047A) & 0xF00) + 0xFFFFF800);
        // The position scatters by -8.0 to just under +8.0 in 16.16; a masked value of 0 gives
        // -8.0.
        st32(s + slot::kX, ld32(s + slot::kX) + (random(0x0605048C) & 0xFFFFF) + 0xFFF80000);
        st32(s + slot::kY, ld32(s + slot::kY) - ((random(0x0605049E) & 0xFFFFF) - 0x80000));
        st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
        [[fallthrough]];
    case 1:
        // A negative result ends the fragment: the slot is freed and nothing is drawn in that
        // frame.
        if (i32(f.step_animation(0x060504BA)) < 0) {
            st8(s + slot::kActive, 0);
            return f.leave_and_return();
        }
        st16(s + slot::kSpeed, u32(f.speed() - 64));
        // Holds the fragment still once its speed is used up; a negative speed would otherwise be
        // passed on.
        if (f.speed() < 0) st16(s + slot::kSpeed, 0);
        f.on_record(f_060315C4, 0x060504E2);
        f.on_slot(f_06014412, 0x060504EA);
        return f.leave_and_draw(f_0600DBAE);
    default:
        return f.leave_and_return();
    }
}

void f_06050E8E(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06050E8E);
    Flyer f{ctx, tm};
    const u32 s = f.s;
    switch (ld8(s + slot::kPhase)) {
    case 0:
        f.look(kFlyerFrames, 0x0100);
        f.start_script(kFlyerScriptA, 0x06050EC6);
        f.start_steps(kFlyerSteps, 0x06050ED0);
        st16(s + kRepeat, 150);
        st16(s + kLoops, 0);
        st8(s + slot::kPhase, 1);
        [[fallthrough]];
    case 1:
        f.on_slot(f_06030D30, 0x06050EEA);
        f.on_slot(f_06014412, 0x06050EF2);
        // A negative result marks one finished animation loop. The sixth moves to phase 2, so the
        // test for equality can succeed only once.
        if (i32(f.step_animation(0x06050EFA)) < 0) {
            st16(s + kLoops, ld16(s + kLoops) + 1);
            if (i16(ld16(s + kLoops)) == 6) {
                const u32 held = ld16(s + kSoundSlot);
                // Only 0 to 7 is passed on as an effect slot; the -1 left by a failed sound
                // request is skipped.
                if (i16(held) >= 0 && i16(held) <= 7) {
                    ctx.r[4] = exts16(held);
                    scene_call(ctx, tm, f_0604BD7A, 0x06050F24);
                }
                f.start_script(kFlyerScriptB, 0x06050F32);
                st16(s + slot::kSpeed, 0);
                st16(s + slot::kHeading, 0xC200);
                st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
            }
        }
        if (i8(ld8(s + kFlags)) == 4) {
            const u32 got = exts8(f.sound_slot(0x8038, 0x06050F5C));
            st16(s + kSoundSlot, got);
            // The flag byte is cleared only when a slot was obtained, so a result of -1 repeats
            // the request in the next frame while the flag stays 4.
            if (got != 0xFFFFFFFF) st8(s + kFlags, 0);
        }
        break;
    case 2:
        f.step_animation(0x06050F8A);
        // The speed changes again in every frame the flag keeps its value: ten frames of 1 take
        // off 160. Value 3 acts once, as it also advances the phase.
        switch (i32(i8(ld8(s + kFlags)))) {
        case 1:
            f.speed_by(-16, 0x06050FA6);
            break;
        case 2:
            f.speed_by(8, 0x06050FBE);
            break;
        case 3:
            f.speed_by(0x400, 0x06050FD6);
            f.sound(0x8039, 0x06050FE0);
            st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
            break;
        default:
            break;
        }
        f.on_slot(f_06014412, 0x06050FF0);
        break;
    // The last running phase: 64 is added every frame, and nothing here ends it.
    case 3:
        f.step_animation(0x06051002);
        f.speed_by(64, 0x06051014);
        f.on_slot(f_06014412, 0x0605101C);
        break;
    default:
        return f.leave_and_return();
    }
    // Loaded last because the calls above may change r5, and leave_and_draw sets only r4.
    ctx.r[5] = 0x00100000;
    f.leave_and_draw(f_0600E778);
}

void f_06051132(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06051132);
    delayed_mover(ctx, tm, {240, 0x06031F80, 0x0606BCB2, 0x0606BCC6, 0x06078194});
}

void f_06051214(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06051214);
    delayed_mover(ctx, tm, {180, 0x06031F94, 0x0606BE72, 0x0606BE86, 0x060781C8});
}

// The shortest wait of the three; only the table of values differs, the behaviour is all in
// delayed_mover.
void f_0605130E(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_0605130E);
    delayed_mover(ctx, tm, {30, 0x06031FA8, 0x0606C0CE, 0x0606C0E2, 0x06078200});
}

} // namespace p_stv
