// A beam emitter that sits on one record of its parent's record run: by its
// script's flags it shows as a sprite or draws a straight beam along the
// record's heading, sweeping the beam's line against the hit list on firing
// frames, and it keeps one tracked sound running until it retires.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// A call in phase 0 or 1 runs one frame of the emitter, and the first call does the set-up and its
// first frame together. Emitter works while the saved registers are still on the stack and reports
// through End how the frame should finish. The entry point then restores the registers and
// tail-calls the sprite draw or the start of the follow script, or simply returns. The byte at
// kFlags steers sound, sprite, beam and firing, so it is read after the script has been stepped.
Routine r_060E8D5E{module, 0x060E8D5E, f_060E8D5E, 244};

namespace {
constexpr u32 kBeamOpenScript = 0x060F0BF4, kBeamFollowScript = 0x060F0C48, kBeamShapes = 0x060F8720;
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kFlags = 0x13, kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16, kColour = 0x18, kX = 0x34, kVelocity = 0x40, kVelocityZ = 0x48;
constexpr u32 kOffsetX = 0x4C, kOffsetY = 0x50, kSpeed = 0x58, kHeading = 0x5E, kLength = 0x60, kWidth = 0x62;
constexpr u32 kSavedColour = 0x66, kDrawData = 0x6C, kRecordIndex = 0x70, kFiringCount = 0x72;
constexpr u32 kSound = 0x74, kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91;
// kRecX and kRecHeading count from the start of a record, while kX and kHeading count from the
// object, whose record starts at 0x10: 0x10 + 36 is 0x34 and 0x10 + 78 is 0x5E.
constexpr u32 kParentWord112 = 0x70, kParentRun = 0xBC, kRecBytes = 96, kRecX = 36, kRecHeading = 78;
constexpr u32 kKindEmitter = 0x9F, kChargeSound = 0x8026, kFireSound = 0x802C, kSpriteColour = 0x100;
constexpr u32 kBeamColour = 0x230, kSoundMarker = 0x40, kQuietMarker = 0x42, kFiring = 1;
constexpr u32 kSweepPoints = 32, kSweepRadius = 0x00080000;

enum class End { sprite, follow, none };

struct Emitter {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    u32 rec() const { return obj + kRecord; }
    void stop_sound(u32 at) const { c.call(p_stv::f_0604C4F8, at, lds16(obj + kSound)); }
    void set_up() const {
        st8(obj + kKind, kKindEmitter);
        st16(obj + kDrawFlags, 0x80);
        st32(obj + kDrawData, kSharedDrawData);
        st16(obj + kSavedColour, kSpriteColour);
        st16(obj + kColour, kSpriteColour);
        st8(obj + kHitFlags, 0);
        st8(obj + kHitMask, 0);
        st16(obj + kPattern, 0);
        st8(obj + kHitMask, 0x41);
        st8(obj + kHitFlags, 0);
        st16(obj + kHitShape, 1);
        st8(obj + kSize, 0);
        st16(obj + kSpeed, 0x1000);
        st16(obj + kLength, 0x180);
        st16(obj + kWidth, 0x180);
        // Phase 1 keeps later calls out of the set-up, which would start the charge sound again.
        st8(obj + kPhase, ld8(obj + kPhase) + 1);
        c.call(p_stv::f_060141CC, 0x5E, rec(), kBeamOpenScript);
        st16(obj + kSound, c.call(p_stv::f_0604C3DC, 0x68, kChargeSound));
        st32(obj + kOffsetY, 0);
        st32(obj + kOffsetX, 0);
    }
    End run() const {
        const u32 parent = c.call(p_stv::f_0602F418, 0x82, obj);
        // Without a parent there is no run to follow and no word to clear, so this test must come
        // before kParentRun is read.
        if (parent == 0) {
            stop_sound(0x92);
            st8(obj + kKind, 0);
            return End::none;
        }
        const u32 followed = ld32(parent + kParentRun) + kRecBytes * lds16(obj + kRecordIndex);
        copy_longs(obj + kX, followed + kRecX, 12);
        c.call(p_stv::f_0601417A, 0xBA, rec());
        // set_up leaves the pattern at 0, so one must have been supplied by this point or the
        // emitter retires in its first frame.
        if (c.call(p_stv::f_0602E00A, 0xC2, rec()) != 0 || ld16(obj + kPattern) == 0) {
            st16(parent + kParentWord112, ld16(parent + kParentWord112) & 0x7FFF);
            stop_sound(0xE0);
            st8(obj + kKind, 0);
            return End::none;
        }
        const u32 marker = lds8(obj + kFlags);
        // A marker is replaced as soon as it is handled, so the sound changes once. After 0x40 the
        // flags are 0 and this frame still shows the sprite; after 0x42 they are 2, which draws
        // the beam without sweeping it.
        if (marker == kSoundMarker) {
            stop_sound(0xF8);
            st16(obj + kSound, c.call(p_stv::f_0604C3DC, 0x100, kFireSound));
            st8(obj + kFlags, 0);
        } else if (marker == kQuietMarker) {
            stop_sound(0x118);
            st8(obj + kFlags, 2);
        }
        st16(obj + kHeading, ld16(followed + kRecHeading));
        if (ld8(obj + kFlags) == 0) {
            st16(obj + kColour, kSpriteColour);
            return End::sprite;
        }
        st16(obj + kColour, kBeamColour);
        // Each pattern moves the offset on by 14, and the result is cut to one byte: pattern 39
        // gives 256 * 14 = 3584, which leaves 0, and pattern 40 gives 14.
        const u32 offset = ((lds16(obj + kPattern) + 217) * 14) & 0xFF;
        c.call(p_stv::f_06010854, 0x15C, rec(), obj + kX, kBeamShapes + offset);
        if (ld8(obj + kFlags) != kFiring) return End::none;
        c.call(p_stv::f_060315C4, 0x170, rec());
        // The sweep is handed the address of the velocity, so z has to be 0 before that call.
        st32(obj + kVelocityZ, 0);
        c.call5(p_stv::f_06024EA4, 0x18A, obj, obj + kX, obj + kVelocity, kSweepPoints, kSweepRadius);
        // A count of 3 gives two frames that end with none, then a third that stores 0 and starts
        // the follow script. A count already at 0 is not lowered, so it cannot wrap to 0xFFFF.
        const u32 count = ld16(obj + kFiringCount);
        if (count == 0) return End::follow;
        st16(obj + kFiringCount, count - 1);
        return count == 1 ? End::follow : End::none;
    }
};

} // namespace

void f_060E8D5E(SH2Context& ctx) {
    enter(ctx, r_060E8D5E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E8D5E.address};
    for (int i = 14; i >= 10; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const Emitter e{ctx, c, obj};
    End end = End::none;
    const u32 phase = ld8(obj + kPhase);
    if (phase <= 1) {
        if (phase == 0) e.set_up();
        end = e.run();
    }
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    for (int i = 10; i <= 14; i++)
        ctx.r[i] = pop(ctx);
    // The tail calls come after the pops, since the callee returns straight to this routine's
    // caller, which must find its registers restored.
    if (end == End::sprite) return c.tail_call(p_stv::f_0600E63A, obj + kRecord);
    if (end == End::follow) return c.tail_call(p_stv::f_060141CC, obj + kRecord, kBeamFollowScript);
    rts(ctx);
}

} // namespace p_arcade_6
