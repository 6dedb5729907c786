// The player-state tests' surroundings: the small state machine, a data folder
// of the test's own, the game in play or on a front-end screen by its mode
// bytes, and the slave CPU parked as the game parks it between frames.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "runtime/core/config.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/core/slave.h"
#include "runtime/host/game_options.h"
#include "runtime/tools/player_state.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/video/roster.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/state/state_machine.h"

namespace statetest {

// Holds one environment variable for a scope: the value found at construction comes back at
// destruction, whatever set and unset did between. It keeps the name as a bare pointer, so the
// name must outlive the object, as a string literal does.
class EnvVar {
  public:
    explicit EnvVar(const char* name) : name_(name) {
        // The text is copied because a later setenv may invalidate the pointer getenv gave. A
        // variable that was not set leaves old_ empty, which differs from one set to an empty
        // string.
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    void set(const std::string& v) { setenv(name_, v.c_str(), 1); }
    void unset() { unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The slave in its idle loop, as player_slave_parked sees it; put back after.
class ParkedSlave {
  public:
    // The initializers save all four globals before the body overwrites them.
    ParkedSlave() : on_(g_slave_on), running_(g_slave_running), slave_(g_slave), sp_(g_parked_sp) {
        g_slave_on = true;
        g_slave_running = false;
        g_slave.r[14] = 0xFFFFFE11;
        // The parked stack pointer and the slave's r15 get the same value, as they agree in a
        // slave that sits in its idle loop.
        g_parked_sp = g_slave.r[15] = 0x06001000;
    }
    ~ParkedSlave() {
        g_slave_on = on_;
        g_slave_running = running_;
        g_slave = slave_;
        g_parked_sp = sp_;
    }

  private:
    bool on_, running_;
    SH2Context slave_;
    u32 sp_;
};

// The sub mode is the byte after the mode. Its address follows roster::arcade at the time of the
// call, so a test sets that flag first.
inline void set_mode(u32 mode, u32 sub_mode) {
    st8(roster::arcade ? 0x0608DA80 : 0x0608FFB8, mode);
    st8(roster::arcade ? 0x0608DA81 : 0x0608FFB9, sub_mode);
}

class PlayerStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        start();
        home.set(folder.path.string());
        // By the XDG convention an unset XDG_DATA_HOME means a place below HOME, which is now the
        // test's folder.
        xdg.unset();
        set_mode(6, 2);
    }
    // These globals outlive the fixture, so each one a test may change goes back to its idle value
    // here.
    void TearDown() override {
        player_state::pending = 0;
        player_state::capture = nullptr;
        player_state::restoring = false;
        player_state::practising = false;
        player_state::ilvo_variant = false;
        player_state::slot_state.clear();
        player_state::practise_point.clear();
        player_state::run_state.clear();
        player_state_test::forget_loaded_slot();
        practise::phase = 0;
        practise::practise_restart = false;
        practise::boss_announced = false;
        roster::arcade = roster::enabled = false;
        roster::fourth[0] = roster::fourth[1] = false;
        enhanced::active = enhanced::extend_stock = false;
        enhanced::single_step = enhanced::cap_bonus = enhanced::saturn_music = enhanced::saturn_bullets =
            false;
        enhanced::reserve[0] = enhanced::reserve[1] = 0;
        ostrel_replay::mode = 0;
        // roster::arcade is already false, so this clears the Saturn mode bytes.
        set_mode(0, 0);
    }

    TempFolder folder;
    EnvVar home{"HOME"};
    EnvVar xdg{"XDG_DATA_HOME"};
};

} // namespace statetest
