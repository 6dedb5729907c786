/*
 * Drains SDL's event queue and turns each event into menu moves, state shortcuts, new bindings or
 * remembered combat presses. on_event passes an event down a fixed chain: the ranking board may
 * use it up, trigger shortcuts and axis tracking only look at it, the menu stick and the controls
 * screen may use it up, and the rest is handled by type. menu_loop polls through the same chain
 * while the game is held, so menu_shown and controls_shown decide what an event means. Stick
 * directions, trigger marks, fingers and early presses outlast single events, which is why
 * releases and resets matter as much as presses.
 */
#include "runtime/host/events.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/core/stop_signal.h"
#include "runtime/core/time.h"
#include "runtime/core/watchdog.h"
#include "runtime/host/audio.h"
#include "runtime/host/board.h"
#include "runtime/host/controls.h"
#include "runtime/host/frame_draw.h"
#include "runtime/host/menu.h"
#include "runtime/host/notices.h"
#include "runtime/host/pads.h"
#include "runtime/host/present.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/touch.h"
#include "runtime/host/virtual_pads.h"
#include "runtime/host/window.h"
#include "runtime/tools/player_state.h"
#include "runtime/tools/movie.h"
#include "runtime/tools/state_control.h"
#include "runtime/video/frame.h"
#include "runtime/video/roster.h"

// The last direction taken from each pad slot's left stick, -1, 0 or 1, indexed by slot and then
// axis (0 is x, 1 is y).
i32 menu_stick[12][2] = {};
// The joystick id behind the latest menu input, or 0 for the keyboard and mouse.
i32 menu_device = 0;

