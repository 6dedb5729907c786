/*
 * Runs the test pads from two schedules counted in VBlanks and checks each newly attached pad by
 * reading its buttons back through the host's own gamepad code. virtual_pads_setup comes first,
 * since it sizes the pad list and rewinds both schedules; virtual_schedules then carries out
 * whatever is due. The wanted buttons live in VirtualPad, and virtual_send passes them to an SDL
 * virtual joystick or a uinput device, as host_display().uinput_pads selects. Attaching and
 * detaching both wait until the host's list of open pads agrees.
 */
#include "runtime/host/virtual_pads.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <atomic>
#include <limits>

#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/core/watchdog.h"
#include "runtime/devices/smpc_script.h"
#include "runtime/host/events.h"
#include "runtime/host/pads.h"
#include "runtime/host/window.h"

namespace {

constexpr u64 kWaitMs = 5000;

// Main thread only.
std::vector<VirtualPad> g_pads;
std::vector<PadStep> g_presses;
std::vector<PlugStep> g_plugs;
// Index of the first step not yet carried out; g_next_plug is the same for g_plugs. Both only move
// forward until the next setup.
size_t g_next_press = 0;
size_t g_next_plug = 0;

// An unsigned decimal that begins with a digit and fits in 64 bits.
bool number(std::string_view& text, u64& value) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    value = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        u64 digit = u64(text.front() - '0');
        // Tested before the multiplication, so value cannot wrap. After 1844674407370955161 a
        // digit 5 still fits, being the 64-bit maximum, and a 6 is refused.
        if (value > (std::numeric_limits<u64>::max() - digit) / 10) return false;
        value = value * 10 + digit;
        text.remove_prefix(1);
    }
    return true;
}

// Consumes c only when it is next, so a failed call leaves text as it was.
bool separator(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

// Published for the stall watchdog, as every blocking SDL call of the host is.
struct Published {
    explicit Published(const char* call) { g_host_call.store(call, std::memory_order_release); }
    ~Published() { g_host_call.store("", std::memory_order_release); }
};

void pump_events() {
    Published published("SDL_PollEvent");
    SDL_Event event;
    while (SDL_PollEvent(&event))
        on_event(event);
}

// Until the host lists (or no longer lists) the pad, handing it the events meanwhile.
template <class Done> void wait_for_host(int n, const char* what, Done done) {
    // The condition is tried after each round of events and before the clock, so a pad that turns
    // up in the last round still counts. The 1 ms delay keeps the loop from spinning.
    u64 start = SDL_GetTicks();
    for (;;) {
        pump_events();
        if (done()) return;
        if (SDL_GetTicks() - start > kWaitMs)
            sat_fatal("--virtual-input: pad %d %s, but the host never saw it", n + 1, what);
        Published published("SDL_Delay");
        SDL_Delay(1);
    }
}

constexpr u16 kCheckOrder[13] = {0x1000, 0x2000, 0x4000, 0x8000, 0x0800, 0x0400, 0x0100,
                                 0x0200, 0x0040, 0x0020, 0x0010, 0x0008, 0x0080};

} // namespace

std::vector<VirtualPad>& virtual_pads() {
    return g_pads;
}

