// An unseen emitter that lays a bending trail of enemy shots: one shot where
// it stands on its first call, then one every interval + 1 frames, each after
// turning its heading by a fixed angle and stepping a fixed length along it
// and a fixed amount in z. Each shot gets a little jitter towards +x and
// either the emitter's fixed velocity or a sideways one at right angles to
// the heading, against the sense of the turn. After its count the emitter
// frees itself. r13 stays 0, which an empty shot list hands back.
#include "recompiled/saturn/mnk/enemies_e/kind_steps.h"

#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0604D106{module, 0x0604D106, f_0604D106, 282};

namespace {
using namespace kind_steps;
using namespace kind_slot;
constexpr int kSaved = 13;
constexpr u32 kLocals = 16; // the copy of the shot list
constexpr u32 kShotList = 0x0607203C;
// The emitter's own meanings of its slot fields.
constexpr u32 kShotVelocityX = 0x4C; // its low word is the sideways speed
constexpr u32 kShotVelocityY = 0x50;
constexpr u32 kZStep = kVelocityZ;
constexpr u32 kStep = 0x58;
constexpr u32 kShotWord = kScriptWord;
constexpr u32 kTurn = kScriptCount;
constexpr u32 kSideways = kParam1;
constexpr u32 kFiringsLeft = kParam2;
constexpr u32 kInterval = kParam3;
constexpr u32 kFrames = kSpawned;
constexpr u32 kFirstJitter = 0x00070000;
constexpr u32 kJitter = 0x000F0000;
constexpr u32 kQuarterTurn = 0x4000;

void finish(Walk& w) {
    w.run(3);
    w.c.ctx.r[15] += kLocals;
    leave(w, kSaved);
}

void shot(Walk& w, u32 jitter) {
    const u32 s = w.slot();
    const u32 list = w.c.ctx.r[15];
    const u32 c = w.call(f_06031F9E, s + kSprite, list, kEffectFirstSlot, kEffectSlots);
    w.run(2);
    if (c == 0) return;
    const u32 r = w.call(f_0605B91E);
    w.run(5);
    st32(c + kX, ld32(c + kX) + (r & jitter));
    if (lds16(s + kSideways) != 0) {
        w.run(6);
        const u32 heading = lds16(s + kHeading);
        const u32 direction = i32(lds16(s + kTurn)) >= 0 ? heading - kQuarterTurn : heading + kQuarterTurn;
        w.call(f_06045F14, c + kVelocityX, direction, ld32(s + kShotVelocityX));
    } else {
        w.run(4);
        st32(c + kVelocityX, ld32(s + kShotVelocityX));
        st32(c + kVelocityY, ld32(s + kShotVelocityY));
    }
    w.at = 0x1A0;
    w.run(4);
    st32(c + kVelocityZ, 0);
    st16(c + kShotWord, ld16(s + kShotWord));
}

void set_up(Walk& w) {
    const u32 s = w.slot();
    w.at = 0x40;
    w.run(12);
    st8(s + kSizeByte, 0x20);
    st8(s + kHitBytes, 0);
    st8(s + kHitBytes + 1, 0);
    st32(s + kZStep, (lds16(s + kHeading) << 4) & 0xFFFFF000);
    st16(s + kHeading, ld16(s + kHeading) << 8);
    w.run(12);
    st16(s + kFiringsLeft, ld16(s + kShotWord) & 0xFF);
    st16(s + kSideways, (ld16(s + kTurn) & 0x80) != 0 ? 1 : 0);
    st16(s + kInterval, ld16(s + kTurn) & 0x7F);
    st16(s + kFrames, 0);
    w.run(10);
    st16(s + kShotWord, u32(i32(lds16(s + kShotWord)) >> 4) & 0x0FF0);
    st16(s + kTurn, ld16(s + kTurn) & 0xFF00);
    st16(s + kStep, ld16(s + kShotWord) * 40);
    shot(w, kFirstJitter);
    w.run(2);
    st8(s + slot::kPhase, 2);
}

void firing_loop(Walk& w) {
    const u32 s = w.slot();
    w.at = 0xE0;
    w.run(4);
    if (ld16(s + kFrames) != ld16(s + kInterval)) {
        w.run(3);
        st16(s + kFrames, ld16(s + kFrames) + 1);
        return;
    }
    w.run(5);
    st16(s + kHeading, ld16(s + kHeading) + ld16(s + kTurn));
    w.call(f_06016520, s + kX, lds16(s + kHeading), lds16(s + kStep));
    w.run(4);
    st32(s + kZ, ld32(s + kZ) + ld32(s + kZStep));
    shot(w, kJitter);
    w.at = 0x1C0;
    w.run(3);
    if (ld16(s + kFiringsLeft) != 0) {
        w.run(4);
        st16(s + kFiringsLeft, ld16(s + kFiringsLeft) - 1);
        st16(s + kFrames, 0);
    } else {
        w.run(2);
        st8(s + slot::kKind, 0);
    }
}
} // namespace

void f_0604D106(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604D106);
    Walk w{c, 0};
    w.run(6);
    open_frame(ctx, kSaved);
    ctx.r[13] = 0;
    ctx.r[15] -= kLocals;
    w.run(10);
    for (u32 k = 0; k < kLocals; k += 4)
        st32(ctx.r[15] + k, ld32(kShotList + k));
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    w.run(4);
    if (phase <= 1)
        set_up(w);
    else if (phase == 2)
        firing_loop(w);
    w.at = 2 * r_0604D106.size - 12;
    finish(w);
}

} // namespace p_mnk
