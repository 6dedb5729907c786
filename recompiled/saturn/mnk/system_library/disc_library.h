// The upper layer of the disc file library: what its routines share. Every
// entry routine hands its outcome to the one error recorder and returns what
// it answers; the work area's address is read afresh at each use.
#pragma once
#include <initializer_list>

#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

void f_06062440(SH2Context& ctx); // initialisation: r4 files, work area r5, table r6
void f_06062748(SH2Context& ctx); // close every open file
void f_06062796(SH2Context& ctx); // open file id r4: the handle, or 0
void f_06062840(SH2Context& ctx); // close handle r4
void f_06062528(SH2Context& ctx); // read directory r4 into table record r5 (or the CD block's)
void f_060625B4(SH2Context& ctx); // set the current table r4, 0 to drop it
void f_060625F8(SH2Context& ctx); // id of the name at r4
void f_06062670(SH2Context& ctx); // address of id r4's name
void f_060626D8(SH2Context& ctx); // entry r4's fixed part into r5
void f_0606285E(SH2Context& ctx); // seek handle r4 to r5 from origin r6
void f_060628FA(SH2Context& ctx); // read position of handle r4
void f_06062946(SH2Context& ctx); // 1 at the end of handle r4's file
void f_0606298E(SH2Context& ctx); // sectors that hold r5 bytes of handle r4's file
void f_060629E2(SH2Context& ctx); // sector size, count and last-sector bytes of handle r4
void f_06062A3A(SH2Context& ctx); // id, file number, byte size and attribute of handle r4
void f_06062AC6(SH2Context& ctx); // whole-file load
void f_06062AB8(SH2Context& ctx); // data of handle r4 waiting in the CD block
void f_06062C66(SH2Context& ctx); // read into memory, not waiting
void f_06062B70(SH2Context& ctx); // read into memory and wait: the bytes placed
void f_06062BDE(SH2Context& ctx); // the wait of the read-and-wait
void f_06062D44(SH2Context& ctx); // r5 sectors into the CD block buffer only
void f_06062DD4(SH2Context& ctx); // 1 when handle r4 has no request under way
void f_06062E18(SH2Context& ctx); // stop handle r4's request: the read position
void f_06062E70(SH2Context& ctx); // request kind and amount of handle r4
void f_06062ED2(SH2Context& ctx); // restart check of a request whose step must restart
void f_06062EFC(SH2Context& ctx); // serve handle r4's request one step
void f_06062FC8(SH2Context& ctx); // serve every handle on the request list

void f_060631CE(SH2Context& ctx); // handle r4's data to caller routine r5; the previous mode
void f_0606321C(SH2Context& ctx); // handle r4's current block: its source, the kind to r5
void f_060633B8(SH2Context& ctx); // the caller routine that takes no sectors
void f_0606325E(SH2Context& ctx); // the drive to handle r4's position, the CD side its own
void f_0606331C(SH2Context& ctx); // the first directory into table record r4, or none
void f_060633BC(SH2Context& ctx); // CD-side operations of kind 0 installed
void f_060633FC(SH2Context& ctx); // handle pool of r4 records reset
void f_060634D8(SH2Context& ctx); // the lowest free handle taken, or 0
void f_0606350A(SH2Context& ctx); // handle r4 freed
void f_060636B0(SH2Context& ctx); // handle r4 set up for entry r5, id r6: r4, or 0
void f_06063478(SH2Context& ctx); // usable file ids of directory-table record r4
void f_060635EC(SH2Context& ctx); // index of handle r4 on the request list, or -1
void f_06063630(SH2Context& ctx); // handle r4 onto the request list once
void f_06063664(SH2Context& ctx); // handle r4 off the request list, the rest moved down
void f_06063528(SH2Context& ctx); // both sides given up by handle r4, stop flag r5
void f_060636FE(SH2Context& ctx); // the volume descriptor into r4, checked: 0, -1, -3 or the last code
void f_060637B4(SH2Context& ctx); // the root directory's entry into r4 from the volume descriptor
void f_06063850(SH2Context& ctx); // the root directory read into table record r4
void f_06063AC0(
    SH2Context& ctx); // range part r4's fields to the seven addresses r5-r7 and stack, where not 0
