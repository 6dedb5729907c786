// The CD block's own directory: the change request makes sure the target's
// file id lies in the CD block's scope (reading the directory when it does
// not), changes to it and hands back the new scope's file count; the lookup
// fetches one file's information the same way, waiting on the spot.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"

namespace p_mnk {

// Keeps a directory change as a small state record in the CD work area, so the change can be
// spread over many calls. f_06067486 fills the record and runs the first step; f_06067EBC advances
// it through the states test scope, wait for read, change and wait for change, with zero meaning
// no request. The record holds one request at a time, so a second start is refused until the state
// is back to zero. f_060675EE uses the same scope test and directory read but keeps its progress
// in its own frame and returns only when finished.
Routine r_06067486{module, 0x06067486, f_06067486, 58};
Routine r_060675EE{module, 0x060675EE, f_060675EE, 110};
Routine r_06067EBC{module, 0x06067EBC, f_06067EBC, 190};

using namespace disc;

namespace {
// The three longs of one scope answer. The range is half open and compared signed: with first 2
// and count 10 it holds ids 2 to 11, and a negative id falls below it. The third long takes no
// part in the test; f_060675EE needs it to be nonzero before it marks a last file.
struct Scope {
    u32 first, count, end;
    bool holds(u32 id) const { return i32(first) <= i32(id) && i32(id) < i32(first + count); }
};
// Command 0x72 into three longs at at; true when answered.
bool read_scope(SH2Context& ctx, const Timing& tm, u32 at, Scope& scope, u32 ret) {
    // The caller owns the twelve bytes at the given address. The scope is loaded from them
    // whatever the answer, so its values count only when the result is true.
    u32* r = ctx.r;
    block(ctx, tm, {ret - 6, ret - 2, 3});
    r[4] = at;
    r[5] = at + 4;
    r[6] = at + 8;
    polled_call(ctx, tm, f_06068CE4, ret);
    block(ctx, tm, {ret, ret + 2, 2});
    scope = {ld32(at), ld32(at + 4), ld32(at + 8)};
    return r[0] == 0;
}
} // namespace

void f_06067486(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06067486);
    u32* r = ctx.r;
    block(ctx, tm, {0x06067486, 0x06067494, 8});
    push(ctx, ctx.pr);
    r[15] -= 4;
    // One number in r5 selects both a filter and a partition, and each must be marked in use, or
    // nothing is recorded.
    if (lds8(cd_work_record() + layer::kFilterInUse + r[5]) != 1 ||
        lds8(cd_work_record() + layer::kPartitionInUse + r[5]) != 1) {
        block(ctx, tm, {0x06067496, 0x060674A2, 7});
        r[0] = cd_error::kBusy;
    } else if (ld32(cd_work_record() + cd_directory::kState) != 0) {
        block(ctx, tm, {0x060674A4, 0x060674AC, 5});
        r[0] = cd_error::kPending;
    } else {
        block(ctx, tm, {0x060674AE, 0x060674D6, 21});
        // The root needs no scope test, so its request starts directly at the change.
        st32(cd_work_record() + cd_directory::kState,
             r[4] == cd_directory::kRoot ? cd_directory::kChange : cd_directory::kTestScope);
        st16(cd_work_record() + cd_directory::kFileId, r[4]);
        st16(cd_work_record() + cd_directory::kFilter, r[5]);
        // The address is kept, not the count: the caller's long must stay valid until the request
        // ends, possibly several steps later.
        st32(cd_work_record() + cd_directory::kResult, r[6]);
        // The first step counts its commands into this frame's scratch long, which is dropped on
        // return.
        r[4] = r[15];
        polled_call(ctx, tm, f_06067EBC, 0x060674D8);
        // The start reports success whatever the first step answered; a failure there shows as
        // state zero and 0xFFFFFFFF in the result long.
        r[0] = 0;
    }
    block(ctx, tm, {0x060674D8, 0x060674DE, 4});
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Only the first scope read, the directory read and the change count: the
// scope reads that follow a wait do not.
void f_06067EBC(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06067EBC);
    u32* r = ctx.r;
    block(ctx, tm, {0x06067EBC, 0x06067ECC, 9});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 24; // the scope's three longs, then a status record's first twelve bytes
    r[14] = r[4];
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06068080, 0x0606808E, 8});
        r[0] = result;
        r[15] += 24;
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    auto state = [&] { return ld32(cd_work_record() + cd_directory::kState); };
    auto set_state = [&](u32 s) { st32(cd_work_record() + cd_directory::kState, s); };
    // The state is cleared so that a new request can start, and the result long gets 0xFFFFFFFF in
    // place of a count.
    auto fail = [&] {
        block(ctx, tm, {0x06068068, 0x0606807E, 12});
        set_state(0);
        st32(ld32(cd_work_record() + cd_directory::kResult), 0xFFFFFFFF);
        leave(cd_error::kFileSystem);
    };
    auto count_one = [&] { st32(r[14], ld32(r[14]) + 1); };
    const u32 scope_at = r[15] + 12;
    Scope scope{};
    // The id was stored as 16 bits and comes back sign-extended, so -1 is again -1 here.
    r[13] = lds16(cd_work_record() + cd_directory::kFileId);

    block(ctx, tm, {0x06067ECE, 0x06067ED4, 4});
    // The state is loaded afresh before each of the four tests, so one call can pass through
    // several states. Their order in the code must follow the order of the states.
    if (state() == cd_directory::kTestScope) {
        if (!read_scope(ctx, tm, scope_at, scope, 0x06067EDC)) return fail();
        block(ctx, tm, {0x06067EE0, 0x06067EF0, 9});
        count_one();
        // Ids 0 and 1 go straight to the change, even when the scope starts above them.
        if (r[13] == 0 || r[13] == 1 || scope.holds(r[13])) {
            set_state(cd_directory::kChange);
        } else {
            block(ctx, tm, {0x06067EF2, 0x06067EF6, 3});
            r[4] = cd_directory::kReadFilter;
            r[5] = r[13];
            polled_call(ctx, tm, f_06068CBC, 0x06067EF8);
            block(ctx, tm, {0x06067EF8, 0x06067EFA, 2});
            if (r[0] != 0) return fail();
            block(ctx, tm, {0x06067EFC, 0x06067F06, 6});
            count_one();
            set_state(cd_directory::kWaitRead);
        }
    }

    block(ctx, tm, {0x06067F08, 0x06067F0E, 4});
    if (state() == cd_directory::kWaitRead) {
        r[4] = cd_reg::kFileSystemEnd;
        polled_call(ctx, tm, f_06068212, 0x06067F12);
        block(ctx, tm, {0x06067F12, 0x06067F14, 2});
        if (r[0] != 0) {
            if (!read_scope(ctx, tm, scope_at, scope, 0x06067F1C)) return fail();
            block(ctx, tm, {0x06067F20, 0x06067F2C, 7});
            // The read has moved the scope, so it is tested again; an id still outside it ends the
            // request instead of starting another read.
            if (!scope.holds(r[13])) return fail();
            set_state(cd_directory::kChange);
        }
    }

    block(ctx, tm, {0x06067F2E, 0x06067F34, 4});
    if (state() == cd_directory::kChange) {
        block(ctx, tm, {0x06067F36, 0x06067F38, 2});
        r[4] = r[15];
        polled_call(ctx, tm, f_060672DE, 0x06067F3A);
        block(ctx, tm, {0x06067F3A, 0x06067F40, 4});
        // Both early returns here leave the state at the change, so the next step tries it again;
        // neither has counted a command yet.
        if (ld32(kCdLayerError) != 0) return leave(ld32(kCdLayerError));
        block(ctx, tm, {0x06067F42, 0x06067F48, 4});
        r[4] = lds16(cd_work_record() + cd_directory::kFilter);
        r[5] = r[13];
        polled_call(ctx, tm, f_06068C94, 0x06067F4A);
        block(ctx, tm, {0x06067F4A, 0x06067F4C, 2});
        if (r[0] != 0) return leave(1);
        polled_call(ctx, tm, f_060682B0, 0x06067F50);
        block(ctx, tm, {0x06067F50, 0x06067F5A, 6});
        count_one();
        set_state(cd_directory::kWaitChange);
    }

    block(ctx, tm, {0x06067F5C, 0x06067F62, 4});
    if (state() == cd_directory::kWaitChange) {
        r[4] = cd_reg::kFileSystemEnd;
        polled_call(ctx, tm, f_06068212, 0x06067F66);
        block(ctx, tm, {0x06067F66, 0x06067F68, 2});
        if (r[0] != 0) {
            block(ctx, tm, {0x06067F6A, 0x06067F70, 4});
            // Cleared before the last scope read: the change itself is over, and only the count is
            // still to be fetched.
            set_state(0);
            if (!read_scope(ctx, tm, scope_at, scope, 0x06067F78)) return fail();
            block(ctx, tm, {0x06067F7C, 0x06067F84, 5});
            st32(ld32(cd_work_record() + cd_directory::kResult), scope.count);
        }
    }
    block(ctx, tm, {0x06067F86, 0x06067F8A, 3});
    // Zero means that nothing is pending, either because the request finished or because there was
    // none; otherwise the caller gets the state still waiting.
    leave(state());
}

