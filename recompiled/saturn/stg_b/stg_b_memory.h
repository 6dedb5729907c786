// Game memory of the stage 1 overlay's routines: the fields they give
// meanings to in the large enemy's slot, the overlay image's tables and the
// main program's routines they reach by address. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_stg_b {

// Drawing data of the boss's body, which its phased parts draw with too.
constexpr u32 kBodyDrawing = 0x060EAA10;

// The large enemy's slot fields beyond the object table's common ones.
namespace large_slot {
constexpr u32 kParent = 8;   // long: the parent's slot
constexpr u32 kScreenY = 30; // signed halfword
constexpr u32 kX = 52;       // longs, 16.16
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityY = 68;
constexpr u32 kModeFlags = 112;   // halfword; the low byte is the movement mode
constexpr u32 kLeaveTimer = 114;  // signed halfword
constexpr u32 kEntryPhase = 116;  // signed halfword
constexpr u32 kDriftLevel = 124;  // signed halfword
constexpr u32 kHoverHeight = 126; // signed halfword, whole units
constexpr u32 kHoverCount = 128;  // signed halfword
constexpr u32 kRecordRun = 188;   // long: child record 0

// The fields its handler gives meanings to.
constexpr u32 kKind = 0;        // byte
constexpr u32 kPhase = 2;       // byte
constexpr u32 kSprite = 16;     // the body's drawable record
constexpr u32 kSpriteSize = 16; // byte
constexpr u32 kPattern = 20;    // halfword
constexpr u32 kDrawMode = 22;   // halfword
constexpr u32 kColour = 24;     // halfword
constexpr u32 kPlacement = 76;  // three longs at spawn; then the player distance
constexpr u32 kPlayerDistance = 76;
constexpr u32 kClearedWord = 90;
constexpr u32 kBodyAngle = 92;   // signed halfword
constexpr u32 kHeading = 94;     // signed halfword; the hover time at spawn
constexpr u32 kBaseColour = 102; // halfword
constexpr u32 kDrawData = 108;   // long
constexpr u32 kAttackWord = 118; // signed halfword
constexpr u32 kAnimPhase = 122;  // halfword, 8.8
constexpr u32 kFinalCount = 130; // signed halfword
constexpr u32 kHitKind = 142;    // halfword
constexpr u32 kScoreFlags = 144; // byte
constexpr u32 kHitClass = 145;   // byte
constexpr u32 kHitPoints = 146;  // signed halfword
constexpr u32 kFireCount = 150;  // byte
constexpr u32 kFireReload = 151; // byte
constexpr u32 kHitParam = 152;   // byte
constexpr u32 kFlashTimer = 154; // byte
constexpr u32 kScoreFactor = 156;
constexpr u32 kSetUpWord = 158;
} // namespace large_slot

// The large enemy's child records' working words.
namespace large_record {
constexpr u32 kTurretAngle = 78; // record 0, signed halfword
constexpr u32 kSalvoDelay = 74;  // record 1, signed halfwords
constexpr u32 kSalvoSector = 76;
constexpr u32 kSalvoCount = 78;
constexpr u32 kCycleStep = 76; // record 4
constexpr u32 kOffsetX = 60;   // records 5-8, longs
constexpr u32 kOffsetY = 64;
constexpr u32 kOffsetZ = 68;
} // namespace large_record

// The large enemy's overlay image data: its frame tables' source, its
// progress tables, hit parameters, draw data and the follow-up spawn list.
constexpr u32 kLargeFrameTables = 0x060EA51C;
constexpr u32 kLargeHitBlock = 0x060ECD70;
constexpr u32 kLargeFireReloads = 0x060ECDA0;   // bytes, progress >> 5
constexpr u32 kLargeSecondReloads = 0x060ECDA8; // halfwords, progress >> 5
constexpr u32 kLargeSalvoDelays = 0x060ECDB8;   // signed halfwords, progress >> 5
constexpr u32 kLargeHitPoints = 0x060ECDD0;     // signed halfwords, progress >> 4
constexpr u32 kLargeDrawData = 0x060F1294;
constexpr u32 kFollowUpList = 0x060F1FF8;
// Main program data and handlers it hands to the spawners.
constexpr u32 kMainShotList = 0x0607595C;
constexpr u32 kFollowUpLink = 0x06071E80;
constexpr u32 kEffectHandler = 0x0602EE38;
constexpr u32 kWreckHandler = 0x0602C28C;