namespace {

// The gap between rest and push stops a wavering stick from repeating. 21000 moves once, 15000
// changes nothing, 21000 again is ignored, and only a value within 7999 of the centre readies it
// for the same direction.
constexpr i32 kMenuStickRest = 7999;
constexpr i32 kMenuStickPush = 20000;
constexpr i32 kControlsTriggerArm = 7999;
constexpr i32 kControlsTriggerPull = 16384;

// Keeps the call's name in g_host_call for the object's lifetime, so leaving the scope by any path
// clears it.
struct Published {
    explicit Published(const char* call) { g_host_call.store(call, std::memory_order_release); }
    ~Published() { g_host_call.store("", std::memory_order_release); }
};

constexpr const char* kWindowClosed = "the window was closed";

void poll_all() {
    // Covers the whole loop, so the name stays published while on_event handles each event, not
    // just during the SDL call.
    Published published("SDL_PollEvent");
    SDL_Event event;
    while (SDL_PollEvent(&event))
        on_event(event);
}

bool fast_forwarding() {
    // With resume at 600 this holds through vblank 599 and ends at 600; a resume of 0 turns it
    // off.
    return g_cfg.resume != 0 && sat_vblanks() < g_cfg.resume;
}

bool in_rect(float x, float y, const SDL_FRect& r) {
    SDL_FPoint p{x, y};
    return SDL_PointInRectFloat(&p, &r);
}

// Mouse events carry window coordinates while the menu is laid out in render pixels. On false, x
// and y must not be used.
bool to_render(float wx, float wy, float& x, float& y) {
    SDL_Renderer* renderer = host_sdl_renderer();
    if (!renderer) return false;
    return SDL_RenderCoordinatesFromWindow(renderer, wx, wy, &x, &y);
}

int wrap(int value, int count) {
    // The remainder of a negative number is negative in C++, hence the added count: -1 of 5 gives
    // 4, and 5 of 5 gives 0. A count of 0 gives 0 instead of dividing by it.
    return count > 0 ? ((value % count) + count) % count : 0;
}

bool escape_bound() {
    const auto& map = host_keyboard_map();
    return std::any_of(map.begin(), map.end(),
                       [](const KeyBinding& b) { return b.scancode == SDL_SCANCODE_ESCAPE; });
}

void toggle_window_mode() {
    // Either fullscreen mode goes back to windowed; the setting matters only on the way in.
    if (ostrel_window::current() != ostrel_window::windowed) {
        ostrel_window::select(ostrel_window::windowed);
        return;
    }
    ostrel_window::select(host_settings().flag("display", "exclusive_fullscreen")
                              ? ostrel_window::exclusive
                              : ostrel_window::borderless);
}

// 1. The Internet board's view, edition and ship keys on the ranking screen.
bool board_keys(const SDL_Event& e) {
    if (menu_shown || !board_shown) return false;
    if (!board_ranking_screen()) return false;
    if (!host_settings().flag("online", "leaderboards")) return false;
    int key = 0; // 1 view, 2 edition, 3 ship
    if (e.type == SDL_EVENT_KEY_DOWN && !e.key.repeat) {
        if (e.key.scancode == SDL_SCANCODE_TAB) key = 1;
        if (e.key.scancode == SDL_SCANCODE_F3) key = 2;
        if (e.key.scancode == SDL_SCANCODE_F4) key = 3;
    } else if (e.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN) {
        if (e.gbutton.button == SDL_GAMEPAD_BUTTON_RIGHT_STICK) key = 1;
        if (e.gbutton.button == SDL_GAMEPAD_BUTTON_LEFT_SHOULDER) key = 2;
        if (e.gbutton.button == SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER) key = 3;
    }
    // Changing the view works on either board, but edition and ship need the Internet one.
    // Otherwise the event is not used up and goes on down the chain.
    if (key == 0 || (key != 1 && !board_internet)) return false;
    if (key == 1) board_toggle_view();
    if (key == 2) board_next_edition();
    if (key == 3) board_next_ship();
    return true;
}

// 2. Triggers fire their shortcut once, until they fall back to half the threshold.
void trigger_shortcuts(const SDL_Event& e) {
    if (e.type != SDL_EVENT_GAMEPAD_AXIS_MOTION) return;
    int axis = e.gaxis.axis;
    if (axis != SDL_GAMEPAD_AXIS_LEFT_TRIGGER && axis != SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) return;
    OpenPad* pad = open_pad(e.gaxis.which);
    if (!pad) return;
    // The two trigger axes are neighbours in SDL's numbering, so the left gives 0 and the right 1.
    int side = axis - SDL_GAMEPAD_AXIS_LEFT_TRIGGER;
    i32 value = e.gaxis.value;
    i32 threshold = pad->map.trigger_threshold;
    // With a threshold of 16000 the shortcut fires at 16001 and cannot fire again until the
    // trigger has dropped to 8000 or less.
    if (value <= threshold / 2) pad->trigger_held[side] = false;
    if (value > threshold && !pad->trigger_held[side]) {
        // Marked as held even while the menu is shown, so a trigger pulled there and kept down
        // does not fire its shortcut once the menu closes.
        pad->trigger_held[side] = true;
        if (!menu_shown) state_shortcut(pad->map.shortcuts, side == 0 ? kLeftTriggerCode : kRightTriggerCode);
    }
}

// 3. The axis values kept per pad, and stick and trigger crossings remembered in combat.
void axis_presses(const SDL_Event& e) {
    if (e.type != SDL_EVENT_GAMEPAD_AXIS_MOTION) return;
    int axis = e.gaxis.axis;
    if (axis < 0 || axis > 5) return;
    OpenPad* pad = open_pad(e.gaxis.which);
    if (!pad) return;
    i32 old = pad->axes[axis];
    i32 value = e.gaxis.value;
    // Stored before the menu and combat checks, so the next crossing is judged against the true
    // previous value even after a spell in the menu.
    pad->axes[axis] = e.gaxis.value;
    if (menu_shown || !combat_presses_on()) return;
    i32 slot = pad_slot(pad->id);
    if (slot < 0) return;
    u16& f = early_press[slot];
    if (axis <= 1) {
        i32 t = pad->map.stick_threshold;
        // The same bits as in controls::actions: 0x8000 right, 0x4000 left, 0x2000 down, 0x1000
        // up. SDL's y axis grows downwards, so plus is down.
        u16 plus = axis == 0 ? 0x8000 : 0x2000;
        u16 minus = axis == 0 ? 0x4000 : 0x1000;
        // The new direction clears its opposite, so a quick flick from left to right leaves only
        // right remembered.
        if (old <= t && value > t) f = u16((f | plus) & ~minus);
        if (old >= -t && value < -t) f = u16((f | minus) & ~plus);
        return;
    }
    i32 t = pad->map.trigger_threshold;
    if (old <= t && value > t)
        for (const PadBinding& b : pad->map.bindings)
            if (b.axis == axis) f |= b.mask;
}

// 4. The left stick moves the menu once per push past the threshold.
bool menu_stick_moves(const SDL_Event& e) {
    if (!menu_shown || e.type != SDL_EVENT_GAMEPAD_AXIS_MOTION) return false;
    int axis = e.gaxis.axis;
    if (axis != SDL_GAMEPAD_AXIS_LEFTX && axis != SDL_GAMEPAD_AXIS_LEFTY) return false;
    SDL_JoystickID id = e.gaxis.which;
    i32 slot = pad_slot(id);
    if (slot < 0) return false;
    if (controls_shown) {
        SDL_JoystickID selected = controls::shown_pad();
        // Another pad's stick is left for controls_event, which swallows input from pads that are
        // not selected.
        if (selected != 0 && selected != id) return false;
    }
    i32 v = e.gaxis.value;
    i32& stored = menu_stick[slot][axis];
    if (std::abs(v) <= kMenuStickRest) stored = 0;
    int direction = v > kMenuStickPush ? 1 : v < -kMenuStickPush ? -1 : 0;
    // A stick at rest, between the thresholds or still held the same way makes no move, yet the
    // event is used up. A swing straight to the opposite side does count as a new push.
    if (direction == 0 || direction == stored) return true;
    stored = direction;
    menu_device = i32(id);
    int dy = axis == SDL_GAMEPAD_AXIS_LEFTY ? direction : 0;
    int dx = axis == SDL_GAMEPAD_AXIS_LEFTX ? direction : 0;
    if (controls_shown)
        controls::navigate(dy, dx, false);
    else
        on_menu_key(dy, false, false, dx);
    return true;
}

// True on the 18 binding rows with no confirmation open. There the next key or button is taken as
// a binding, not as navigation.
bool controls_capturing() {
    return !confirm_shown && controls_focus >= 0 && controls_focus < controls::kRows;
}

// 5. The controls screen takes its own input; true when the event is used up.
bool controls_event(const SDL_Event& e) {
    if (!menu_shown || !controls_shown) return false;
    switch (e.type) {
    case SDL_EVENT_GAMEPAD_REMOVED:
        if (SDL_JoystickID(e.gdevice.which) == selected_pad) controls::pad_removed(e.gdevice.which);
        // Not used up, because by_type must still hand the removal to host_pad_event.
        return false;
    case SDL_EVENT_MOUSE_BUTTON_DOWN: {
        float x = 0, y = 0;
        // SDL also makes mouse events out of touches. Those are skipped here because the finger
        // event already clicks, and one tap would otherwise count twice.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            to_render(e.button.x, e.button.y, x, y))
            controls::click(x, y);
        return true;
    }
    case SDL_EVENT_FINGER_DOWN:
        if (std::isfinite(e.tfinger.x) && std::isfinite(e.tfinger.y))
            controls::click(std::clamp(e.tfinger.x, 0.0f, 1.0f) * float(output_w),
                            std::clamp(e.tfinger.y, 0.0f, 1.0f) * float(output_h));
        return true;
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
    case SDL_EVENT_GAMEPAD_BUTTON_UP: {
        // When the selected pad is not open, the first open one becomes the selection for good,
        // matching what shown_pad() displays.
        if (selected_pad == 0 || !open_pad(selected_pad))
            selected_pad = open_pads().empty() ? 0 : open_pads()[0].id;
        SDL_JoystickID which = e.type == SDL_EVENT_GAMEPAD_AXIS_MOTION ? e.gaxis.which : e.gbutton.which;
        if (which != selected_pad) return true;
        bool capture = controls_capturing();
        if (e.type == SDL_EVENT_GAMEPAD_AXIS_MOTION) {
            int axis = e.gaxis.axis;
            if (axis != SDL_GAMEPAD_AXIS_LEFT_TRIGGER && axis != SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) return true;
            int side = axis - SDL_GAMEPAD_AXIS_LEFT_TRIGGER;
            // A trigger must be seen at rest before a pull counts. 5000 arms it, 17000 binds and
            // disarms, and falling to 12000 and rising to 17000 again does nothing.
            if (e.gaxis.value <= kControlsTriggerArm) {
                trigger_armed[side] = true;
            } else if (e.gaxis.value > kControlsTriggerPull && trigger_armed[side]) {
                // Disarmed even when no row is waiting, so a trigger held while the focus moves
                // onto a binding row is not bound by accident.
                trigger_armed[side] = false;
                if (capture) controls::accept_input(side == 0 ? kLeftTriggerCode : kRightTriggerCode, true);
            }
            return true;
        }
        if (e.type == SDL_EVENT_GAMEPAD_BUTTON_UP) return true;
        int button = e.gbutton.button;
        // Tested before capture, so these two buttons close the screen and cannot be bound from
        // it. Escape and the Android back key are treated the same way below.
        if (button == SDL_GAMEPAD_BUTTON_BACK || button == SDL_GAMEPAD_BUTTON_GUIDE) {
            menu_close();
            return true;
        }
        // On a binding row even the D-pad goes to accept_input. The left stick can still move the
        // focus, since menu_stick_moves runs earlier.
        if (capture) {
            controls::accept_input(button, true);
            return true;
        }
        int dy = button == SDL_GAMEPAD_BUTTON_DPAD_DOWN ? 1 : button == SDL_GAMEPAD_BUTTON_DPAD_UP ? -1 : 0;
        int dx = button == SDL_GAMEPAD_BUTTON_DPAD_RIGHT  ? 1
                 : button == SDL_GAMEPAD_BUTTON_DPAD_LEFT ? -1
                                                          : 0;
        controls::navigate(dy, dx, button == SDL_GAMEPAD_BUTTON_SOUTH || button == SDL_GAMEPAD_BUTTON_START);
        return true;
    }
    case SDL_EVENT_KEY_DOWN: {
        if (e.key.repeat) return true;
        SDL_Scancode key = e.key.scancode;
        if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK) {
            menu_close();
            return true;
        }
        if (controls_capturing()) {
            bool alt = (e.key.mod & SDL_KMOD_ALT) != 0;
            // key_down gives these keys window and screenshot duties of their own, so they are
            // refused with a message and the row goes on waiting.
            if (key == SDL_SCANCODE_F11 || key == SDL_SCANCODE_F12 || (key == SDL_SCANCODE_RETURN && alt)) {
                controls_status = "Game shortcut. Try another key.";
                return true;
            }
            const char* name = SDL_GetScancodeName(key);
            if (key == 0 || !name || !*name) return true;
            controls::accept_input(int(key), false);
            return true;
        }
        int dy = key == SDL_SCANCODE_DOWN ? 1 : key == SDL_SCANCODE_UP ? -1 : 0;
        int dx = key == SDL_SCANCODE_RIGHT ? 1 : key == SDL_SCANCODE_LEFT ? -1 : 0;
        controls::navigate(dy, dx, key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_SPACE);
        return true;
    }
    default:
        return false;
    }
}

