// Stage 3's ship carriers: each holds one player's ship on the layer entry
// with id 4, drawn as its own sprite and a slide record it reserves among the
// shot records; once the layer stops it sounds, slides the record out, lets
// the ship go at a marked frame of the record's animation and slides back,
// and it ends once its layer entry closes. Also the reset of a record's
// drawing fields that it runs on both records.
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_2 {

// Runs a carrier through a phase byte: wait for the layer to stop (1), wait for an animation mark
// (2), slide out (3), release the ship (4), slide back (5), rest (6). Phase 7 is a carrier whose
// player is out, and 8 frees the slot. Apart from set-up failure and phase 8, each frame ends in
// one tail that places and draws the carrier, then its slide record, then the ship, since each
// position is built on the one before. The tail also moves to phase 8 when the linked layer entry
// is no longer in use.
Routine r_060E0B30{module, 0x060E0B30, f_060E0B30, 16};
Routine r_060E0B50{module, 0x060E0B50, f_060E0B50, 366};

// Takes the record, not the slot, in r4, so it serves both the carrier's own record and the
// reserved one. The words at 0x06, 0x08, 0x52 and 0x56 get non-zero defaults and the rest are
// cleared; r0 and r5 leave with 0x4E and 0.
void f_060E0B30(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0B30);
    c.run(0x00, 0x1E, 24);
    const u32 record = ctx.r[4];
    st16(record + 0x56, 0x0100);
    st16(record + 0x08, 0x0100);
    st16(record + 0x06, 0x0080);
    st16(record + 0x52, 0x0100);
    ctx.r[0] = 0x4E;
    ctx.r[5] = 0;
    st16(record + 0x4E, 0);
    st32(record + 0x38, 0);
    st32(record + 0x34, 0);
    st32(record + 0x30, 0);
    rts(ctx);
}

namespace {
namespace carrier {
constexpr u32 kKind = 0x00, kPhase = 0x02, kShip = 0x0C, kRecord = 0x10, kTimer = 0x12, kAnimationFlags = 0x13;
constexpr u32 kX = 0x34, kY = 0x38, kOffsetX = 0x4C, kOffsetY = 0x50, kOffsetZ = 0x54, kDrawing = 0x6C;
constexpr u32 kSide = 0x70, kCarrying = 0x72, kSoundHandle = 0x74, kSlideCounter = 0x7C, kLinked = 0xA0;
constexpr u32 kSlideRecord = 0xBC;
} // namespace carrier
using namespace carrier;

// Fields of the slide record and of the linked entry and the ship's slot.
constexpr u32 kRecordFlags = 0x03, kRecordPattern = 0x04, kRecordX = 0x24, kRecordY = 0x28, kRecordZ = 0x2C;
// These offsets count from a record. The carrier's own record starts at slot + 0x10, so the same
// field lies 0x10 higher in the slot: the x offset is 0x3C here and 0x4C there.
constexpr u32 kRecordOffsetX = 0x3C, kRecordOffsetY = 0x40, kRecordOffsetZ = 0x44, kRecordDrawing = 0x5C;
constexpr u32 kEntryFlags = 0x00, kEntryVelocityY = 0x34, kEntryInUse = 0x8000;
constexpr u32 kShipX = 0x34, kShipY = 0x38, kShipZ = 0x3C, kShipReleased = 0x7A;

constexpr u32 kCarrierKind = 63, kLayerId = 4;
constexpr u32 kStopSound = 0x8030, kSlideSound = 0x8031;
constexpr u32 kSlideBias = 48;
constexpr u32 kPlayer1Out = 0x10, kPlayer2Out = 0x20;
// The upper half of the double; the lower half is 0 and is pushed separately.
constexpr u32 kDoubleHigh = 0x40F00000; // 65536.0

// Keeps no state of its own beyond the slot address: everything that lasts is in the slot. side()
// reads the long at the top of the stack, so it is valid only after set_up has stored it and while
// r15 stands at the routine's frame.
struct Carrier {
    const StageCode& c;
    u32 s;
    SH2Context& ctx() const { return c.ctx; }
    u32 side() const { return ld32(ctx().r[15]); }
    u32 slide() const { return ld32(s + kSlideRecord); }

    // A whole value as 16.16 through the run-time library's doubles.
    u32 to_fixed(u32 value, u32 jsr) const {
        SH2Context& x = ctx();
        x.r[0] = value;
        x.r[15] -= 16;
        push(x, x.r[15]);
        c.call(p_stv::f_06053BF4, jsr);
        push(x, 0);
        push(x, kDoubleHigh);
        push(x, x.r[15] + 16);
        c.call(p_stv::f_06053CEC, jsr + 0x10);
        c.call(p_stv::f_06053B68, jsr + 0x16);
        return x.r[0];
    }

