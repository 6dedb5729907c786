// The display list and what queues on it: the part pool, the appending
// routines and the parts placed around their parent.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// Part pool.
void f_0600DF0C(SH2Context& ctx); // empties the pool
void f_0600DF14(SH2Context& ctx); // r0 = next pool record, 0 when used up

// Appending, each with its own draw state.
void f_0600F03E(SH2Context& ctx); // 2
void f_0600F068(SH2Context& ctx); // 15
void f_0600F1BC(SH2Context& ctx); // 11
void f_0600F2C6(SH2Context& ctx); // 14
void f_0600F3D2(SH2Context& ctx); // 12

// Parts placed around a parent (r4 parent, r5 part, r6 angle offset).
void f_0600F0B0(SH2Context& ctx); // turned offsets, draw state 2
void f_0600F1F8(SH2Context& ctx); // turned offsets, draw state 11
void f_0600F304(SH2Context& ctx); // turned offsets, draw state 14
void f_0600F17E(SH2Context& ctx); // parent's position, draw state 2

// Graphics index file.
void f_0600DA86(SH2Context& ctx); // table pointers set, file loaded; r0 from the loader

// Sprite graphics items (r4 item table, r5 item, r6 character, r7 colour);
// r0 the registration's result, 0 for an unknown tag.
void f_0600DAE8(SH2Context& ctx); // thirteen tags, six colour modes
void f_0600DCAC(SH2Context& ctx); // the ship's: "CF" and "PF" only

// Sprite sets and palette sets.
void f_0600DD50(SH2Context& ctx); // one run of a sprite set at r4; r0 = 1 complete, 0 an item failed
void f_0600DDDC(SH2Context& ctx); // sprite set r4 loaded; r0 = 0 when an item failed
void f_0600DDEA(SH2Context& ctx); // sprite set r4 released
void f_0600DE40(SH2Context& ctx); // sprite set list at r4 released
void f_0600DE8C(SH2Context& ctx); // palette r4 to colour r6 of the bank selector r5 picks
void f_0600DED0(SH2Context& ctx); // palette set list at r4 loaded
void f_0600DEFE(SH2Context& ctx); // palette set r4 loaded

// The polygon model whose address the record at r4 holds, drawn face by face.
void f_0600D856(SH2Context& ctx);

// Perspective draws of the record at r4, draw state 1.
void f_0600E6E6(SH2Context& ctx); // depth bands, zoom 1.5 / depth
void f_0600DF42(SH2Context& ctx); // depth bands, zoom 1.0 / depth
void f_0600E822(SH2Context& ctx); // level 510, zoom 1.5 / depth
// The level from camera z minus r5 (a second z).
void f_0600E1D2(SH2Context& ctx); // zoom 1.0 / depth
void f_0600E312(SH2Context& ctx); // zoom from the record's 8.8 zoom factor
void f_0600E454(SH2Context& ctx); // zoom 1.5 / depth
// Draw state 10; the biased pair chooses the level from depth minus r5.
void f_0600E89C(SH2Context& ctx); // zoom 1.0 / depth
void f_0600E9CE(SH2Context& ctx); // zoom 1.5 / depth
void f_0600EB0C(SH2Context& ctx); // biased, zoom 1.0 / depth
void f_0600EC4C(SH2Context& ctx); // biased, zoom 1.5 / depth
// Attached parts: r4 the object, r5 the part placed at the object's position
// plus its offsets, unturned and not stored back.
void f_0600E07A(SH2Context& ctx); // zoom 1.0 / depth
void f_0600E58E(SH2Context& ctx); // level from camera z minus r6, zoom 1.0 / depth
void f_0600ED8C(SH2Context& ctx); // draw state 10, zoom 1.0 / depth
void f_0600EEE4(SH2Context& ctx); // draw state 10, level from depth minus r6, zoom from the part's factor

// Line records.
void f_0600F3FC(SH2Context& ctx); // r0 = colour word of table r6 for value r4 within range r5
void f_0600F46C(
    SH2Context& ctx); // chain through r5 + 1 points at r4, colours r6, hub flag r7, range on the stack
void f_0600F7D8(SH2Context& ctx); // line record r4 from point r5 to point r6
} // namespace p_mnk
