// The Replays page: recording, the library's list with playback and export,
// importing files and copied links, and sharing a replay on the service with
// an optional score; and the poll that collects the one replay transfer.
#include <chrono>
#include <cstring>
#include <filesystem>

#include "runtime/core/files/utf8_path.h"
#include "setup/wizard.h"

namespace setup {

namespace fs = std::filesystem;
using game_download::Media;

namespace {

// Any title and noun make a valid pilot name: the longest, such as "Captain Crouton", has 15 of
// the 20 characters allowed.
constexpr const char* pilot_titles[8] = {"Admiral", "Captain", "Cosmic", "Turbo",
                                         "Wobbly",  "Major",   "Sneaky", "Orbital"};
constexpr const char* pilot_nouns[8] = {"Waffle", "Turnip", "Crouton", "Noodle",
                                        "Pickle", "Muffin", "Teapot",  "Pudding"};

const ImVec2 kTall(0, 40);

// Cuts text to the 20 bytes that fit before the terminator, the same limit is_pilot_name sets.
void fill(std::array<char, 21>& buffer, const std::string& text) {
    const size_t n = std::min(text.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), text.data(), n);
    buffer[n] = '\0';
}

bool saved_online_run(const fs::path& replay, const fs::path& data_dir) {
    // Two parents up from replays/online/RUN/FILE is replays/online, while replays/NAME/NAME.oqr
    // gives only replays.
    return replay.parent_path().parent_path() == data_dir / "replays" / "online";
}

std::string clipboard_text() {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return trim(out);
}

} // namespace

