// A record's flat part list drawn turned by its heading about its screen
// position: each part's box, sized by the record's size factor, becomes the
// four corners of one distorted sprite.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/draw_arithmetic.h"
#include "recompiled/arcade/stv/render_queue/draw_frame.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

// Walks a counted list of 12-byte parts, chosen by the record's pattern number, and queues one
// four-cornered sprite per part. The size word times the two direction factors gives one pair of
// coefficients that both turns and scales a part's box. Each part's vertices are built in the
// stack frame and handed to f_06058EB0 before the next part overwrites them.
Routine r_0600D398{module, 0x0600D398, f_0600D398, 212};

namespace {
using namespace render_queue;

// The 88-byte frame.
namespace frame {
constexpr u32 kScratch = 0;  // s, the x offset, then S * right
constexpr u32 kTop = 4;      // the y offset (word), then S * top
constexpr u32 kLeft = 8;     // the left edge, then C * left
constexpr u32 kSinLeft = 12; // S * left
constexpr u32 kCount = 16;   // word
constexpr u32 kVertex1 = 20; // address of vertex 1
constexpr u32 kFactorY = 24;
constexpr u32 kDrawMode = 28; // word
constexpr u32 kColour = 32;   // word
constexpr u32 kFactorX = 36;
constexpr u32 kHalfWidth = 40;
constexpr u32 kHalfHeight = 44;
constexpr u32 kRight = 48;
constexpr u32 kCharacter = 52; // word
// Four vertices of two words each take 16 bytes and end exactly at the frame's 88.
constexpr u32 kVertices = 72;
constexpr u32 kSize = 88;
} // namespace frame
} // namespace

void f_0600D398(SH2Context& ctx) {
    enter(ctx, r_0600D398);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600D398, 0x0600D3DC);
    const u32 f = open_draw_frame(ctx, frame::kSize);
    r[14] = r[4];
    // Pattern numbers start at 1: pattern 3 reads the pointer at table + 8.
    r[13] = ld32(ld32(r[14] + sprite::kPatternTable) + 4 * (ld16(r[14] + sprite::kPattern) - 1));
    // Only the heading's high byte counts: 0x40FF gives index 64, byte offset 128 in the word
    // tables.
    const u32 d = ld16(r[14] + sprite::kAngle) >> 8;
    st32(f + frame::kFactorX, lds16(kDirectionXTable + 2 * d));
    st32(f + frame::kFactorY, lds16(kDirectionYTable + 2 * d));
    st16(f + frame::kDrawMode, ld16(r[14] + sprite::kDrawMode));
    st16(f + frame::kColour, ld16(r[14] + sprite::kColour));
    st16(f + frame::kCount, ld16(r[13]));
    r[13] += 2;
    st32(f + frame::kVertex1, f + frame::kVertices + 4);
    // A zero count draws nothing. The count is kept in the frame across the call, but r13 and r14
    // must come back from it unchanged.
    while (ld16(f + frame::kCount) != 0) {
        block_issue_at(ctx, tm, 0x0600D3DE, 0x0600D4F6);
        st16(f + frame::kCharacter, ld16(r[13]));
        r[5] = lds16(r[13] + 2);
        const u32 w = lds16(r[13] + 4);
        const u32 h = lds16(r[13] + 6);
        st32(f + frame::kScratch, lds16(r[13] + 8));
        st16(f + frame::kTop, ld16(r[13] + 10));
        const u32 x0 = ld32(f + frame::kScratch);
        const u32 y0 = lds16(f + frame::kTop);
        r[13] += 12;
        const u32 hw = half_toward_zero(w);
        const u32 hh = half_toward_zero(h);
        st32(f + frame::kHalfWidth, hw);
        st32(f + frame::kHalfHeight, hh);
        st16(r[14] + sprite::kScale, ld16(r[14] + sprite::kSizeWord));
        const u32 s = lds16(r[14] + sprite::kScale);
        st32(f + frame::kScratch, s);
        const u32 c = s * ld32(f + frame::kFactorX);
        const u32 sn = s * ld32(f + frame::kFactorY);
        // The part's offset moves its box off the pivot: x0 = 4 and w = 32 give left -12 and right
        // 20.
        const u32 left = x0 - hw, right = x0 + hw, top = y0 - hh, bottom = y0 + hh;
        st32(f + frame::kLeft, left);
        st32(f + frame::kRight, right);
        st32(f + frame::kSinLeft, sn * left);
        st32(f + frame::kLeft, c * left);
        st32(f + frame::kTop, sn * top);
        st32(f + frame::kScratch, sn * right);
        const u32 x = lds16(r[14] + sprite::kScreenX), y = lds16(r[14] + sprite::kScreenY);
        // The corners run around the box, so neighbouring vertices share a side and the outline
        // does not cross itself.
        const u32 corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        for (u32 k = 0; k < 4; k++) {
            const u32 u = corners[k][0], v = corners[k][1];
            // With X factor 0, Y factor 256 and size 256, corner (-12, -8) lands at (x - 12, y -
            // 8), unturned. Swapping the factors puts it at (x + 8, y - 12), a quarter turn.
            st16(f + frame::kVertices + 4 * k, x + high_half(sn * u - c * v));
            st16(f + frame::kVertices + 4 * k + 2, y + high_half(c * u + sn * v));
        }
        ctx.macl = sn * left;
        // Stack arguments: the character goes last and so lies on top. Both stay until the 8 bytes
        // are dropped after the call.
        push(ctx, f + frame::kVertices);
        push(ctx, lds16(f + frame::kCharacter));
        r[7] = lds16(f + frame::kColour);
        r[6] = lds16(f + frame::kDrawMode);
        r[4] = ld16(r[14] + sprite::kPriority);
        branch_poll(ctx, tm);
        call(ctx, f_06058EB0, 0x0600D4FA);
        block_issue_at(ctx, tm, 0x0600D4FA, 0x0600D504);
        r[15] += 8;
        st16(f + frame::kCount, ld16(f + frame::kCount) - 1);
        branch_poll(ctx, tm);
    }
    block_issue_at(ctx, tm, 0x0600D506, 0x0600D51E);
    close_draw_frame(ctx, frame::kSize);
}

} // namespace p_stv
