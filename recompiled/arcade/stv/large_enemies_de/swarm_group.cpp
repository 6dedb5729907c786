// The swarm's group: its reset, the recording of up to two spawn entries,
// and the invisible controller that releases each entry's members in waves
// at random points until every entry has run its course.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Keeps a short list of spawn entries in global memory and plays it back over many calls. Entries
// are appended first; the controller then copies their delays into countdowns, and on each call
// steps every entry, releasing a wave when its countdown is at zero. The controller's slot holds
// the number of entries still running, and when that reaches zero it resets the group and clears
// its own kind. The group commands write to the same entries and count, so both are read afresh as
// they are used.
Routine r_0603D63E{module, 0x0603D63E, f_0603D63E, 253};
Routine r_0603E8EE{module, 0x0603E8EE, f_0603E8EE, 18};
Routine r_0603E912{module, 0x0603E912, f_0603E912, 65};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kControllerKind = 0xC0, kControllerFirstSlot = 320, kControllerSlots = 64;
constexpr u32 kCountKind = 0x0604B006, kRandomPlace = 0x0604AC54, kProject = 0x0604B0A2;
constexpr u32 kRunning = 0x7E; // controller slot word: entries not yet ended
constexpr u32 kPlacementLongs = 5;

u32 entry(u32 i) { return kSpawnEntries + kSpawnEntryBytes * i; }
u32 countdown(u32 i) { return kWaveCountdowns + 2 * i; }

struct Controller {
    SH2Context& ctx;
    const Timing& tm;
    u32 obj;

    u32 at(u32 offset) const { return r_0603D63E.address + offset; }

    void release_member(u32 i, u32 e) const {
        u32* r = ctx.r;
        const u32 lowest = ld16(e + spawn_entry::kFlags) & spawn_entry::kLowestIndex;
        const u32 random = call_fn(ctx, tm, f_06058176, at(0xE2));
        r[1] = random;
        // The random part spans only the indices from the lowest upward: with lowest 2 the divisor
        // is 2, and a result of 1 gives index 3. The clamp below keeps the index in 0 to 3
        // whatever the sum.
        r[0] = 4 - lowest;
        const i32 v = i32(exts16(lowest + call_fn(ctx, tm, f_060532BC, at(0xEE))));
        const u32 index = v < 0 ? 0 : v > 3 ? 3 : u32(v);
        // The five placement longs are passed by value on the stack and dropped after the call.
        // The point goes to the controller's own position, so this has to come before the spawn
        // call, which is given the controller.
        r[15] -= 4 * kPlacementLongs;
        for (u32 k = 0; k < kPlacementLongs; k++)
            st32(r[15] + 4 * k, ld32(e + spawn_entry::kPlacement + 4 * k));
        r[4] = obj + slot::kX;
        call_fn(ctx, tm, f_0604AC54, at(0x11E));
        r[15] += 4 * kPlacementLongs;
        r[4] = obj;
        r[5] = index;
        const u32 spawned = call_fn(ctx, tm, f_0603E414, at(0x12C));
        // A member that could not be spawned is skipped without a retry, so the wave is simply one
        // short.
        if (spawned == 0) return;
        st16(spawned + member::kEntryIndex, i);
        r[4] = spawned + slot::kRecord;
        call_fn(ctx, tm, f_0604B0A2, at(0x140));
    }

    void run_entry(u32 i) const {
        const u32 e = entry(i);
        const u32 wait = ld16(countdown(i));
        if (wait != 0) {
            st16(countdown(i), wait - 1);
        } else {
            // A zero here records that the first wave has been reached, which the ending test
            // below relies on.
            st16(e + spawn_entry::kFirstDelay, 0);
            // The wave call itself is not counted: an interval of 2 is followed by two calls that
            // count down, so waves come on every third call.
            st16(countdown(i), ld16(e + spawn_entry::kInterval));
            const u32 members = ld16(e + spawn_entry::kPerWave);
            for (u32 m = 0; m < members; m++) {
                if (m != 0) branch_poll(ctx, tm);
                release_member(i, e);
            }
        }
        const u32 duration = ld16(e + spawn_entry::kDuration);
        if (duration == spawn_entry::kEndless) return;
        const u32 left = (duration - 1) & 0xFFFF;
        st16(e + spawn_entry::kDuration, left);
        // The count of running entries must drop once per entry. Clearing the wave size does that,
        // since the duration goes on counting and wraps from 0 to 0xFFFF. An entry still in its
        // first delay is not ended here.
        if (left == 0 && ld16(e + spawn_entry::kPerWave) != 0 && ld16(e + spawn_entry::kFirstDelay) == 0) {
            st16(e + spawn_entry::kPerWave, 0);
            st16(obj + kRunning, ld16(obj + kRunning) - 1);
        }
    }

