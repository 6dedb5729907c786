// The VDP2 library: the routines that change the work-RAM image of the VDP2
// registers and mark what changed, and the commit that hands the image to the
// chip once per frame.
#pragma once
#include <utility>

#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library_memory.h"
#include "runtime/core/frame.h"
#include "runtime/core/frame_stepped_run.h"

namespace p_stv {

void f_060592D4(SH2Context& ctx); // the library's starting state, its image marked for the next commit
void f_06059470(SH2Context& ctx); // opens a scroll change of screen r4: a pending copy (1) withdrawn
void f_06059484(SH2Context& ctx); // closes a scroll change: a copy asked for over a 0
void f_060594C8(SH2Context& ctx); // the selected screen placed at r4, r5, depth r6
void f_060595DA(SH2Context& ctx); // the selected screen moved by r4, r5, depth by r6
void f_0605972E(SH2Context& ctx); // zoom r4 across, r5 down of the selected screen
void f_06059860(SH2Context& ctx); // image write: waiting tables, rotation sets, registers 0x00-0xDF
void f_0605992A(SH2Context& ctx); // the commit: image by the request word, fade step, marked groups
void f_060599D6(SH2Context& ctx); // r6 bytes as words from r5 to r4; nothing when either is 0
void f_060599FA(SH2Context& ctx); // colour RAM mode r4 into the RAMCTL image
void f_06059D18(SH2Context& ctx); // TV mode from interlace r4, lines r5, dots r6
void f_06059ED4(SH2Context& ctx); // upper-block groups reset, colour RAM areas freed, fade stopped
void f_06059F10(SH2Context& ctx); // r0 = colour RAM mode of the RAMCTL image
void f_06059F2E(SH2Context& ctx); // colour calculation of the screens r4 at ratio r5
void f_0605A2B0(SH2Context& ctx); // one step of the running fade
void f_0605A758(SH2Context& ctx); // colour offset A (r4 0) or B moved by r5, r6, r7
void f_0605A7C8(SH2Context& ctx); // defaults of registers 0xE0-0xEE
void f_0605AB0C(SH2Context& ctx); // sprite priority numbers 0
void f_0605AB7C(SH2Context& ctx); // scroll-screen priority numbers 3, 2, 1, 0 and 4
void f_0605ABCE(SH2Context& ctx); // sprite colour-calculation ratios 0
void f_0605AC60(SH2Context& ctx); // screen, line and back colour-calculation ratios 0
void f_0605ACC4(SH2Context& ctx); // colour offsets off, A and B zero
void f_0605ADF4(SH2Context& ctx); // sprite shadows on the screens r4
void f_0605AF4C(SH2Context& ctx); // sprite type r4, colour mode r5, sprite window r6
void f_0605AFAC(SH2Context& ctx); // r6 colours from r7 into screen r4's colour RAM at index r5
void f_0605B050(SH2Context& ctx); // the screens r4 give up their colour RAM
void f_0605B072(SH2Context& ctx); // r0 = colour RAM for the screens r4, r5 colours, transparency r6
void f_0605B17C(SH2Context& ctx); // priority r5 for the screens r4
void f_0605B30C(SH2Context& ctx); // ratio fade of the screens r4 from r7 to the fifth argument
void f_0605B394(SH2Context& ctx); // clears the VRAM record r4
void f_0605B3AC(SH2Context& ctx); // VRAM banks and coefficient tables from the record r4
void f_0605B7EC(SH2Context& ctx); // clears the scroll-screen record r4
void f_0605B820(SH2Context& ctx); // scroll screen r4 from the record r5
void f_0605C164(SH2Context& ctx); // the eight cycle-pattern words at r4
void f_0605C190(SH2Context& ctx); // r0 = sine of the 16.16 degrees r4
void f_0605C200(SH2Context& ctx); // r0 = cosine of the 16.16 degrees r4
void f_0605C2A4(SH2Context& ctx); // rotation sets at VRAM r4, r5 sets, uses r6 and r7

namespace vdp2 {

// Library routines of neighbouring subsystems, reached by address.
namespace callee {
constexpr u32 kFixedDivide = 0x06057B38;
constexpr u32 kShiftRight12 = 0x06054022;
constexpr u32 kUnsignedDivide = 0x0605314C;
constexpr u32 kShiftLeft = 0x060534F4;
constexpr u32 kDoubleToInt = 0x06053B68;
constexpr u32 kIntToDouble = 0x06053BF4;
constexpr u32 kDoubleMultiply = 0x06053CEC;
constexpr u32 kSignedDivide = 0x06053EC4;
constexpr u32 kRemainder = 0x060553E4;
constexpr u32 kFixedMultiply = 0x06057B24;
constexpr u32 kCosineLookup = 0x06057C20;
constexpr u32 kSineLookup = 0x06057C26;
constexpr u32 kColourRamOffset = 0x0605F1A0;
constexpr u32 kSetColourRamOffset = 0x0605F258;
} // namespace callee

// The half-word copy's body, for the routines that jump into it.
void halfword_copy(SH2Context& ctx, const Timing& tm);

// Instruction words first..last as one block: charged, or reported.
inline void span(SH2Context& ctx, const Timing& tm, u32 first, u32 last) {
    block_issue_at(ctx, tm, first, last);
}
// The same block reported in step with its memory accesses.
template <typename Body>
decltype(auto) stepped_span(SH2Context& ctx, const Timing& tm, u32 first, u32 last, Body&& body) {
    block_at(ctx, tm, first, last);
    return stepped_run(ctx, tm, first, last, std::forward<Body>(body));
}
// One marked change of an upper-block word: the group's bit first, then the
// word rewritten as (word AND keep) OR value, so that a commit between two
// changes sends what is done and the next mark asks for the rest.
inline void mark_group(u32 bit) {
    st8(kRegisterChanges, ld8(kRegisterChanges) | bit);
}
inline void marked_field(u32 bit, u32 word, u32 keep, u32 value) {
    mark_group(bit);
    st16(word, (ld16(word) & keep) | value);
}
// The same with each access after its own instruction's report, for a run
// reported in step (an interrupt inside it finds what is done so far).
inline void mark_group(SteppedRun& run, u32 bit) {
    run.access();
    const u32 changed = ld8(kRegisterChanges);
    run.access();
    st8(kRegisterChanges, changed | bit);
}
inline void marked_field(SteppedRun& run, u32 bit, u32 word, u32 keep, u32 value) {
    mark_group(run, bit);
    run.access();
    const u32 old = ld16(word);
    run.access();
    st16(word, (old & keep) | value);
}
// A stretch whose one access is a word load or store of what the commit
// shares (the request word): the words through it reported first, then the
// access, then the rest, so that a commit taken after it sees it done.
inline u32 stepped_load16(SH2Context& ctx, const Timing& tm, u32 first, u32 last, u32 a) {
    return stepped_span(ctx, tm, first, last, [&](SteppedRun& run) {
        run.access();
        return ld16(a);
    });
}
inline void stepped_store16(SH2Context& ctx, const Timing& tm, u32 first, u32 last, u32 a, u32 v) {
    stepped_span(ctx, tm, first, last, [&](SteppedRun& run) {
        run.access();
        st16(a, v);
    });
}
// push_saved with each push after its own instruction's report.
inline void push_saved(SteppedRun& run, SH2Context& ctx, int lowest) {
    for (int i = 14; i >= lowest; i--) {
        run.access();
        push(ctx, ctx.r[i]);
    }
}
// A setter's request for the lower image: 1 only over a 0.
inline void request_image() {
    if (ld16(kVdp2Dirty) == 0) st16(kVdp2Dirty, kDirtyImage);
}
// The same in a run reported in step with its accesses.
inline void request_image(SteppedRun& run) {
    run.access();
    if (ld16(kVdp2Dirty) != 0) return;
    run.access();
    st16(kVdp2Dirty, kDirtyImage);
}

// The register-group resets: fixed runs of marked field changes whose words
// are only reported in the issue tier (they charge no time otherwise).
struct Field {
    u32 word, keep, value;
};
struct ResetRun {
    SH2Context& ctx;
    Timing tm;
    u32 at;
    void next(u32 words) {
        issue(ctx, tm, at, at + 2 * (words - 1));
        at += 2 * words;
    }
    // The next words instructions, reported in step with their accesses.
    template <typename Body> void stepped(u32 words, Body&& body) {
        const u32 first = at;
        at += 2 * words;
        stepped_run(ctx, tm, first, first + 2 * (words - 1), std::forward<Body>(body));
    }
    // Each step of words instructions: the group's bit, then the field.
    template <typename Steps> void fields(u32 bit, const Steps& steps, u32 words) {
        for (const Field& f : steps)
            step(bit, f, words);
    }
    void step(u32 bit, const Field& f, u32 words) {
        stepped(words, [&](SteppedRun& run) { marked_field(run, bit, f.word, f.keep, f.value); });
        if (steps++ == 0) first_word = ld16(f.word);
    }
    u32 steps = 0;
    u32 first_word = 0; // as the first step left it
    // A register written whole, without a read of its word.
    void whole(u32 bit, u32 word, u32 value, u32 words) {
        stepped(words, [&](SteppedRun& run) {
            mark_group(run, bit);
            run.access();
            st16(word, value);
        });
    }
    // The last mark, its byte stored in the delay slot of the return.
    void close(u32 bit, u32 words) {
        stepped(words, [&](SteppedRun& run) {
            mark_group(run, bit);
            ctx.r[0] = lds8(kRegisterChanges);
            rts(ctx);
        });
    }
};

} // namespace vdp2
} // namespace p_stv
