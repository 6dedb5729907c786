// Game memory of the effect objects and the motion kit: the slot words their
// handlers give meanings to, the game-image tables they read and the library
// routines they reach by address. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a_memory.h"
#include "runtime/core/types.h"

namespace p_mnk {

// Slot words of the shrinking effects.
namespace b2_slot {
constexpr u32 kStartScale = 112;       // signed halfword, from the spawner
constexpr u32 kStartSecondScale = 114; // signed halfword, from the spawner
constexpr u32 kScaleStep = 114;        // signed halfwords, once the start is done
constexpr u32 kSecondScaleStep = 116;
} // namespace b2_slot

// Spawn lists of the game image: the closing look's group, and the trail
// emitters' groups at their start and at their burst.
constexpr u32 kClosingGroupList = 0x0606FB78;
constexpr u32 kEmitterStartList = 0x0606FBE0;
constexpr u32 kEmitterBurstList = 0x0606FB60;
// What the emitters leave behind.
constexpr u32 kSmallEffect = 0x0602EE38;
// Slot count word: the 64 effect slots, searched from the last one down.
constexpr u32 kEffectSlotsDownward = 0xFFFF8040;

// Library routines the effects call, by their SH-2 entry.
namespace b2_callee {
constexpr u32 kToward = 0x06031D96;          // r4 moved toward r5 by at most r6
constexpr u32 kGroupSpawn = 0x06031F9E;      // list r5 spawned about record r4 in r6, r7
constexpr u32 kScrollFraction = 0x0602AB44;  // record r4: velocity += scroll_step >> 6
constexpr u32 kSpawnAt = 0x0603217A;         // handler r4 at r5, r6, r7; four stack words
constexpr u32 kSignedRemainder = 0x060566F0; // r1 % r0, the dividend's sign
constexpr u32 kDirectionVector = 0x060318BC; // heading r4, pitch r5, length r6
constexpr u32 kSpeedLimit = 0x06031A24;      // record r4's velocity no longer than r5
} // namespace b2_callee

// The scripted enemy of the later stages: its slot fields, the records it
// reserves, the game-image tables it reads and the routines it reaches.
namespace scripted {
constexpr u32 kRoute = 112;       // signed halfword, from the spawner
constexpr u32 kScriptFlags = 116; // halfword: bit 0 leaves off screen, bits 1, 2 fire
constexpr u32 kBurst = 122;       // halfword: shots left, or the destruction countdown
constexpr u32 kSpriteCounter = 124;
constexpr u32 kHitKind = 142;    // halfword
constexpr u32 kFireTimer = 150;  // byte
constexpr u32 kFireReload = 151; // byte
constexpr u32 kKitByte = 152;
constexpr u32 kFlash = 154;      // byte
constexpr u32 kMultiplier = 156; // byte
constexpr u32 kKitWord = 158;    // halfword
constexpr u32 kCleared = 164;    // six longs
constexpr u32 kRecords = 188;    // long: the first of the two reserved records

constexpr u32 kAlive = 0x98;
constexpr u32 kDying = 0xFF;

constexpr u32 kHitDescriptor = 0x06070EB0; // two longs
constexpr u32 kHitPoints = 0x06070970;     // 8 halfwords by progress / 32
constexpr u32 kKitBytes = 0x06070980;      // 8 bytes by progress / 32
constexpr u32 kFireTimers = 0x06070C14;    // 8 halfwords by progress / 32
constexpr u32 kFireReloads = 0x06070C24;
constexpr u32 kStageColours = 0x06070EA4; // 4-byte entries by stage - 4
constexpr u32 kRoutes = 0x06076088;       // longs: first step record by route
constexpr u32 kFireScript = 0x06070B9C;
constexpr u32 kLinkedList = 0x06070BE4;
constexpr u32 kGroupsA = 0x06070C34;    // two lists, 108 bytes apart
constexpr u32 kGroupsB = 0x06070D0C;    // two lists, 144 bytes apart
constexpr u32 kDyingLists = 0x06076078; // four list pointers
constexpr u32 kPatterns = 0x06075FE0;
constexpr u32 kStage6Patterns = 0x0607602C;

constexpr u32 kScore = 40000;

// The high words of the doubles added to x and y (16.16 values as doubles).
constexpr u32 kLeftOffset = 0xC1320000;  // -18.0
constexpr u32 kRightOffset = 0x41308000; // +16.5
constexpr u32 kUpOffset = 0x4145C000;    // +43.5
} // namespace scripted

namespace scripted_callee {
constexpr u32 kScriptStart = 0x06034380;  // slot r4 on step record r5
constexpr u32 kScriptStep = 0x060344D4;   // one frame of slot r4's script
constexpr u32 kReserve = 0x06017716;      // r5 consecutive shot records for slot r4
constexpr u32 kRelease = 0x0601788A;      // slot r4's shot records freed
constexpr u32 kAward = 0x0602A246;        // score r5 for slot r4's hitters
constexpr u32 kProgressHits = 0x0602AE7C; // hit points by progress from table r5
constexpr u32 kDepthMark = 0x0602AA2A;    // colour bit 15 by record r4's depth
constexpr u32 kLinkedSpawn = 0x0603242C;
constexpr u32 kGroupsAtAngle = 0x060324A4;
constexpr u32 kGroupsInDepth = 0x06032562;
constexpr u32 kAimedGroup = 0x06032014;
constexpr u32 kViewCopy = 0x06031310;
constexpr u32 kToDouble = 0x060571A4;
constexpr u32 kAddDoubles = 0x06056E58;
constexpr u32 kFromDouble = 0x06057118;
} // namespace scripted_callee

// 65 words: the arctangent of i/64 in 1/256 turns; only low bytes count.
constexpr u32 kArctangentTable = 0x06070EB8;
constexpr u32 kArctangentTableSize = 130;

// Motion fields of a drawable record (slot + 16).
namespace motion {
constexpr u32 kPosX = 36; // 16.16 longs x, y, z
constexpr u32 kVelX = 48;
constexpr u32 kAuxX = 60;
constexpr u32 kSpeed = 72; // signed 8.8 halfword
constexpr u32 kPitch = 76; // angle words
constexpr u32 kHeading = 78;
} // namespace motion

// The movement-script fields of an object slot.
namespace move_slot {
constexpr u32 kPhase = 2;  // byte
constexpr u32 kPosX = 52;  // 16.16 longs x, y, z
constexpr u32 kVelX = 64;  // 16.16 longs x, y, z
constexpr u32 kGoalX = 76; // 16.16 longs x, y, z: the fly-toward goal
constexpr u32 kSpeed = 88; // signed halfword
constexpr u32 kPitch = 92; // angle words
constexpr u32 kHeading = 94;
constexpr u32 kFlags = 116;        // halfword the commands set and test
constexpr u32 kState = 118;        // halfword, the bits below
constexpr u32 kRepeat = 128;       // halfword: executions left, 0 without end
constexpr u32 kScript = 136;       // long: the next command
constexpr u32 kWait = 140;         // halfword: calls left, 0 halted
constexpr u32 kRepeating = 0x8000; // state: the repeat count is loaded
constexpr u32 kRamping = 0x4000;   // state: the speed ramp runs toward (low byte) x 16
} // namespace move_slot

// move_start_record: x, y, z longs (whole units above, placement mode in
// bits 0-1), then speed, heading, pitch and the script's offset.
namespace move_start {
constexpr u32 kX = 0;
constexpr u32 kSpeed = 12;
constexpr u32 kHeading = 14; // bits 0-7 byte angle, bit 8 relative
constexpr u32 kPitch = 16;
constexpr u32 kScriptOffset = 18;
constexpr u32 kRelative = 0x100;
} // namespace move_start

// The commands' dispatch table of the game image: 22 offsets from kMoveHandlerBase.
constexpr u32 kMoveHandlerTable = 0x06034544;
constexpr u32 kMoveHandlerBase = 0x06034532;
constexpr u32 kMoveKinds = 22;

// palette_animation_table: 8 entries of 8 bytes, a registered record each.
constexpr u32 kPaletteAnimationTable = 0x060D6E7C;
constexpr u32 kPaletteAnimations = 8;
namespace palette_entry {
constexpr u32 kRecord = 0;    // long, 0 when free
constexpr u32 kCountdown = 4; // byte: runs to wait before the next step
constexpr u32 kFrame = 5;     // byte: the frame the next step copies
constexpr u32 kSize = 8;
} // namespace palette_entry
// palette_animation_record of the game image.
namespace palette_record {
constexpr u32 kFirstDelay = 0; // bytes
constexpr u32 kStepDelay = 1;
constexpr u32 kFrameCount = 2;
constexpr u32 kColourCount = 3;
constexpr u32 kFrameTable = 4;  // long: a source address per frame
constexpr u32 kTargetCount = 8; // halfword
constexpr u32 kTargets = 10;    // halfwords: colour-RAM word indexes
} // namespace palette_record
constexpr u32 kPaletteAnimatorKind = 16;

// A spawner's slot.
namespace spawner_slot {
constexpr u32 kMarkCount = 18; // bytes: spawns of the marking group so far,
constexpr u32 kMarkGiven = 19; // and 1 once one of them is marked
constexpr u32 kScript = 52;    // long: the next spawn-script entry
constexpr u32 kBaseX = 76;     // 16.16 longs x, y, z
constexpr u32 kMode = 94;      // halfword, the bits below
constexpr u32 kSelector = 95;  // byte: the mode's low byte
constexpr u32 kConditionValue = 112;
constexpr u32 kConditionLimit = 114;
constexpr u32 kCountLimit = 115; // byte: the limit's low byte
constexpr u32 kFirstPeriod = 116;
constexpr u32 kAllowed = 118;
constexpr u32 kSkipCount = 120;
constexpr u32 kPeriodTimer = 122;
constexpr u32 kPeriodsLeft = 124;
constexpr u32 kChildFirstSlot = 126;
constexpr u32 kChildSlotCount = 128;
constexpr u32 kUnused1 = 144; // bytes cleared at set-up
constexpr u32 kUnused2 = 145;
constexpr u32 kSchedule = 160;      // long
constexpr u32 kChildFlags = 0x0F00; // mode: handed to every child
constexpr u32 kOnce = 0x4000;       // mode: only the first period is tested
constexpr u32 kStrict = 0x8000;     // mode: a withheld period ends it
constexpr u32 kMarkingSelector = 10;
} // namespace spawner_slot
// The child's slot words a spawn entry fills.
namespace child_slot {
constexpr u32 kPosX = 52;
constexpr u32 kHeading = 94;
constexpr u32 kParam = 112;
constexpr u32 kParam2 = 114;
} // namespace child_slot
// spawn entry: handler long, whole-unit offsets x, y, z, direction word
// (bit 8 aims at a player), two parameter words.
namespace spawn_entry {
constexpr u32 kHandler = 0;
constexpr u32 kOffsetX = 4;
constexpr u32 kDirection = 10;
constexpr u32 kParam = 12;
constexpr u32 kParam2 = 14;
constexpr u32 kAim = 0x100;
constexpr u32 kSize = 16;
} // namespace spawn_entry
constexpr u32 kSpawnerKind = 0xC7;
// The spawn tests' table of the game image: an offset from kSpawnTestBase
// per selector.
constexpr u32 kSpawnTestTable = 0x06036614;
constexpr u32 kSpawnTestBase = 0x0603660A;
constexpr u32 kSpawnTests = 12;
constexpr u32 kStageProgramEntry = 0x060E0000;

// Routines of the enemy kit these routines reach by address.
namespace motion_callee {
constexpr u32 kChoosePlayer = 0x06031CE8;    // record r4: 0 or 1, the player to aim at
constexpr u32 kPlayerDirection = 0x06031B90; // record r4: heading toward that player
constexpr u32 kPlayerPitch = 0x06031BCA;     // record r4: pitch toward that player
constexpr u32 kApproach = 0x06031D96;        // r4 moved at most r6 toward r5
constexpr u32 kIntToFixed = 0x0605B2F4;      // r4 << 16
constexpr u32 kByteCopy = 0x06056998;        // r0 bytes from r2 to r1
constexpr u32 kRemainder = 0x060567B8;       // unsigned r1 mod r0
constexpr u32 kKindCount = 0x0604EE18;       // kind r4 in r6 slots from slot r5
} // namespace motion_callee

} // namespace p_mnk