void key_down(const SDL_Event& e) {
    menu_device = 0;
    SDL_Scancode key = e.key.scancode;
    bool repeat = e.key.repeat;
    bool alt = (e.key.mod & SDL_KMOD_ALT) != 0;
    // Handled ahead of the menu test, so it works both in play and in the menu. Without the
    // return, Alt+Return would also activate the focused row.
    if (!repeat && (key == SDL_SCANCODE_F11 || (key == SDL_SCANCODE_RETURN && alt))) {
        toggle_window_mode();
        return;
    }
    // There is no return here, so F12 carries on and can still match a shortcut or a binding.
    if (!repeat && key == SDL_SCANCODE_F12) save_shot();
    bool menu_key = key == SDL_SCANCODE_AC_BACK;
    bool plain_escape = false; // Escape playing its Saturn button
    if (key == SDL_SCANCODE_ESCAPE) {
        // Once Escape is bound to a Saturn button, plain Escape belongs to the game and
        // Shift+Escape opens the menu or goes back in it.
        if (!escape_bound() || (e.key.mod & SDL_KMOD_SHIFT))
            menu_key = true;
        else
            plain_escape = true;
    }
    if (!menu_shown) {
        if (menu_key) {
            // Repeats of the menu key are swallowed along with the first press, so holding it
            // neither reopens the menu nor reaches the game.
            if (!repeat) menu_open();
            return;
        }
        if (repeat) return;
        state_shortcut(host_keyboard_shortcuts(), int(key));
        remember_combat_press(e);
        return;
    }
    if (plain_escape) return;
    if (key == SDL_SCANCODE_PAGEUP) {
        step_focused_range(-10);
        return;
    }
    if (key == SDL_SCANCODE_PAGEDOWN) {
        step_focused_range(+10);
        return;
    }
    int dy = key == SDL_SCANCODE_UP ? -1 : key == SDL_SCANCODE_DOWN ? 1 : 0;
    int dx = key == SDL_SCANCODE_LEFT ? -1 : key == SDL_SCANCODE_RIGHT ? 1 : 0;
    // Arrow keys may repeat to run through rows and values, but activating and going back need a
    // fresh press.
    bool activate = !repeat && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_SPACE);
    on_menu_key(dy, activate, !repeat && menu_key, dx);
}

