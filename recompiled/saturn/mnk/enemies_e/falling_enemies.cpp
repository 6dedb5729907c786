// The twin falling large enemies. Each is tossed up by its script's speed,
// then, while it carries child records, falls under a constant gravity as it
// drifts sideways at random, lays out its chain of records and draws them
// with itself, and every eighth frame of its countdown drops a trail child.
// At its set-up it fires its shot pattern and spawns its kind child. When the
// countdown runs out it fires again and hands itself to the kind hand-over.
// The shootable twin also ends when a player shot touches it (after a grace
// period, and only away from z = 0), on the map or by a 1-in-64 chance, the
// last two through the ring spawner; the other ends on reaching the level
// of the current linked entry, where it drops one more kind child, sounds
// and goes on as the after-effect. r13 stays 16 throughout: an empty kind
// child list hands it back as the child.
#include "recompiled/saturn/mnk/enemies_e/kind_steps.h"

#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0604C5E0{module, 0x0604C5E0, f_0604C5E0, 558};
Routine r_0604CB74{module, 0x0604CB74, f_0604CB74, 713};

namespace {
using namespace kind_steps;
using namespace kind_slot;
namespace rs = remains_steps;

constexpr int kSaved = 8;
constexpr u32 kWorkR13 = 16;
constexpr u32 kHitParameters = 0x0607202C;
constexpr u32 kHitLocals = 8;
constexpr u32 kKindChildList = 0x0607A244;
constexpr u32 kFallChildList = 0x0607A254;
// Fields of the falling enemies.
constexpr u32 kLeaveWord = 0x58;
constexpr u32 kDirection = kParam1;
constexpr u32 kRecordRange = kParam1; // before the set-up: count and first record
constexpr u32 kDrift = kFlags;
constexpr u32 kGrace = kParam2;
constexpr u32 kSpeed = kParam3;
constexpr u32 kFirstRecord = 0x7E;
constexpr u32 kEndRecord = 0x80;
constexpr u32 kSetUpRecord = 0x88;
constexpr u32 kFollowsList = 0x8C;
constexpr u32 kHitMask = 0x91;
constexpr u32 kRecordCount = 0x9D;
constexpr u32 kGravity = 0x1F5C;
constexpr u32 kHitHeight = 0x200000;
constexpr u32 kLandingSound = 71;
constexpr u32 kChildLift = 0x20000;

struct Faller {
    const Routine& self;
    u32 kind_list;
    bool shootable;
};

bool before(u32 i, u32 end) {
    return i32(i16(i)) < i32(i16(end));
}

void kind_child(Walk& w, const Faller& f) {
    const u32 s = w.slot();
    w.run(3);
    st32(f.kind_list, ld32(s + kChildHandler));
    const u32 c = w.call(f_06031F9E, s + kSprite, f.kind_list, kEffectFirstSlot, kEffectSlots);
    w.run(2);
    if (c == 0) return;
    w.run(8);
    st16(c + kColour, ld16(s + kColour));
    st32(c + kZ, ld32(c + kZ) + kChildLift);
    st32(c + kLink, ld32(s + kLink));
}

void set_up(Walk& w, const Faller& f) {
    const u32 s = w.slot();
    w.at = 0x30;
    w.run(6);
    const u32 kind = script_kind(s);
    if (kind <= 8) {
        w.run(4);
        st32(s + kChildHandler, remains_data::kCompanionRoutines[kind]);
    }
    w.run(3);
    st16(s + kDrawMode, 0x80);
    remains_steps::shot_pattern(w, s + kSprite);
    const u32 speed = w.call(f_0605B2F4, lds16(s + kSpeed));
    w.run(12);
    st32(s + kVelocityZ, speed);
    st16(s + kLeaveWord, 0xFFFF);
    st16(s + kScriptCount, u32(i32(lds16(s + kScriptCount)) >> 8) & 0xFF);
    st16(s + kGrace, 16);
    const u32 first = u32(i32(lds16(s + kRecordRange)) >> 4) & 15;
    st16(s + kFirstRecord, first);
    st16(s + kEndRecord, first + (ld16(s + kRecordRange) & 15));
    const u32 r = w.call(f_0605B91E);
    w.run(4);
    st16(s + kDirection, r & 1);
    st16(s + kDrift, 1);
    kind_child(w, f);
    w.run(3);
    const u32 top = w.at;
    for (u32 i = ld16(s + kFirstRecord); before(i, ld16(s + kEndRecord)); i++) {
        w.at = top;
        w.run(7);
        const u32 record = rs::record_at(s, i);
        st16(record + 6, 0x80);
        st16(record + 82, 0x180);
        w.loop_back();
    }
    w.at = top + 14;
    w.run(6);
    st16(s + kSizeWord, 0x180);
    st8(s + kHitMask, 2);
    st8(s + slot::kPhase, 2);
}

// False when the countdown has ended the handler.
bool countdown(Walk& w) {
    const u32 s = w.slot();
    w.at = 0x160;
    w.run(5);
    const u32 n = (ld16(s + kScriptCount) - 1) & 0xFFFF;
    st16(s + kScriptCount, n);
    if (n == 0) {
        remains_steps::shot_pattern(w, s + kSprite);
        remains_steps::hand_over(w, remains_handler::kEnding);
        return false;
    }
    w.run(3);
    if ((n & 7) == 0) remains_steps::trail_puff(w);
    return true;
}

// The shootable twin's tests; false when one of them has ended the handler.
bool tests(Walk& w) {
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.slot();
    w.run(3);
    const u32 grace = lds16(s + kGrace);
    if (grace != 0) {
        w.run(2);
        st16(s + kGrace, grace - 1);
    } else {
        w.run(6);
        const u32 z = ld32(s + kZ);
        const u32 magnitude = i32(z) < 0 ? 0 - z : z;
        if (i32(magnitude) > i32(kHitHeight)) {
            const u32 hit = w.call(f_0602865A, s, ctx.r[15], 1);
            w.run(2);
            if (hit == 1) {
                remains_steps::hand_over(w, remains_handler::kEnding);
                return false;
            }
        }
    }
    w.at = 0x2A0;
    const u32 map = w.call(f_06029EF0, s);
    w.run(2);
    if (map == 0) {
        remains_steps::hand_over(w, 0x0604C2E2);
        return false;
    }
    const u32 chance = w.call(f_0605B91E);
    w.run(3);
    if ((chance & 63) == 63) {
        remains_steps::hand_over(w, 0x0604C2E2);
        return false;
    }
    return true;
}

void land(Walk& w, const Faller& f) {
    const u32 s = w.slot();
    kind_child(w, f);
    w.call(f_060120EC, kLandingSound);
    w.run(3);
    st16(s + kDrift, 0);
    st16(s + kScriptCount, 0);
    remains_steps::install(w, kind_callee::kAfterEffect);
}

void animation_end(Walk& w) {
    const u32 s = w.slot();
    w.at = 0x420;
    const u32 step = w.call(f_0601612A, s + kSprite);
    w.run(2);
    if (i32(step) < 0) {
        w.call(f_0601788A, s);
        w.run(2);
        st8(s + slot::kKind, 0);
        return;
    }
    w.run(6);
    const u32 kind = script_kind(s);
    if (kind >= 3 && kind <= 8) {
        if (kind >= 6) w.call(f_06045D66, s);
        w.call(f_0602AAF4, s + kSprite);
    }
    w.call(f_06016330, s);
    rs::draw(w, s + kSprite);
}

void flight(Walk& w, const Faller& f) {
    const u32 s = w.slot();
    w.at = 0x1A0;
    w.run(3);
    if (lds16(s + kDrift) != 0) {
        const u32 dy = w.random();
        w.run(5);
        st32(s + kVelocityY, ld32(s + kVelocityY) - (dy & 0xFFF));
        const u32 dx = w.random();
        w.run(6);
        if (lds16(s + kDirection) != 0)
            st32(s + kVelocityX, ld32(s + kVelocityX) + (dx & 0x7FF));
        else
            st32(s + kVelocityX, ld32(s + kVelocityX) - (dx & 0x7FF));
        if (f.shootable) {
            if (!tests(w)) return;
        } else {
            w.run(5);
            const u32 level = ld32(ld32(p_mnk::kShadowPlane2) + kind_data::kEntryLevel);
            if (i32(level) >= i32(ld32(s + kZ))) return land(w, f);
        }
    }
    w.at = 0x300;
    w.call(f_06045D66, s);
    w.run(3);
    if (lds16(s + kDrift) == 0) return animation_end(w);
    w.run(3);
    if (ld8(s + kRecordCount) == 0) {
        w.call(f_06016330, s);
        return rs::draw(w, s + kSprite);
    }
    w.run(4);
    st32(s + kVelocityZ, ld32(s + kVelocityZ) - kGravity);
    w.call(f_06016330, s);
    w.run(3);
    const u32 first = ld16(s + kFirstRecord);
    if (ld16(s + kFollowsList) != 0) {
        w.run(6);
        const u32 list = ld32(ld32(s + kSetUpRecord) + set_up_record::kOffsetList);
        const bool turned = (script_word(s) & remains_control::kFlat) != 0;
        w.call(turned ? f_060449BC : f_06044960, rs::record_at(s, first), s + kSprite, list);
    } else if (before(first, ld16(s + kEndRecord))) {
        w.run(3);
        w.call(f_06044B90, s, lds16(s + kFirstRecord), 0, 0);
    }
    w.at = 0x380;
    w.run(3);
    const u32 top = w.at;
    for (u32 i = ld16(s + kFirstRecord); before(i, ld16(s + kEndRecord)); i++) {
        w.at = top;
        w.run(3);
        rs::draw(w, rs::record_at(s, i));
        w.loop_back();
    }
    w.at = top + 0x30;
    rs::draw(w, s + kSprite);
}

void run_faller(SH2Context& ctx, const Faller& f) {
    const HandlerCode c(ctx, f.self);
    Walk w{c, 0};
    w.run(8);
    open_frame(ctx, kSaved);
    ctx.r[13] = kWorkR13;
    const u32 locals = f.shootable ? kHitLocals : 0;
    ctx.r[15] -= locals;
    if (f.shootable) {
        w.run(6);
        st32(ctx.r[15], ld32(kHitParameters));
        st32(ctx.r[15] + 4, ld32(kHitParameters + 4));
    }
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    w.run(4);
    if (phase <= 1) {
        set_up(w, f);
        if (countdown(w)) flight(w, f);
    } else if (phase == 2) {
        if (countdown(w)) flight(w, f);
    } else if (phase == 3) {
        flight(w, f);
    }
    w.at = 2 * f.self.size - 14;
    w.run(2);
    ctx.r[15] += locals;
    leave(w, kSaved);
}

const Faller kShootable{r_0604C5E0, kKindChildList, true};
const Faller kLanding{r_0604CB74, kFallChildList, false};
} // namespace

void f_0604C5E0(SH2Context& ctx) {
    run_faller(ctx, kShootable);
}
void f_0604CB74(SH2Context& ctx) {
    run_faller(ctx, kLanding);
}

} // namespace p_mnk
