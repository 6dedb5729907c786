// The online switches and the fourth ship.
#include "setup/wizard.h"

namespace setup {

// Draws the online switches and the part about the Ilvo ship. Each switch edits a copy of the
// stored preference and saves it when clicked. The ship's part then takes one of three forms: the
// progress of a pending job, a switch for each installed edition, or the ways to get the ship, by
// download, file dialog or typed path.
void Wizard::experimental_page() {
    auto online_switch = [&](const char* label, const char* key) {
        bool on = preferences.online_enabled(key);
        if (!ImGui::Checkbox(label, &on)) return;
        save_preference("online", key, on ? "true" : "false");
        // A score shared under switches the player has just changed would not
        // be what the player agreed to.
        share_score = false;
    };
    auto game_switch = [&](const char* label, const char* key) {
        bool on = preferences.get("game", key, "false") == "true";
        if (ImGui::Checkbox(label, &on)) save_preference("game", key, on ? "true" : "false");
    };
    // Keeps the leaderboard button from changing the page while a job, a queued import or a file
    // dialog is still open.
    const bool busy = job_pending() || !import_queue.empty() || dialog_open();

    body_text("Online leaderboards", heading_colour);
    online_switch("Show in game", "leaderboards");
    ImGui::SameLine(200);
    ImGui::BeginDisabled(busy);
    if (button("View leaderboard", false, ImVec2(0, 0))) show_page(Page::online);
    ImGui::EndDisabled();
    online_switch("Allow replay uploads", "replay_uploads");
    ImGui::SameLine(200);
    // With replay uploads off, the score switch is greyed out but its saved value is left alone.
    ImGui::BeginDisabled(!preferences.online_enabled("replay_uploads"));
    online_switch("Allow score uploads", "score_uploads");
    ImGui::EndDisabled();

    ImGui::Spacing();
    body_text("Fourth ship \xC2\xB7 Ilvo", heading_colour);
    if (!status.empty()) body_text(status, muted);
    // The early return hides the controls below, so no second download or import starts from here
    // during a job.
    if (job_pending()) {
        transfer_progress();
        return;
    }
    if (ilvo_installed) {
        if (saturn_installed) game_switch("Enable in Saturn", "saturn_ilvo");
        if (!saturn_installed && !arcade_installed)
            body_text("Installed. Add an edition on the Files tab to play.", mint);
        if (arcade_installed) game_switch("Enable in ST-V Arcade", "arcade_ilvo");
        return;
    }
    body_text("Download the ship or import a Japanese PS1 disc.", muted);
    ImGui::BeginDisabled(dialog_open());
    const bool source = game_download::published(game_download::Media::ilvo);
    if (download_button("Download Ilvo (232 MiB)", true, ImVec2(0, 40), source)) {
        // start_download takes no argument, so the medium has to be set before the call.
        job_media = game_download::Media::ilvo;
        start_download();
    }
    ImGui::SameLine();
    if (button("Choose PS1 disc", false, ImVec2(0, 40))) browse(true, FileDialog::ps1_disc);
    if (!source) body_text(game_download::kNoDownloadSource, muted);
    path_entry();
    ImGui::EndDisabled();
}

} // namespace setup
