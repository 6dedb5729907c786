// The emitter selector and the effects it has emitted on a frame entry's
// depth plane: it picks the emitter by the stage and the current frame
// entry's kind word and writes the effect's handler into the caller's stack
// copy of the spawn_record (the record in the game image is never changed).
// The effects are short animations placed on their frame entry every frame;
// they end when the animation wraps, when their entry's kind word or depth
// says so, and are drawn in perspective with an optional explicit size.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/parts.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Picks one of three effect handlers, then hands the altered spawn_record to an emit routine. The
// three handlers share one shape: each builds a Handler, sets the effect up on its first call and
// runs the first step in that same call, so a new effect is already drawn on its first frame. The
// phase byte in the slot carries this state between calls, and a phase past the last known one
// does nothing. Every path must end in Handler::leave, which puts the saved registers back.
Routine r_06044F0A{module, 0x06044F0A, f_06044F0A, 62};
Routine r_06045106{module, 0x06045106, f_06045106, 339};
Routine r_060453AC{module, 0x060453AC, f_060453AC, 173};
Routine r_06045706{module, 0x06045706, f_06045706, 233};

namespace {
using namespace enemies_f;
constexpr u32 kSecondStageEmitter = 5, kBandedKind = 1;
constexpr u32 kFrameKind = 0xB0; // a frame entry's kind word
constexpr u32 kHandlerWord = 24; // of a spawn_record
// These are written into records as plain numbers, so each must equal the address of its routine
// in the list above.
constexpr u32 kToPlane = 0x06045706, kOnKindOne = 0x060453AC, kBehind = 0x06045106;
// Effect fields past the part fields.
constexpr u32 kDrift = 72, kOnOwnEntry = 124, kFirstFrames = 116, kDetail = 100, kKindWordAt = 0x88;
constexpr u32 kSetUpDepth = 0xB8, kBoxX = 0xB0, kBoxY = 0xB4, kOwnEntry = 0xA0, kPhaseWord = 122;
constexpr u32 kSizeOverride = 255, kOwnEntryId = 4;
constexpr i32 kSizedScale = 64;

u32 frame_entry() {
    return ld32(kLinkedEntryPointer);
}
// A kind byte of 0 marks a slot as empty; the slot count in slot_count.cpp passes over such slots
// as well.
void remove(u32 s) {
    st8(s + slot::kKind, 0);
}
// The explicit size over the draw routine's scale, at least 1.
void size_override(Calls& c, u32 s, u32 divisor, u32 ret) {
    // The spawn word serves as the size only when it is at least 64 as a signed word and the extra
    // word holds the marker 255. A word with its top bit set counts as negative and fails the
    // first test.
    if (i32(lds16(s + part::kSpawnWord)) < kSizedScale || lds16(s + part::kExtraX) != kSizeOverride) return;
    // The size gets eight more fraction bits before the division, so 0xC0 goes in as 0xC000.
    c.ctx.r[4] = lds16(s + part::kSpawnWord) << 8;
    c.ctx.r[5] = divisor;
    u32 q = c.call(f_06057B38, ret) & 0xFFFF;
    if (q == 0) q = 1;
    st16(s + part::kScale, q);
    st16(s + part::kSizeWord, q);
}
// The animation stepped by rate over the given patterns; true when it wrapped.
bool animate(Calls& c, u32 s, u32 rate, u32 patterns, u32 ret) {
    c.ctx.r[5] = rate;
    c.ctx.r[6] = patterns;
    // The stepped value counts from 0 and patterns from 1, hence the added one; the set-ups start
    // on pattern 1 for the same reason.
    st16(s + part::kPattern, c.call(f_0602E5AE, s + kPhaseWord, ret) + 1);
    return ld8(kPhaseWrapFlag) != 0;
}
// The set-up's depth distance to the entry, then z onto its plane.
void onto_plane(u32 s, u32 entry_address, u32 factor) {
    // The distance has to be taken before z is overwritten below. With z at 0xFFF20000 and the
    // entry at 0xFFF00000 the magnitude is 0x20000, and a factor of 24 stores 0x300000.
    const u32 d = ld32(entry_address + entry::kDepth) - ld32(s + part::kZ);
    st32(s + kSetUpDepth, factor * magnitude(d));
    st32(s + part::kZ, ld32(entry_address + entry::kDepth));
}
bool visible(Calls& c, u32 s, u32 ret) {
    c.ctx.r[5] = 0;
    return c.call(f_0604AF96, s + part::kRecord, ret) != 0xFFFFFFFF;
}

// Common entry and exit of the three effect handlers. The members are initialised in the order
// they are declared, so the routine entry runs first and its timing is ready when the call helper
// is built from it.
struct Handler {
    SH2Context& ctx;
    Timing tm;
    Calls c;
    u32 s, at;
    int lowest; // the lowest saved register
    Handler(SH2Context& x, const Routine& self, int saved_from)
        : ctx(x), tm(core_entry(x, self)), c{x, tm}, s(x.r[4]), at(self.address), lowest(saved_from) {
        // The registers are saved before r14 takes the slot address, or the caller's r14 would be
        // lost.
        enemies_bc::save(ctx, lowest);
        ctx.r[14] = s;
    }
    // This is no destructor: each path calls it once, and it restores from the same lowest
    // register that the constructor saved from.
    void leave() {
        enemies_bc::restore(ctx, lowest);
        rts(ctx);
    }
};

// Returns false when the effect can't start; the caller then clears the slot, which undoes the
// kind written here.
bool behind_set_up(Handler& h) {
    Calls& c = h.c;
    const u32 s = h.s, at = h.at;
    c.ctx.r[5] = kOwnEntryId;
    if (c.call(f_060136A4, s, at + 0x1C) == 0xFFFFFFFF) return false;
    st8(s + slot::kKind, 0xCE);
    st16(s + part::kDrawFlags, 0x1080);
    st32(s + part::kFrameTable, kBurstPatterns);
    st16(s + part::kPattern, 1);
    // The top four bits of the spawn word go into the colour: 0x30C0 gives 0x3470. They must be
    // read before the word is cut to 12 bits further down.
    const u32 colour = (ld16(s + part::kSpawnWord) & 0xF000) | 0x470;
    st16(s + part::kSavedColour, colour);
    st16(s + part::kColour, colour);
    st8(s + part::kHitMask, 0);
    st8(s + part::kScoreFlags, 0);
    st32(s + part::kVelocityY, 0);
    st32(s + part::kVelocityX, 0);
    c.ctx.r[1] = c.random(at + 0x64);
    // This helper takes its operands in r0 and r1. r0 is loaded after the random call because
    // calls return their result there.
    c.ctx.r[0] = 0x18000;
    st32(s + kDrift, c.call(f_060532BC, at + 0x6C));
    st32(s + part::kStepZ, 0);
    const u32 own = ld32(s + kOwnEntry);
    // The effect stays on its own entry while that entry's kind word is 0, and otherwise moves to
    // the current frame entry. The choice is stored, since the step needs the matching placing
    // routine.
    const bool on_own = ld16(own + kFrameKind) == 0;
    const u32 e = on_own ? own : frame_entry();
    st32(s + kSetUpDepth, (ld32(s + part::kZ) - ld32(e + entry::kDepth)) << 4);
    st32(s + part::kZ, ld32(e + entry::kDepth));
    // The address is kept rather than the value, so the step sees later changes. If the chosen
    // entry's word is already nonzero, the first step ends the effect.
    st32(s + kKindWordAt, e + kFrameKind);
    st16(s + kOnOwnEntry, on_own ? 1 : 0);
    if (i32(ld32(s + part::kZ)) < i32(0xFC000000)) return false;
    if (!visible(c, s, at + 0xE8)) return false;
    // With the colour bits gone the word is a plain size: 0xF0C0 would be negative in the size
    // test, while 0x00C0 is 192 and passes.
    st16(s + part::kSpawnWord, ld16(s + part::kSpawnWord) & 0x0FFF);
    st16(s + kPhaseWord, 0);
    st16(s + kFirstFrames, 1);
    st8(s + part::kPhase, 1);
    return true;
}

// While the low four bits of word 114 are set, the effect is held near its parent and gains no
// depth speed. Once it leaves the box around its parent those bits are cleared, and from the next
// call on the drift is added to the depth step each frame.
void behind_step(Handler& h) {
    Calls& c = h.c;
    const u32 s = h.s, at = h.at;
    if ((ld16(s + part::kWord114) & 15) == 0) {
        st32(s + part::kStepZ, ld32(s + part::kStepZ) + ld32(s + kDrift));
    } else {
        const u32 p = ld32(s + part::kParent);
        const u32 dx = ld32(s + part::kX) - (ld32(p + part::kX) + ld32(s + part::kOffsetX));
        bool out = i32(magnitude(dx)) > i32(ld32(s + kBoxX));
        if (!out) {
            const u32 dy = ld32(s + part::kY) - (ld32(p + part::kY) + ld32(s + part::kOffsetY));
            out = i32(magnitude(dy)) > i32(ld32(s + kBoxY));
        }
        // Only the low four bits go; bit 0x10 must survive because the draw flag choice below
        // reads it.
        if (out) st16(s + part::kWord114, ld16(s + part::kWord114) & 0xFFF0);
    }
    if (ld16(s + kOnOwnEntry) != 0) {
        c.call(f_06013728, s, at + 0x1A0);
    } else {
        c.call(f_060421E6, s, at + 0x1AA);
    }
    // The animation is stepped first in the condition, so it advances even on the frame where the
    // kind word ends the effect.
    if (animate(c, s, 86, 8, at + 0x1BA) || ld16(ld32(s + kKindWordAt)) != 0) return remove(s);
    c.call(f_0600E352, s + part::kRecord, at + 0x1E0);
    if (ld16(s + kFirstFrames) != 0) {
        // Until the depth step reaches 0x20000 the detail word is set each frame. Then the draw
        // flags change once, unless bit 0x10 forbids it, and the cleared flag keeps this block
        // from running again.
        if (i32(ld32(s + part::kStepZ)) < 0x20000) {
            st16(s + kDetail, 1);
        } else {
            if ((ld16(s + part::kWord114) & 0x10) == 0) st16(s + part::kDrawFlags, 0x180);
            st16(s + kFirstFrames, 0);
        }
    }
    // The override comes after the draw call because it replaces the scale that call has set. The
    // divisor is the distance to the camera, so the size follows z.
    size_override(c, s, ld32(render_queue::kCameraZ) - ld32(s + part::kZ), at + 0x252);
}
} // namespace

