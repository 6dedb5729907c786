// The object handlers of the hover attacker, the rear-entry enemy, the
// diving flier, the riding parts, the still sprites and the one-shot
// effects, and the trail drawing two other enemies call; the common enemy
// helpers they reach by address.
#pragma once
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

void f_06029CC0(SH2Context& ctx); // beam mounted on its parent
void f_0602A104(SH2Context& ctx); // hover attacker
void f_0602ACBA(SH2Context& ctx); // enemy entering from the camera plane
void f_0602B1FC(SH2Context& ctx); // scripted diving flier
void f_0602B5B4(SH2Context& ctx); // still sprite styled by its table entry
void f_0602B690(SH2Context& ctx); // stationary sprite
void f_0602B720(SH2Context& ctx); // projectile carried by its parent, then launched
void f_0602B870(SH2Context& ctx); // one-shot effect, first look
void f_0602B954(SH2Context& ctx); // one-shot effect, second look
void f_0602BAE0(SH2Context& ctx); // part trailing a ribbon of four segments
void f_0602BCD0(SH2Context& ctx); // launched pod homing on the nearer player's x
void f_0602C0D4(SH2Context& ctx); // homing projectile leaving a trail
void f_0602BE7C(SH2Context& ctx); // slot r4's trail ring drifted and drawn as a ribbon

namespace enemy_entry {
constexpr u32 kDepthRangeFlag = 0x0602770A; // record r4's colour bit 15 by its depth
constexpr u32 kPhaseAdvance = 0x0602E5AE;   // phase word r4 += r5 within r6 steps; r0 = step
constexpr u32 kStepCounts = 0x06014E84;     // slot r4's per-axis step counts by step r5
constexpr u32 kPodExplosion = 0x0602FB9A;   // explosion handler a destroyed pod's slot becomes
constexpr u32 kTrailShift = 0x0602731E;     // ring r5's points moved by vector r4
constexpr u32 kSignedDivide = 0x06053098;   // r0 = r1 / r0
constexpr u32 kSoundStart = 0x0604C3DC;     // sound r4 requested; r0 = its handle or 0
constexpr u32 kSoundStop = 0x0604C4F8;      // the sound of handle r4 stopped
constexpr u32 kParentPresent = 0x0602F418;  // r0 = slot r4's parent while it carries +0x99, else 0
constexpr u32 kProgressHitPoints = 0x06027B5C; // slot r4's hit points from word table r5
constexpr u32 kMoveWithExtra = 0x060143C8;  // slot r4 moved by its velocity and extra velocity
constexpr u32 kExtraDecay = 0x060151AC;     // slot r4's extra velocity decayed
constexpr u32 kWebLock = 0x0601E420;        // r0 = -1 while a web lock holds slot r4, else 0
constexpr u32 kMoveXYExtra = 0x06014428;    // slot r4's x and y moved by velocity and extra velocity
constexpr u32 kSteerX = 0x06031BEE;         // record r4's x velocity stepped by r5 toward its target x
constexpr u32 kSteerY = 0x06031C10;         // the same for y
constexpr u32 kSpeedCap = 0x0602E540;       // record r4's velocity cut to length r5
constexpr u32 kSteerZ = 0x06031C36;         // record r4's z velocity stepped by r5 toward its target z
constexpr u32 kAnglesFromVelocity = 0x06031B6C; // record r4's speed, pitch and heading from its velocity
constexpr u32 kSpawnPlacement = 0x060276A2; // slot r4 placed by kind r5
constexpr u32 kDepthApproach = 0x0602778E;  // record r4's z velocity toward 0, cap r5, speed table r6
constexpr u32 kFindEntry = 0x06020940;      // r0 = the linked entry in use with id r4, or 0
} // namespace enemy_entry

// What the diving flier and the rear-entry enemy share: their fixed set-up
// fields, fire set-up and firing by progress, and their end of frame (game
// flag explosion, hit test, shot down). `at` places each part's call sites
// in its caller's code.
namespace enemies_a {
void diver_set_up(SH2Context& ctx, const Timing& tm, u32 self, u32 colour, bool hover, u32 at);
void diver_fire_set_up(SH2Context& ctx, const Timing& tm, u32 self, u32 at);
void diver_fire(SH2Context& ctx, const Timing& tm, u32 self, u32 at, u32 pose_script = 0);
// The depth flag, the sprite at perspective scale and the shadow.
void diver_draw(SH2Context& ctx, const Timing& tm, u32 self, u32 at);
void diver_frame_end(SH2Context& ctx, const Timing& tm, u32 self, u32 hit_copy, u32 at);
// The hit description copied to the handler's frame on every entry.
u32 diver_entry(SH2Context& ctx, u32 hit_record);
void diver_exit(SH2Context& ctx);
} // namespace enemies_a

} // namespace p_stv
