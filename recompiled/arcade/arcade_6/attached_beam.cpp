// A beam riding on its parent along the parent's heading. It charges until
// the stage's attack state reaches 3, then fires: a segmented beam that grows
// by a table, tests a path along itself against the hit list while the state
// stays 3, throws debris from its base, and shrinks away when the state
// leaves 3. A parent gone frees it at once.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

Routine r_060E3ACC{module, 0x060E3ACC, f_060E3ACC, 266};

namespace {
namespace f = attached_beam;
constexpr u32 kKindBeam = 120, kChargeSound = 0x8026, kFireSound = 0x802C, kFiring = 3;
constexpr u32 kBeamStep = 0x1800, kBeamFactor = 0x180, kPathPoints = 32, kPathRadius = 0x000A0000;
constexpr u32 kDebrisSpread = 0x3000, kDebrisColour = 384, kFrameBytes = 12;

// Nothing is kept in this struct between calls. Phase, timers, sound handle and table pointer live
// in the object's emulated memory, so each call rebuilds the struct and the phase byte picks up
// where the last call left off.
struct Beam {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    u32 rec() const { return obj + f::kRecord; }
    // The handle is read sign-extended from the object. Both sound helpers take their own call
    // offset from the caller, because c.call is given a different one at each place they are used.
    void stop_sound(u32 at) const { c.call(p_stv::f_0604C4F8, at, lds16(obj + f::kSoundHandle)); }
    void sound(u32 code, u32 at) const { st16(obj + f::kSoundHandle, c.call(p_stv::f_0604C3DC, at, code)); }
    // The next pair of the envelope: false at its end.
    bool envelope() const {
        // A pair is two 16-bit words, length then width, and a zero length ends the table. At the
        // end neither the scales nor the pointer change, so the beam keeps its last size and a
        // repeated call would return false again.
        const u32 at = ld32(obj + f::kEnvelope);
        const u32 length = ld16(at);
        if (length == 0) return false;
        st16(obj + f::kLength, length);
        st16(obj + f::kWidth, ld16(at + 2));
        st32(obj + f::kEnvelope, at + 4);
        return true;
    }
    void path_test() const {
        c.call(p_stv::f_060315C4, 0x13A, rec());
        c.call5(p_stv::f_06024EA4, 0x152, obj, obj + f::kX, obj + f::kVelocity, kPathPoints, kPathRadius);
    }
    void tail() const {
        const u32 t = ld16(obj + f::kDebrisTimer);
        st16(obj + f::kDebrisTimer, t + 1);
        // The old count is tested, so debris is thrown on one tail call in eight. The count starts
        // at a random value, which sets the offset: from 5 the tests see 5, 6, 7, 8 and the fourth
        // call throws. Wrapping at 16 bits keeps the rhythm, since 65536 is a multiple of 8.
        if ((t & 7) == 0)
            c.call5(p_stv::f_06028C48, 0x17E, obj + f::kX, 1, lds16(obj + f::kHeading), kDebrisSpread,
                    kDebrisColour);
        st16(obj + f::kColour, kDebrisColour);
        copy_longs(frame, obj + f::kX, 12);
        const u32 pattern = ld16(obj + f::kPattern);
        st16(obj + f::kPattern, pattern + 1);
        // The stored pattern grows without a mask, and only its low two bits choose among four
        // list pointers of 4 bytes each. Pattern 6 gives 2, hence the pointer at offset 8.
        c.call(p_stv::f_06010854, 0x1BA, rec(), frame, ld32(kBeamFrameLists + 4 * (pattern & 3)));
    }
    void run() const {
        // This check comes ahead of the phases, so a result of -1 ends the beam from whichever
        // phase it is in. The sound has to be stopped here because the slot is given up straight
        // after.
        if (c.call(p_stv::f_06013C42, 0x1E, obj, lds16(obj + f::kSoundHandle)) == 0xFFFFFFFF) {
            stop_sound(0x2C);
            st8(obj + f::kKind, 0);
            return;
        }
        switch (ld8(obj + f::kPhase)) {
        case 0:
            st8(obj + f::kKind, kKindBeam);
            c.prepare_record(rec(), 0x50);
            st8(obj + f::kHitMask, 0x41);
            st8(obj + f::kHitFlags, 0);
            st16(obj + f::kSpeed, kBeamStep);
            st8(obj + f::kByte98, 40);
            st16(obj + f::kHitPoints, 40);
            sound(kChargeSound, 0x72);
            st16(obj + f::kDebrisTimer, c.random(0x7C));
            c.call(p_stv::f_060141CC, 0x86, rec(), kBeamChargeScript);
            st8(obj + f::kPhase, 1);
            [[fallthrough]];
        case 1:
            c.call(p_stv::f_0601417A, 0x96, rec());
            c.call(p_stv::f_0600EE28, 0x9E, rec());
            // The state is compared as signed, so a byte such as 0xFF counts as -1 and keeps the
            // beam charging. A state above 3 also starts the firing, although phase 3 holds on
            // only at exactly 3. The return leaves out the tail, so the segments are first drawn
            // on the next call.
            if (i32(lds8(kAttackState)) < i32(kFiring)) return;
            stop_sound(0xB2);
            sound(kFireSound, 0xBA);
            st16(obj + f::kLength, kBeamFactor);
            st16(obj + f::kWidth, kBeamFactor);
            st32(obj + f::kEnvelope, kBeamGrowScales);
            st8(obj + f::kPhase, 2);
            return;
        case 2:
            // The attack state is not looked at while the beam grows, so growth runs to the end of
            // its table. The path test is also absent here and in phase 4: only the full-grown
            // beam makes it.
            if (envelope()) return tail();
            st8(obj + f::kPhase, 3);
            [[fallthrough]];
        case 3:
            // The call that sees the state leave 3 still tests the path and draws at full size.
            // The first shrinking pair is taken on the following call, with the sound already
            // stopped.
            if (lds8(kAttackState) != kFiring) {
                st32(obj + f::kEnvelope, kBeamShrinkScales);
                stop_sound(0x110);
                st8(obj + f::kPhase, 4);
            }
            path_test();
            return tail();
        case 4:
            if (envelope()) return tail();
            st8(obj + f::kKind, 0);
            return;
        default:
            return;
        }
    }
};

} // namespace

void f_060E3ACC(SH2Context& ctx) {
    saved_frame(ctx, r_060E3ACC, kFrameBytes, [&](const ObjectCalls& c, u32 obj, u32 frame) {
        Beam{ctx, c, obj, frame}.run();
    });
}

} // namespace p_arcade_6
