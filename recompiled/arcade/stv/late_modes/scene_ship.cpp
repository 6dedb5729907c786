// A player's ship in the mode-4 scene: it shows the chosen ship, runs its
// opening, rise and two later animations as the scene's event bits come,
// spawns its part groups on the way, and moves with the scene's shake until
// it is released, then under the scene's control bits or its movement
// program.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0604D8EE{module, 0x0604D8EE, f_0604D8EE, 690};

namespace {
// Game-image data: five spawn lists of 24 bytes, the draw words of ships
// 1-3, the movement program and the animation scripts.
constexpr u32 kShipPartLists = 0x06069538;
constexpr u32 kShipPartListBytes = 120, kShipPartListStride = 24;
constexpr u32 kShipDrawWords = 0x060695B0;
constexpr u32 kShipProgram = 0x0603EBD4;
constexpr u32 kOpeningScript = 0x06068F14, kRiseScript = 0x06068F38;
constexpr u32 kTurnScriptP1 = 0x06068FBC, kTurnScriptP2 = 0x06069038, kLastScript = 0x06069010;
constexpr u32 kShipByteP2 = 0x060BD9F7;
constexpr u32 kDrawDataP1 = 0x0607602C, kDrawDataP2 = 0x06076138;
constexpr u32 kFrameBytes = 132;
// Layout of the 132-byte frame: a long at 0, three draw words at 4, 6 and 8, then the 120 bytes of
// part lists from 12, which end exactly at 132. A longer list block needs a larger kFrameBytes.
constexpr u32 kDrawWords = 4, kPartLists = 12; // in the frame
// 16.16 fixed point: the step is about 0.1 and the top 40.0. From the 18.0 that ship_objects
// stores, the top is passed on the 221st step if nothing else moves the ship.
constexpr u32 kRiseStep = 0x1999, kRiseTop = 0x00280000;
constexpr u32 kFlyOffX = 0x147, kFlyOffY = 0xCCC, kClimb = 0x1851;
constexpr i32 kFastestClimb = i32(0xFFFC0000); // -4.0

// Works on one ship for one call; what lasts between calls lives in the object's memory. The byte
// at obj + 2 picks the step, and each step moves it on when its event bit or animation end comes.
// The halfword at obj + 114 goes from 2 (may rise) to 1 (top reached) to 0 (released).
struct Ship {
    SH2Context& ctx;
    const Timing& tm;
    const u32 obj, frame;

    bool second() const { return ld16(obj + 124) != 0; }
    u32 ship_byte() const { return ld8(second() ? kShipByteP2 : kShipBytes); }
    void script(u32 start, u32 ret) {
        ctx.r[4] = obj + 16;
        ctx.r[5] = start;
        polled_call(ctx, tm, f_060141CC, ret);
    }
    // A negative result from f_0601417A counts as the end of the running script.
    bool wrapped(u32 ret) {
        ctx.r[4] = obj + 16;
        polled_call(ctx, tm, f_0601417A, ret);
        return i32(ctx.r[0]) < 0;
    }
    // The offset counts from the frame's copy of the lists, so the copy must be made first. The 64
    // is a stack argument, and the caller takes it off again afterwards.
    void spawn_parts(u32 offset, u32 ret) {
        push(ctx, 64);
        ctx.r[4] = obj;
        ctx.r[5] = frame + kPartLists + offset;
        ctx.r[6] = 0;
        ctx.r[7] = 320;
        polled_call(ctx, tm, f_0602EFC0, ret);
        ctx.r[15] += 4;
    }

