/*
 * Merges keyboard, touch pad and gamepads into one 16-bit button word per player, which the
 * emulated machine fetches through callbacks installed by host_pads_start. Connection events open
 * a pad and give it a player slot, or close it again when it is refused. read_pads then builds the
 * words from the live devices, using up the remembered presses in early_press and holding back the
 * buttons in release_mask. host_pad only returns the word of the last read, so a read must come
 * first for fresh input.
 */
#include "runtime/host/pads.h"

#include <SDL3/SDL.h>

#include <algorithm>

#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/time.h"
#include "runtime/devices/smpc.h"
#include "runtime/host/kit.h"
#include "runtime/host/present.h"
#include "runtime/host/touch.h"
#include "runtime/host/virtual_pads.h"
#include "runtime/host/window.h"
#include "runtime/tools/player_state.h"
#include "runtime/video/roster.h"

u16 early_press[kPlayers] = {};
u16 release_mask[kPlayers] = {};
u16 touch_word = 0;

namespace {

constexpr int kReturnScancode = 40;
// Covers both Alt keys, 0x100 for the left and 0x200 for the right.
constexpr SDL_Keymod kAlt = 0x300;

// Main thread only.
PadSlots g_slots(kPlayers);
// Holds only pads that were given a slot. Adding or removing a pad can move the elements, so a
// pointer from open_pad must not be kept across either.
std::vector<OpenPad> g_open;
u16 g_words[kPlayers] = {};

const char* pad_name(SDL_Gamepad* pad) {
    const char* name = pad ? SDL_GetGamepadName(pad) : nullptr;
    return name ? name : "?";
}

// A GUID is 32 hexadecimal digits, and the 33rd byte holds the terminator.
std::string guid_text(u32 id) {
    char text[33] = {};
    SDL_GUIDToString(SDL_GetJoystickGUIDForID(id), text, sizeof text);
    return text;
}

// "--virtual-input" plays on its own pads only, so that a pad on the desk
// cannot disturb a test run.
bool test_pad(u32 id) {
    if (host_display().uinput_pads) {
        const char* path = SDL_GetGamepadPathForID(id);
        if (!path) return false;
        for (const VirtualPad& v : virtual_pads())
            if (!v.uinput.path.empty() && v.uinput.path == path) return true;
        return false;
    }
    return SDL_IsJoystickVirtual(id);
}

// Only the button map is replaced; the pad stays open and keeps its slot and its event state.
void rebind_open_pads() {
    for (OpenPad& p : g_open)
        p.map = bind_gamepad(guid_text(p.id));
}

// The arcade program needs the exact halfword 0x0602, mode 6 with sub-mode 2, while the other
// program passes on only the low byte, the sub-mode.
bool smpc_low_lag() {
    if (roster::arcade) return ostrel_early_sprites && g_cfg.sync < 0 && game_mode_halfword() == 0x0602;
    return low_lag_combat(ostrel_early_sprites, g_cfg.sync, g_cfg.multitap, u8(game_mode_halfword()));
}

// Remembered presses only count in combat, and the arcade program has no multitap.
bool merge_allowed() {
    if (!ostrel_early_sprites || g_cfg.sync >= 0) return false;
    return roster::arcade || g_cfg.multitap == 0;
}

bool in_combat() {
    return roster::arcade ? game_mode_halfword() == 0x0602 : (game_mode_halfword() & 0xFF) == 2;
}

} // namespace

PadSlots::PadSlots(int count) : ids(size_t(count), 0), reserved(size_t(count)), holders(size_t(count)) {}

// A returning pad gets its old slot only if exactly one free slot is reserved for its GUID;
// otherwise it takes the lowest free one. With slots 0 and 1 free and reserved for A and B, pad B
// takes slot 1. If both are reserved for A, pad A takes slot 0.
i32 PadSlots::connect(u32 id, const std::string& guid) {
    int matches = 0, match = -1, first = -1;
    for (size_t i = 0; i < ids.size(); i++) {
        if (ids[i] != 0) continue;
        if (first < 0) first = int(i);
        if (reserved[i] == guid) {
            matches++;
            match = int(i);
        }
    }
    int slot = matches == 1 ? match : first;
    if (slot < 0) return -1;
    ids[size_t(slot)] = id;
    // The reservation ends once the slot is taken, even by a different model. The holder's GUID is
    // kept so that pad_removed can reserve the slot again.
    reserved[size_t(slot)].clear();
    holders[size_t(slot)] = guid;
    return slot;
}