void f_06063B46(SH2Context& ctx); // handle r4's CD-side read mode
void f_06063A16(SH2Context& ctx); // frame address of sector r5 of file id r4, by its interleave
void f_06063A78(SH2Context& ctx); // range part r4's CD-side window for r5 sectors
void f_06063B14(SH2Context& ctx); // handle r4 off the list, freed, its CD-layer numbers given back
void f_06063972(SH2Context& ctx); // memory-side step of handle r4: 1 held elsewhere, 6 done, else the state
void f_06063B4E(SH2Context& ctx); // 1 when handle r4's request is finished
void f_060638DA(SH2Context& ctx); // CD-side step of handle r4: 4 done, 7 held elsewhere, 0 or the error
void f_0606359C(SH2Context& ctx); // record outcome r4, the drive's condition first; the code recorded
void f_060632BA(SH2Context& ctx); // the error record into r4
void f_06063032(SH2Context& ctx); // handle r4's CD-side read mode = r5; the previous one
void f_0606309A(SH2Context& ctx); // handle r4's transfer mode = r5; the previous one
void f_06063102(SH2Context& ctx); // handle r4's per-step sector limit = r5; the previous one
void f_0606316A(SH2Context& ctx); // handle r4's transfer unit = r5; the previous one

namespace syslib::disc {

// Routines of the library's lower layers, reached by address.
namespace lower {
constexpr u32 kRecord = 0x0606359C;
constexpr u32 kPoolReset = 0x060633FC;
constexpr u32 kDirectorySetUp = 0x0606331C;
constexpr u32 kCdStart = 0x06065E30;
constexpr u32 kTakeHandle = 0x060634D8;
constexpr u32 kFillHandle = 0x060636B0;
constexpr u32 kEntry12 = 0x06064D6A;
constexpr u32 kEntry24 = 0x06064D78;
constexpr u32 kSetMode4 = 0x06065E1C;
constexpr u32 kDoNothing = 0x060633B8;
constexpr u32 kStopSides = 0x06063528;
constexpr u32 kRelease = 0x06063B14;
constexpr u32 kFieldCopier = 0x06063AC0;
constexpr u32 kUnsignedDivide = 0x06056648;
constexpr u32 kDirectoryReader = 0x06064CB0;
constexpr u32 kChangeDirectory = 0x06064DB2;
constexpr u32 kNameSearch = 0x06064D16;
constexpr u32 kCountInUse = 0x06063478;
constexpr u32 kReadAheadSetter = 0x06063102;
constexpr u32 kCdSetUp = 0x06063A78;
constexpr u32 kListAppend = 0x06063630;
constexpr u32 kListRemove = 0x06063664;
constexpr u32 kDataQuery = 0x06065502;
constexpr u32 kSetSectors = 0x060655D2;
constexpr u32 kSetDestination = 0x06065E10;
constexpr u32 kEnableMoving = 0x06065622;
constexpr u32 kStateStep = 0x060657A8;
constexpr u32 kRestart = 0x06066240;
constexpr u32 kCdStep = 0x060638DA;
constexpr u32 kMemoryStep = 0x06063972;
constexpr u32 kCompletion = 0x06063B4E;
constexpr u32 kOptionWord = 0x06063B46;
} // namespace lower

inline u32 work_area() {
    return ld32(kFileWork);
}
inline u32 work_long(u32 offset) {
    return ld32(work_area() + offset);
}

// A routine's calls, each with its arguments in r4 onwards; r0 comes back.
struct Calls {
    SH2Context& ctx;
    Timing tm;
    u32 via(u32 target, u32 ret, std::initializer_list<u32> args = {}) {
        int n = 4;
        for (u32 a : args)
            ctx.r[n++] = a;
        polled_via(ctx, tm, target, ret);
        return ctx.r[0];
    }
    u32 direct(SH2Fn fn, u32 ret, std::initializer_list<u32> args = {}) {
        int n = 4;
        for (u32 a : args)
            ctx.r[n++] = a;
        polled_call(ctx, tm, fn, ret);
        return ctx.r[0];
    }
    u32 record(u32 code, u32 ret) { return direct(f_0606359C, ret, {code}); }
    // The closing record of 0: the recorder's substitute code, else v.
    u32 final(u32 v, u32 ret) {
        const u32 answer = record(0, ret);
        return i32(answer) < 0 ? answer : v;
    }
};

// The routines' frame: PR and the stack slots they use, taken at entry and
// given back before the return.
class DiscFrame {
  public:
    DiscFrame(SH2Context& ctx, const Routine& self, u32 slots = 0)
        : ctx_(ctx), calls{ctx, helper_entry(ctx, self)}, slots_(slots) {
        push(ctx, ctx.pr);
        ctx.r[15] -= 4 * slots;
        base_ = ctx.r[15];
    }
    u32 slot(u32 i) const { return base_ + 4 * i; }
    // Returns v in r0.
    void leave(u32 v) {
        ctx_.r[15] += 4 * slots_;
        ctx_.pr = pop(ctx_);
        ctx_.r[0] = v;
        rts(ctx_);
    }

  private:
    SH2Context& ctx_;

  public:
    Calls calls;

  private:
    u32 slots_;
    u32 base_;
};

} // namespace syslib::disc

} // namespace p_mnk
