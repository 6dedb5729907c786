/*
 * Creates and ends the setup window's controller, takes in SDL events and draws the window each
 * frame. handle_event changes state or queues work, and draw picks the page to show, switches
 * through show_page and then hands over to that page's method. Imports, downloads and transfers
 * run on workers held as futures; they are told to stop through progress->cancel or closing, and
 * the destructor waits for them before the members they use go away.
 */
#include "setup/wizard.h"

#include <algorithm>
#include <chrono>

#include "runtime/core/files/files.h"
#include "runtime/core/files/utf8_path.h"
#include "setup/disc/arcade.h"
#include "setup/disc/import.h"
#include "setup/disc/ps_disc.h"
#include "setup/disc/staging.h"

namespace setup {

namespace {

struct Tab {
    const char* label;
    Page page;
    bool always; // shown before any edition is installed
};

// The tabs appear in this order. Page::online has none of its own and shows under Replays.
constexpr Tab kTabs[] = {
    {"Play", Page::play, false},         {"Files", Page::files, true},
    {"Controls", Page::controls, false}, {"Picture & sound", Page::picture, false},
    {"Replays", Page::replays, true},    {"Experimental", Page::experimental, true},
};

} // namespace

// The text is drawn unformatted, so a percent sign in a message or a pilot's name is shown as it
// is, and the view need not end in a null character.
void body_text(std::string_view text, ImVec4 colour) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

bool button(const char* label, bool primary, ImVec2 size) {
    if (!primary) return ImGui::Button(label, size);
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.20f, 0.43f, 0.36f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.24f, 0.52f, 0.43f, 1.0f));
    bool clicked = ImGui::Button(label, size);
    ImGui::PopStyleColor(2);
    return clicked;
}

// The parameter paths has been moved from, so the body reads this->paths. preferences can be built
// from it because paths is declared earlier in the class.
Wizard::Wizard(SDL_Window* window, Paths paths)
    : window(window), paths(std::move(paths)), preferences(this->paths.data_dir / "settings.ini") {
    // What imports and downloads stopped by a crash or a kill left behind.
    const std::string kept = disc::remove_stale_staging(this->paths.data_dir);
    file_clear_leftovers(path_to_utf8(this->paths.data_dir));
    refresh_games();
    bool interrupted = preferences.get("setup", "downloads", "") == "active";
    // An install that was still running when the program closed is not done
    // until both editions are in.
    bool ready = interrupted ? saturn_installed && arcade_installed : saturn_installed || arcade_installed;
    // With Saturn alone installed, a normal start opens Play and one after an interrupted install
    // opens Files.
    show_page(ready ? Page::play : Page::files);
    // Set after show_page, which clears both messages.
    error = kept;
    load_choices();
    int count = 0;
    if (SDL_JoystickID* ids = SDL_GetGamepads(&count)) {
        for (int i = 0; i < count; i++)
            open_controller(ids[i]);
        SDL_free(ids);
    }
}

// closing is raised first so that the transfers can stop early. The waits have to follow, because
// those workers read closing through a pointer into this object.
Wizard::~Wizard() {
    closing.store(true, std::memory_order_release);
    if (board_request.valid()) board_request.wait();
    if (replay_transfer.valid()) {
        ReplayTransfer last = replay_transfer.get();
        // A fetched replay the player never got to see is not kept.
        if (!last.download.empty()) {
            std::error_code ignored;
            // Removes the folder around the download too, with everything in it.
            std::filesystem::remove_all(path_from_utf8(last.download).parent_path(), ignored);
        }
    }
    // Reaches the current job alone, since begin_job gives every job its own progress. The waits
    // after it have no time limit; let_job_end is the bounded form.
    progress->cancel.store(true, std::memory_order_release);
    if (job.valid()) job.wait();
    for (std::future<std::string>& given_up : abandoned)
        given_up.wait();
    // A game still running goes on; only the handle is let go.
    if (game_process) SDL_DestroyProcess(game_process);
    for (auto& [id, pad] : gamepads)
        SDL_CloseGamepad(pad);
    if (test_stream) SDL_DestroyAudioStream(test_stream);
}

void Wizard::begin_job() {
    progress = std::make_shared<disc::Progress>();
    download_status = std::make_shared<game_download::Status>();
    cancel_asked.reset();
}

