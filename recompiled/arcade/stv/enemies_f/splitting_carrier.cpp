// The splitting carrier: a small enemy that drifts while its depth runs to 0,
// throws a shadow, fires and can be shot; then it hovers for its burst delay
// and bursts: the body becomes an explosion, four fragment records fly apart
// a quarter turn from each other, the payload list is spawned once, and 24
// frames after the explosion has ended each fragment spawns its shots and
// the carrier is gone with its records. It works on copies of six program
// tables on its stack, made on every call.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/parts.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

// Drives one enemy through five phases kept in its phase byte: set-up, flight, hover, burst and
// fragments. Each call handles one phase, except that a successful set-up goes straight on to
// flight. Set-up takes a run of five records, four for the fragments and one for the shadow, and
// each way out of the later phases that frees the slot must release that run first. The word at
// kBurstCounter orders the last phase: -1 before the payload, 0 while the explosion runs, and
// above 0 for the frames since it ended.
Routine r_06043F98{module, 0x06043F98, f_06043F98, 1065};

namespace {
using namespace enemies_f;
constexpr u32 kCarrierKind = 0xDB, kCarrierSize = 12, kDrawFlags = 0x80;
constexpr u32 kColour = 0x2720, kFiredColour = 0x720;
constexpr u32 kHitKinds = 0x45, kScoreFlags = 0x20, kSpeed = 0x80, kRecordSize = 0x180;
// The shadow's index equals the fragment count, so loops over the fragments stop just short of it.
constexpr u32 kRecords = 5, kShadow = 4, kFragments = 4, kShadowOnSecond = 0x4004;
// These are bits of the spawn word. Set-up keeps only the low 12 bits, so kTimed and kBurstOnKill
// must be read before that, while kNoFire and kNoShadow can be tested in flight.
constexpr u32 kNoFire = 0x0200, kNoShadow = 0x0400, kTimed = 0x7000, kBurstOnKill = 0x8000;
// Angles are 16-bit with a full turn of 0x10000, so 0x4000 is a quarter turn.
constexpr u32 kStartSound = 43, kQuarter = 0x4000, kPush = 0x400, kFragmentFall = 0x1999;
constexpr u32 kShotSlots = 0x140, kPayloadSlots = 0x100, kSlotCount = 64;
constexpr u32 kHalfScale = 0x8000, kExplosionHandler = 0x06028FEC;
constexpr i32 kFireAfter = 24;
enum : u32 { kSetUp, kFlight, kHover, kBurst, kFragmentPhase };
// Carrier fields past the shared part fields.
constexpr u32 kFireCounter = 114, kFireState = 116, kBurstCounter = 118, kKillBurst = 120;
constexpr u32 kPatternPhase = 122, kFlightTimer = 124, kBurstDelay = 130;

// The work area: its tables, copied in this order on every call.
struct Table {
    // The copy works in steps of four bytes, so each size must be a multiple of 4.
    u32 offset, source, bytes;
};
// The tables lie end to end from offset 4 (4 + 36 = 40, 40 + 60 = 100, and so on up to 168 + 8 =
// 176). The first four bytes belong to no table; burst keeps its base angle there.
constexpr u32 kWorkBytes = 176;
constexpr Table kShot{4, kCarrierShot, 36}, kDescriptions{40, kCarrierRecords, 60},
    kOffsets{100, kCarrierOffsets, 20}, kDepthSpeeds{120, kCarrierDepthSpeeds, 32},
    kTimers{152, kCarrierTimers, 16}, kHitBlock{168, kCarrierHitBlock, 8};
constexpr Table kTables[] = {kShot, kDescriptions, kOffsets, kDepthSpeeds, kTimers, kHitBlock};

struct Carrier {
    Calls& c;
    u32 s, work, at;

    // One level per 32 steps of progress, so 96 gives level 3. The depth speeds and the timers
    // have eight entries each, so the level has to stay within 0 to 7.
    u32 level() const { return ld32(kGameProgress) >> 5; }
    u32 record(u32 k) const { return ld32(s + part::kRecordRun) + run::kBytes * k; }
    u32 word() const { return ld16(s + part::kSpawnWord); }
    u32 body() const { return s + part::kRecord; }
    u32 depth_speed() const { return ld32(work + kDepthSpeeds.offset + 4 * level()); }
    // Takes this carrier out of the parent's part mask by an AND with the stored clear word;
    // set-up had entered it with an OR of its part bit.
    void leave_parent() {
        const u32 parent = ld32(s + part::kParent);
        st16(parent + part::kPartMask, ld16(parent + part::kPartMask) & ld16(s + part::kPartClear));
    }
    void release(u32 ret) { c.call(f_06015792, s, ret); }
    u32 aimed_list(u32 origin, u32 list, u32 ret) {
        c.ctx.r[5] = list;
        c.ctx.r[6] = kShotSlots;
        c.ctx.r[7] = kSlotCount;
        return c.call(f_0602EB30, origin, ret);
    }
    // Lays the run out around the body from the offset table in the work area. Set-up does this
    // once and burst does it again, because the body has moved since.
    void place_fragments(u32 ret) {
        c.ctx.r[5] = body();
        c.ctx.r[6] = work + kOffsets.offset;
        c.call(f_06040F58, record(0), ret);
    }

