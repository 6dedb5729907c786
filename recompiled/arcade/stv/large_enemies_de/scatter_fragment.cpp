// The scatter fragment: a small sprite that flies off in a random 3D
// direction cycling eight patterns of one of three tables, until it leaves
// the visible region. Its animation phase is not set up, so its first
// pattern comes from what the slot's earlier occupant left.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Carries one fragment through a single step, with the phase byte choosing the path. Phase 0 fills
// in the slot and goes straight on into the movement, phase 1 only moves, and higher phases return
// at once. A moving fragment either has its kind byte cleared or passes its record on in a tail
// jump. The object stays in r14 across the calls, so every way out has to restore the saved
// registers.
Routine r_0603E994{module, 0x0603E994, f_0603E994, 150};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kKind = 0xC8, kSize = 8, kDrawFlags = 0x0080, kColour = 0x0770;
constexpr u32 kProject = 0x0604B0A2, kVisible = 0x0604AEE4;
constexpr u32 kStep = 122, kAnimPhase = 124;
constexpr u32 kFrames = 8;
constexpr u32 kGone = 0xFFFFFFFF;
} // namespace

void f_0603E994(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603E994);
    u32* r = ctx.r;
    const u32 at = r_0603E994.address;
    enemies_bc::save(ctx, 14);
    r[14] = r[4];
    const u32 obj = r[14];
    auto random = [&](u32 ret) { return call_fn(ctx, tm, f_06058176, ret); };
    auto finish = [&] {
        enemies_bc::restore(ctx, 14);
        rts(ctx);
    };
    const u32 phase = ld8(obj + object::kPhase);
    if (phase > 1) return finish();
    if (phase == 0) {
        st8(obj + object::kKind, kKind);
        st16(obj + slot::kDrawMode, kDrawFlags);
        st8(obj + slot::kSize, kSize);
        // The draws run in a fixed order: table, speed, heading, pitch, step. Reordering them
        // would give the fields different numbers from the same random sequence.
        r[1] = random(at + 0x18);
        r[0] = 3;
        st32(obj + slot::kPatternTable,
             kFragmentPatternTables + kFragmentPatternTableBytes * call_fn(ctx, tm, f_060532BC, at + 0x22));
        st16(obj + slot::kPattern, 1);
        st8(obj + slot::kHit, 0);
        st8(obj + slot::kCredit, 0);
        st16(obj + slot::kBaseColour, kColour);
        st16(obj + slot::kColour, kColour);
        // The masks set the ranges: speed 0x200 to 0x5FF, so it is not zero, then heading 0 to 255
        // and pitch -63 to 64. A masked pitch draw of 0 is stored as 0xFFC1, which is -63.
        st16(obj + slot::kSpeed, (random(at + 0x4A) & 0x3FF) + 0x200);
        st16(obj + slot::kHeading, random(at + 0x5A) & 0xFF);
        st16(obj + slot::kPitch, (random(at + 0x66) & 0x7F) - 63);
        r[4] = obj + slot::kRecord;
        call_fn(ctx, tm, f_0603162C, at + 0x7A);
        r[4] = obj + slot::kRecord;
        call_fn(ctx, tm, f_0604B0A2, at + 0x82);
        st16(obj + kStep, random(at + 0x8A) & 0x3F);
        st8(obj + object::kPhase, ld8(obj + object::kPhase) + 1);
    }
    r[4] = obj;
    call_fn(ctx, tm, f_06014380, at + 0xA6);
    r[4] = obj + slot::kRecord;
    if (call_fn(ctx, tm, f_0604AEE4, at + 0xAE) == kGone) {
        st8(obj + object::kKind, 0);
        return finish();
    }
    r[4] = obj + kAnimPhase;
    r[5] = exts16(ld16(obj + kStep));
    r[6] = kFrames;
    // Patterns count from 1, so a result of 0 to 7 becomes 1 to 8.
    st16(obj + slot::kPattern, call_fn(ctx, tm, f_0602E5AE, at + 0xC4) + 1);
    r[4] = obj + slot::kRecord;
    // The restore comes first because the jump target returns straight to this routine's caller;
    // r4 already holds its argument.
    enemies_bc::restore(ctx, 14);
    jump(ctx, f_0600DBAE);
}

} // namespace p_stv