void f_06044F0A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06044F0A);
    u32* r = ctx.r;
    const u32 at = r_06044F0A.address;
    // The record lies at the caller's stack top, so its address must be taken before anything is
    // pushed.
    const u32 record = r[15];
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[6];
    if (ld32(kCurrentStage) == kSecondStageEmitter) {
        // The emit routine gets a pointer to a state word; this one is a fresh zero on the stack,
        // so no state lasts from one call to the next.
        st16(r[15], 0);
        st32(record + kHandlerWord, kToPlane);
        r[5] = r[14];
        r[6] = record;
        r[7] = r[15];
        enemies_bc::call_fn(ctx, tm, f_06045506, at + 0x2C);
    } else if (ld16(frame_entry() + kFrameKind) == kBandedKind) {
        st32(record + kHandlerWord, kOnKindOne);
        r[5] = r[14];
        r[6] = record;
        enemies_bc::call_fn(ctx, tm, f_0604505A, at + 0x4A);
    } else {
        st32(record + kHandlerWord, kBehind);
        // This routine takes the same two values one register later than the one above, and r5
        // goes through as the caller left it.
        r[6] = r[14];
        r[7] = record;
        enemies_bc::call_fn(ctx, tm, f_06044F86, at + 0x62);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06045106(SH2Context& ctx) {
    Handler h(ctx, r_06045106, 12);
    const u32 phase = ld8(h.s + part::kPhase);
    // The set-up runs only in phase 0, and when it succeeds the next test still sees phase 0 and
    // goes on to the step.
    if (phase == 0 && !behind_set_up(h)) {
        remove(h.s);
    } else if (phase <= 1) {
        behind_step(h);
    }
    h.leave();
}

void f_060453AC(SH2Context& ctx) {
    Handler h(ctx, r_060453AC, 13);
    Calls& c = h.c;
    const u32 s = h.s, at = h.at;
    const u32 phase = ld8(s + part::kPhase);
    if (phase > 1) return h.leave();
    if (phase == 0) {
        st8(s + slot::kKind, 0xCF);
        // One effect in eight, on a random value with its low three bits clear, gets the extra
        // flag bit 0x1000.
        st16(s + part::kDrawFlags, (c.random(at + 0x1E) & 7) == 0 ? 0x1080 : 0x80);
        st32(s + part::kFrameTable, kBurstPatterns);
        st16(s + part::kPattern, 1);
        st16(s + part::kSavedColour, 0x460);
        st16(s + part::kColour, 0x460);
        st32(s + part::kVelocityY, 0);
        st32(s + part::kVelocityX, 0);
        onto_plane(s, frame_entry(), 24);
        st8(s + part::kHitMask, 0);
        st8(s + part::kScoreFlags, 0);
        st16(s + kPhaseWord, 0);
        if (!visible(c, s, at + 0x90)) {
            remove(s);
            return h.leave();
        }
        st32(s + part::kStepZ, 0);
        st8(s + part::kPhase, 1);
    }
    c.call(f_060421E6, s, at + 0xAA);
    // The current entry is read anew, so the effect follows whichever entry is current now. It
    // ends when that entry's depth rises above -0x10000: 0xFFFF8000 ends it, 0xFFFE0000 does not.
    if (animate(c, s, 64, 8, at + 0xBA) || ld16(frame_entry() + kFrameKind) != kBandedKind ||
        i32(ld32(frame_entry() + entry::kDepth)) > i32(0xFFFF0000)) {
        remove(s);
        return h.leave();
    }
    c.call(f_0600E352, s + part::kRecord, at + 0xF8);
    size_override(c, s, ld32(render_queue::kCameraZ) - ld32(s + part::kZ), at + 0x12A);
    h.leave();
}

void f_06045706(SH2Context& ctx) {
    Handler h(ctx, r_06045706, 13);
    Calls& c = h.c;
    const u32 s = h.s, at = h.at;
    const u32 phase = ld8(s + part::kPhase);
    if (phase > 2) return h.leave();
    // Phases 0 and 1 both set up and move to phase 2, the only phase that merely steps.
    if (phase <= 1) {
        st8(s + slot::kKind, 0xDC);
        st16(s + part::kSavedColour, 0x67E0);
        st16(s + part::kColour, 0x67E0);
        st16(s + part::kDrawFlags, ld16(s + part::kWord114) != 0 ? 0x180 : 0x80);
        st32(s + part::kFrameTable, kOverlayFlashPatterns);
        st16(s + part::kPattern, 1);
        for (u32 f : {u32(part::kVelocityZ), part::kVelocityY, part::kVelocityX, part::kStepZ, part::kOffsetY,
                      part::kOffsetX})
            st32(s + f, 0);
        onto_plane(s, ld32(kSecondFrameEntry), 24);
        st8(s + part::kHitMask, 0);
        st8(s + part::kScoreFlags, 0);
        st16(s + kPhaseWord, 0);
        st8(s + part::kPhase, 2);
    }
    c.call(f_060421E6, s, at + 0xAE);
    if (animate(c, s, 64, 13, at + 0xBE) || i32(ld32(ld32(kSecondFrameEntry) + entry::kDepth)) > i32(0xFFFF0000)) {
        remove(s);
        return h.leave();
    }
    // The routine is given a depth 0x60000 below the stored z, which itself is unchanged:
    // 0xFFF00000 is passed as 0xFFEA0000.
    c.ctx.r[5] = ld32(s + part::kZ) + 0xFFFA0000;
    c.call(f_0600E0C0, s + part::kRecord, at + 0xF6);
    // Here the divisor uses the scaled distance saved at set-up instead of the current z, so
    // movement of the plane does not alter the explicit size.
    size_override(c, s, ld32(render_queue::kCameraZ) + ld32(s + kSetUpDepth), at + 0x128);
    h.leave();
}

} // namespace p_stv