// The wait for the directory read has no bound of its own, as the game's:
// it ends when the CD block raises the file-system end flag.
void f_060675EE(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060675EE);
    u32* r = ctx.r;
    block(ctx, tm, {0x060675EE, 0x060675FC, 8});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    r[13] = r[5];
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x060676B6, 0x060676C4, 8});
        r[0] = result;
        r[15] += 12;
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    Scope scope{};
    // The scope's three longs fill this routine's whole twelve-byte frame, and a later read
    // overwrites them.
    if (!read_scope(ctx, tm, r[15], scope, 0x06067604)) return leave(cd_error::kFileSystem);
    block(ctx, tm, {0x06067608, 0x06067614, 7});
    if (!scope.holds(r[14])) {
        block(ctx, tm, {0x06067616, 0x0606761A, 3});
        r[4] = cd_directory::kReadFilter;
        r[5] = r[14];
        polled_call(ctx, tm, f_06068CBC, 0x0606761C);
        block(ctx, tm, {0x0606761C, 0x0606761E, 2});
        if (r[0] != 0) return leave(cd_error::kFileSystem);
        do {
            block(ctx, tm, {0x06067620, 0x06067622, 2});
            r[4] = cd_reg::kFileSystemEnd;
            polled_call(ctx, tm, f_06068212, 0x06067626);
            block(ctx, tm, {0x06067626, 0x06067628, 2});
        } while (r[0] != 1);
        // The scope must be loaded again after the read, both to confirm the id and because the
        // last-file test below uses its first id and count.
        if (!read_scope(ctx, tm, r[15], scope, 0x06067630)) return leave(cd_error::kFileSystem);
        block(ctx, tm, {0x06067634, 0x06067640, 7});
        if (!scope.holds(r[14])) return leave(cd_error::kFileSystem);
    }
    block(ctx, tm, {0x06067642, 0x06067646, 3});
    r[4] = r[14];
    r[5] = r[13];
    polled_call(ctx, tm, f_06068D34, 0x06067648);
    block(ctx, tm, {0x06067648, 0x0606764A, 2});
    if (r[0] != 0) return leave(cd_error::kFileSystem);
    block(ctx, tm, {0x0606764C, 0x06067656, 6});
    const u32 attribute = r[13] + cd_file_info::kAttribute;
    // The CD block's directory bit is copied into the bit the layer uses; the original bit stays
    // set.
    if (ld8(attribute) & cd_file_info::kBlockDirectory)
        st8(attribute, ld8(attribute) | cd_file_info::kDirectory);
    block(ctx, tm, {0x06067658, 0x0606766A, 10});
    // With first 2 and count 10 the last file is id 11; a zero third long suppresses the mark even
    // for that id.
    if (scope.end != 0 && r[14] == scope.first + scope.count - 1)
        st8(attribute, ld8(attribute) | cd_file_info::kLastFile);
    polled_call(ctx, tm, f_060682B0, 0x06067670);
    leave(0);
}

} // namespace p_mnk