    // False when no record run was free (the slot is then freed).
    bool set_up() {
        u32* r = c.ctx.r;
        r[5] = kRecords;
        r[0] = 0;
        if (c.call(f_0601562A, s, at + 0x5E) == 0) {
            st8(s + slot::kKind, 0);
            return false;
        }
        st8(s + slot::kKind, kCarrierKind);
        st8(s + part::kSize, kCarrierSize);
        st32(s + part::kFrameTable, kCarrierPatterns);
        st16(s + part::kDrawFlags, kDrawFlags);
        st16(s + part::kPattern, 1);
        // A carrier that may not fire starts in the colour that others take on when their shot
        // routine returns 0.
        const u32 colour = (word() & kNoFire) ? kFiredColour : kColour;
        st16(s + part::kSavedColour, colour);
        st16(s + part::kColour, colour);
        st8(s + part::kHitMask, kHitKinds);
        st8(s + part::kScoreFlags, kScoreFlags);
        st8(s + part::kFlash, 0);
        st8(s + part::kByte9C, 0);
        st16(s + part::kHitShape, 1);
        // Any of the three timed bits turns the timer on, but its length comes from the level.
        // Without them the count starts at 0x7FFF.
        st16(s + kFlightTimer, (word() & kTimed) == 0 ? 0x7FFF : ld16(work + kTimers.offset + 2 * level()));
        st16(s + kKillBurst, (word() & kBurstOnKill) ? 1 : 0);
        // The top four bits have been used by now: 0x9400 means timed and burst on kill, and
        // leaves 0x0400, no shadow.
        st16(s + part::kSpawnWord, word() & 0x0FFF);
        st16(s + kFireCounter, c.random(at + 0xE8) & 7);
        st16(s + kFireState, 0);
        // As a signed word this is -1, which tells the fragment phase that the payload is still to
        // be spawned.
        st16(s + kBurstCounter, 0xFFFF);
        st16(s + kPatternPhase, 0);
        set_part_bit(c, s, at + 0x10E);
        // The delay is 1 to 32 and never 0, since hover subtracts before it tests and a 0 would
        // wrap to 0xFFFF.
        st16(s + kBurstDelay, (c.random(at + 0x122) & 31) + 1);
        st16(s + part::kAngle, (word() & 0x0F00) ? ld16(s + part::kHeading) : 0);
        const u32 parent = ld32(s + part::kParent);
        st16(parent + part::kPartMask, ld16(parent + part::kPartMask) | ld16(s + part::kPartBit));
        c.call(f_0600BEF8, body(), at + 0x14E);
        st16(s + part::kSpeed, kSpeed);
        c.call(f_060315C4, body(), at + 0x15C);
        st16(s + part::kHitPoints, ld16(kTrailEnemyEnergies + 2 * level()));
        st8(s + part::kByte98, ld8(kTrailEnemyDamages + level()));
        const u32 o = aimed_list(body(), kCarrierStartList, at + 0x18A);
        if (o != 0) {
            st32(o + part::kVelocityX, 0);
            st32(o + part::kVelocityY, 0);
            st32(o + part::kVelocityZ, 0);
            st16(o + part::kSpawnWord, 0);
        }
        r[5] = work + kDescriptions.offset;
        c.call(f_06040D90, record(0), at + 0x1AA);
        for (u32 k = kRecords; k-- > 0;)
            st16(record(k) + run::kSizeWord, kRecordSize);
        st16(s + part::kSizeWord, kRecordSize);
        place_fragments(at + 0x1EC);
        if (!(word() & kNoShadow)) {
            r[5] = kShadow;
            c.call(f_0604083C, s, at + 0x200);
        }
        c.call(f_06011B44, kStartSound, at + 0x20A);
        // The random part, up to 0x7FFF, is taken off so that carriers of one level do not all
        // come in at the same rate.
        st32(s + part::kStepZ, depth_speed() - (c.random(at + 0x212) & 0x7FFF));
        st8(s + part::kPhase, kFlight);
        return true;
    }

