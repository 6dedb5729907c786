// Game memory of the hit routines: the two hit lists and their entries, the
// hit-shape table and its parts, the scratch point of the distance tests, the
// hit-reaction record, the object-slot fields the hit routines give meanings
// to, and the routines they reach by address. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "runtime/core/types.h"

namespace p_stv::hits {

// hit_lists: two lists of up to 128 entries of 32 bytes. Registrations of the
// present frame step go into the fill list; the previous list keeps those of
// the step before.
constexpr u32 kHitLists = 0x060CA248;
constexpr u32 kListSize = 0x1000;
constexpr u32 kEntrySize = 0x20;
constexpr u32 kPreviousIndex = 0x060CC24C;
constexpr u32 kListEntries = 128;
// The world centre of the part under a distance test: x, y, z.
constexpr u32 kScratchPoint = 0x060CC258;

// A hit entry.
namespace entry {
constexpr u32 kMask = 0x00;
constexpr u32 kShape = 0x01;
constexpr u32 kDamage = 0x02;
constexpr u32 kFlags = 0x03; // the owner's +0x90 at registration
constexpr u32 kOwner = 0x04;
constexpr u32 kUpper = 0x08;  // box upper bound; sphere centre
constexpr u32 kLower = 0x14;  // box lower bound
constexpr u32 kRadius = 0x14; // sphere radius
constexpr u32 kBox = 0x80;
constexpr u32 kSphere = 0xC0;
constexpr u32 kMarkedMask = 0xA5;      // looked for by the nearby-owner search
constexpr u32 kCountingMask = 0xA7;    // every recorded hit counts on the owner
constexpr u32 kLink = 0x08;            // mask bit: the owner is linked to what it hit
constexpr u32 kHandOver = 0x80;        // mask bit: the owner takes the velocity
constexpr u32 kNoScore = 0x04;         // flags bit
constexpr u32 kCreditBits = 0x1B;      // flags bits a destroying hit hands on
constexpr u32 kTakesMultiplier = 0x08; // flags bit: the owner's multiplier goes too
constexpr u32 kDestroys = 0x10;        // mask bit: may destroy; alone, a contact
constexpr u32 kDamaging = 0x20;        // mask bit: the overlap reaction deals damage
} // namespace entry

using p_stv::kHitShapeTable;
namespace shape {
constexpr u32 kClass = 0;
constexpr u32 kParts = 1;
constexpr u32 kLastVulnerable = 2;
constexpr u32 kPartList = 4; // long: one part address per part
constexpr u32 kTurned = 0x40;
constexpr u32 kBoxes = 0x80;
constexpr u32 kSpheres = 0xC0;
} // namespace shape
// A part: a box's upper then lower offsets, or a sphere's centre offset and radius.
namespace part {
constexpr u32 kUpper = 0;
constexpr u32 kLower = 12;
constexpr u32 kRadius = 12;
} // namespace part

// The 8-byte hit-reaction record an enemy's handler passes.
namespace reaction {
constexpr u32 kFlags = 0; // 0x80: no damage while the flash runs
constexpr u32 kFlashLength = 1;
constexpr u32 kFlashColour = 2; // word; its bit 7 holds a running flash
constexpr u32 kSound = 5;
constexpr u32 kCap = 4;       // the most damage one hit deals; 0 none
constexpr u32 kThreshold = 6; // word: the low-health blink below it
constexpr u32 kGuarded = 0x80;
constexpr u32 kSurvivorHit = 0x40; // a hit the object survives answers 1
constexpr u32 kHold = 0x0080;
} // namespace reaction

// Object-slot fields of the hit routines (the header's in object::).
namespace slot {
constexpr u32 kColour = 0x18;     // word of the slot's sprite_record
constexpr u32 kX = 0x34;          // position x, y, z
constexpr u32 kVelocity = 0x40;   // x, y, z
constexpr u32 kOffset = 0x4C;     // from the parent, x, y, z
constexpr u32 kDirection = 0x5E;  // word: the angle in its high byte
constexpr u32 kBaseColour = 0x66; // word of the slot's sprite_record
constexpr u32 kHitCount = 0x7E;   // word
constexpr u32 kShapeIndex = 0x8E; // word: hit_shape_table index, or the hit size
constexpr u32 kFlags = 0x90;
constexpr u32 kMask = 0x91;
constexpr u32 kHitPoints = 0x92; // signed word
constexpr u32 kDamage = 0x98;
constexpr u32 kFlash = 0x9A; // calls the flash still lasts
constexpr u32 kLastHitKind = 0x9B;
constexpr u32 kMultiplier = 0x9C;
constexpr u32 kScale = 0x9E;     // signed word
constexpr u32 kExtra = 0xA4;     // extra velocity x, y, z
constexpr u32 kSteps = 0xB0;     // the hand-over's x and y step values
constexpr u32 kStaysLive = 0x40; // flags bit: its entries outlast their hits
constexpr u32 kCounted = 0x40;   // mask bit: every hit on it counts
} // namespace slot

// A drawable record's colour word and base colour word.
namespace sprite_colour {
constexpr u32 kColour = 0x08;
constexpr u32 kBase = 0x56;
} // namespace sprite_colour

// The score awards: each player's next extend threshold (longs; 0 none
// further), the extend setting long and extend_table's rows of three longs.
namespace score {
constexpr u32 kExtendSetting = 0x0608DBE0;
constexpr u32 kExtendTable = 0x060650E8;
constexpr u32 kRowSize = 12;
constexpr u32 kRepeatLimit = 0x10000000; // a repeat step stops adding here
constexpr u32 kExtraLifeSound = 0x8003;
constexpr u32 kHitScore = 10;
constexpr u32 kDemoPlay = 0x0080;  // game flags bit
constexpr u32 kOutOfPlay = 0x0010; // ship word bit of player 1; << 1 for player 2
constexpr u32 kFactor = 0x08;      // hit flags: scaled by the multiplier byte
constexpr u32 kQuarter = 0x10;     // hit flags
constexpr u32 kHalvedCode = 0x82;  // status flash codes
constexpr u32 kQuarteredCode = 0x84;
constexpr u32 kKeptFlags = 0xE0;
} // namespace score

// impact_speed_table: 64 16.16 speeds, the least an object of each 512
// units of weight brings into a push.
constexpr u32 kImpactSpeeds = 0x06064FE8;

// linked_entry_table: the stage's background layers, 5 entries of 0x140 bytes.
namespace layer {
constexpr u32 kEntrySize = 0x140;
constexpr u32 kEntries = 5;
constexpr u32 kFlags = 0;     // word; bit 15 in use
constexpr u32 kPagesWide = 4; // signed words
constexpr u32 kPagesHigh = 6;
constexpr u32 kPagesPerRow = 8;
constexpr u32 kX = 24; // the map position object 0 falls on
constexpr u32 kY = 28;
constexpr u32 kZ = 32;
constexpr u32 kScale = 84;   // shifted right by 8: the divisor of object coordinates
constexpr u32 kPages = 0xEC; // 16 page addresses
constexpr u32 kHalfWidth = 0x12C;
constexpr u32 kHalfHeight = 0x130;
constexpr u32 kHalfDepth = 0x134; // 0: not in the test over all layers
constexpr u32 kWrapWidth = 0x138;
constexpr u32 kWrapHeight = 0x13C;
constexpr u32 kInUse = 0x8000;
constexpr u32 kPageSpan = 0x02000000; // 512 units
constexpr u32 kCellSpan = 0x00100000; // 16 units
constexpr u32 kCells = 32;            // a page's cells per row and rows
} // namespace layer

// Routines the hit routines reach by address.
namespace callee {
constexpr u32 kSoundRequest = 0x06011B44;
constexpr u32 kStatusFlash = 0x0601F28E;
constexpr u32 kLivesRedraw = 0x0602033A;
constexpr u32 kDirectionOf = 0x06031E14;
constexpr u32 kSquareRoot = 0x06056DB0;
constexpr u32 kVectorFrom = 0x060144C6;
constexpr u32 kRemainder = 0x060531F4;
constexpr u32 kBoxScan = 0x06025A1E;
constexpr u32 kOverlapReaction = 0x0602603C;
constexpr u32 kDamage = 0x060263D0;
constexpr u32 kPush = 0x060266D8;
constexpr u32 kScoring = 0x060271BC;
constexpr u32 kWeightedPush = 0x06026704;
constexpr u32 kHeavierPush = 0x0602691A;
constexpr u32 kShiftLeft = 0x060534F4;
constexpr u32 kShiftRight = 0x060535B4;
constexpr u32 kFixedMultiply = 0x06057B24;
} // namespace callee

} // namespace p_stv::hits
