// The render queue: the drawable records' draw routines, chosen through the
// game's routine table, and the routines that put records on the frame's
// display list.
#pragma once
#include "recompiled/arcade/stv/module.h"
#include "runtime/core/frame.h"

namespace p_stv {

// Callees of other subsystems, called directly.
void f_06053BF4(SH2Context& ctx); // signed r0 -> double through the pointer at r15
void f_06053E5C(SH2Context& ctx); // unsigned r0 -> double through the pointer at r15
void f_06058B64(SH2Context& ctx); // line: mode r5, colour r6, vertices r7
void f_06058C84(SH2Context& ctx); // polygon, the same arguments
void f_06058D1C(SH2Context& ctx); // normal sprite: control r5, mode r6, colour r7
void f_06058DC0(SH2Context& ctx); // scaled sprite, the same arguments

void f_0600D01A(SH2Context& ctx); // the draw routine of a record that draws nothing

// The display list drawn in order, each record by its draw state's routine.
void f_06010460(SH2Context& ctx);

// Record r4's position projected into its screen words; r0 = the y word.
void f_0600BEF8(SH2Context& ctx);
// Record r4's part list drawn around its screen position: normal sprites; scaled
// sprites (flat entries, and a second entry into that routine's body with the
// frame open); scaled sprites from model entries with per-part mode and colour.
void f_0600BF2C(SH2Context& ctx);
void f_0600BFD2(SH2Context& ctx);
void f_0600C000(SH2Context& ctx);
void f_0600C0E2(SH2Context& ctx);
// One command over the vertices stored in record r4: a line, a polygon, a
// distorted sprite (its character from the pattern or the part list), and a
// distorted sprite whose character is always the pattern.
void f_0600CFD2(SH2Context& ctx);
void f_0600D022(SH2Context& ctx);
void f_0600D0B0(SH2Context& ctx);
void f_0600D33A(SH2Context& ctx);
// Record r4's flat part list as distorted sprites turned by its heading and
// sized by its size factor.
void f_0600D398(SH2Context& ctx);
// Record r4's part list read as coloured outlines, scaled and turned about its
// position's integer halves, one polyline each.
void f_0600D14A(SH2Context& ctx);
// Record r4 drawn as a model of parts in perspective, each part culled and
// ordered by depth: sized by depth; at fixed horizontal and vertical scales;
// with per-part mode and colour; the same with parts turned by their own
// angle; and the whole model at the record's depth.
void f_0600C220(SH2Context& ctx);
void f_0600C442(SH2Context& ctx);
void f_0600C75E(SH2Context& ctx);
void f_0600C9DA(SH2Context& ctx);
void f_0600CD76(SH2Context& ctx);

// Appends of record r4 in a fixed draw state, as positioned by the caller.
void f_0600ECAA(SH2Context& ctx); // draw state 2
namespace render_queue {
// The draw-state-2 append as a caller's copy of its body: charged at its own
// addresses in the caller's tier, without its ran flag; it returns for the caller.
void append_copy(SH2Context& ctx, const Timing& tm);
} // namespace render_queue
void f_0600ECD4(SH2Context& ctx); // draw state 15
void f_0600EE28(SH2Context& ctx); // draw state 11
void f_0600EF32(SH2Context& ctx); // draw state 14
void f_0600F03E(SH2Context& ctx); // draw state 12
// The same with a fixed priority word: 0x1FF (state 0), 1 (state 0), 0x1FF
// (state 9); and state 13 with the data pointer r5, whatever the pattern.
void f_060103CA(SH2Context& ctx);
void f_060103FC(SH2Context& ctx);
void f_0601042E(SH2Context& ctx);
void f_06010B70(SH2Context& ctx);
// The scratch-record pool: emptied once a frame; r0 = the next record or 0.
void f_0600DB78(SH2Context& ctx);
void f_0600DB80(SH2Context& ctx);

// Perspective queueing of record r4 at its own depth (draw state 1): scale
// numerator 1.0, 1.5, and 1.5 at the fixed priority 510.
void f_0600DBAE(SH2Context& ctx);
void f_0600E352(SH2Context& ctx);
void f_0600E48E(SH2Context& ctx);
// The same with the priority taken at the band z in r5: numerator 1.0, 1.5,
// and the record's size word.
void f_0600DE3E(SH2Context& ctx);
void f_0600E0C0(SH2Context& ctx);
void f_0600DF7E(SH2Context& ctx);
// Draw state 10: numerator 1.0 and 1.5, then both again with the depth bias
// in r5 taken off the depth for the priority.
void f_0600E508(SH2Context& ctx);
void f_0600E63A(SH2Context& ctx);
void f_0600E778(SH2Context& ctx);
void f_0600E8B8(SH2Context& ctx);
// Perspective queueing of part r5 at anchor r4's position plus the part's
// offset: band on the depth (state 1), on the band z in r6 (state 1), on the
// depth (state 10), on the depth less the bias in r6 with the part's size word
// as the numerator (state 10).
void f_0600DCE6(SH2Context& ctx);
void f_0600E1FA(SH2Context& ctx);
void f_0600E9F8(SH2Context& ctx);
void f_0600EB50(SH2Context& ctx);

// Part r5 placed around anchor r4: its offset turned by the anchor's direction
// (states 2, 11, 14) or the anchor's position alone (state 2); its angle word
// is the anchor's plus r6. Appended without projection.
void f_0600ED1C(SH2Context& ctx);
void f_0600EE64(SH2Context& ctx);
void f_0600EF70(SH2Context& ctx);
void f_0600EDEA(SH2Context& ctx);

// Line chains: r0 = the colour word of table r6 picked by value r4 within
// range r5; the chain of r5 segments through the points at r4 (colour table
// r6, anchor flag r7, range on the stack) drawn as line records.
void f_0600F068(SH2Context& ctx);
void f_0600F0D8(SH2Context& ctx);

// Polygon model r4+88 drawn face by face at record r4 as distorted sprites.
void f_0600D55A(SH2Context& ctx);

// Graphics loading: the index copy from the cartridge; one sprite item
// (table r4, item r5, character r6, colour r7; r0 = 1 registered, 0 not);
// one set entry r4; an entry list r4; a set by number r4. The releases of a
// set by number r4 and of an entry list r4.
void f_0600D78A(SH2Context& ctx);
void f_0600D7F8(SH2Context& ctx);
void f_0600D9BC(SH2Context& ctx);
void f_0600DA22(SH2Context& ctx);
void f_0600DA48(SH2Context& ctx);
void f_0600DA56(SH2Context& ctx);
void f_0600DAAC(SH2Context& ctx);

// Palettes: item r4 into screen r5's block from colour r6; a palette list r4
// into the sprite layer's block; a palette set by number r4.
void f_0600DAF8(SH2Context& ctx);
void f_0600DB3C(SH2Context& ctx);
void f_0600DB6A(SH2Context& ctx);

// The background screens' scroll settings back to the game's defaults, and
// the screen size to 352 x 224.
void f_06010BA4(SH2Context& ctx);

// Sprites between points, prioritised by their mean depth: record r4 over
// points r5 and r6 (state 3); over the four points from r5 (state 8); a wedge
// from point r5 to a width of 2 * r7 at point r6 (state 7; r0 = its edge).
void f_0600F444(SH2Context& ctx);
void f_0600FCCE(SH2Context& ctx);
void f_06010208(SH2Context& ctx);
// Stretched sprites of half-width r7 from point r5 to point r6; r0 = the
// record's edge at r6, or 0 when not queued. The first starts at a corner at
// A and averages A's depth with a long its frame finds on the stack (state
// 5); the other two start across A (states 5 and 7).
void f_0600F594(SH2Context& ctx);
void f_0600F778(SH2Context& ctx);
void f_0600FE68(SH2Context& ctx);
// The strips they begin, continued from the edge r7 with the half-width on the
// stack: after 0600F594, 0600F778 and 0600FE68 in turn. The second has an
// entry into its second half that runs on its frame.
void f_0600F94C(SH2Context& ctx);
void f_0600FB18(SH2Context& ctx);
void f_0600FB80(SH2Context& ctx);
void f_0601003C(SH2Context& ctx);

// Beams of part records: from point r5 to point r6 by the layout r7 for owner
// r4 (a first piece, joined body pieces, a head); and by the script r6 from
// point r5, flat or tilted by the owner's elevation.
void f_060104B4(SH2Context& ctx);
void f_06010854(SH2Context& ctx);
void f_06010990(SH2Context& ctx);

} // namespace p_stv