void gamepad_button_down(const SDL_Event& e) {
    menu_device = i32(e.gbutton.which);
    int button = e.gbutton.button;
    if (menu_shown) {
        if (button == SDL_GAMEPAD_BUTTON_LEFT_SHOULDER) {
            step_focused_range(-10);
            return;
        }
        if (button == SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER) {
            step_focused_range(+10);
            return;
        }
        int dy = button == SDL_GAMEPAD_BUTTON_DPAD_UP ? -1 : button == SDL_GAMEPAD_BUTTON_DPAD_DOWN ? 1 : 0;
        int dx = button == SDL_GAMEPAD_BUTTON_DPAD_LEFT    ? -1
                 : button == SDL_GAMEPAD_BUTTON_DPAD_RIGHT ? 1
                                                           : 0;
        bool activate = button == SDL_GAMEPAD_BUTTON_SOUTH || button == SDL_GAMEPAD_BUTTON_START;
        bool back = button == SDL_GAMEPAD_BUTTON_EAST || button == SDL_GAMEPAD_BUTTON_BACK ||
                    button == SDL_GAMEPAD_BUTTON_GUIDE;
        on_menu_key(dy, activate, back, dx);
        return;
    }
    if (button == SDL_GAMEPAD_BUTTON_BACK || button == SDL_GAMEPAD_BUTTON_GUIDE) {
        menu_open();
        return;
    }
    // One button may be both a shortcut and a Saturn button, so the press goes to both.
    if (OpenPad* pad = open_pad(e.gbutton.which)) state_shortcut(pad->map.shortcuts, button);
    remember_combat_press(e);
}

