// The large enemy's test frame: its dispatch table as the image holds it and
// recording stand-ins for every main-program routine its handlers call.
#pragma once
#include "tests/recompiled/arcade/arcade_1/arcade_1_fixture.h"

namespace arcade_1_test {

using namespace p_arcade_1;

constexpr u32 kHits = 0x06024A90, kFlagDestroyed = 0x06027864, kScore = 0x06026F26, kMove = 0x060143C8;
constexpr u32 kDecay = 0x060151AC, kDepthFlag = 0x0602770A, kQueue = 0x0600EF32, kScriptStep = 0x0601417A;
constexpr u32 kPlaceLayer = 0x0600EF70, kTurnPart = 0x060281AC, kPlacePart = 0x06044E14;
constexpr u32 kReserve = 0x0601562A, kDurability = 0x06027B5C, kClearHits = 0x06027A44;
constexpr u32 kEntryVelocity = 0x06014B54, kDirection = 0x06031E14, kChildren = 0x0602F2C4,
              kCopy = 0x060533DC;
constexpr u32 kScriptStart = 0x060141CC, kPartRecord = 0x06044D6E, kFragment = 0x0602826E;
constexpr u32 kOffScreen = 0x06014634, kBrake = 0x060150BA, kLerp = 0x06027BEC,
              kUnsignedRemainder = 0x060532BC;
constexpr u32 kSpawnObject = 0x06005CD8, kSound = 0x06011B44, kResult = 0x0603764A, kBrakeY = 0x0601502E;
constexpr u32 kBrakeX = 0x06014FFA, kProfile = 0x06014C80, kDestinationOf = 0x06027F20;
constexpr u32 kBrakeXY = 0x060150DE, kTowardPoint = 0x06014746, kHalfDistance = 0x06014C24;
constexpr u32 kDistance = 0x060044DE, kDriftSpeed = 0x06027C14, kDrift = 0x06014A06, kTurn = 0x06028038;
constexpr u32 kHeadingVelocity = 0x06014498, kBrakeSteps = 0x06014EFE, kFireStep = 0x0602824C;
constexpr u32 kNearest = 0x06027DC8, kSpawnParts = 0x0602F07E, kArmFire = 0x06027B8A, kFindEnemy = 0x06013A30;
constexpr u32 kFindShot = 0x06013A7C, kDebris = 0x06028B10, kEase = 0x060280A8, kNearestShip = 0x06027C96;

// SetUp fills this table with the 27 halfwords below before a frame runs, since the handler finds
// its state's code through it.
constexpr u32 kTable = 0x060E16F4;
// The image's offsets for states 0-26, in the order of their handlers.
constexpr u16 kOffsets[27] = {70,   564,  722,  896,  984,  1172, 1306, 1476, 1576,
                              1814, 940,  2080, 2204, 2240, 2420, 2506, 2680, 2944,
                              3014, 3346, 3366, 3540, 3696, 3716, 3836, 3872, 3930};

// Blends two signed 16-bit values by the game progress in 256ths: 100 and 200 at progress 128 give
// 100 + (100 * 128 >> 8) = 150. The shift applies to the product, and progress above 256 goes past
// the second value.
inline void lerp(SH2Context& c) {
    log().push_back({kLerp, c.r[4], c.r[5], 0, 0, 0});
    const i32 a = i32(i16(c.r[4])), b = i32(i16(c.r[5]));
    c.r[0] = u32(a + ((b - a) * i32(get32(kGameProgress)) >> 8));
    rts(c);
}
// The dividend comes in r1 and the divisor in r0, which the result overwrites, so the log entry is
// made first. The division is unsigned: 0xFFFFFFFF by 10 leaves 5, not -1. A divisor of 0 answers
// 0 instead of dividing.
inline void unsigned_remainder(SH2Context& c) {
    log().push_back({kUnsignedRemainder, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = c.r[0] == 0 ? 0 : c.r[1] % c.r[0];
    rts(c);
}

// A test sets the state at kSlot + 2 and the fields it needs, runs frame(), then reads the log and
// the slot.
class LargeEnemyTest : public Arcade1Test {
  protected:
    static constexpr u32 kRun = 0x060BF000;
    void SetUp() override {
        Arcade1Test::SetUp();
        for (u32 i = 0; i < 27; i++)
            put16(kTable + 2 * i, kOffsets[i]);
        record<kHits>();
        record<kFlagDestroyed>();
        record<kScore>();
        record<kMove>();
        record<kDecay>();
        record<kDepthFlag>();
        record<kQueue>();
        record<kScriptStep>();
        record<kPlaceLayer>();
        record<kTurnPart>();
        record<kPlacePart>();
        record<kReserve>();
        record<kDurability>();
        record<kClearHits>();
        record<kEntryVelocity>();
        record<kDirection>();
        record<kChildren>();
        record<kCopy>();
        record<kScriptStart>();
        record<kPartRecord>();
        record<kFragment>();
        record<kOffScreen>();
        record<kBrake>();
        // These two answer with values computed from their arguments, so expected results can be
        // worked out by hand.
        stand_in(kLerp, lerp);
        stand_in(kUnsignedRemainder, unsigned_remainder);
        record<kSpawnObject>();
        record<kSound>();
        record<kResult>();
        record<kBrakeY>();
        record<kBrakeX>();
        record<kProfile>();
        record<kDestinationOf>();
        record<kBrakeXY>();
        record<kTowardPoint>();
        record<kHalfDistance>();
        record<kDistance>();
        record<kDriftSpeed>();
        record<kDrift>();
        record<kTurn>();
        record<kHeadingVelocity>();
        record<kBrakeSteps>();
        record<kFireStep>();
        record<kNearest>();
        record<kSpawnParts>();
        record<kArmFire>();
        record<kFindEnemy>();
        record<kFindShot>();
        record<kDebris>();
        record<kEase>();
        record<kNearestShip>();
        // The slot reaches its records through the long at 0xBC, so it is set before a frame runs.
        put32(kSlot + 0xBC, kRun);
        put8(kSlot, 80);
    }
    // The log is emptied first so that it holds one frame's calls; slot memory carries over to the
    // next frame.
    void frame() {
        log().clear();
        run_frame(f_060E16A8, kSlot);
    }
    // Keeps the order and repeats of three tail calls and drops the rest, so a test can check that
    // the tail ran once whatever else was called.
    std::vector<u32> tail_calls() const {
        std::vector<u32> out;
        for (u32 a : order())
            if (a == kHits || a == kMove || a == kQueue) out.push_back(a);
        return out;
    }
};

} // namespace arcade_1_test
