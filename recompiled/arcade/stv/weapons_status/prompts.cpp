// The start and continue prompts on row 19 (row 23 in the demonstration):
// one line, or one per side where each side keeps its own credits, that
// alternates every 32 frames between the start-status text and the credit
// count; the new-game form that first marks both sides as starting afresh.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0601F9AC{module, 0x0601F9AC, f_0601F9AC, 48};
Routine r_0601FA0C{module, 0x0601FA0C, f_0601FA0C, 23};
Routine r_0601FA3A{module, 0x0601FA3A, f_0601FA3A, 37};
Routine r_0601FA84{module, 0x0601FA84, f_0601FA84, 147};
Routine r_0601FCAA{module, 0x0601FCAA, f_0601FCAA, 14};

using namespace weapons;

namespace {
// Four text rows of 0x80 bytes each, which takes row 19 to row 23.
constexpr u32 kDemoLines = 0x200;
constexpr u32 kCreditsNeeded = 0x11;
constexpr u32 kFreePlay = 0x01, kPerSide = 0x04, kSides = 0x18;
// Bit 5 of the frame counter: counts 0 to 31 show the status text, 32 to 63 the credit count.
constexpr u32 kPhase = 0x20;
constexpr u32 kOneCreditText = 3;
// Byte offsets into the text plane. 19 * 0x80 is 0x980, so these are the bytes 0x1A, 0x04 and 0x2E
// of row 19.
constexpr u32 kSingleLine = 0x99A, kLeftLine = 0x984, kRightLine = 0x9AE;
constexpr u32 kSide1Status = 3, kSide2Status = 7;
constexpr u32 kDigit = 0x30;

// The order must match the two tables in print_line, which are indexed by these values.
enum class Line { status, start_count, continue_count };

u32 line_cell(u32 at) {
    return ld8(kModeByte) == kDemoPlayMode ? at + kDemoLines : at;
}

// The line routines' bodies, each ending in the text print.
void status_line(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    r[15] -= 4;
    st32(r[15], r[5] & 0xFF);
    r[14] = line_cell(r[4]);
    r[5] = ld32(kPromptTexts + 4 * ld32(r[15]));
    r[4] = r[14];
    // The frame and r14 are restored before the print, because the print ends the routine.
    r[15] += 4;
    r[14] = pop(ctx);
    print_text(ctx, tm);
}
void start_count_line(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    r[15] -= 4;
    st32(r[15], r[5] & 0xFF);
    r[4] = line_cell(r[4]);
    // The low four bits hold the credits needed to start. The digit is written into the text in
    // memory, so this has to come before the print.
    st8(kStartCreditDigit, kDigit + (ld8(kCreditRecord + kCreditsNeeded) & 0x0F));
    r[5] = ld32(kStartCreditTexts + 4 * ld32(r[15]));
    r[15] += 4;
    print_text(ctx, tm);
}
void continue_count_line(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    r[15] -= 4;
    st32(r[15], r[5] & 0xFF);
    r[4] = line_cell(r[4]);
    // The high four bits hold the credits needed to continue: a byte of 0x21 means one to start
    // and two to continue. Below two, a text without a digit is used and the status is ignored.
    const u32 n = (ld8(kCreditRecord + kCreditsNeeded) & 0xF0) >> 4;
    if (n < 2) {
        r[5] = kNoContinueCostText;
    } else {
        st8(kContinueCreditDigit, kDigit + n);
        r[5] = ld32(kContinueCreditTexts + 4 * ld32(r[15]));
    }
    r[15] += 4;
    print_text(ctx, tm);
}

// One line at `at` by the line routine (or its copy, in the new-game form);
// the last line of the prompt is the tail branch.
void print_line(SH2Context& ctx, const Timing& tm, bool copies, Line line, u32 at, u32 status, u32 ret,
                bool last) {
    static constexpr SH2Fn kRoutines[3] = {f_0601F9AC, f_0601FA0C, f_0601FA3A};
    static constexpr void (*kBodies[3])(SH2Context&, const Timing&) = {status_line, start_count_line,
                                                                       continue_count_line};
    ctx.r[4] = at;
    ctx.r[5] = status;
    branch_poll(ctx, tm);
    const u32 i = u32(line);
    if (!copies) {
        if (last) return jump(ctx, kRoutines[i]);
        return call(ctx, kRoutines[i], ret);
    }
    // No call is made in this form, so pr is set by hand to make the text print return to the
    // right place. The last line keeps the caller's pr.
    if (!last) ctx.pr = ret;
    kBodies[i](ctx, tm);
}

// The prompt routine's body: r4's low byte 0 for the start prompt.
void prompt(SH2Context& ctx, const Timing& tm, bool copies) {
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= 4;
    // The prompt choice moves to r10 because r4 is needed for the service call.
    r[10] = r[4];
    r[4] = kCreditRecord;
    // The flags and the needed credits are read only after this call, which is given the record's
    // address.
    service_call(ctx, tm, service::kCredit, 0x0601FA9E);
    const u32 mode = ld8(kCreditRecord + kCreditFlags);
    st32(r[15], mode);
    // A flag byte of 0x0C gives two lines; 0x04 has no side bit and 0x0D has free play set, so
    // both give one. The continue prompt prints two lines whatever the flags say.
    const bool two_lines = (mode & kPerSide) && (mode & kSides) && !(mode & kFreePlay);
    const bool count_phase = (ld32(kVBlankCounter) & kPhase) != 0;
    const bool continues = (r[10] & 0xFF) != 0;
    const u32 needed = ld8(kCreditRecord + kCreditsNeeded);
    st32(r[15], kCreditRecord);
    Line line = Line::status;
    bool fixed = false; // the one-credit text whatever the status
    if (count_phase) {
        if (!continues) {
            // A cost of exactly one has its own ready-made text, printed through the status line
            // with index 3 in place of a side's status. With a needed byte of 0x21 the start
            // prompt takes this path and the continue prompt shows a 2.
            fixed = (needed & 0x0F) == 1;
            line = fixed ? Line::status : Line::start_count;
        } else {
            fixed = (needed >> 4) == 1;
            line = fixed ? Line::status : Line::continue_count;
        }
    }
    const auto status_of = [&](u32 offset) { return fixed ? kOneCreditText : ld8(kCreditRecord + offset); };
    if (continues || two_lines) {
        const u32 ret = continues ? 0x0601FB6C : 0x0601FC22;
        print_line(ctx, tm, copies, line, ld32(kTextPlane) + kLeftLine, status_of(kSide1Status), ret, false);
        // The right side's status is fetched before the frame is released, and the frame is
        // released before the last line, which does not come back here.
        const u32 right = status_of(kSide2Status);
        r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 10);
        print_line(ctx, tm, copies, line, ld32(kTextPlane) + kRightLine, right, 0, true);
    } else {
        const u32 single = status_of(kSide1Status);
        r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 10);
        print_line(ctx, tm, copies, line, ld32(kTextPlane) + kSingleLine, single, 0, true);
    }
}
} // namespace