// SDL gives finger positions as fractions of the window; a driver may report
// them slightly outside it or not as numbers at all.
bool finger_position(const SDL_Event& e, float& x, float& y) {
    // Checked before clamping because clamp passes a NaN straight through, and it would then reach
    // the layout tests.
    if (!std::isfinite(e.tfinger.x) || !std::isfinite(e.tfinger.y)) return false;
    x = std::clamp(e.tfinger.x, 0.0f, 1.0f) * float(output_w);
    y = std::clamp(e.tfinger.y, 0.0f, 1.0f) * float(output_h);
    return true;
}

void finger_down_or_motion(const SDL_Event& e) {
    touch_seen = true;
    float x = 0, y = 0;
    if (!finger_position(e, x, y)) return;
    bool down = e.type == SDL_EVENT_FINGER_DOWN;
    if (menu_shown) {
        if (down) menu_tap(x, y);
        return;
    }
    TouchLayout layout = pad_layout();
    // The button accepts touches up to one and a half times its radius. It is tested before
    // touch_shown(), so it still opens the menu when the touch pad is hidden.
    if (down && menu_button_shown() &&
        std::hypot(x - layout.menu_x, y - layout.menu_y) <= 1.5f * layout.menu_r) {
        menu_open();
        return;
    }
    if (!touch_shown()) return;
    u64 id = e.tfinger.fingerID;
    auto it = fingers.find(id);
    if (down) {
        // The limit applies only to ids not yet tracked. A refused finger stays unknown, so its
        // later motion is ignored as well.
        if (it == fingers.end() && fingers.size() >= kMaxFingers) return;
        // Decided once, where the finger lands. Motion updates only x and y, so a thumb sliding
        // off the D-pad keeps its on_dpad mark.
        bool on_dpad = std::hypot(x - layout.dpad_x, y - layout.dpad_y) <= 1.2f * layout.dpad_r;
        fingers[id] = {x, y, on_dpad};
        new_fingers[id] = true;
    } else if (it != fingers.end()) {
        it->second.x = x;
        it->second.y = y;
    }
}

