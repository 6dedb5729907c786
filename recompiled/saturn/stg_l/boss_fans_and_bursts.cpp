// The stage 6 boss's firing patterns: fans either side of the nearest player
// followed by aimed volleys and a pause, or bursts of eight spawn lists that
// wait until the burst's launchers and flyers are gone. Spread, waits, volley
// count and pause follow game progress. The two patterns share their
// counters, so only mode 0 starts either afresh.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// The firing mode picks one of two three-step cycles, each held in its own step word. Mode 1 goes
// from fan to volleys to pause, mode 2 from burst setup to firing to waiting, and both then return
// to step 0. The work words change meaning along the way: kAim holds a spread, an aim or a list
// index, and kCount holds volleys, a pause or a countdown. A step therefore has to load the words
// the next one reads before it advances the step.
Routine r_060E4D7A{module, 0x060E4D7A, f_060E4D7A, 260};

namespace {
constexpr u32 kFanStep = 0x060F6E1E;
constexpr u32 kBurstStep = 0x060F6E26;
constexpr u32 kWait = 0x060F6E1C;  // the burst's interval in mode 2
constexpr u32 kCount = 0x060F6E20; // volleys, then the pause; the burst's countdown
constexpr u32 kAim = 0x060F6E22;   // the spread, then the aim; the burst's next list
constexpr u32 kDistance = 0x060F6E24;
constexpr u32 kFanList = 0x060F30A8;
constexpr u32 kVolleyList = 0x060F3088;
constexpr u32 kBurstLists = 0x060F2F20;
constexpr u32 kFanEntries = 8;
constexpr u32 kEntryBytes = 16;
constexpr u32 kEntryDirection = 10;
constexpr u32 kRelative = 0x0100;
constexpr u32 kBurstLength = 8;
constexpr u32 kShotSlots = 256;
constexpr u32 kUpward64 = 64;
constexpr u32 kDownward64 = 0x8040;
constexpr u32 kLauncher = 0x060E6006;
constexpr u32 kFlyer = 0x060E6126;

namespace at {
constexpr u32 kSpread = 0x3A;
constexpr u32 kFanAim = 0x72;
constexpr u32 kFanSpawn = 0x84;
constexpr u32 kFirstWait = 0x90;
constexpr u32 kVolleys = 0x9C;
constexpr u32 kVolleyAim = 0xC6;
constexpr u32 kVolleySpawn = 0xD8;
constexpr u32 kNextWait = 0xF2;
constexpr u32 kPause = 0x102;
constexpr u32 kBurstRandom = 0x136;
constexpr u32 kBurstSpawn = 0x18C;
constexpr u32 kLauncherLeft = 0x1C2;
constexpr u32 kFlyerLeft = 0x1D0;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x1E2, 0x1E8, 4);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    rts(ctx);
}

u32 blend(const OverlayCode& c, u32 jsr, u32 a, u32 b) {
    return c.call(p_mnk::f_0602AF0C, jsr, a, b);
}

// The value before the decrement.
i32 decrement(u32 at) {
    // The sign extension lets callers see -1 after 0, which the tests for a negative old value
    // rely on.
    const i32 v = lds16(at);
    st16(at, u32(v) - 1);
    return v;
}

void spawn(const OverlayCode& c, u32 jsr, u32 boss, u32 list, u32 direction, u32 count) {
    SH2Context& ctx = c.ctx;
    push(ctx, count);
    c.call(p_mnk::f_06032562, jsr, boss, list, direction, kShotSlots);
    ctx.r[15] += 4;
}

// The call is handed kAim's address for its result, so it overwrites whatever kAim held. Read a
// spread or list index out before calling it.
void aim(const OverlayCode& c, u32 jsr, u32 boss) {
    c.call(p_mnk::f_0602B0E8, jsr, boss + l_slot::kX, kDistance, kAim);
}

void fan(const OverlayCode& c, u32 boss) {
    c.run(0x34, 0x3A, 4);
    // kAim carries the spread through the loop below and is replaced by the real aim afterwards,
    // so the loop must finish before aim is called.
    st16(kAim, blend(c, at::kSpread, 4, 16));
    for (u32 n = 0; n < kFanEntries; n++) {
        c.run(0x3E, 0x5C, 14);
        const u32 spread = ld16(kAim);
        // Even entries take the spread and odd ones its negative, cut to a byte so that its sign
        // bits do not run into the bits above kRelative. A spread of 10 stores 0x010A in even
        // entries and 0x01F6 in odd ones. The list is edited in place, so each fan rewrites all
        // eight directions.
        const u32 side = n % 2 == 0 ? spread : (0u - spread) & 0xFF;
        st16(kFanList + kEntryBytes * n + kEntryDirection, side | kRelative);
        if (n + 1 < kFanEntries) branch_poll(c.ctx, c.tm);
    }
    c.run(0x5E, 0x72, 8);
    aim(c, at::kFanAim, boss);
    c.run(0x76, 0x84, 7);
    spawn(c, at::kFanSpawn, boss, kFanList, lds16(kAim), kUpward64);
    c.run(0x88, 0x90, 4);
    st16(kWait, blend(c, at::kFirstWait, 4, 1));
    c.run(0x94, 0x9C, 4);
    st16(kCount, blend(c, at::kVolleys, 4, 8));
    c.run(0xA0, 0xA6, 4);
    st16(kFanStep, 1);
}

