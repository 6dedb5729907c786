// Short-lived sprite objects that play one animation and free their slot:
// two count through their patterns with an 8.8 phase word and end when it
// wraps; the third runs an animation script from an appearance record and
// ends when the script step answers negative. Each may follow the scroll,
// and a size of its own replaces the perspective scale.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_06042590{module, 0x06042590, f_06042590, 149};
Routine r_060426EA{module, 0x060426EA, f_060426EA, 135};
Routine r_06042826{module, 0x06042826, f_06042826, 155};

namespace {
using namespace enemies_f;
namespace f = oneshot;
// All three spawn bits share one word with the size: 0x9040 sets the follow bit and the variant
// bit and leaves a size of 0x040, which is 64.
constexpr u32 kDrawFlags = 0x80, kFollowBit = 0x8000, kSizeBits = 0x0FFF, kVariantBit = 0x1000;
constexpr i32 kOverrideFrom = 64;

struct Member {
    const Routine& self;
    u32 table, patterns;
    u32 kind, colour;                 // without spawn bit 12, or always
    u32 variant_kind, variant_colour; // with bit 12; 0 where the bit picks nothing
};

// One object during its frame: obj is its slot address and at the routine's base address, from
// which the callers work out the return address handed to each call.
struct OneShot {
    SH2Context& ctx;
    const Timing& tm;
    u32 obj, at;

    u32 record() const { return obj + f::kRecord; }
    void end() { st8(obj + object::kKind, 0); }
    u32 call(SH2Fn fn, u32 r4, u32 ret) {
        ctx.r[4] = r4;
        return enemies_bc::call_fn(ctx, tm, fn, ret);
    }
    // The spawn step word's high byte, 0 standing for a whole pattern.
    void take_step() {
        // Only the high byte counts, so 0x2000 becomes 0x20, an eighth of a pattern a frame, and
        // 0x0012 becomes 0x100. It overwrites its own input and so must run only once per object:
        // a second pass would turn 0x20 into 0 and then into 0x100.
        const u32 step = (lds16(obj + f::kStep) >> 8) & 0xFF;
        st16(obj + f::kStep, step == 0 ? 0x100 : step);
    }
    void follow_and_move(u32 ret) {
        // The field holds spawn bit 15, so the first call is left out when that bit was set; the
        // second is made either way.
        if (ld16(obj + f::kFollow) == 0) call(f_060277D4, record(), ret);
        call(f_06014412, obj, ret + 6);
    }
    // Run whether or not the draw queued the record.
    void size_override(bool inclusive, u32 ret) {
        const i32 size = i32(lds16(obj + f::kSpawn));
        // The two styles differ only at exactly 64: the phase-word objects take it as a size of
        // their own, the scripted one leaves the scale alone.
        if (inclusive ? size < kOverrideFrom : size <= kOverrideFrom) return;
        ctx.r[4] = u32(size) << 8;
        ctx.r[5] = ld32(kCameraZ) - ld32(obj + slot::kZ);
        u32 scale = enemies_bc::call_fn(ctx, tm, f_06057B38, ret) & 0xFFFF;
        // The scale is cut to 16 bits before this test, so a result whose low half is 0 is also
        // raised to 1 and a zero scale is never stored.
        if (scale == 0) scale = 1;
        st16(obj + f::kScaleX, scale);
        st16(obj + f::kScaleY, scale);
    }
};

void phase_word_member(SH2Context& ctx, const Member& m) {
    const Timing tm = core_entry(ctx, m.self);
    u32* r = ctx.r;
    const u32 obj = r[4];
    const u32 phase = ld8(obj + f::kPhase);
    // This return comes before the save, so it must not run the restore at the end.
    if (returns_idle(ctx, phase)) return;
    enemies_bc::save(ctx, 13);
    OneShot o{ctx, tm, obj, m.self.address};
    if (phase == 0) {
        st16(obj + f::kDrawFlags, kDrawFlags);
        st32(obj + f::kPatternTable, m.table);
        st16(obj + f::kPattern, 1);
        // Bit 12 has to be read here, because the size mask further down removes it from the
        // stored spawn word.
        const bool variant = m.variant_kind != 0 && (ld16(obj + f::kSpawn) & kVariantBit) != 0;
        st8(obj + object::kKind, variant ? m.variant_kind : m.kind);
        const u32 colour = variant ? m.variant_colour : m.colour;
        st16(obj + f::kBaseColour, colour);
        st16(obj + f::kColour, colour);
        st8(obj + f::kHitClass, 0);
        st8(obj + f::kCredit, 0);
        const u32 spawn = ld16(obj + f::kSpawn);
        st16(obj + f::kFollow, spawn & kFollowBit);
        st16(obj + f::kSpawn, spawn & kSizeBits);
        st16(obj + f::kAccumulator, 0);
        o.take_step();
        // Setup falls through into the run below, so a new object moves and steps its phase in its
        // first frame.
        st8(obj + f::kPhase, phase + 1);
    }
    o.follow_and_move(o.at + 0x7C);
    r[4] = obj + f::kAccumulator;
    r[5] = lds16(obj + f::kStep);
    r[6] = m.patterns;
    const u32 i = enemies_bc::call_fn(ctx, tm, f_0602E5AE, o.at + 0x90);
    // Pattern numbers start at 1 while the call's answer is used as an index from 0.
    st16(obj + f::kPattern, i + 1);
    // The flag is a global, not part of the object, so it is read before another call is made. On
    // a wrap the slot is freed and nothing is drawn this frame.
    if (ld8(kPhaseWrapFlag) != 0) {
        o.end();
    } else {
        o.call(f_0600E352, o.record(), o.at + 0xA4);
        o.size_override(true, o.at + 0xC4);
    }
    enemies_bc::restore(ctx, 13);
    rts(ctx);
}
} // namespace