    // Returns false when the controller removed itself.
    bool start() const {
        u32* r = ctx.r;
        r[4] = kControllerKind;
        r[5] = kControllerFirstSlot;
        r[6] = kControllerSlots;
        // A controller already present, or an empty group, ends this one before it sets any
        // countdown, so two controllers do not step the same entries. Its own kind is written only
        // after the count is taken.
        if ((call_fn(ctx, tm, f_0604B006, at(0x2A)) & 0xFF) != 0 || ld16(kGroupEntryCount) == 0) {
            st8(obj + object::kKind, 0);
            return false;
        }
        st8(obj + object::kKind, kControllerKind);
        st8(obj + slot::kCredit, 0);
        st8(obj + slot::kHit, 0);
        st16(obj + member::kOffScreen, 0xFFFF);
        st16(obj + member::kBurst, 0);
        st16(obj + member::kCrowd, 1);
        st16(obj + member::kLaunch, 0);
        st16(obj + kRunning, ld16(kGroupEntryCount));
        st16(obj + member::kCountMark, 0);
        for (u32 i = 0; i32(i) < i32(exts16(ld16(kGroupEntryCount))); i++) {
            if (i != 0) branch_poll(ctx, tm);
            st16(countdown(i), ld16(entry(i) + spawn_entry::kFirstDelay));
        }
        st8(obj + object::kPhase, 1);
        return true;
    }

    void run() const {
        for (u32 i = 0; i32(i) < i32(exts16(ld16(kGroupEntryCount))); i++) {
            if (i != 0) branch_poll(ctx, tm);
            run_entry(i);
        }
        if (ld16(obj + kRunning) != 0) return;
        // The group is reset before the slot is given up, so the finished entries are not left
        // recorded for the next controller.
        call_fn(ctx, tm, f_0603E8EE, at(0x1E2));
        st8(obj + object::kKind, 0);
    }
};
} // namespace

void f_0603E8EE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603E8EE);
    // The return address is saved by hand because the random call replaces it; no other register
    // is saved here.
    push(ctx, ctx.pr);
    st32(kSideToggle, enemies_bc::call_fn(ctx, tm, f_06058176, r_0603E8EE.address + 6) & 1);
    st16(kGroupEntryCount, 0);
    for (u32 i = 4; i-- > 0;)
        st16(kLiveCounts + 2 * i, 0);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0603E912(SH2Context& ctx) {
    core_entry(ctx, r_0603E912);
    const u32 n = exts16(ld16(kGroupEntryCount));
    // With the list full, the new entry is dropped and the count stays as it was; the caller gets
    // no sign of it in this code.
    if (i32(n) < i32(kSpawnEntryMax)) {
        const u32 to = entry(n);
        for (u32 k = 0; k < kSpawnEntryBytes; k += 4)
            st32(to + k, ld32(ctx.r[15] + k));
        st16(kGroupEntryCount, ld16(kGroupEntryCount) + 1);
    }
    rts(ctx);
}

void f_0603D63E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603D63E);
    u32* r = ctx.r;
    enemies_bc::save(ctx, 8);
    r[14] = r[4];
    const Controller c{ctx, tm, r[14]};
    const u32 phase = ld8(r[14] + object::kPhase);
    // A successful start runs in the same call, so an entry with a first delay of 0 releases its
    // first wave at once. Other phases do nothing.
    if ((phase == 0 && c.start()) || phase == 1) c.run();
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
