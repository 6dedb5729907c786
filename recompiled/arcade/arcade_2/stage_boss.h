// The stage 3 boss's handler, shared by its two files: the fight (set-up,
// approach, attack cycle, volleys and the answered phases) and its end
// (destruction, explosion, time-out and escape).
#pragma once
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"

namespace p_arcade_2::boss {

constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kPattern = 0x14, kDrawFlags = 0x16, kColour = 0x18;
constexpr u32 kScreenX = 0x1C, kScreenY = 0x1E, kWord20 = 0x20, kRotationSpeed = 0x2E;
constexpr u32 kX = 0x34, kY = 0x38, kZ = 0x3C, kVelocityX = 0x40, kVelocityY = 0x44, kVelocityZ = 0x48;
constexpr u32 kTargetX = 0x4C, kTargetY = 0x50, kTargetZ = 0x54, kRingAngle = 0x5A, kTurnSpeed = 0x5C;
constexpr u32 kHeading = 0x5E, kSizeWord = 0x60, kScale2 = 0x62, kSavedColour = 0x66, kGraphics = 0x6C;
constexpr u32 kSpawnWord = 0x70, kRadiusGoal = 0x72, kCommand = 0x74, kAnswers = 0x76, kWord78 = 0x78;
constexpr u32 kTimer = 0x7A, kVolley = 0x7C, kPartsDown = 0x7E, kRotationTimer = 0x80, kFightFrames = 0x82;
constexpr u32 kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92, kStartPoints = 0x94;
constexpr u32 kFlash = 0x9A, kScoreByte = 0x9C, kPushWeight = 0x9E, kPushX = 0xA4, kPushY = 0xA8, kPushZ = 0xAC;
constexpr u32 kDecayX = 0xB0, kDecayY = 0xB4, kWordB8 = 0xB8;

// The frame: the hit block's copy at +8.
constexpr u32 kFrameBytes = 16, kHitCopy = 8;
constexpr u32 kDestroyed = 0xFFFFFFFF;

struct Boss {
    const StageCode& c;
    u32 s;

    // The fight's files.
    void set_up() const;
    void approach() const;
    void attack_cycle() const;
    void volleys() const;
    void answered(u32 phase) const;
    void fight() const;
    void turn() const;
    void draw(u32 jsr) const;
    void position_step(u32 jsr) const;
    u32 hit_block() const { return c.ctx.r[15] + kHitCopy; }

    // The end's.
    void destruction() const;
    void explosion() const;
    void time_out() const;
    void escape() const;
};

} // namespace p_arcade_2::boss