void f_0601F9AC(SH2Context& ctx) {
    status_line(ctx, core_entry(ctx, r_0601F9AC));
}

void f_0601FA0C(SH2Context& ctx) {
    start_count_line(ctx, core_entry(ctx, r_0601FA0C));
}

void f_0601FA3A(SH2Context& ctx) {
    continue_count_line(ctx, core_entry(ctx, r_0601FA3A));
}

void f_0601FA84(SH2Context& ctx) {
    prompt(ctx, core_entry(ctx, r_0601FA84), false);
}

// Clears the first two bytes of the status buffer and hands it to the service, then runs the start
// prompt with in-place line bodies.
void f_0601FCAA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601FCAA);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = kFirmwareStatusBuffer;
    r[0] = 0;
    st8(kFirmwareStatusBuffer + 1, r[0]);
    st8(kFirmwareStatusBuffer, r[0]);
    r[4] = kFirmwareStatusBuffer;
    service_call(ctx, tm, kInPlayService, 0x0601FCBE);
    // The service call used r4 for the buffer, so it is reset here to select the start prompt.
    r[4] = 0;
    ctx.pr = pop(ctx);
    // The prompt pushes its own frame, so this one must be gone and pr must again be the caller's.
    r[14] = pop(ctx);
    prompt(ctx, tm, true);
}

} // namespace p_stv