// The stage 1 boss's slot fields that its frame tail uses.
namespace boss_slot {
constexpr u32 kPhase = 2;         // byte: the state
constexpr u32 kBody = 16;         // the body's drawable record
constexpr u32 kCourseToGoal = 92; // signed halfword
constexpr u32 kTimeLevel = 116;   // signed halfword
constexpr u32 kLifeFrames = 126;  // signed halfword
constexpr u32 kScoreFlags = 144;  // byte
constexpr u32 kHitClass = 145;    // byte
constexpr u32 kHitPoints = 146;   // signed halfword
constexpr u32 kRecords = 188;     // long: the layer record, then the four part records

// The fields its states give meanings to.
constexpr u32 kKind = 0;        // byte
constexpr u32 kSpriteSize = 16; // byte
constexpr u32 kPattern = 20;    // halfword
constexpr u32 kDrawMode = 22;   // halfword
constexpr u32 kColour = 24;     // halfword
constexpr u32 kLayerWord = 32;  // signed halfword of the body's record
constexpr u32 kX = 52;          // longs, 16.16
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityY = 68;
constexpr u32 kVelocityZ = 72;
constexpr u32 kAuxX = 76;
constexpr u32 kAuxY = 80;
constexpr u32 kAuxZ = 84;
constexpr u32 kSpeed = 88; // signed halfwords from here
constexpr u32 kCourse = 90;
constexpr u32 kHeading = 94;
constexpr u32 kScale = 98;
constexpr u32 kBaseColour = 102;
constexpr u32 kDrawData = 108; // long
constexpr u32 kParity = 114;
constexpr u32 kAimDistance = 118;
constexpr u32 kAimAngle = 120; // the end countdown once destroyed
constexpr u32 kTimer = 122;
constexpr u32 kRepeatCount = 124;
constexpr u32 kPatternTimer = 128;
constexpr u32 kShotTimer = 130;
constexpr u32 kHitKind = 142;
constexpr u32 kFireCount = 150; // bytes
constexpr u32 kFireReload = 151;
constexpr u32 kSetUpWord = 158;
} // namespace boss_slot

// Overlay words past the image that the boss shares with the overlay's
// other objects.
constexpr u32 kUnitCount = 0x060F2038;
constexpr u32 kUnitCommandA = 0x060F203C;
constexpr u32 kUnitCommandB = 0x060F2040;
constexpr u32 kUnitCommandC = 0x060F2044;
constexpr u32 kAttackMode = 0x060F2048;
constexpr u32 kAttackParams = 0x060F2054; // four halfwords
constexpr u32 kAttackParamsA = 0x060F205C;
constexpr u32 kAttackParamsB = 0x060F2064;
// The player block's flags word.
constexpr u32 kPlayerFlags = 0x060C5524;

// The boss handler's locals below its saved PR and r8-r14.
constexpr u32 kBossLocals = 20;
// Overlay bytes just past the image that the boss's states set for its tail.
constexpr u32 kPartTurnMode = 0x060F2074; // signed: 1 toward the goal course, 2 to rest
constexpr u32 kLayerRecordOn = 0x060F2075;
// Overlay image data: the boss's hit parameters and its part table (per part
// record 1-4: rest angle, arc start, arc end, signed halfwords).
constexpr u32 kBossHitBlock = 0x060E7D96;
constexpr u32 kBossPartTable = 0x060E7E38;

// The side part's slot fields.
namespace side_slot {
constexpr u32 kKind = 0;
constexpr u32 kPhase = 2;
constexpr u32 kParent = 8; // long
constexpr u32 kSprite = 16;
constexpr u32 kSize = 16; // byte
constexpr u32 kPattern = 20;
constexpr u32 kDrawFlags = 22;
constexpr u32 kColour = 24;
constexpr u32 kOffsetX = 76; // signed long, 16.16: its sign gives the side
constexpr u32 kOffsetZ = 84;
constexpr u32 kSavedColour = 102;
constexpr u32 kGraphics = 108; // long
constexpr u32 kSide = 112;     // 0 left, 1 right
constexpr u32 kExplosionShown = 114;
constexpr u32 kDestroyed = 116;
constexpr u32 kDying = 122;
constexpr u32 kHitShape = 142;
constexpr u32 kScoreFlags = 144; // bytes
constexpr u32 kHitMask = 145;
constexpr u32 kHitPoints = 146;
constexpr u32 kDamage = 152;
constexpr u32 kHitFlash = 154;
constexpr u32 kMultiplier = 156;
constexpr u32 kReturnX = 176; // long
constexpr u32 kRecordRun = 188;
} // namespace side_slot
// The parent's fields the side part reads and writes.
namespace side_parent {
constexpr u32 kX = 52;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kSideBits = 112;
constexpr u32 kSteering = 124; // signed halfword, -4 to 4
} // namespace side_parent

