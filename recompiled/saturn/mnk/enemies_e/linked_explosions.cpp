// The linked explosions of kinds 6, 7 and 8: the forms of kinds 0, 1 and 2
// that follow a linked entry. An object with no link hands itself to the
// kind 0-2 form, unless its heading's flag nibble asks for a link to entry 4,
// which it takes or, with none in use, vanishes. The heading's low nibble and
// the link request each silence the first sound; kind 6 always adds a second.
// Running, the explosion keeps in step with its entry, drifts with a velocity
// that grows by the scroll step every frame, and ends with its script.
#include "recompiled/saturn/mnk/enemies_e/kind_steps.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0604D512{module, 0x0604D512, f_0604D512, 207};
Routine r_0604D6B0{module, 0x0604D6B0, f_0604D6B0, 233};
Routine r_0604D882{module, 0x0604D882, f_0604D882, 199};

namespace {
using namespace kind_steps;
using namespace kind_slot;

struct Member {
    const Routine& self;
    u32 fallback, patterns, colour, script, sound;
    bool second_sound;
    SH2Fn draw;
};
constexpr int kSaved = 13;
constexpr u32 kSecondSound = 36;

void set_up(Walk& w, const Member& m) {
    const u32 s = w.slot();
    w.run(3);
    if (ld32(s + kLink) == 0) {
        w.run(4);
        if ((ld16(s + kHeading) & 0x00F0) != 0x00F0) {
            w.call(f_06007EC8, m.fallback, s);
            return leave(w, kSaved);
        }
        const u32 r = w.call(f_06015654, s, kind_data::kLinkedEntryId);
        w.run(3);
        if (r == 0xFFFFFFFF) {
            st8(s + slot::kKind, 0);
            return leave(w, kSaved);
        }
    }
    w.run(12);
    st32(s + kVelocityX, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityZ, 0);
    st8(s + kSizeByte, 0x20);
    st8(s + kHitBytes, 0);
    st8(s + kHitBytes + 1, 0);
    st32(s + kPatternTable, m.patterns);
    st16(s + kPattern, 1);
    st16(s + kColour, m.colour);
    bool quiet = false;
    w.run(5);
    if ((ld16(s + kHeading) & 0x000F) == 0x000F) {
        st16(s + kDrawMode, 0x0180);
        quiet = true;
    } else {
        st16(s + kDrawMode, 0x0080);
    }
    w.run(5);
    if ((ld16(s + kHeading) & 0x00F0) == 0x00F0) {
        st16(s + kColour, ld16(s + kColour) | 0x8000);
        quiet = true;
    }
    if (!quiet) {
        const u32 r = w.call(f_0605B91E);
        w.run(4);
        sound_of(w, m.sound + ((r & 8) >= 4 ? 1 : 0), s);
    }
    w.run(3);
    st8(s + slot::kPhase, 2);
    w.call(f_0601617C, s + kSprite, m.script);
    if (m.second_sound) sound_of(w, kSecondSound, s);
    leave(w, kSaved);
}

void running(Walk& w, const Member& m) {
    const u32 s = w.slot();
    const u32 step = w.call(f_0601612A, s + kSprite);
    w.run(2);
    if (i32(step) < 0) {
        w.run(3);
        st8(s + slot::kKind, 0);
        return leave(w, kSaved);
    }
    w.call(f_06045D66, s);
    w.call(f_0602AAF4, s + kSprite);
    w.call(f_06016330, s);
    tail(w, kSaved, m.draw, s + kSprite);
}

void run_member(SH2Context& ctx, const Member& m) {
    const HandlerCode c(ctx, m.self);
    Walk w{c, 0};
    w.run(6);
    open_frame(ctx, kSaved);
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    w.run(4);
    if (phase <= 1) return set_up(w, m);
    w.at = 0x100;
    if (phase == 2) return running(w, m);
    w.at = 2 * m.self.size - 10;
    leave(w, kSaved);
}

const Member kKind6{r_0604D512, 0x0602C28C, kCommonPatternTable, 0x06B0, kExplosionScript,
                    34,         true,       f_0600E6E6};
const Member kKind7{r_0604D6B0, 0x0602C422, kCommonPatternTable, 0x06B0, kExplosionScript,
                    34,         false,      f_0600DF42};
const Member kKind8{r_0604D882, 0x0602C5C0, kLargeExplosionPatterns, 0x0680, kLargeExplosionScript, 32,
                    false,      f_0600E6E6};
} // namespace

void f_0604D512(SH2Context& ctx) {
    run_member(ctx, kKind6);
}
void f_0604D6B0(SH2Context& ctx) {
    run_member(ctx, kKind7);
}
void f_0604D882(SH2Context& ctx) {
    run_member(ctx, kKind8);
}

} // namespace p_mnk
