// Game memory of the common enemy routines: the two hit lists and their
// entries, the hit shapes and profiles, the scratch point of the sphere tests
// and the object-slot fields the hit routines give meanings to. SH-2
// addresses; multi-byte values are big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_mnk {

// hit_lists: two lists of up to 128 entries; registrations of this frame go
// into the fill list, the tested list holds what the previous frame left.
constexpr u32 kHitListSize = 0x1000;
constexpr u32 kHitTestedIndex = 0x060D3DA4;

// hit_test_point: the world centre of the sphere part under a distance test.
constexpr u32 kHitTestPoint = 0x060D3DB0;

namespace hit_shape {
constexpr u32 kClass = 0;    // 0x40 turning spheres, 0x80 boxes, 0xC0 spheres
constexpr u32 kParts = 1;    // part count
constexpr u32 kLastPart = 2; // highest part index that reports a hit
constexpr u32 kPartList = 4; // long: array of part addresses
constexpr u32 kTurning = 0x40;
constexpr u32 kBoxes = 0x80;
constexpr u32 kSpheres = 0xC0;
} // namespace hit_shape

// hit_part: a box's upper then lower corner offsets, or a sphere's centre
// offset and radius.
namespace hit_part {
constexpr u32 kUpper = 0;
constexpr u32 kLower = 12;
constexpr u32 kRadius = 12;
} // namespace hit_part

// HitEntry.
namespace hit_entry {
constexpr u32 kMask = 0x00;
constexpr u32 kShape = 0x01; // 0x80 box, 0xC0 sphere
constexpr u32 kDamage = 0x02;
constexpr u32 kFlags = 0x03; // the owner's +0x90 at registration
constexpr u32 kOwner = 0x04;
constexpr u32 kUpper = 0x08; // box upper corner; sphere centre
constexpr u32 kLower = 0x14; // box lower corner
constexpr u32 kRadius = 0x14;
constexpr u32 kBox = 0x80;
constexpr u32 kSphere = 0xC0;
constexpr u32 kShipMask = 0xA5;     // the player ship's own entry
constexpr u32 kCountingMask = 0xA7; // every settled hit counts on the owner
constexpr u32 kNoScore = 0x04;      // flags bit
} // namespace hit_entry

// hit_profile.
namespace hit_profile {
constexpr u32 kFlags = 0; // 0x80: no damage while flashing
constexpr u32 kFlashLength = 1;
constexpr u32 kFlashColour = 2; // word; its bit 7 holds a running flash
constexpr u32 kSound = 5;
constexpr u32 kThreshold = 6; // word: low-hit-point blink below it
constexpr u32 kDamageCap = 4; // byte: the most one hit takes off; 0 = no cap
constexpr u32 kAbsorbWhileFlashing = 0x80;
constexpr u32 kOneDamagingEntry = 0x40;
} // namespace hit_profile

// Object-slot fields of the hit routines (the rest in helper_slot).
namespace hit_slot {
constexpr u32 kHitCount = 0x7E; // word
constexpr u32 kKindWord = 0x8E; // word: hit_shape_table index, or the hit size
constexpr u32 kHitFlags = 0x90; // byte: 0x40 the entries pass through their targets
constexpr u32 kMask = 0x91;
constexpr u32 kHitPoints = 0x92;  // signed word
constexpr u32 kPower = 0x98;      // byte: the damage of one of its hits
constexpr u32 kFlash = 0x9A;      // byte: flash frames still to run
constexpr u32 kMultiplier = 0x9C; // byte: the count of a multiplied award
constexpr u32 kLastStruck = 0x9B;
constexpr u32 kWeight = 0x9E; // signed word
constexpr u32 kBaseColour = 0x66;
constexpr u32 kPassThrough = 0x40;
} // namespace hit_slot

// push_speed_floor_table: the least speed (16.16) an object brings into a
// contact push, one long per 512 units of weight.
constexpr u32 kPushSpeedFloors = 0x0606E330;

// The tile map a linked entry can carry: pages of 32 x 32 cell words laid
// over the entry's own frame, 512.0 map units a page and 16.0 a cell.
namespace map_entry {
constexpr u32 kWrapStepX = 4; // signed words, in units of 512.0
constexpr u32 kWrapStepY = 6;
constexpr u32 kRowWidth = 8; // signed word: pages per row
constexpr u32 kPages = 0xEC; // 16 page addresses
constexpr u32 kExtentX = 0x12C;
constexpr u32 kExtentY = 0x130;
constexpr u32 kDepthRange = 0x134; // 0: not a map for the search
constexpr u32 kPeriodX = 0x138;
constexpr u32 kPeriodY = 0x13C;
} // namespace map_entry

constexpr u32 kNoAwards = 0x0080; // flags-word bit
constexpr u32 kExtraLifeSound = 0x8003;

// Routines of this subsystem and its neighbours that the hit routines reach
// by address.
namespace hit_callee {
constexpr u32 kDistance = 0x060044A6;
constexpr u32 kScaleVector = 0x0600414C;
constexpr u32 kProject = 0x060040F8;
constexpr u32 kDamage = 0x060296F0;
constexpr u32 kPushEntry = 0x060299F8;
constexpr u32 kPushApart = 0x06029A24;
constexpr u32 kDeflect = 0x06029C3A;
constexpr u32 kScoreAward = 0x0602A4DC;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kSoundRequest = 0x060505D4;
constexpr u32 kShiftLeft = 0x06056AA4;
constexpr u32 kShiftRight = 0x06056B64;
constexpr u32 kSignedRemainder = 0x060566F0;
constexpr u32 kLivesRedraw = 0x060232FA;
constexpr u32 kAwardFlash = 0x060225F2;
} // namespace hit_callee

} // namespace p_mnk