void finger_up(const SDL_Event& e) {
    u64 id = e.tfinger.fingerID;
    // A finger still marked new is queued instead of erased. A tap whose down and up arrive in the
    // same poll would otherwise vanish from fingers before it was read.
    if (new_fingers.count(id)) {
        if (std::find(lifted_fingers.begin(), lifted_fingers.end(), id) == lifted_fingers.end())
            lifted_fingers.push_back(id);
    } else {
        fingers.erase(id);
    }
}

// 6. By event type.
void by_type(const SDL_Event& e) {
    switch (e.type) {
    case SDL_EVENT_QUIT:
        // Closing the menu first lets menu_loop end, so the requested stop is not held up behind
        // it.
        menu_close();
        state_stop(kWindowClosed);
        break;
    case SDL_EVENT_WINDOW_FOCUS_LOST:
        // Presses remembered before the window lost focus are dropped, for every slot.
        std::fill(std::begin(early_press), std::end(early_press), u16(0));
        break;
    case SDL_EVENT_KEY_DOWN:
        key_down(e);
        break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        if (menu_shown && e.button.which != SDL_TOUCH_MOUSEID) {
            menu_device = 0;
            float x = 0, y = 0;
            if (to_render(e.button.x, e.button.y, x, y)) menu_tap(x, y);
        }
        break;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
        gamepad_button_down(e);
        break;
    case SDL_EVENT_GAMEPAD_ADDED:
    case SDL_EVENT_GAMEPAD_REMOVED:
        host_pad_event(e);
        break;
    case SDL_EVENT_FINGER_DOWN:
    case SDL_EVENT_FINGER_MOTION:
        finger_down_or_motion(e);
        break;
    case SDL_EVENT_FINGER_UP:
        finger_up(e);
        break;
    case SDL_EVENT_FINGER_CANCELED:
        fingers.erase(e.tfinger.fingerID);
        break;
    default:
        break;
    }
}

void adjust_row(MenuId id, Control control, int dx) {
    switch (control) {
    case Control::number:
        step_number(id, dx);
        break;
    case Control::choice:
        choose(id, choice_at(id) + dx);
        break;
    case Control::toggle: {
        // The direction sets the value instead of flipping it: right is on, left is off, and
        // repeating either changes nothing.
        bool on = dx > 0;
        int n = int(id);
        if (id == MenuId::fourth_ship)
            set_ilvo(on);
        else if (id == MenuId::preview_sprites)
            set_sprite_preview(on);
        else if (id == MenuId::leaderboards)
            set_online_rankings(on);
        else if (id == MenuId::no_slowdown)
            set_no_slowdown(on);
        else if (n >= int(MenuId::rule_first) && n <= int(MenuId::rule_last))
            save_enhancement(id, on);
        else
            set_early_sprites(on);
        break;
    }
    case Control::action:
        break;
    }
}

void menu_back() {
    // The innermost page is tested first, and each call leaves one level, restoring the focus
    // saved on the way in. Practice opened straight from play has no page to return to and closes
    // the menu.
    if (practise_page) {
        practise_page = false;
        if (practise_from_menu)
            menu_focus = practise_return_focus;
        else
            menu_close();
    } else if (section_page) {
        section_page = false;
        display_page = false;
        menu_focus = page_return_focus;
    } else if (display_page) {
        display_page = false;
        menu_focus = page_return_focus;
    } else {
        menu_close();
    }
}

} // namespace