PadSlots& host_slots() {
    return g_slots;
}
std::vector<OpenPad>& open_pads() {
    return g_open;
}

OpenPad* open_pad(u32 id) {
    for (OpenPad& p : g_open)
        if (p.id == id) return &p;
    return nullptr;
}

i32 pad_slot(u32 id) {
    // Zero marks a free slot, so searching for it would return the first free slot as if a pad
    // held it.
    if (id == 0) return -1;
    for (size_t i = 0; i < g_slots.ids.size(); i++)
        if (g_slots.ids[i] == id) return i32(i);
    return -1;
}

u16 host_pad(int slot) {
    if (slot < 0 || slot >= kPlayers || practise::phase == 3) return 0;
    return g_words[slot];
}

bool host_pad_connected(int slot) {
    if (!host_sdl_window() || slot < 0 || slot >= kPlayers) return false;
    // Player 1 counts as connected even without a gamepad, because the keyboard and the touch pad
    // feed slot 0.
    return slot == 0 || g_slots.ids[size_t(slot)] != 0;
}

void pad_added(u32 id) {
    // SDL may announce one pad twice; it must not take a second player.
    if (open_pad(id)) return;
    SDL_Gamepad* pad = SDL_OpenGamepad(id);
    if (!pad) return;
    if (!g_cfg.virtual_input.empty() && !test_pad(id)) {
        sat_note("gamepad: %s, not used: --virtual-input plays on its own pads", pad_name(pad));
        SDL_CloseGamepad(pad);
        return;
    }
    std::string guid = guid_text(id);
    // The slot is requested only after the virtual input test, so a pad refused there never
    // occupies a player.
    i32 slot = g_slots.connect(id, guid);
    if (slot < 0) {
        sat_note("gamepad: %s, not used: every player has one", pad_name(pad));
        SDL_CloseGamepad(pad);
        return;
    }
    OpenPad open;
    open.pad = pad;
    open.id = id;
    open.map = bind_gamepad(guid);
    g_open.push_back(std::move(open));
    sat_note("gamepad: %s (GUID %s), player %d", pad_name(pad), guid.c_str(), slot + 1);
}

void pad_removed(u32 id) {
    auto it = std::find_if(g_open.begin(), g_open.end(), [&](const OpenPad& p) { return p.id == id; });
    if (it == g_open.end()) return;
    i32 slot = pad_slot(id);
    if (slot >= 0) {
        // Moving the holder's GUID to the reservation lets connect recognise the pad when it
        // returns. The remembered presses are dropped so that they cannot act after the pad is
        // gone.
        g_slots.reserved[size_t(slot)] = g_slots.holders[size_t(slot)];
        g_slots.ids[size_t(slot)] = 0;
        early_press[slot] = 0;
    }
    sat_note("gamepad: %s gone, player %d free", pad_name(it->pad), slot + 1);
    SDL_CloseGamepad(it->pad);
    g_open.erase(it);
}

void host_pad_event(const SDL_Event& e) {
    if (e.type == SDL_EVENT_GAMEPAD_ADDED) pad_added(e.gdevice.which);
    if (e.type == SDL_EVENT_GAMEPAD_REMOVED) pad_removed(e.gdevice.which);
}

u16 gamepad_buttons(SDL_Gamepad* pad, const PadMap& map) {
    u16 pressed = 0;
    for (const PadBinding& b : map.bindings) {
        // A binding with a button ignores its axis; one with neither presses nothing.
        if (b.button >= 0) {
            if (SDL_GetGamepadButton(pad, SDL_GamepadButton(b.button))) pressed |= b.mask;
        } else if (b.axis >= 0) {
            if (SDL_GetGamepadAxis(pad, SDL_GamepadAxis(b.axis)) > map.trigger_threshold) pressed |= b.mask;
        }
    }
    i32 x = SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTX);
    i32 y = SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTY);
    // SDL axes grow to the right and downwards. The comparison is strict, so a stick resting
    // exactly on the threshold presses nothing.
    i32 t = map.stick_threshold;
    if (x > t) pressed |= 0x8000;
    if (x < -t) pressed |= 0x4000;
    if (y > t) pressed |= 0x2000;
    if (y < -t) pressed |= 0x1000;
    return pressed;
}

