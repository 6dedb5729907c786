// The spawn script of a spawner object: a batch runs its 32-bit commands up
// to a 0, setting or drawing the spawn origin, following jumps and making one
// object per spawn record, placed absolutely or about the origin. In mode 10
// one spawn in each cycle of N gets the spawner's mark bits.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Walks a command list through a pointer kept in the spawner and hands each spawn record to one
// shared routine, whose two entry points differ only in the origin they pass. Pointer and origin
// live in the object, so a later call resumes where the last batch stopped, with the origin still
// in force. The mark counter and flag persist there too, so a marking cycle may span batches.
Routine r_060330F0{module, 0x060330F0, f_060330F0, 142};
Routine r_0603320C{module, 0x0603320C, f_0603320C, 152};
Routine r_0603333C{module, 0x0603333C, f_0603333C, 160};

namespace {
using namespace enemies_bc;
using namespace enemies_bc::spawner;

// These values can't serve as a record's first word: whatever matches none of them is taken as the
// start of a record.
constexpr u32 kEnd = 0, kJump = 0xFFFFFFFF, kPick = 0xFFFFFFFE, kRelative = 0xFFFFFFFD;
constexpr u32 kSetZ = 0xFFFFFFFC, kSetY = 0xFFFFFFFB, kSetX = 0xFFFFFFFA;

// r0 = the next random number's unsigned remainder by n.
u32 draw_below(SH2Context& ctx, const Timing& tm, u32 n, u32 ret) {
    const u32 v = call_fn(ctx, tm, f_06058176, ret);
    ctx.r[1] = v;
    ctx.r[0] = n;
    return call_fn(ctx, tm, f_060532BC, ret + 8);
}

// One spawn from the record at r5; origin is 0 for an absolute record.
void spawn_record(SH2Context& ctx, const Routine& self, u32 origin) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    save(ctx, 12);
    const u32 s = r[4], rec = r[5];
    const u32 at = self.address;
    r[4] = ld32(rec);
    r[5] = lds16(s + kFirstSlot);
    r[6] = lds16(s + kSlotCount);
    const u32 n = call_fn(ctx, tm, f_06005D8C, at + 0x20);
    if (n != 0) {
        const u32 axes[3] = {kRecordX, kRecordY, kRecordZ};
        for (u32 i = 0; i < 3; i++) {
            const u32 v = to_fixed(ctx, tm, ld16(rec + axes[i]), at + 0x30 + 8 * i);
            st32(n + slot::kX + 4 * i, origin != 0 ? v + ld32(origin + 4 * i) : v);
        }
        const u32 d = ld16(rec + kRecordDirection);
        // The 16-bit store keeps only the low byte of d, as the heading's high byte: 0x40 gives
        // 0x4000.
        u32 heading = d << 8;
        if (d & kAimed) {
            r[4] = n + slot::kRecord;
            heading += call_fn(ctx, tm, f_0602E6AC, at + 0x60);
        }
        st16(n + slot::kHeading, heading);
        st16(n + slot::kWord112, ld16(rec + kRecordA) | (ld16(s + kControl) & kPassedOn));
        st16(n + slot::kWord114, ld16(rec + kRecordB));
    }
    // Runs even when the spawn failed, so a failed attempt still uses up a turn of the cycle.
    if ((ld16(s + kControl) & 0xFF) == kMarkMode) {
        const u32 counter = (ld8(s + kMarkCounter) + 1) & 0xFF;
        st8(s + kMarkCounter, counter);
        const u32 cycle = lds16(s + kParamB);
        auto mark = [&] {
            if (n != 0) st16(n + slot::kWord112, ld16(n + slot::kWord112) | ld16(s + kParamA));
        };
        // With a cycle of 4, turns 1 to 3 each draw a one-in-four chance until one wins; turn 4
        // takes the mark if none did, otherwise it just clears the flag. The counter is a byte, so
        // the cycle must lie in 1 to 255.
        if (counter == cycle) {
            if (ld8(s + kMarkFlag) == 0) {
                mark();
            } else {
                st8(s + kMarkFlag, 0);
            }
            st8(s + kMarkCounter, 0);
        } else if (ld8(s + kMarkFlag) == 0 && draw_below(ctx, tm, cycle, at + 0xD0) == 0) {
            mark();
            st8(s + kMarkFlag, 1);
        }
    }
    restore(ctx, 12);
    rts(ctx);
}
} // namespace

void f_060330F0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060330F0);
    u32* r = ctx.r;
    save(ctx, 13);
    const u32 s = r[4];
    r[14] = s;
    for (;;) {
        const u32 p = ld32(s + kScript);
        const u32 command = ld32(p);
        switch (command) {
        case kEnd:
            // Stepping past the 0 makes the next call start on the following batch.
            st32(s + kScript, p + 4);
            restore(ctx, 13);
            return rts(ctx);
        // A loop built from jumps needs a 0 inside it, since nothing else ends the call.
        case kJump:
            st32(s + kScript, ld32(p + 4));
            break;
        case kSetX:
        case kSetY:
        case kSetZ:
            st32(s + (command == kSetX ? kOriginX : command == kSetY ? kOriginY : kOriginZ), ld32(p + 4));
            st32(s + kScript, p + 8);
            break;
        case kRelative:
            st32(s + kScript, p + 4);
            r[4] = s;
            r[5] = p + 4;
            r[6] = s + kOriginX;
            call_fn(ctx, tm, f_0603333C, 0x06033160);
            st32(s + kScript, ld32(s + kScript) + kSpawnRecordSize);
            break;
        // Layout: command, selector word, count word, then count 32-bit values. With a count of 3,
        // k is 0 to 2 and the script goes on at p + 20. A selector other than 1 or 2 sets x.
        case kPick: {
            st32(s + kScript, p + 4);
            st32(s + kScript, p + 8);
            const u32 list = p + 8;
            const u32 count = lds16(p + 6);
            const u32 k = draw_below(ctx, tm, count, 0x06033186);
            const u32 selector = lds16(p + 4);
            const u32 component = selector == 2 ? kOriginZ : selector == 1 ? kOriginY : kOriginX;
            st32(s + component, ld32(list + 4 * k));
            st32(s + kScript, list + 4 * count);
            break;
        }
        default:
            // Here the command is itself the record's first word, so the record starts at p, not p
            // + 4.
            r[4] = s;
            r[5] = p;
            call_fn(ctx, tm, f_0603320C, 0x060331EC);
            st32(s + kScript, ld32(s + kScript) + kSpawnRecordSize);
            break;
        }
        branch_poll(ctx, tm);
    }
}

void f_0603320C(SH2Context& ctx) {
    spawn_record(ctx, r_0603320C, 0);
}
void f_0603333C(SH2Context& ctx) {
    // r6 is read here, before the shared routine reuses it for the slot count; a zero would select
    // absolute placement.
    spawn_record(ctx, r_0603333C, ctx.r[6]);
}

} // namespace p_stv