void Wizard::cancel_job() {
    progress->cancel.store(true, std::memory_order_release);
    // The first request's time is kept, so asking again does not lengthen the grace.
    if (!cancel_asked) cancel_asked = std::chrono::steady_clock::now();
}

// One deadline covers all the waits: with 5 s of grace and three jobs held up, the call takes
// about 5 s, not 15. The futures are left in place for their results to be collected.
bool Wizard::let_job_end(std::chrono::milliseconds grace) {
    progress->cancel.store(true, std::memory_order_release);
    const auto end = std::chrono::steady_clock::now() + grace;
    if (job.valid() && job.wait_until(end) != std::future_status::ready) return false;
    for (std::future<std::string>& given_up : abandoned)
        if (given_up.wait_until(end) != std::future_status::ready) return false;
    return true;
}

// valid() comes first because wait_for on an empty future is undefined. A finished job whose
// result is not yet collected no longer counts as pending.
bool Wizard::job_pending() const {
    return job.valid() && job.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

// No cache: every call looks at the data folder again, so files removed
// while the setup runs are noticed at the next refresh.
void Wizard::refresh_games() {
    saturn_installed = disc::installed(paths.data_dir / "disc");
    arcade_installed = arcade::installed(paths.data_dir / "stv");
    ilvo_installed = ps_disc::installed(paths.data_dir / "ps1-ilvo");
}

// Clears both messages, so a caller with something to say must set it afterwards.
void Wizard::show_page(Page next) {
    page = next;
    status.clear();
    error.clear();
    if (page == Page::replays || page == Page::online) refresh_replays();
    // Coming back finds the scores and page number as they were left. After a failed first load
    // there is no board, so opening the page tries again.
    if (page == Page::online && !board && !board_request.valid()) request_board(board_page);
    focus_page = true;
    if (page != Page::controls) {
        control_row = -1;
        control_pad = false;
        return;
    }
    control_row = control_rows().front().action;
    control_pad = false;
    // A trigger held down while the page opens must be let go before it can
    // be taken as a binding.
    if (gamepads.empty()) {
        trigger_ready = {true, true};
    } else {
        SDL_Gamepad* pad = gamepads.begin()->second;
        // Trigger axes run from 0 to 32767, so 8000 is about a quarter pulled: a trigger resting
        // at 12000 is not ready. The first pad in the map is the one checked.
        trigger_ready = {SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFT_TRIGGER) < 8000,
                         SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) < 8000};
    }
}

void Wizard::open_controller(SDL_JoystickID id) {
    // SDL counts repeated opens of one gamepad, while removal and the destructor close it once, so
    // an id already in the map is not opened again.
    if (gamepads.count(id)) return;
    if (SDL_Gamepad* pad = SDL_OpenGamepad(id)) gamepads[id] = pad;
}

void Wizard::handle_event(const SDL_Event& event) {
    // A quit is a signal or the system ending the session: it ends setup
    // whatever the window is doing. Only the window's close waits.
    const bool quit = event.type == SDL_EVENT_QUIT;
    const bool close =
        event.type == SDL_EVENT_WINDOW_CLOSE_REQUESTED && event.window.windowID == SDL_GetWindowID(window);
    if (quit || close) {
        if (close && dialog_open()) return;
        // Leaving by either way tries to save the Picture page's choices. A failed save keeps the
        // window open on a close, but does not stop a quit.
        if (page == Page::picture && !save_options() && close) return;
        quitting = true;
        cancel_job();
        return;
    }
    if (event.type == SDL_EVENT_DROP_FILE && event.drop.data && page == Page::replays) {
        // A drop that comes while a dialog or transfer is busy is ignored; the return keeps it
        // from reaching the install queue below.
        if (!dialog_open() && !transfer_pending()) import_replay(path_from_utf8(event.drop.data));
        return;
    }
    if (event.type == SDL_EVENT_DROP_FILE && event.drop.data && !dialog_open()) {
        const bool takes = page == Page::files || page == Page::experimental ||
                           (page == Page::play && ps_disc::recognizes(path_from_utf8(event.drop.data)));
        if (takes) {
            if (quick_install) pause_install();
            import_queue.push_back(event.drop.data);
        }
        return;
    }
    if (event.type == SDL_EVENT_GAMEPAD_ADDED) {
        open_controller(event.gdevice.which);
    } else if (event.type == SDL_EVENT_GAMEPAD_REMOVED) {
        auto it = gamepads.find(event.gdevice.which);
        if (it == gamepads.end()) return;
        SDL_CloseGamepad(it->second);
        gamepads.erase(it);
        return;
    }
    capture_control(event);
}

