// Test pads for "--virtual-input": virtual gamepads (SDL virtual joysticks or
// Linux uinput devices) that the host finds and reads through its ordinary
// gamepad path, and "--virtual-unplug" schedules that unplug them for a while.
#pragma once
#include "runtime/core/types.h"
#include "runtime/devices/smpc_script.h"
#include <string>
#include <vector>

struct PlugStep {
    u64 vblank;
    i32 pad;   // 0-11
    bool plug; // true plugs the pad back in
};

struct UinputPad {
    i32 fd = -1;
    std::string path; // the device node SDL reports as the gamepad's path
};

struct UinputState {
    bool south = false, east = false, west = false, north = false;
    bool left_shoulder = false, right_shoulder = false, start = false;
    bool left_trigger = false, right_trigger = false;
    i32 x1 = 0, y1 = 0, x2 = 0, y2 = 0; // each -1, 0 or 1
};

struct VirtualPad {
    u32 id = 0; // SDL joystick id; 0 while unplugged
    UinputPad uinput;
    u16 buttons = 0;        // Saturn pad word being pressed
    bool dpad_flag = false; // a uinput pad reports directions on its second axis pair
};

std::vector<VirtualPad>& virtual_pads();

// "PAD:FROM-TO,..." into steps sorted by VBlank; false on a malformed value or
// a pad out twice at once.
bool parse_unplugs(const std::string& text, std::vector<PlugStep>& steps);

// The run's test pads and their press and plug schedules; virtual_plug then
// plugs each pad.
void virtual_pads_setup(const std::vector<PadStep>& presses, const std::vector<PlugStep>& plugs, int count);
// Attaches test pad n (0-based) and proves that the host reads it as sent.
// Every failure ends the run.
void virtual_plug(int n);
void virtual_unplug(int n);
void virtual_send(VirtualPad& pad);
// The schedule steps due at the current VBlank.
void virtual_schedules();

UinputPad uinput_pad_open(u16 vendor, u16 product, std::string& error);
void uinput_pad_set(const UinputPad& pad, const UinputState& state);
void uinput_pad_close(UinputPad& pad);