void events() {
    virtual_schedules();
    poll_all();
}

void menu_loop() {
    SDL_AudioStream* stream = host_audio_stream();
    if (stream) SDL_PauseAudioStreamDevice(stream);
    g_host_paused.fetch_add(1);
    // The time spent in the menu is measured and passed to host_pace_hold at the end. The clamp to
    // 0 keeps a negative difference from turning into a huge unsigned number.
    i64 start = host_steady_ns();
    // A stop signal leaves at once: the stop comes at the next device poll,
    // and a supervisor's grace for it is short.
    while (menu_shown && !g_stop_signal) {
        poll_all();
        draw();
        Published published("SDL_Delay");
        SDL_Delay(16);
    }
    host_pace_hold(u64(std::max<i64>(host_steady_ns() - start, 0)));
    g_host_paused.fetch_sub(1);
    if (stream) SDL_ResumeAudioStreamDevice(stream);
    // Read again before play goes on, since buttons may have been pressed or released while the
    // menu was open.
    read_pads();
}

// Only ever on the watchdog's thread while it holds the master out of its
// devices, when the main thread is in no SDL call. Off the main thread the
// pump of the X11, Wayland, KMSDRM, offscreen and dummy drivers reads what it
// would on it: none of them ties its events to the thread that reads them.
const char* events_window_stop() {
    // The quit event is only looked for, not removed, so poll_all still receives it if the main
    // thread gets back to polling.
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_EVENT_QUIT) ? kWindowClosed : nullptr;
}

void on_event(const SDL_Event& e) {
    if (board_keys(e)) return;
    // These two run before the menu can use an event up, so trigger marks and axis values stay
    // current while it is open.
    trigger_shortcuts(e);
    axis_presses(e);
    if (menu_stick_moves(e)) return;
    if (controls_event(e)) return;
    by_type(e);
}

void on_menu_key(int dy, bool activate, bool back, int dx) {
    MenuLayout layout = menu_layout();
    int count = int(layout.rows.size());
    // The row list depends on the page and may have shrunk since the focus was set. An empty list
    // gives 0, and going back still works because it is handled before the count is tested.
    menu_focus = std::clamp(menu_focus, 0, std::max(count - 1, 0));
    if (back) {
        menu_back();
        return;
    }
    if (count == 0) return;
    const MenuRow& row = layout.rows[size_t(menu_focus)];
    if (activate) {
        menu_activate(row.id);
        return;
    }
    if (dx != 0) {
        adjust_row(row.id, row.control, dx);
        return;
    }
    if (dy != 0) menu_focus = wrap(menu_focus + dy, count);
}

void step_focused_range(int step) {
    MenuLayout layout = menu_layout();
    // Only tested, not clamped as in on_menu_key: a focus outside the rows does nothing.
    if (menu_focus < 0 || size_t(menu_focus) >= layout.rows.size()) return;
    MenuId id = layout.rows[size_t(menu_focus)].id;
    if (id == MenuId::starting_rank) step_number(id, step);
    if (id == MenuId::save_slot) step_slot(step);
    // Bombs takes large steps only when stockpiling widens its range, which is
    // when its value zone has five cells.
    if (id == MenuId::bombs && number_cells(id) == 5) step_number(id, step);
}

