// The callees that every test of the stage's scripted flyers stands in for:
// the animation script and its steps, the movement script, the move along
// the velocity and the sound request.
#pragma once
#include "tests/recompiled/saturn/stg_e/scene_objects_fixture.h"

namespace stg_e_test {

constexpr u32 kScript = 0x0601617C;
constexpr u32 kMovementStart = 0x06034380;
constexpr u32 kMovement = 0x060344D4;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kVelocity = 0x06034D68;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kAnimate = 0x0601612A;

class ScriptedFlyerTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        note<kScript>();
        note<kMovementStart>();
        note<kMovement>();
        note<kMove>();
        note<kSound>();
        note<kAnimate>();
    }
};

} // namespace stg_e_test