    // Project the body, point it away from the view's centre, queue it.
    void show() {
        c.call(f_0600BEF8, body(), at + 0x3A4);
        const u32 x = c.fixed(ld16(s + part::kScreenX), at + 0x3AE);
        c.ctx.r[5] = c.fixed(ld16(s + part::kScreenY), at + 0x3B8);
        // The angle comes back in eight bits and is moved to the high byte, so 0x40 becomes
        // 0x4000, a quarter turn. The payload is later spawned with this heading.
        st16(s + part::kHeading, c.call(f_06031E14, x, at + 0x3C2) << 8);
        c.call(f_0600ECAA, body(), at + 0x3CE);
    }

    void flight() {
        u32* r = c.ctx.r;
        r[5] = work + kHitBlock.offset;
        // All ones means the carrier was shot down. With burst on kill it goes on to hover and
        // still splits; otherwise it releases its records and its slot passes to the explosion
        // handler.
        if (c.call(f_06024826, s, at + 0x23E) == 0xFFFFFFFF) {
            if (ld16(s + kKillBurst) != 0) {
                leave_parent();
                st8(s + part::kPhase, kHover);
                return;
            }
            release(at + 0x266);
            r[4] = kExplosionHandler;
            r[5] = s;
            c.call(f_06005F68, at + 0x272);
            return;
        }
        r[5] = 0x100;
        r[6] = 3;
        st16(s + part::kPattern, 8 + c.call(f_0602E5AE, s + kPatternPhase, at + 0x286));
        c.call(f_06014412, s, at + 0x292);
        r[5] = 0;
        r[6] = ld32(s + part::kStepZ);
        // f_060415EC sets the value exactly onto its target once the distance is less than the
        // step, so the test for 0 below is reliable. From 0xFFFF0000 with a step of 0x18000 the
        // distance is 0x10000, and z becomes 0.
        c.call(f_060415EC, s + part::kZ, at + 0x2A2);
        if (c.call(f_0604AEE4, body(), at + 0x2AC) == 0xFFFFFFFF) {
            release(at + 0x2B8);
            st8(s + slot::kKind, 0);
            return;
        }
        // Arrival and a timer that has run out both lead to hover. The rest of this frame still
        // runs, so the carrier is shown without a gap.
        bool arrived = ld32(s + part::kZ) == 0;
        if (!arrived) {
            st16(s + kFlightTimer, ld16(s + kFlightTimer) - 1);
            arrived = ld16(s + kFlightTimer) == 0;
        }
        if (arrived) {
            leave_parent();
            st8(s + part::kPhase, kHover);
        }
        if (!(word() & kNoShadow)) {
            r[5] = kShadowOnSecond;
            r[6] = 0;
            r[7] = 0;
            c.call(f_06040904, s, at + 0x30A);
            // The shadow is queued only while the current frame entry's depth is not above the
            // carrier's own.
            if (i32(ld32(ld32(kLinkedEntryPointer) + entry::kDepth)) <= i32(ld32(s + part::kZ)))
                c.call(f_0600ECAA, record(kShadow), at + 0x32A);
        }
        if (!(word() & kNoFire)) {
            r[5] = s + kFireCounter;
            r[6] = work + kShot.offset;
            r[7] = s + kFireState;
            if (c.call(f_06045506, s, at + 0x34C) == 0) {
                st16(s + part::kSavedColour, kFiredColour);
                st16(s + part::kColour, kFiredColour);
            }
        }
        show();
    }

    void hover() {
        st16(s + kBurstDelay, ld16(s + kBurstDelay) - 1);
        if (ld16(s + kBurstDelay) == 0) st8(s + part::kPhase, kBurst);
        show();
    }

    void burst() {
        u32* r = c.ctx.r;
        r[5] = 1;
        c.call(f_06049850, body(), at + 0x3EE);
        // The random base angle is needed only within this call, as the work area is gone when the
        // routine returns.
        st16(work, c.random(at + 0x3F6) & 0xFF00);
        place_fragments(at + 0x408);
        for (u32 k = 0; k < kFragments; k++) {
            const u32 f = record(k);
            r[5] = kFragmentScript;
            c.call(f_060141CC, f, at + 0x41A);
            // With a base of 0x2A00 the headings are 0x2A00, 0x6A00, 0xAA00 and 0xEA00; the 16-bit
            // store wraps any sum past a full turn.
            st16(f + run::kHeading, k * kQuarter + ld16(work));
            st32(f + run::kVelocityZ, u32(i32(depth_speed()) >> 1));
            // The speed lies between 0xC0 and 0x13F, drawn anew for each fragment.
            const u32 speed = (c.random(at + 0x440) & 0x7F) + 0xC0;
            r[5] = lds16(f + run::kHeading);
            r[6] = speed;
            c.call(f_060423E0, f + run::kVelocityX, at + 0x454);
            // r5 is loaded again because the call before may have changed it. The same heading now
            // serves to move the fragment's position out from where it was placed.
            r[5] = lds16(f + run::kHeading);
            r[6] = kPush;
            c.call(f_06014570, f + run::kX, at + 0x464);
        }
        st8(s + part::kPhase, kFragmentPhase);
    }