bool Wizard::transfer_pending() const {
    // Waiting on a future that holds no task is undefined, so valid() is tested first; the zero
    // timeout asks without blocking.
    return replay_transfer.valid() &&
           replay_transfer.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

// Does nothing until a transfer is ready, so it can be called repeatedly and get() does not block.
// A failure carries only error, so it passes by the branches below.
void Wizard::poll_replay_transfer() {
    if (!replay_transfer.valid() || transfer_pending()) return;
    ReplayTransfer result = replay_transfer.get();
    replay_transfer = {};
    error = result.error;
    status.clear();
    if (!result.saved.empty()) {
        // Set before the refresh, which then finds it in the list and keeps it. watch_replay comes
        // last because a missing edition replaces this status with its own notice.
        selected_replay = result.saved;
        refresh_replays();
        status = "Saved to your replay library.";
        watch_replay();
    } else if (!result.download.empty()) {
        import_replay(path_from_utf8(result.download));
        std::error_code ignored;
        // The import has written its own copy, or failed with a message in error; either way the
        // temporary folder is done with.
        fs::remove_all(path_from_utf8(result.download).parent_path(), ignored);
    } else if (!result.link.empty()) {
        share_link = result.link;
        status = SDL_SetClipboardText(share_link.c_str())
                     ? "Link copied. Downloads open after playback verification."
                     : "Replay shared.";
    }
}

void Wizard::replays_page() {
    // One future serves both downloads and uploads. Replacing one that std::async is still running
    // would block the window until that worker ended, so the controls are off meanwhile.
    ImGui::BeginDisabled(dialog_open() || transfer_pending());
    if (button("Online leaderboard", true, kTall)) show_page(Page::online);
    if (arcade_installed || saturn_installed)
        body_text("Record from a fresh game with separate scores. Quit the game to finish recording.", muted);
    if (arcade_installed && button("Record Enhanced Edition", true, kTall)) record_game(Media::arcade, true);
    if (saturn_installed && button("Record Saturn", true, kTall)) record_game(Media::saturn, false);
    if (arcade_installed) {
        if (saturn_installed) ImGui::SameLine();
        if (button("Record ST-V Arcade", true, kTall)) record_game(Media::arcade, false);
    }

    ImGui::Spacing();
    body_text("Replay library", heading_colour);
    if (button("Import replay...", false, kTall)) browse(true, FileDialog::open_replay);
    ImGui::SameLine();
    if (button("Import copied link", false, kTall)) {
        // std::async copies the text and folder for the worker, but closing goes by address: the
        // flag must outlive the transfer, and setting it ends the transfer early.
        replay_transfer =
            std::async(std::launch::async, fetch_online, clipboard_text(), paths.data_dir, &closing);
        share_link.clear();
        error.clear();
        status = "Importing replay\xE2\x80\xA6";
    }
    if (!selected_replay.empty()) {
        ImGui::SetNextItemWidth(-1);
        if (ImGui::BeginCombo("##recording", path_to_utf8(path_from_utf8(selected_replay).stem()).c_str())) {
            for (const fs::path& item : replay_list) {
                const bool chosen = item == path_from_utf8(selected_replay);
                // The full path is the ID, as runs in different folders may share a file name and
                // would otherwise collide.
                ImGui::PushID(path_to_utf8(item).c_str());
                if (ImGui::Selectable(path_to_utf8(item.stem()).c_str(), chosen)) {
                    selected_replay = path_to_utf8(item);
                    share_link.clear();
                    status.clear();
                    error.clear();
                }
                if (chosen) ImGui::SetItemDefaultFocus();
                ImGui::PopID();
            }
            ImGui::EndCombo();
        }
        if (button("Play replay", true, kTall)) watch_replay();
        ImGui::SameLine();
        if (button("Export replay...", false, kTall)) browse(true, FileDialog::save_replay);
        // Runs saved from the leaderboard get no share controls, and other replays get them only
        // if replay_uploads is "true".
        if (!saved_online_run(path_from_utf8(selected_replay), paths.data_dir) &&
            preferences.online_enabled("replay_uploads"))
            share_replay_controls();
    } else {
        body_text("You can also drop a .oqr replay here.", muted);
    }
    ImGui::EndDisabled();

    if (!share_link.empty()) {
        body_text(share_link, heading_colour);
        if (button("Copy link again", false, kTall)) SDL_SetClipboardText(share_link.c_str());
    }
    if (!status.empty()) body_text(status, mint);
}

void Wizard::share_replay_controls() {
    ImGui::Spacing();
    const bool scores = preferences.online_enabled("score_uploads");
    if (scores) ImGui::Checkbox("Include my score on the leaderboard", &share_score);
    const bool with_score = scores && share_score;
    bool invalid = false;
    if (with_score) {
        // Runs once, as default_pilot is filled from then on: a stored name wins over the random
        // one, and later frames leave the player's typing alone.
        if (default_pilot.empty()) {
            default_pilot = std::string(pilot_titles[SDL_rand(8)]) + " " + pilot_nouns[SDL_rand(8)];
            fill(pilot_text, preferences.get("replays", "pilot", default_pilot));
        }
        ImGui::TextUnformatted("Pilot name");
        ImGui::SetNextItemWidth(-1);
        ImGui::InputText("##pilot", pilot_text.data(), pilot_text.size());
        // Both questions concern the last item drawn, so they must come before any other widget.
        const bool left_after_edit = ImGui::IsItemDeactivatedAfterEdit();
        const bool editing = ImGui::IsItemActive();
        std::string name = trim(pilot_text.data());
        if (name.empty()) name = default_pilot;
        if (!is_pilot_name(name)) {
            invalid = true;
            body_text("Use letters, numbers, spaces, dots, underscores or hyphens.", muted);
        }
        // Only a field at rest is tidied, so " Turbo " becomes "Turbo" and an emptied field takes
        // the default without disturbing typing.
        if (!invalid && !editing) {
            fill(pilot_text, name);
            // set changes the model even if the save fails, so the comparison does not retry the
            // disk every frame; leaving the field after another edit does try again.
            if (left_after_edit || preferences.get("replays", "pilot", "") != name) {
                try {
                    preferences.set("replays", "pilot", name);
                    preferences.save();
                } catch (const std::exception& e) {
                    error = e.what();
                }
            }
        }
    }
    ImGui::BeginDisabled(invalid);
    if (button("Share & copy link", true, kTall)) {
        const std::string pilot = with_score ? std::string(pilot_text.data()) : std::string();
        replay_transfer = std::async(std::launch::async, share_online, path_from_utf8(selected_replay), pilot,
                                     paths.data_dir / "settings.ini", &closing);
        share_link.clear();
        error.clear();
        status = "Sharing replay\xE2\x80\xA6";
    }
    ImGui::EndDisabled();
}

} // namespace setup