void f_06042590(SH2Context& ctx) {
    phase_word_member(ctx, {r_06042590, kBurstPatterns, 8, 0xCE, 0x470, 0xCF, 0x460});
}

// With a variant kind of 0, spawn bit 12 changes neither kind nor colour, though it is still
// masked out of the size.
void f_060426EA(SH2Context& ctx) {
    phase_word_member(ctx, {r_060426EA, kOverlayFlashPatterns, 13, 0xDC, 0x7E0, 0, 0});
}

// No appearance record frees the slot at once, leaving the phase at 0.
void f_06042826(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06042826);
    u32* r = ctx.r;
    const u32 obj = r[4];
    const u32 phase = ld8(obj + f::kPhase);
    if (returns_idle(ctx, phase)) return;
    enemies_bc::save(ctx, 12);
    OneShot o{ctx, tm, obj, r_06042826.address};
    bool live = true;
    if (phase == 0) {
        const u32 app = ld32(obj + f::kAppearance);
        if (app == 0) {
            o.end();
            live = false;
        } else {
            st16(obj + f::kDrawFlags, ld8(app + look::kDrawFlags));
            st32(obj + f::kPatternTable, ld32(app + look::kPatternTable));
            st16(obj + f::kBaseColour, ld16(app + look::kColour));
            st16(obj + f::kColour, ld16(app + look::kColour));
            st16(obj + f::kSpeed, ld16(app + look::kSpeed));
            r[4] = o.record();
            r[5] = ld32(app + look::kScript);
            // The script is attached to the record before the first script step, which follows in
            // this same frame.
            enemies_bc::call_fn(ctx, tm, f_060141CC, o.at + 0x3C);
            const u32 spawn = ld16(obj + f::kSpawn);
            st16(obj + f::kFollow, spawn & kFollowBit);
            // A spawn size of 0 falls back on the appearance record's size, which is taken
            // unmasked: spawn word 0x8000 follows and uses the record's size. Bit 12 is dropped
            // without effect here.
            st16(obj + f::kSpawn, (spawn & kSizeBits) != 0 ? spawn & kSizeBits : ld16(app + look::kSize));
            st8(obj + object::kKind, 0xE1);
            st16(obj + f::kPattern, 1);
            st8(obj + f::kHitClass, 0);
            st8(obj + f::kCredit, 0);
            o.take_step();
            st8(obj + f::kPhase, 1);
        }
    }
    if (live) {
        o.follow_and_move(o.at + 0xAC);
        // The script steps before the draw, so the frame in which it ends shows nothing.
        if (i32(o.call(f_0601417A, o.record(), o.at + 0xC0)) < 0) {
            o.end();
        } else {
            o.call(f_0600E352, o.record(), o.at + 0xD0);
            o.size_override(false, o.at + 0xF0);
        }
    }
    enemies_bc::restore(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