void menu_tap(float x, float y) {
    MenuLayout layout = menu_layout();
    // A back button of zero width is treated as absent.
    if (layout.back_w > 0 && in_rect(x, y, {layout.back_x, layout.back_y, layout.back_w, layout.back_h})) {
        menu_back();
        return;
    }
    auto it = std::find_if(layout.rows.begin(), layout.rows.end(), [&](const MenuRow& r) {
        return in_rect(x, y, {r.x, r.y, r.w, r.h});
    });
    if (it == layout.rows.end()) return;
    const MenuRow& row = *it;
    menu_focus = int(it - layout.rows.begin());
    float s = layout.scale;
    SDL_FRect zone = value_zone(row, s);
    if (row.control == Control::number && in_rect(x, y, zone)) {
        int cells = number_cells(row.id) == 5 ? 5 : 3;
        static constexpr int kFive[5] = {-10, -1, 0, 1, 10};
        static constexpr int kThree[3] = {-1, 0, 1};
        // In a zone 200 wide with five cells, a tap 130 in lands in cell 3 and steps by +1. A tap
        // on the right edge works out as cell 5, which the clamp brings back to 4.
        int cell = zone.w > 0 ? int((x - zone.x) / (zone.w / float(cells))) : 0;
        cell = std::clamp(cell, 0, cells - 1);
        int step = cells == 5 ? kFive[cell] : kThree[cell];
        // The middle cell shows the value, so tapping it only moves the focus to the row.
        if (step == 0) return;
        if (row.id == MenuId::save_slot)
            step_slot(step);
        else
            step_number(row.id, step);
        return;
    }
    if (row.control == Control::choice && in_rect(x, y, zone)) {
        for (int j = 0; j < choice_count(row.id); j++)
            if (in_rect(x, y, segment(row, j, s))) choose(row.id, j);
        // Returns even when the tap fell between segments, so a near miss does not activate the
        // row.
        return;
    }
    menu_activate(row.id);
}

void state_shortcut(const ShortcutLists& lists, int code) {
    if (!player_state::available() || fast_forwarding()) return;
    // The list's position is the shortcut's number. If a code stands in several lists, only the
    // first one acts.
    auto it = std::find_if(lists.begin(), lists.end(), [&](const std::vector<i32>& list) {
        return std::count(list.begin(), list.end(), code);
    });
    if (it == lists.end()) return;
    int which = int(it - lists.begin());
    // Saving, loading and changing slot are blocked during practice; opening the practice page is
    // not.
    if (which < 4 && (player_state::practising || practise::phase != 0)) return;
    switch (which) {
    case 0:
        slot_hud_until = 0;
        player_state::request(player_state::save, current_slot());
        break;
    case 1:
        player_state::request(player_state::load, current_slot());
        break;
    case 2:
        step_slot(-1);
        break;
    case 3:
        step_slot(+1);
        break;
    default:
        open_practise();
        break;
    }
}

void remember_combat_press(const SDL_Event& e) {
    if (!combat_presses_on()) return;
    if (e.type == SDL_EVENT_KEY_DOWN && !e.key.repeat) {
        // Every binding of the key adds its bits, so one key bound to two buttons is remembered as
        // both. The keyboard always counts as slot 0.
        for (const KeyBinding& b : host_keyboard_map())
            if (b.scancode == u32(e.key.scancode)) early_press[0] |= b.mask;
        return;
    }
    if (e.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN) {
        i32 slot = pad_slot(e.gbutton.which);
        OpenPad* pad = open_pad(e.gbutton.which);
        if (slot < 0 || !pad) return;
        for (const PadBinding& b : pad->map.bindings)
            if (b.button == e.gbutton.button) early_press[slot] |= b.mask;
    }
}

void save_shot() {
    if (!current_frame) return;
    char file[48];
    // The longest name is 6 + 20 + 4 characters and a terminator, 31 in all, so 48 is enough.
    // Shots taken within the same vblank get the same name.
    std::snprintf(file, sizeof file, "/shot-%llu.png", static_cast<unsigned long long>(sat_vblanks()));
    std::string refusal;
    if (write_png(g_cfg.out + file, *current_frame, &refusal))
        sat_note("picture saved: %s%s", g_cfg.out.c_str(), file);
    else
        host_notify("Screenshot not saved", refusal.c_str());
}

bool menu_button_shown() {
    return touch_seen && host_settings().flag("touch", "menu_button");
}

void forget_held_input() {
    std::fill(std::begin(early_press), std::end(early_press), u16(0));
    // With the stored direction at 0, a stick still pushed past the threshold counts as a new push
    // at its next event.
    for (auto& axes : menu_stick)
        axes[0] = axes[1] = 0;
    clear_fingers();
}