    // false when the link failed and the slot is free.
    void set_up() {
        ctx.r[4] = obj;
        ctx.r[5] = 8;
        polled_call(ctx, tm, f_060136A4, 0x0604D946);
        if (ctx.r[0] == 0xFFFFFFFF) {
            st8(obj, 0);
            return;
        }
        st16(obj + 22, 0x0080);
        st16(obj + 20, 1);
        st8(obj + 16, 30);
        struct Player {
            u32 absent_bit, number, draw_data, ship_byte, vram, index;
        };
        constexpr Player kPlayers[2] = {{0x10, 1, kDrawDataP1, kShipBytes, 0x0100, 0},
                                        {0x20, 2, kDrawDataP2, kShipByteP2, 0x0101, 1}};
        for (const Player& p : kPlayers) {
            // Here obj + 112 still holds the player number from ship_objects. It is cleared
            // further down and then reused as an animation number, so this match has to come
            // first.
            if ((ld16(late::kShipWord) & p.absent_bit) != 0 || ld16(obj + 112) != p.number) continue;
            st32(frame, p.ship_byte);
            st32(obj + 108, p.draw_data);
            // Ship bytes count from 1: ship 2 takes the word at frame + 4 + 2.
            st16(obj + 24, ld16(frame + kDrawWords + 2 * (ld8(ld32(frame)) - 1)));
            ctx.r[4] = obj;
            ctx.r[5] = ld8(ld32(frame)) + 54;
            ctx.r[6] = p.vram;
            polled_call(ctx, tm, f_0604A170, 0x0604D99A);
            st16(obj + 124, p.index);
        }
        st8(obj + 0x90, 0);
        st8(obj + 0x91, 0);
        ctx.r[4] = obj;
        ctx.r[5] = kShipProgram;
        polled_call(ctx, tm, f_06030BDC, 0x0604DA1A);
        // The resting x, which tail() needs to place the ship while the scene shakes.
        st32(obj + 76, ld32(obj + 52));
        st32(obj + 80, ld32(obj + 56));
        late::one_arg(ctx, tm, f_0600BEF8, obj + 16, 0x0604DA2E);
        script(kOpeningScript, 0x0604DA38);
        st16(obj + 112, 0);
        st16(obj + 114, 2);
        st16(obj + 122, 0);
        st8(obj + 2, 1);
    }

    // Holds the ship until its player's event bit comes, then spawns one part list and moves on,
    // so the spawn happens once. Ship 3 uses list 3 (offset 72) for either player, ship 2 uses
    // list 4 (offset 96) for player 2 alone, and the rest use list 0.
    void waiting(u32 events) {
        u32 list = 0;
        if (second()) {
            if ((events & 0x02) == 0) return;
            const u32 b = ld8(kShipByteP2);
            list = b == 3 ? 3 : b == 2 ? 4 : 0;
        } else {
            if ((events & 0x01) == 0) return;
            list = ld8(kShipBytes) == 3 ? 3 : 0;
        }
        spawn_parts(kShipPartListStride * list, 0x0604DAAA);
        st8(obj + 2, 2);
    }

    void opening() {
        if (!wrapped(0x0604DAC6)) return;
        script(kRiseScript, 0x0604DAD2);
        st16(obj + 20, 9);
        st16(obj + 112, 1);
        st8(obj + 2, 3);
    }

    void rise() {
        if (ld16(obj + 114) == 2) {
            // The ship rises only while the long at + 52 of the object that obj + 0xA0 points to
            // is nonzero.
            if (ld32(ld32(obj + 0xA0) + 52) != 0) st32(obj + 56, ld32(obj + 56) + kRiseStep);
            if (i32(ld32(obj + 56)) > i32(kRiseTop)) st16(obj + 114, ld16(obj + 114) - 1);
        }
        const u32 turn_bit = second() ? 0x20 : 0x10;
        if ((ld32(late::kMode4EventFlags) & turn_bit) == turn_bit) {
            script(second() ? kTurnScriptP2 : kTurnScriptP1, 0x0604DB3E);
            st16(obj + 112, 3);
            st8(obj + 2, 4);
        }
        // The test order matters: the script is not polled here until bit 0x400 is set, but then
        // it is polled even if 0x800 is still clear. The event word is shared, so clearing 0x400
        // below clears it for the other ship too.
        if ((ld32(late::kMode4EventFlags) & 0x400) == 0x400 && wrapped(0x0604DB62) &&
            (ld32(late::kMode4EventFlags) & 0x800) == 0x800) {
            st16(obj + 20, 9);
            st32(late::kMode4EventFlags, ld32(late::kMode4EventFlags) & 0xFFFFFBFF);
        }
    }

