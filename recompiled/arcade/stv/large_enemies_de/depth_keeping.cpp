// How a large enemy stands in depth: the depth keeper that settles its depth
// velocity and runs eased approaches of a target depth (in the offset mode
// first to a point beyond it), the view-depth visibility with the mesh
// switch of the child-spawn step, and a capped quotient that nothing in the
// program calls.
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0603CB38{module, 0x0603CB38, f_0603CB38, 45};
Routine r_0603CBC0{module, 0x0603CBC0, f_0603CBC0, 136};
Routine r_060412DC{module, 0x060412DC, f_060412DC, 199};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;


// The depth keeper's flag word and the scroll speed its approach started with.
constexpr u32 kDrift = 0x0008, kApproaching = 0x0004, kOffsetMode = 0x0002, kOffsetLeg = 0x0001;
constexpr u32 kStartSpeed = 0xAC;

// The visibility answers and the mesh state.
constexpr u32 kBeyond = 0x100, kSeen = 1, kUnseen = 0;
constexpr u32 kMeshOn = 0x0100;
constexpr u32 kMeshFlags = 0x0180, kPlainFlags = 0x0080;
constexpr u32 kMeshSpawnResult = 2;
constexpr u32 kCapTerm = 16, kCap = 0x1FF;

} // namespace

void f_0603CB38(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603CB38);
    u32* r = ctx.r;
    const u32 at = r_0603CB38.address;
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 k = exts16(r[4]);
    r[1] = magnitude(ld32(r[15] + 8)) + magnitude(ld32(r[15] + 12));
    r[0] = exts16(r[5]);
    const u32 q1 = call_fn(ctx, tm, f_06053098, at + 0x1E);
    const u32 t = i32(q1) >= i32(kCapTerm) ? q1 : kCapTerm;
    r[1] = k;
    r[0] = 5;
    const u32 q = exts16(call_fn(ctx, tm, f_06053098, at + 0x30));
    ctx.macl = u32(i32(i16(q)) * i32(i16(q + kCapTerm)));
    u32 sum = t + ctx.macl;
    if (i32(sum) > i32(kCap)) sum = kCap;
    r[0] = sum;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The mesh bit goes on in the first call whose spawn step answers 2 and off
// in the first that does not; the draw-flags words change only then.
void f_0603CBC0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603CBC0);
    u32* r = ctx.r;
    const u32 at = r_0603CBC0.address;
    const u32 counter = ld32(r[15]), description = ld32(r[15] + 4);
    enemies_bc::save(ctx, 10);
    r[14] = r[4];
    r[13] = exts16(r[5]);
    r[12] = exts16(r[6]);
    r[11] = r[7];
    const u32 entry = ld32(kLinkedEntryPointer);
    r[10] = i32(ld32(entry + kReferenceZ)) > i32(ld32(r[14] + slot::kZ))
                ? (ld16(entry + kReferenceMode) > 1 ? kSeen : kUnseen)
                : kBeyond;
    r[15] -= kChildDescriptionBytes;
    for (u32 k = 0; k < kChildDescriptionBytes; k += 4)
        st32(r[15] + k, ld32(description + k));
    r[4] = r[14];
    r[5] = 0;
    r[6] = counter;
    r[7] = r[11];
    const u32 spawned = call_fn(ctx, tm, f_06044F0A, at + 0x5C);
    r[15] += kChildDescriptionBytes;
    auto switch_mesh = [&](u32 flags) {
        st16(r[14] + slot::kDrawMode, flags);
        for (i32 i = i32(r[13]); i < i32(r[12]); i++) {
            if (i != i32(r[13])) branch_poll(ctx, tm);
            st16(ld32(r[14] + slot::kRun) + kRunRecordSize * u32(i) + rec::kDrawMode, flags);
        }
    };
    const u32 mesh = ld16(r[11]);
    if (spawned == kMeshSpawnResult) {
        if ((mesh & kMeshOn) == 0) {
            switch_mesh(kMeshFlags);
            st16(r[11], ld16(r[11]) | kMeshOn);
        }
        r[10] = kSeen;
    } else if ((mesh & kMeshOn) != 0) {
        switch_mesh(kPlainFlags);
        st16(r[11], ld16(r[11]) & ~kMeshOn);
    }
    r[0] = r[10];
    enemies_bc::restore(ctx, 10);
    rts(ctx);
}

// The offset is the low half of the stacked long in whole units, made 16.16
// only on the paths that aim at it.
void f_060412DC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060412DC);
    u32* r = ctx.r;
    const u32 at = r_060412DC.address;
    const u32 offset_word = ld16(r[15] + 2);
    enemies_bc::save(ctx, 11);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    const u32 obj = r[14], flags_at = r[13], target = r[12], step = r[11];
    auto finish = [&] {
        enemies_bc::restore(ctx, 11);
        rts(ctx);
    };
    auto offset = [&](u32 ret) { return enemies_bc::to_fixed(ctx, tm, offset_word, ret); };
    auto approach = [&](SH2Fn fn, u32 aim, u32 ret) {
        r[4] = obj + slot::kRecord;
        r[5] = aim;
        r[6] = step;
        return call_fn(ctx, tm, fn, ret);
    };
    auto drift = [&] {
        const u32 z = ld32(obj + slot::kZ) + ld32(kDepthScrollSpeed) + ld32(obj + slot::kVelocityZ);
        st32(obj + slot::kZ, z);
    };
    const u32 speed = ld32(kDepthScrollSpeed);
    const u32 flags = ld16(flags_at);
    if ((flags & kDrift) != 0) {
        drift();
        return finish();
    }
    if ((flags & kApproaching) != 0) {
        if (ld32(obj + kStartSpeed) != speed) {
            st32(obj + kStartSpeed, speed);
            st16(flags_at, ld16(flags_at) & ~kApproaching);
        } else {
            const bool leg = (flags & (kOffsetMode | kOffsetLeg)) == (kOffsetMode | kOffsetLeg);
            const u32 aim = leg ? target + offset(at + 0x4A) : target;
            const u32 result = approach(f_06042016, aim, at + 0x5E);
            if (result == 0xFFFFFFFF) {
                st16(flags_at, ld16(flags_at) & ~kApproaching);
            } else if (result == 1 && (ld16(flags_at) & (kOffsetMode | kOffsetLeg)) == (kOffsetMode | kOffsetLeg)) {
                approach(f_06041F3A, target, at + 0x8A);
                st16(flags_at, ld16(flags_at) ^ kOffsetLeg);
            }
            return finish();
        }
    }
    drift();
    if (ld32(obj + slot::kVelocityZ) != 0) {
        r[4] = obj + slot::kVelocityZ;
        r[5] = 0u - ld32(kDepthScrollSpeed);
        r[6] = step;
        if (call_fn(ctx, tm, f_060415EC, at + 0xE2) == 0) return finish();
    }
    const u32 mode = ld16(flags_at);
    u32 aim = target;
    if ((mode & kOffsetMode) != 0) {
        const u32 beyond = target + offset(at + 0x10C);
        if ((mode & kOffsetLeg) != 0) {
            aim = beyond;
        } else if (i32(ld32(obj + slot::kZ)) <= i32(beyond)) {
            return finish();
        }
    }
    st32(obj + kStartSpeed, ld32(kDepthScrollSpeed));
    st16(flags_at, ld16(flags_at) | kApproaching);
    approach(f_06041F3A, aim, at + 0x17E);
    finish();
}

} // namespace p_stv