void volley(const OverlayCode& c, u32 boss) {
    c.run(0xA8, 0xB4, 7);
    // A wait of 4 is seen as 4, 3, 2, 1, 0 and -1, so the volley goes off on the sixth call.
    // Aiming is redone for each volley, so the volleys follow a moving player.
    if (decrement(kWait) >= 0) return;
    c.run(0xB6, 0xC6, 7);
    aim(c, at::kVolleyAim, boss);
    c.run(0xCA, 0xD8, 7);
    spawn(c, at::kVolleySpawn, boss, kVolleyList, lds16(kAim), kUpward64);
    c.run(0xDC, 0xE8, 7);
    // Testing the old count gives one volley more than the number loaded: a count of 4 fires five.
    if (decrement(kCount) > 0) {
        c.run(0xEA, 0xF2, 4);
        st16(kWait, blend(c, at::kNextWait, 8, 4));
        return;
    }
    c.run(0xF6, 0x102, 5);
    // The volley count is spent by now, so its word is reused for the pause.
    st16(kCount, blend(c, at::kPause, 100, 60));
    c.run(0x106, 0x10C, 4);
    st16(kFanStep, 2);
}

void pause(const OverlayCode& c) {
    c.run(0x10E, 0x11A, 7);
    // A pause of 60 ends on its 62nd call, and the next fan is fired on the call after that.
    if (decrement(kCount) >= 0) return;
    c.run(0x11C, 0x122, 3);
    st16(kFanStep, 0);
}

void burst_start(const OverlayCode& c) {
    c.run(0x12C, 0x136, 5);
    st16(kAim, 0);
    // The interval is 1 or 2 and is drawn once per burst. kWait keeps it unchanged while kCount is
    // counted down, so the same spacing can be reloaded after each list.
    const u32 k = (c.random(at::kBurstRandom) & 1) + 1;
    c.run(0x13A, 0x14E, 10);
    st16(kWait, k);
    st16(kCount, k);
    st16(kBurstStep, 1);
}

void burst_fire(const OverlayCode& c, u32 boss) {
    c.run(0x150, 0x15C, 7);
    // Firing needs an old count of exactly 0, so an interval of 1 fires on every second call and 2
    // on every third. The first list waits just as long.
    if (decrement(kCount) != 0) return;
    c.run(0x15E, 0x18C, 22);
    // The index picks one of eight list pointers of 4 bytes each; the mask keeps the read inside
    // that table whatever kAim holds.
    const u32 list = ld32(kBurstLists + 4 * (ld16(kAim) & 7));
    spawn(c, at::kBurstSpawn, boss, list, 0, kDownward64);
    c.run(0x190, 0x1A0, 8);
    const i32 next = i32(lds16(kAim)) + 1;
    st16(kAim, u32(next));
    // After list 7 the next index is 8, which ends the burst. kCount is then left at -1, and
    // burst_start loads it afresh before it is next used for firing.
    if (i32(exts16(u32(next))) >= i32(kBurstLength)) {
        c.run(0x1A2, 0x1A8, 3);
        st16(kBurstStep, 2);
    } else {
        c.run(0x1AA, 0x1B2, 4);
        st16(kCount, ld16(kWait));
    }
}

void burst_wait(const OverlayCode& c) {
    c.run(0x1B4, 0x1C2, 6);
    // A result of 0 means an object with this handler is still present. The flyers are looked for
    // only once no launcher is left, and both searches must come back nonzero in the same call
    // before a new burst can begin.
    if (c.call(p_mnk::f_06015A2C, at::kLauncherLeft, kLauncher) == 0) return;
    c.run(0x1C6, 0x1D0, 4);
    if (c.call(p_mnk::f_06015A2C, at::kFlyerLeft, kFlyer) == 0) return;
    c.run(0x1D4, 0x1DA, 3);
    st16(kBurstStep, 0);
}
} // namespace

void f_060E4D7A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4D7A);
    c.run(0x00, 0x10, 9);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 boss = ctx.r[14];
    switch (ld32(boss_command::kFiringMode)) {
    case 0:
        c.run(0x12, 0x20, 8);
        // kCount and kAim are left alone here because step 0 of each pattern loads what it needs
        // of them.
        st16(kFanStep, 0);
        st16(kWait, 0);
        st16(kBurstStep, 0);
        break;
    case 1:
        c.run(0x22, 0x32, 6);
        switch (lds16(kFanStep)) {
        case 0:
            fan(c, boss);
            break;
        case 1:
            volley(c, boss);
            break;
        case 2:
            pause(c);
            break;
        default:
            break;
        }
        break;
    case 2:
        c.run(0x124, 0x12A, 4);
        switch (lds16(kBurstStep)) {
        case 0:
            burst_start(c);
            break;
        case 1:
            burst_fire(c, boss);
            break;
        case 2:
            burst_wait(c);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    leave(c);
}

} // namespace p_stg_l