// "2:100-200" becomes an unplug of pad 1 (0-based) at VBlank 100 and a plug at 200. After a false
// return, steps may hold part of the list.
bool parse_unplugs(const std::string& text, std::vector<PlugStep>& steps) {
    steps.clear();
    if (text.empty()) return true;
    if (text.back() == ',') return false;
    std::string_view rest = text;
    while (true) {
        size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        u64 pad = 0, from = 0, to = 0;
        if (!number(item, pad) || !separator(item, ':') || !number(item, from) || !separator(item, '-') ||
            !number(item, to) || !item.empty())
            return false;
        if (pad < 1 || pad > u64(kPlayers) || from >= to) return false;
        steps.push_back({from, i32(pad - 1), false});
        steps.push_back({to, i32(pad - 1), true});
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    std::stable_sort(steps.begin(), steps.end(), [](const PlugStep& a, const PlugStep& b) {
        if (a.vblank != b.vblank) return a.vblank < b.vblank;
        // At the same VBlank a plug goes before an unplug. That makes "1:10-20,1:20-30" valid: the
        // pad is back at 20 before it is taken out again.
        return a.plug && !b.plug;
    });
    // Replays the sorted steps with every pad plugged in at first. Each step has to change its
    // pad's state, so "1:10-30,1:20-40" fails at 20, where the pad is already out.
    bool in[kPlayers];
    std::fill(std::begin(in), std::end(in), true);
    for (const PlugStep& s : steps) {
        if (in[s.pad] == s.plug) return false;
        in[s.pad] = s.plug;
    }
    return true;
}

// Presses are sorted here, and stably, so that steps at one VBlank keep their given order. Plugs
// are taken as they come and must already be in VBlank order, as parse_unplugs leaves them,
// because virtual_schedules stops at the first step that is not due.
void virtual_pads_setup(const std::vector<PadStep>& presses, const std::vector<PlugStep>& plugs, int count) {
    g_pads.assign(size_t(std::max(count, 0)), VirtualPad{});
    g_presses = presses;
    std::stable_sort(g_presses.begin(), g_presses.end(),
                     [](const PadStep& a, const PadStep& b) { return a.vblank < b.vblank; });
    g_plugs = plugs;
    g_next_press = 0;
    g_next_plug = 0;
}

void virtual_plug(int n) {
    if (n < 0 || size_t(n) >= g_pads.size()) sat_fatal("--virtual-input: no pad %d", n + 1);
    VirtualPad& pad = g_pads[size_t(n)];
    if (host_display().uinput_pads) {
        std::string error;
        bool even = n % 2 == 0;
        pad.uinput = uinput_pad_open(even ? 0x045E : 0x3537, even ? 0x028E : 0x0575, error);
        if (pad.uinput.fd < 0) sat_fatal("--virtual-pads uinput: %s", error.c_str());
        // Opening a uinput device yields no SDL id, so the pad is recognised among the host's open
        // pads by its device node, and the id is taken from there.
        wait_for_host(n, "was plugged in", [&] {
            for (const OpenPad& p : open_pads()) {
                const char* path = SDL_GetGamepadPath(p.pad);
                if (path && pad.uinput.path == path) {
                    pad.id = p.id;
                    return true;
                }
            }
            return false;
        });
    } else {
        SDL_VirtualJoystickDesc desc;
        SDL_INIT_INTERFACE(&desc);
        desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
        desc.naxes = 6;
        desc.nbuttons = 26;
        desc.name = "vessner virtual pad";
        SDL_JoystickID id = SDL_AttachVirtualJoystick(&desc);
        if (id == 0) sat_fatal("--virtual-input: %s", SDL_GetError());
        pad.id = id;
        wait_for_host(n, "was plugged in", [&] { return open_pad(id) != nullptr; });
    }
    // Pad n has to land in player slot n, otherwise the run ends before any button is tried.
    i32 slot = pad_slot(pad.id);
    if (slot != n) sat_fatal("--virtual-input: pad %d drives player %d", n + 1, slot + 1);

    // The checks below overwrite the held buttons. They are put back afterwards, so a pad plugged
    // in again in the middle of a press carries on with it.
    u16 saved_buttons = pad.buttons;
    bool saved_flag = pad.dpad_flag;
    // Two passes prove both direction routes of a uinput pad, the hat and the stick. An SDL
    // virtual joystick ignores the flag and gets the same test twice.
    for (int flag = 0; flag < 2; flag++) {
        for (u16 bit : kCheckOrder) {
            pad.buttons = bit;
            pad.dpad_flag = flag != 0;
            virtual_send(pad);
            pump_events();
            OpenPad* open = open_pad(pad.id);
            u16 read = open ? gamepad_buttons(open->pad, open->map) : 0;
            // The whole word is compared, so an extra button fails the check just as a missing one
            // does.
            if (read != bit)
                sat_fatal("--virtual-input: pad %d pressed %04X and the host read %04X", n + 1, unsigned(bit),
                          unsigned(read));
        }
    }
    pad.buttons = saved_buttons;
    pad.dpad_flag = saved_flag;
    virtual_send(pad);
    // So that the next pad read sees the restored buttons, not the last check.
    pump_events();
}

void virtual_unplug(int n) {
    if (n < 0 || size_t(n) >= g_pads.size()) return;
    VirtualPad& pad = g_pads[size_t(n)];
    if (pad.id == 0) return;
    u32 id = pad.id;
    if (host_display().uinput_pads) {
        uinput_pad_close(pad.uinput);
    } else {
        SDL_DetachVirtualJoystick(id);
    }
    wait_for_host(n, "was unplugged", [&] { return open_pad(id) == nullptr; });
    // Cleared only once the host has let go of the pad. A zero id makes a second unplug do nothing
    // and stops virtual_schedules from sending to the pad.
    pad.id = 0;
}

// Sends the complete state and not just the changes, so a button missing from the word is
// released.
void virtual_send(VirtualPad& pad) {
    u16 b = pad.buttons;
    auto on = [b](u16 mask) { return (b & mask) != 0; };
    if (host_display().uinput_pads) {
        UinputState s;
        s.south = on(0x0100);
        s.east = on(0x0200);
        s.west = on(0x0400);
        s.north = on(0x0040);
        s.left_shoulder = on(0x0008);
        s.right_shoulder = on(0x0080);
        s.start = on(0x0800);
        s.left_trigger = on(0x0020);
        s.right_trigger = on(0x0010);
        // Opposite directions cancel: 0x8000 alone gives 1, 0x4000 alone gives -1 and both
        // together give 0.
        i32 x = i32(on(0x8000)) - i32(on(0x4000));
        i32 y = i32(on(0x2000)) - i32(on(0x1000));
        if (pad.dpad_flag) {
            s.x2 = x;
            s.y2 = y;
        } else {
            s.x1 = x;
            s.y1 = y;
        }
        uinput_pad_set(pad.uinput, s);
        return;
    }
    SDL_Joystick* joystick = SDL_GetJoystickFromID(pad.id);
    if (!joystick) return;
    static constexpr struct {
        u16 mask;
        int button;
    } kButtonsOut[11] = {{0x8000, 14}, {0x4000, 13}, {0x2000, 12}, {0x1000, 11}, {0x0800, 6}, {0x0400, 2},
                         {0x0100, 0},  {0x0200, 1},  {0x0040, 3},  {0x0008, 9},  {0x0080, 10}};
    for (const auto& out : kButtonsOut)
        SDL_SetJoystickVirtualButton(joystick, out.button, on(out.mask));
    // The triggers are axes, and a released one rests at the lowest value, not at 0, which would
    // be half pulled.
    SDL_SetJoystickVirtualAxis(joystick, 4, on(0x0020) ? 32767 : -32768);
    SDL_SetJoystickVirtualAxis(joystick, 5, on(0x0010) ? 32767 : -32768);
}

void virtual_schedules() {
    if (g_pads.empty()) return;
    u64 now = sat_vblanks();
    // Every step up to now is carried out, so VBlanks that passed between calls lose nothing.
    // Plugs run before presses, which lets a press due at the same VBlank reach a pad that has
    // just come back.
    while (g_next_plug < g_plugs.size() && g_plugs[g_next_plug].vblank <= now) {
        PlugStep step = g_plugs[g_next_plug++];
        if (step.plug)
            virtual_plug(step.pad);
        else
            virtual_unplug(step.pad);
    }
    while (g_next_press < g_presses.size() && g_presses[g_next_press].vblank <= now) {
        const PadStep& step = g_presses[g_next_press++];
        if (step.pad < 0 || size_t(step.pad) >= g_pads.size()) continue;
        VirtualPad& pad = g_pads[size_t(step.pad)];
        pad.buttons = step.buttons;
        // Any word from 0x1000 up holds a direction bit. Each such step switches between hat and
        // stick, so 0x8400 flips the flag and 0x0400 leaves it, as does a release, which then
        // clears the axes that were in use.
        if (step.buttons >= 0x1000) pad.dpad_flag = !pad.dpad_flag;
        // An unplugged pad still records its buttons, and virtual_plug sends them when the pad
        // returns.
        if (pad.id != 0) virtual_send(pad);
    }
}