    // False when no record could be reserved.
    bool set_up() const {
        SH2Context& x = ctx();
        c.run(0x20, 0x3C, 14);
        st8(s + kKind, kCarrierKind);
        // Only the low bit picks the artwork, scripts and start offset, so a side word of 3 uses
        // the same table entries as 1.
        st32(x.r[15], ld16(s + kSide) & 1);
        st32(s + kOffsetX, ld32(s + kX));
        st32(s + kOffsetY, ld32(s + kY));
        st32(s + kOffsetZ, 0);
        c.call(p_stv::f_060136A4, 0x3E, s, kLayerId);
        const u32 record = c.call(p_stv::f_0601562A, 0x46, s, 1);
        c.run(0x4A, 0x4E, 3);
        // The phase is still 0 here, so the next frame tries to reserve again unless the end test
        // has moved the carrier to phase 8.
        if (record == 0) return false;
        const u32 bit = side();
        c.call(f_060E0B30, 0x50, record);
        c.run(0x54, 0x62, 8);
        st32(record + kRecordDrawing, kCarrierSlideDrawing);
        c.call(p_stv::f_060141CC, 0x64, record, ld32(kCarrierSlideScripts + 4 * bit));
        c.run(0x68, 0x7A, 10);
        st32(record + kRecordOffsetZ, 0);
        st32(record + kRecordOffsetY, 0);
        st32(record + kRecordOffsetX, ld32(kCarrierStartOffsets + 4 * bit));
        c.call(p_stv::f_0601417A, 0x7C, record);
        c.call(f_060E0B30, 0x82, s + kRecord);
        c.run(0x86, 0x94, 8);
        st32(s + kDrawing, ld32(kCarrierDrawing + 4 * bit));
        c.call(p_stv::f_060141CC, 0x96, s + kRecord, ld32(kCarrierScripts + 4 * bit));
        c.call(p_stv::f_0601417A, 0x9E, s + kRecord);
        c.run(0xA2, 0xAC, 6);
        st8(s + kPhase, 1);
        const u32 who = ld16(s + kSide);
        // Only side words 0 and 1 have a ship. A carrier with another word keeps phase 1 and gets
        // no ship address.
        if (who == 0 || who == 1) {
            c.run(0xAE, 0xB8, 6);
            st32(s + kShip, who == 0 ? kPlayer1Ship : kPlayer2Ship);
            const u32 r = c.random(0xBA);
            c.run(0xBE, 0xCC, 8);
            st8(s + kTimer, r & 15);
            // A player who is out sends the carrier to phase 7, where the slide record is neither
            // drawn nor stepped. Otherwise the carrying word becomes 0xFFFF, which the tail reads
            // as negative and so places the ship.
            if ((ld16(p_stv::ships::player::kShipWord) & (who == 0 ? kPlayer1Out : kPlayer2Out)) != 0)
                st8(s + kPhase, 7);
            else
                st16(s + kCarrying, 0xFFFF);
        }
        return true;
    }

    void wait_for_stop() const {
        c.run(0xF0, 0xFC, 6);
        if (ld32(ld32(s + kLinked) + kEntryVelocityY) != 0) return;
        const u32 handle = c.call(p_stv::f_0604C3DC, 0xFE, kStopSound);
        c.run(0x102, 0x108, 4);
        // The handle is kept for the next phase, which passes it to a sound call before starting
        // the slide sound.
        st16(s + kSoundHandle, handle);
        st8(s + kPhase, 2);
    }

    void wait_for_mark() const {
        c.run(0x10C, 0x114, 5);
        // The animation is held through phase 1 and stepped by the tail from phase 2 on, so the
        // mark is waited for only once the layer has stopped.
        if ((ld8(s + kAnimationFlags) & 1) == 0) return;
        c.call(p_stv::f_0604C4F8, 0x116, lds16(s + kSoundHandle));
        c.call(p_stv::f_06011B44, 0x11E, kSlideSound);
        c.run(0x122, 0x126, 3);
        st8(s + kPhase, 3);
    }

    void slide_step() const {
        c.run(0x128, 0x140, 12);
        const u32 count = ld16(s + kSlideCounter);
        // The counter moves on even when the entry is the negative end mark, and it is not reset.
        // If the mark is read at count 20, phase 5 starts with entry 21, so the table holds the
        // slide out and the slide back one after the other.
        st16(s + kSlideCounter, count + 1);
        const i32 e = i32(lds16(kCarrierSlides + 2 * exts16(count)));
        if (e < 0) {
            c.run(0x142, 0x148, 4);
            // The increment serves both slides: 3 goes to 4 and 5 goes to 6.
            st8(s + kPhase, ld8(s + kPhase) + 1);
            return;
        }
        c.run(0x14A, 0x15A, 8);
        // An entry of 10 becomes 58, and -58 for side 0, so the two sides slide in opposite
        // directions.
        u32 v = u32(e) + kSlideBias;
        if (ld16(s + kSide) == 0) v = 0 - v;
        const u32 fixed = to_fixed(exts16(v), 0x15C);
        c.run(0x176, 0x17A, 3);
        st32(slide() + kRecordOffsetX, fixed);
    }