    void turn() {
        if (!wrapped(0x0604DBA2)) return;
        script(kLastScript, 0x0604DBAE);
        // The offset is cut to a signed byte, which changes nothing for ships 1-3: ship 3 gives 24
        // x 2 = 48.
        spawn_parts(u32(i32(i8(u8(kShipPartListStride * (ship_byte() - 1))))), 0x0604DBE6);
        st16(obj + 112, 2);
        st8(obj + 2, 5);
    }

    void last() {
        if (wrapped(0x0604DC0A)) st16(obj + 112, 1);
    }

    // Runs after every step but the set-up. Player 2's bits are player 1's shifted left by one;
    // release is read from the event word, the others from the control word.
    void tail() {
        const u32 shake = ld32(late::kMode4ShakeOffsets + 4 * ld32(late::kMode4ShakeIndex));
        const u32 control = ld32(late::kMode4ControlFlags);
        const u32 shift = second() ? 1 : 0;
        const u32 release = 0x100u << shift, fly_off = 0x1000u << shift;
        const u32 climb = 0x100u << shift, leave = 0x400u << shift;
        if ((ld32(late::kMode4EventFlags) & release) == 0) {
            // Computed from the resting x each time, so shake offsets never add up.
            st32(obj + 52, ld32(obj + 76) - shake);
        } else if (ld16(obj + 114) != 0) {
            // The first released pass only drops the last shake offset; movement starts on the
            // next.
            st32(obj + 52, ld32(obj + 76));
            st16(obj + 114, 0);
        } else {
            if (control & fly_off) {
                st32(obj + 64, ld32(obj + 64) + kFlyOffX);
                // The limit is tested before subtracting, so the value can end slightly past -4.0:
                // from 0 it stops after 81 steps, near -4.05.
                if (i32(ld32(obj + 68)) > kFastestClimb) st32(obj + 68, ld32(obj + 68) - kFlyOffY);
            } else if (const u32 m = control & (climb | leave); m == climb) {
                st32(obj + 68, ld32(obj + 68) + kClimb);
            } else if (m == 0) {
                ctx.r[4] = obj;
                polled_call(ctx, tm, f_06030D30, 0x0604DCB6);
            } else {
                st16(obj + 0x8C, 1);
                // The leave bit works once: it is swapped for the climb bit, so later passes add
                // kClimb to the -4.0 set here. For player 2, 0x800 becomes 0x200.
                st32(late::kMode4ControlFlags, (ld32(late::kMode4ControlFlags) & ~(climb | leave)) | climb);
                st32(obj + 64, 0);
                st32(obj + 68, u32(kFastestClimb));
            }
            ctx.r[4] = obj;
            polled_call(ctx, tm, f_06014412, 0x0604DD0A);
        }
        late::one_arg(ctx, tm, f_0604A254, obj, 0x0604DD16);
        late::one_arg(ctx, tm, f_0600DBAE, obj + 16, 0x0604DD1E);
    }
};
} // namespace

// Each call rebuilds the frame tables before the step runs, as they don't outlive it. The object's
// address is kept in a local because later calls reuse r4. An unknown step does nothing, but the
// frame is still closed.
void f_0604D8EE(SH2Context& ctx) {
    enter(ctx, r_0604D8EE);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    const u32 obj = ctx.r[4];
    const u32 frame = late::open_frame(ctx, kFrameBytes);
    ctx.r[0] = kShipPartListBytes;
    ctx.r[1] = frame + kPartLists;
    ctx.r[2] = kShipPartLists;
    polled_call(ctx, tm, f_060533DC, 0x0604D90C);
    for (u32 k = 0; k < 3; k++)
        st16(frame + kDrawWords + 2 * k, ld16(kShipDrawWords + 2 * k));
    const u32 events = ld32(late::kMode4EventFlags);
    Ship s{ctx, tm, obj, frame};
    switch (ld8(obj + 2)) {
    case 0:
        s.set_up();
        break;
    case 1:
        s.waiting(events), s.tail();
        break;
    case 2:
        s.opening(), s.tail();
        break;
    case 3:
        s.rise(), s.tail();
        break;
    case 4:
        s.turn(), s.tail();
        break;
    case 5:
        s.last(), s.tail();
        break;
    default:
        break;
    }
    late::close_frame(ctx, kFrameBytes);
}

} // namespace p_stv