    void fragments() {
        u32* r = c.ctx.r;
        for (u32 k = 0; k < kFragments; k++) {
            c.call(f_0601417A, record(k), at + 0x48A);
            c.call(f_06044D54, record(k), at + 0x494);
        }
        // The counter becomes 1 on the call where the explosion ends and is raised to 2 at the end
        // of that call. It reads 25 on the 24th call after that, and then the shots are spawned.
        const i32 counter = i32(lds16(s + kBurstCounter));
        if (counter > kFireAfter) {
            for (u32 k = 0; k < kFragments; k++) {
                const u32 o = aimed_list(record(k), kFragmentShots, at + 0x4B8);
                if (o != 0) {
                    st32(o + part::kZ, 0);
                    st16(o + part::kSpawnWord, 0xC0);
                    st16(o + part::kExtraX, 0xFF);
                }
            }
            // The shots start from the fragment records, so the run may be released only after the
            // loop, and the slot is freed last.
            release(at + 0x4E4);
            st8(s + slot::kKind, 0);
            return;
        }
        if (counter <= 0) {
            if (counter == -1) {
                st32(kLastPayload, ld32(s + part::kDescription));
                // The fifth argument goes on the stack, and the line after the call takes it off
                // again because the callee leaves it there.
                push(c.ctx, kSlotCount);
                r[5] = ld32(kLastPayload);
                r[6] = lds16(s + part::kHeading);
                r[7] = kPayloadSlots;
                c.call(f_0602ECDE, body(), at + 0x512);
                r[15] += 4;
                // Moving from -1 to 0 ensures that the payload is spawned just once.
                st16(s + kBurstCounter, 0);
            }
            // A result of 0 or more means the explosion is still running, and its size is then
            // worked out from the distance to the camera. A negative one starts the count to the
            // shots.
            if (i32(c.call(f_0601417A, body(), at + 0x524)) >= 0) {
                c.call(f_0600DBAE, body(), at + 0x52E);
                r[4] = kHalfScale;
                r[5] = ld32(render_queue::kCameraZ) - ld32(s + part::kZ);
                const u32 q = c.call(f_06057B38, at + 0x540);
                st16(s + part::kScale, q);
                st16(s + part::kSizeWord, q);
            } else {
                st16(s + kBurstCounter, 1);
            }
        }
        // The fragments were moved at the top of this call, so the new depth speed takes effect on
        // the next frame.
        for (u32 k = 0; k < kFragments; k++)
            st32(record(k) + run::kVelocityZ, ld32(record(k) + run::kVelocityZ) - kFragmentFall);
        for (u32 k = 0; k < kFragments; k++)
            c.call(f_0600ECAA, record(k), at + 0x57A);
        // The word is read again instead of using the earlier copy, because the explosion's end
        // may just have set it to 1.
        if (i32(lds16(s + kBurstCounter)) > 0) st16(s + kBurstCounter, ld16(s + kBurstCounter) + 1);
    }
};
} // namespace

void f_06043F98(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06043F98);
    Calls c{ctx, tm};
    u32* r = ctx.r;
    enemies_bc::save(ctx, 8);
    r[15] -= kWorkBytes;
    const u32 work = r[15];
    // The copies lie on the stack and are lost on return, so they are made in every phase before
    // any method runs.
    for (const Table& t : kTables)
        for (u32 i = 0; i < t.bytes; i += 4)
            st32(work + t.offset + i, ld32(t.source + i));
    r[14] = r[4];
    Carrier carrier{c, r[14], work, r_06043F98.address};
    switch (ld8(r[14] + part::kPhase)) {
    case kSetUp:
        // A set-up that found no record run has already freed the slot, so flight must not touch
        // it.
        if (carrier.set_up()) carrier.flight();
        break;
    case kFlight:
        carrier.flight();
        break;
    case kHover:
        carrier.hover();
        break;
    case kBurst:
        carrier.burst();
        break;
    case kFragmentPhase:
        carrier.fragments();
        break;
    default:
        break;
    }
    // The methods return to this point on all their paths, so the work area and the saved
    // registers are always taken off in the right order.
    r[15] += kWorkBytes;
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