// Child records of a run: 96 bytes each.
constexpr u32 kChildRecordSize = 96;
namespace child_record {
constexpr u32 kPattern = 4; // halfword
constexpr u32 kAngle = 78;  // signed halfword
} // namespace child_record

// The parent's halfword whose bits 10 and 11 hold the large enemy's sideways push.
constexpr u32 kParentWord = 112;
constexpr u32 kParentHoldsDrift = 0x0C00;

// Overlay image tables, nine halfwords each, indexed by speed band + 4.
constexpr u32 kBodyPatterns = 0x060EA758;
constexpr u32 kFrontPartAngles = 0x060EA734; // child records 5 and 6
constexpr u32 kRearPartAngles = 0x060EA746;  // child records 7 and 8
constexpr u32 kBandTableBytes = 18;

// Routines by address: those reached through call_via, and the placements
// whose addresses the routines hold in registers.
namespace stg_b_callee {
constexpr u32 kMarkNearby = 0x060E1558;   // overlay: the first unmarked object near r4
constexpr u32 kGoalAside = 0x060E15CA;    // overlay: goal point beside r4
constexpr u32 kGoalAndSpeed = 0x060E1612; // overlay: goal point and speed
constexpr u32 kGoalNearPlayer = 0x060E168C;
constexpr u32 kDivide = 0x06056594;     // r1 / r0, truncated
constexpr u32 kRemainder = 0x060566F0;  // r1 % r0, sign of r1
constexpr u32 kPlaceChild = 0x060488D4; // child r5 placed about leader r4 and queued
constexpr u32 kPlacePart = 0x06048948;  // part r5 turned about parent r4 and queued
} // namespace stg_b_callee

} // namespace p_stg_b

namespace p_stg_b {

// The stage's forward scroll, in the main program's work RAM (16.16 longs).
namespace scroll {
constexpr u32 kSpeed = 0x06090100;
constexpr u32 kTarget = 0x06090104;
constexpr u32 kStep = 0x06090108;
constexpr u32 kDistance = 0x060D1D64;
constexpr u32 kPublishedZ = 0x060900D0; // scroll_step's z
} // namespace scroll

// A linked_entry_table entry's fields that the scenery planes use.
namespace plane {
constexpr u32 kFlags = 0;           // halfword; bit 15 in use
constexpr u32 kScreen = 2;          // halfword: the screen selector
constexpr u32 kX = 24;              // long, 16.16
constexpr u32 kZ = 32;              // long, 16.16
constexpr u32 kPreviousZ = 44;      // long
constexpr u32 kHandlerFlags = 0xBD; // byte: bit 7 runs, bits 0-6 the phase
constexpr u32 kHandler = 0xC0;      // long
} // namespace plane

// The VDP2 register image words the third plane drives, and the screen
// configuration it sets its screen up with at the end.
constexpr u32 kCcctlImage = 0x060D94A8;
constexpr u32 kCcrrImage = 0x060D94C6;
constexpr u32 kPlaneEndConfig = 0x0606D954;
constexpr u32 kChangedCcctl = 0x80, kChangedCcrr = 0x08;

// Main program routines of the VDP2 library, reached by address.
namespace stg_b_callee {
constexpr u32 kScreenPriority = 0x0605E920; // screen mask r4, priority r5
constexpr u32 kScreenConfig = 0x0605EFC4;   // screen r4 set up from record r5
} // namespace stg_b_callee

} // namespace p_stg_b