void Wizard::draw() {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->WorkPos, ImGuiCond_Always, ImVec2(0, 0));
    ImGui::SetNextWindowSize(viewport->WorkSize);
    // A 608 pixel column, centred once the window is wide enough for it.
    float side = std::max((viewport->WorkSize.x - 608) / 2, 20.0f);
    // At 1000 pixels wide the sides are (1000 - 608) / 2 = 196 each. At 600 the sum is negative,
    // so 20 is used and the column shrinks to 560.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(side, 18));
    ImGui::Begin("Ostrel Quindle setup", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleVar();

    ImGui::PushFont(nullptr, 30);
    ImGui::TextUnformatted("Ostrel Quindle");
    ImGui::PopFont();

    const bool installed = arcade_installed || saturn_installed;
    const bool busy = dialog_open() || job_pending() || !import_queue.empty() || transfer_pending();
    // Gathers the wish of the keys and the tabs. It is acted on once the tab bar is drawn, so the
    // new page's body already shows in this frame.
    Page target = page;
    // Escape or the right face button goes back one step. Controls is left out because presses
    // there can become bindings, and text fields and popups because Escape is theirs first.
    if (!busy && installed && page != Page::controls && page != Page::play && !ImGui::GetIO().WantTextInput &&
        !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel) &&
        (ImGui::IsKeyPressed(ImGuiKey_Escape, false) ||
         ImGui::IsKeyPressed(ImGuiKey_GamepadFaceRight, false)))
        target = page == Page::online ? Page::replays : Page::play;

    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 6));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8, 8));
    bool first = true;
    for (const Tab& tab : kTabs) {
        if (!installed && !tab.always) continue;
        if (!first) ImGui::SameLine();
        first = false;
        bool selected = tab.page == page || (tab.page == Page::replays && page == Page::online);
        // While work is under way the other tabs are locked; the current one stays enabled.
        ImGui::BeginDisabled(busy && tab.page != page);
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
        ImGui::PushStyleColor(ImGuiCol_Text, selected ? ImGui::GetStyleColorVec4(ImGuiCol_Text) : muted);
        if (ImGui::Button(tab.label)) target = tab.page;
        ImGui::PopStyleColor(2);
        ImGui::EndDisabled();
        if (selected) {
            // These read the rectangle of the last item, so nothing may be drawn between the
            // button and the underline.
            ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
            ImGui::GetWindowDrawList()->AddLine(ImVec2(lo.x + 8, hi.y - 1), ImVec2(hi.x - 8, hi.y - 1),
                                                ImGui::GetColorU32(mint), 2);
        }
    }
    ImGui::PopStyleVar(2);

    // save_options runs just when leaving Picture. If it fails, the page stays and show_page is
    // not called, so the messages are not cleared.
    if (target != page && (page != Page::picture || save_options())) show_page(target);

    ImGui::Dummy(ImVec2(0, 5));
    // The page number is part of the child window's id, so the pages keep separate scroll
    // positions.
    ImGui::PushID(int(page));
    ImGui::BeginChild("content", ImVec2(0, 0), ImGuiChildFlags_NavFlattened);
    if (focus_page && page != Page::controls) {
        ImGui::SetKeyboardFocusHere(0);
        if (page == Page::play) ImGui::SetNavCursorVisible(true);
        focus_page = false;
    }
    switch (page) {
    case Page::files:
        files_page();
        break;
    case Page::controls:
        controls_page();
        break;
    case Page::picture:
        picture_page();
        break;
    case Page::play:
        ready_page();
        break;
    case Page::replays:
        replays_page();
        break;
    case Page::online:
        online_replays_page();
        break;
    case Page::experimental:
        experimental_page();
        break;
    }
    if (!error.empty()) {
        body_text(error, error_colour);
        // A new message may answer a click far above it, as a refused page
        // change does: it is scrolled into view once, then left to the player.
        if (error != error_in_view &&
            ImGui::GetItemRectMax().y > ImGui::GetWindowPos().y + ImGui::GetWindowHeight())
            ImGui::SetScrollHereY(1.0f);
    }
    // Recorded even when empty, so a message that was cleared and comes back is scrolled into view
    // again.
    error_in_view = error;
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::End();
}

} // namespace setup