    void release_watch() const {
        c.run(0x17C, 0x180, 3);
        const u32 record = slide();
        // The end of the animation and the release mark are tested separately, so both can take
        // effect in one frame.
        if (i32(c.call(p_stv::f_0601417A, 0x182, record)) < 0) st8(s + kPhase, 5);
        c.run(0x186, 0x190, 6);
        if ((ld8(record + kRecordFlags) & 1) == 0) return;
        c.run(0x192, 0x1A2, 8);
        // Clearing the flag keeps one mark from releasing twice. With the carrying word at 0, the
        // tail of this same frame already leaves the ship's position alone.
        st8(record + kRecordFlags, 0);
        st16(ld32(s + kShip) + kShipReleased, 0xFFFF);
        st16(s + kCarrying, 0);
    }

    void end_test() const {
        c.run(0x2A8, 0x2B4, 6);
        // This overrides whatever phase was set earlier in the frame; the slot is freed on the
        // next one.
        if ((ld16(ld32(s + kLinked) + kEntryFlags) & kEntryInUse) == 0) st8(s + kPhase, 8);
    }

    // The frame tail; animate is false where the carrier's animation is held.
    void tail(bool animate) const {
        if (animate) {
            c.run(0x1E4, 0x1E8, 3);
            c.call(p_stv::f_0601417A, 0x1EA, s + kRecord);
        }
        c.run(0x1EE, 0x1F0, 2);
        c.call(p_stv::f_06013748, 0x1F2, s);
        c.call(p_stv::f_0600F03E, 0x1F8, s + kRecord);
        c.run(0x1FC, 0x204, 5);
        if (ld8(s + kPhase) != 7) {
            const u32 record = slide();
            c.call(p_stv::f_06013AD6, 0x206, record, s + kRecord);
            c.call(p_stv::f_0600F03E, 0x20E, record);
            c.run(0x212, 0x218, 4);
            if (i32(lds16(s + kCarrying)) < 0) {
                c.run(0x21A, 0x232, 12);
                // Each pattern has two signed words, x then y, so pattern 3 reads at byte 12. They
                // are whole units added to the slide record's position, while z is copied
                // unchanged.
                const u32 hold = kCarrierHolds + 4 * ld16(record + kRecordPattern);
                const u32 ship = ld32(s + kShip);
                st32(ship + kShipX, ld32(record + kRecordX) + to_fixed(lds16(hold), 0x234));
                c.run(0x250, 0x256, 4);
                st32(ship + kShipY, ld32(record + kRecordY) + to_fixed(lds16(hold + 2), 0x258));
                c.run(0x274, 0x27E, 6);
                st32(ship + kShipZ, ld32(record + kRecordZ));
            }
        }
        end_test();
    }
};
} // namespace

void f_060E0B50(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0B50);
    save(ctx, 8);
    // Makes room for the one long that holds the side bit; the exit path gives it back before the
    // registers are restored.
    ctx.r[15] -= 4;
    const u32 s = ctx.r[14] = ctx.r[4];
    c.run(0x00, 0x1E, 18);
    const Carrier k{c, s};
    bool animate = true;
    switch (ld8(s + kPhase)) {
    case 0:
        if (!k.set_up()) {
            // Nothing of the slot's earlier tenant is stepped, drawn or carried
            // before the carrier holds its record: it is only placed.
            c.call(p_stv::f_06013748, 0x1F2, s);
            k.end_test();
            goto leave;
        }
        break;
    case 1:
        k.wait_for_stop();
        animate = false;
        break;
    case 2: k.wait_for_mark(); break;
    case 3:
    case 5: k.slide_step(); break;
    case 4: k.release_watch(); break;
    case 7: animate = false; break;
    case 8:
        c.run(0x1A4, 0x1A8, 3);
        // The helper gets the slot before its kind is cleared, and this frame skips the tail, so
        // nothing is drawn from a slot being freed.
        c.call(p_stv::f_06015792, 0x1AA, s);
        c.run(0x1AE, 0x1B2, 3);
        st8(s + kKind, 0);
        goto leave;
    // Phase 6 lands here: the carrier has finished its moves and just runs the tail until its
    // layer entry closes.
    default: break;
    }
    k.tail(animate);
leave:
    c.run(0x2B6, 0x2C8, 12);
    ctx.r[15] += 4;
    restore(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_2