namespace p_stg_b {

// The side plane: its entry's extra fields, the records it is reopened from,
// and the VDP2 image word of the sprite colour-calculation ratios.
namespace side_plane {
constexpr u32 kModeWord = 0xB0;
constexpr u32 kWordB2 = 0xB2;
constexpr u32 kCounter = 0xC8; // signed halfword
constexpr u32 kScreenRecord = 0x060E89A8;
constexpr u32 kLayoutRecord = 0x060EC254;
constexpr u32 kCcrsaImage = 0x060D94BA;
constexpr u32 kChangedCcrsa = 0x10;
constexpr u32 kNbg1 = 8;
} // namespace side_plane

// The drifting sprite's slot and drawing data.
namespace drifting_sprite {
constexpr u32 kKind = 127;
constexpr u32 kDrawing = 0x060EAEE8;
constexpr u32 kColour = 0xC7E0;
constexpr u32 kStartY = 0xFFC00000; // -64.0
constexpr u32 kDrift = 0x700;
constexpr u32 kFirstSlot = 320, kSlots = 64;
} // namespace drifting_sprite

namespace stg_b_callee {
constexpr u32 kAbsolute = 0x06056D1C;    // |r4|
constexpr u32 kWholePart = 0x0605B2FC;   // 16.16 r4 to its integer part
constexpr u32 kOpenEntry = 0x06024EE0;   // entry from screen record r4 and layout r5
constexpr u32 kSpawn = 0x06007C38;       // handler r4 in the first free slot of r6 from r5
constexpr u32 kQueueSprite = 0x06010790; // sprite record r4 queued for drawing
} // namespace stg_b_callee

} // namespace p_stg_b

namespace p_stg_b {

// The large enemy's steering: the target point and speed word of its slot,
// and the objects of kind 230 it looks for among slots 208-255.
namespace steering {
constexpr u32 kX = 52, kY = 56, kZ = 60;
constexpr u32 kTargetX = 76, kTargetY = 80, kTargetZ = 84, kSpeed = 88;
constexpr u32 kMark = 114;
constexpr u32 kSearchFirst = 0x06087AF8, kSearchSlots = 48, kSlotSize = 192;
constexpr u32 kSoughtKind = 230;
} // namespace steering

namespace stg_b_callee {
constexpr u32 kDistance = 0x060044B6;    // whole units between positions r4 and r5
constexpr u32 kNearestShip = 0x0602AFB6; // the nearest present player's ship, or 0
constexpr u32 kLimit = 0x0602AE54;       // r4 limited to plus or minus r5
} // namespace stg_b_callee

} // namespace p_stg_b

namespace p_stg_b {

// The large enemy's destructible parts: their slot fields, the parent's words
// they read and report to, and the overlay image data they are set up from.
namespace destructible {
constexpr u32 kKind = 81;
constexpr u32 kHitPointTable = 0x060E7D66;
constexpr u32 kHitRecord = 0x060E7D8E;
constexpr u32 kPatternTable = 0x060E7E50;
constexpr u32 kFragments = 0x060E86C8;
constexpr u32 kDrawing = 0x060EACBC;
constexpr u32 kExplosionList = 0x0606FB40;
constexpr u32 kExplosionHandler = 0x0602C330;
constexpr u32 kScore = 10000;
constexpr u32 kParentPhase = 2, kParentReport = 90, kParentOrder = 116;
constexpr u32 kDying = 6, kParentDeadPhase = 11, kParentLate = 22;
} // namespace destructible

namespace stg_b_callee {
constexpr u32 kOnParent = 0x06015E5E;          // slot r4 placed on its parent; -1 when the parent is gone
constexpr u32 kHitPoints = 0x0602AE7C;         // slot r4's hit points from progress table r5
constexpr u32 kClearHits = 0x0602AD64;         // slot r4's hit accumulators cleared
constexpr u32 kHitReaction = 0x06027D42;       // slot r4 hit by the shots, record r5; negative destroyed
constexpr u32 kUnsignedRemainder = 0x060567B8; // r1 % r0, unsigned
constexpr u32 kAward = 0x0602A246;             // r5 points to the players who hit slot r4
constexpr u32 kScatter = 0x0602B58E;      // one fragment about record r4, description r5, slots r6 from r7
constexpr u32 kSpawnPattern = 0x06031F9E; // pattern list r5 about record r4, slots r6 from r7
constexpr u32 kBecome = 0x06007EC8;       // slot r5 handed to handler r4 from phase 1
constexpr u32 kDepthMark = 0x0602AA2A;    // record r4's colour bit 15 by its depth
constexpr u32 kQueueDraw = 0x0600F2C6;    // record r4 queued with draw state 14
} // namespace stg_b_callee

} // namespace p_stg_b