void read_pads() {
    // 1. Touch.
    std::vector<TouchFinger> list = take_touch_fingers();
    u16 words[kPlayers] = {};
    touch_word = 0;
    if (touch_shown() && !list.empty()) {
        words[0] = touch_buttons(pad_layout(), list);
        touch_word = words[0];
    }
    // 2. Keyboard; Alt+Return switches the window mode and must not press START.
    int count = 0;
    const bool* keys = SDL_GetKeyboardState(&count);
    bool alt = (SDL_GetModState() & kAlt) != 0;
    if (keys) {
        for (const KeyBinding& k : host_keyboard_map()) {
            // The bound on the scancode comes first, since a configured key may lie beyond SDL's
            // array.
            if (k.scancode >= u32(count) || !keys[k.scancode]) continue;
            if (k.scancode == u32(kReturnScancode) && alt) continue;
            words[0] |= k.mask;
        }
    }
    // 3. Gamepads.
    for (const OpenPad& p : g_open) {
        i32 slot = pad_slot(p.id);
        if (slot >= 0) words[slot] |= gamepad_buttons(p.pad, p.map);
    }
    // 4-6. Remembered combat presses, opposite directions, held-button suppression.
    bool merge = merge_allowed();
    bool combat = merge && in_combat();
    for (int i = 0; i < kPlayers; i++) {
        u16 e = words[i];
        u16 f = early_press[i];
        // Cleared on every read, whether or not it is merged, so that a press made outside combat
        // cannot surface later.
        early_press[i] = 0;
        // START never merges, nor a direction against one held now on the same axis.
        // On the board neither do the coin, Y and the cabinet switches: they count
        // only while held at a read.
        const u16 merged = roster::arcade ? 0xF710 : 0xF7FF;
        if (merge && (f & merged) != 0) {
            // A word below 0x4000 has neither left nor right held. Otherwise both are stripped
            // from the remembered presses, and the next line does the same for up and down.
            // Holding right, 0x8000, with 0x4400 remembered adds only 0x0400 and gives 0x8400.
            u16 h = e < 0x4000 ? u16(f & merged) : u16(f & merged & 0x3FFF);
            if (e & 0x3000) h &= u16(merged & 0xCFFF);
            if (combat) e |= h;
        }
        // Opposite directions cancel to neither. This follows the merge because two remembered
        // presses can also be opposites.
        if ((e & 0xC000) == 0xC000) e &= u16(~0xC000);
        if ((e & 0x3000) == 0x3000) e &= u16(~0x3000);
        g_words[i] = u16(e & ~release_mask[i]);
        // Only bits still held stay masked. After suppress_held_buttons sets 0xFFFF, holding
        // 0x0400 gives an empty word and leaves the mask at 0x0400; a read with the button up
        // clears it, and the next press counts.
        release_mask[i] &= e;
    }
    // 7. A START press that the online card takes does not reach the game.
    if (online_card_takes_start(g_words[0])) {
        // Masking START as well keeps it from reaching the game on later reads while it is still
        // held down.
        release_mask[0] |= 0x0800;
        g_words[0] &= u16(~0x0800);
    }
}

std::vector<HostController> host_controllers() {
    // This is a full read: it uses up remembered presses and updates the words. The held flag
    // below comes straight from the pad, so it also shows buttons that release_mask suppresses.
    read_pads();
    std::vector<HostController> rows;
    for (const OpenPad& p : g_open) {
        i32 slot = pad_slot(p.id);
        if (slot < 0) continue;
        rows.push_back({pad_name(p.pad), slot, gamepad_buttons(p.pad, p.map) != 0});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const HostController& a, const HostController& b) { return a.player < b.player; });
    return rows;
}

void suppress_held_buttons() {
    for (int i = 0; i < kPlayers; i++) {
        // Masks every button of every player; the next read_pads narrows this to what is really
        // held.
        release_mask[i] = 0xFFFF;
        early_press[i] = 0;
    }
}

void host_pads_start() {
    host_set_pad_rebind(rebind_open_pads);
    // Starts from the links already set, so that those not assigned here survive the call.
    SmpcLinks links = smpc_links();
    links.latch_inputs = ostrel_latch_inputs;
    links.host_pad = host_pad;
    links.host_pad_connected = host_pad_connected;
    links.low_lag_combat = smpc_low_lag;
    smpc_set_links(links);
}

u16 game_mode_halfword() {
    // The mask turns the machine address into an offset within the megabyte of work RAM:
    // 0x0608FFB8 becomes 0x8FFB8.
    return u16(wram::get16(g_wram_h, (roster::arcade ? 0x0608DA80u : 0x0608FFB8u) & 0xFFFFF));
}

bool combat_presses_on() {
    if (!smpc_low_lag()) return false;
    return g_cfg.resume == 0 || sat_vblanks() >= g_cfg.resume;
}