namespace p_stg_b {

// The beam part: its scripts, segment lists and sounds in the overlay image.
namespace beam {
constexpr u32 kKind = 0x55;
constexpr u32 kChargeScript = 0x060E97F2, kStartScript = 0x060E7F8A, kOnScript = 0x060E7FB2;
constexpr u32 kEndScript = 0x060E7FC6;
constexpr u32 kSegmentLists = 0x060EAC4C;
constexpr u32 kChargeSound = 0x8027, kBeamSound = 0x802D;
constexpr u32 kCountdown = 1800;
constexpr u32 kGateOpen = 2;
} // namespace beam

constexpr u32 kCameraPosition = 0x060900E0; // x, y, z longs

namespace stg_b_callee {
constexpr u32 kStopSound = 0x060507A6;    // tracked sound r4 stopped
constexpr u32 kAngleOf = 0x060355B8;      // signed byte angle of (r4, r5)
constexpr u32 kTrackedSound = 0x0605068C; // sound r4 with parameter r5; its sequence number
constexpr u32 kStartScript = 0x0601617C;  // record r4's animation script r5 started
constexpr u32 kAnimate = 0x0601612A;      // record r4's animation stepped
constexpr u32 kQueueCharged = 0x0600F1BC; // record r4 queued with draw state 11
constexpr u32 kVelocity = 0x06034D68;     // record r4's velocity from speed and angle
constexpr u32 kSweptHits = 0x0602819E;    // hit test of r4 from r5 along r6, r7 steps, margin on the stack
constexpr u32 kDebris = 0x0602BF68;       // debris at r4: r5 pieces, angle r6, spread r7, colour on the stack
constexpr u32 kSegments = 0x06010BE8;     // record r4's segment chain from position r5, list r6
} // namespace stg_b_callee

} // namespace p_stg_b

namespace p_stg_b {

// The turret part: its scripts, initial targets and part list in the overlay
// image, and the turret target words the large enemy refills.
namespace turret {
constexpr u32 kKind = 0x52;
constexpr u32 kSecondScript = 0x060E9782, kActivateScript = 0x060E98A6, kDeactivateScript = 0x060E98F2;
constexpr u32 kInitialTargets = 0x060E7E64;
constexpr u32 kPartList = 0x060E83F8;
constexpr u32 kPause = 15;
constexpr u32 kReach = 0x3100;
} // namespace turret

namespace stg_b_callee {
constexpr u32 kOnParentMoving = 0x06015D48; // slot r4 placed on its parent with its velocity; -1 gone
constexpr u32 kReserveRecords = 0x06017716; // r5 pool records for slot r4; the first, or 0
constexpr u32 kCopyBytes = 0x060568D8;      // r0 bytes from r2 to r1
constexpr u32 kSpawnParts =
    0x06032562;                      // part list r5 about slot r4, angle r6, slots r7 on, count on the stack
constexpr u32 kBySpeed = 0x0602AF0C; // r4 plus (r5 - r4) by the game progress
constexpr u32 kEase = 0x0602B3C8;    // halfword r4 eased toward r5 by at most r6
constexpr u32 kAlongAngle = 0x060160E0; // position r4 moved to r5 along angle r6 by r7
} // namespace stg_b_callee

} // namespace p_stg_b

namespace p_stg_b {

// The phased parts: the group words the large enemy keeps, and the overlay
// image's scripts and tables the parts read.
namespace phased {
constexpr u32 kKind = 84;
constexpr u32 kDispatch = 0x060E0FCC, kDispatchBase = 0x060E0FB0, kStates = 20;
constexpr u32 kOpenA = 0x060E79CE, kCloseA = 0x060E7C8A, kOpenB = 0x060E7A1E, kCloseB = 0x060E7CC2;
constexpr u32 kPictureC = 0x060E7A52, kOpenC = 0x060EAC3C, kCloseC = 0x060EAC44;
constexpr u32 kDebrisLists = 0x060EAC7C;
constexpr u32 kHitPointTable = 0x060E7D76, kFirePeriods = 0x060E7D9E, kAimOffsets = 0x060E7E8C;
constexpr u32 kHitRecord = 0x060E7D86;
constexpr u32 kAimedShots = 0x060E8418, kShots = 0x060E83D8;
constexpr u32 kExplosion = 0x0602C69E;
} // namespace phased

namespace stg_b_callee {
constexpr u32 kDebrisList = 0x0602BE30;   // debris about slot r4 from list r5
constexpr u32 kFirePeriod = 0x0602AEAA;   // slot r4's fire countdown and period from table r5
constexpr u32 kShotDue = 0x0602B56C;      // slot r4's shot timer; 0 when a shot is due
constexpr u32 kAim = 0x0602B0E8;          // from position r4: distance to r5, heading to r6
constexpr u32 kHitReactionA = 0x06027A2E; // slot r4 hit by the shots, record r5; negative destroyed
} // namespace stg_b_callee

} // namespace p_stg_b
