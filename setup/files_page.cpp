// The Files page: downloads, local imports, the data folder, and the
// progress of a running job with its stop button.
#include <algorithm>
#include <filesystem>

#include "runtime/core/files/utf8_path.h"
#include "setup/disc/reference.h"
#include "setup/preferences/preferences.h"
#include "setup/wizard.h"

namespace setup {

namespace fs = std::filesystem;
using game_download::Media;

namespace {

// Draws the Files page and the pieces it shares with the Experimental page: the download button,
// the path field and the job's progress. While a job exists, files_page shows its progress and a
// stop button in place of the other controls. Otherwise it offers downloads, file dialogs and a
// typed path, which set job_media or pass a path on and leave the work to the job. The progress is
// read from atomic counters again in each frame.
const ImVec4 kBarColour{0.32f, 0.76f, 0.61f, 1.0f};

} // namespace

// Returns true only for a press on a published download; otherwise the button is greyed out and
// its tooltip gives the reason.
bool download_button(const char* label, bool primary, ImVec2 size, bool published) {
    ImGui::BeginDisabled(!published);
    const bool pressed = button(label, primary, size);
    ImGui::EndDisabled();
    // This asks about the item drawn last, so it must follow the button directly. Without the flag
    // a disabled item never counts as hovered.
    if (!published && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        ImGui::SetTooltip("%s", game_download::kNoDownloadSource);
    return pressed && published;
}

std::string folder_address(const fs::path& folder) {
    std::error_code ec;
    const std::string path = path_to_utf8(fs::absolute(folder, ec));
    std::string out = "file://";
    if (path.empty() || path[0] != '/') out += '/';
    static const char kHex[] = "0123456789ABCDEF";
    // The bytes must be unsigned: a negative char would be invalid for isalnum and would index
    // outside kHex.
    for (unsigned char c : path) {
        // The ASCII limit keeps a locale from passing bytes of a longer UTF-8 sequence as letters;
        // "é" has to become "%C3%A9".
        if (std::isalnum(c) && c < 0x80) {
            out += char(c);
        } else if (std::string_view("/:-_.~").find(char(c)) != std::string_view::npos) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Picks the counters that fit the phase, then draws title, percentage, bar and details from the
// same pair d and t. A t of 0 means the size is unknown, which leaves out the percentage and the
// amounts.
void Wizard::download_progress() {
    const int32_t phase = download_status->phase.load();
    const bool cancel = progress->cancel.load();
    uint64_t d, t;
    bool files = false;
    if (phase == 1) {
        d = download_status->done.load();
        t = download_status->total.load();
    } else if ((phase == 0 || phase == 4) && job_media != Media::saturn) {
        // Clamped before the cast, since a negative step would turn into a huge unsigned number.
        d = uint64_t(std::max(0, progress->step.load()));
        t = 3;
        files = true;
    } else {
        d = progress->done.load();
        t = progress->total.load();
    }
    std::string title = cancel       ? "Stopping "
                        : phase == 1 ? (d > 0 ? "Downloading " : "Connecting \xC2\xB7 ")
                        : phase == 2 ? "Verifying "
                        : phase == 3 ? "Unpacking "
                                     : "Installing ";
    title += media_label(job_media);
    body_text(title, heading_colour);
    // Keeps the display at 100% at most if more arrives than the total announced.
    const uint64_t s = std::min(d, t);
    // ImGui animates a bar with a negative fraction, using the value as its clock. The extra -1
    // keeps it below zero even at time 0.
    float fraction = -1.0f - float(ImGui::GetTime());
    if (!cancel && t != 0 && !(phase == 1 && d == 0)) {
        std::string percent = std::to_string(s * 100 / t) + "%";
        ImGui::SameLine(ImGui::GetContentRegionMax().x - ImGui::CalcTextSize(percent.c_str()).x);
        ImGui::TextColored(mint, "%s", percent.c_str());
        fraction = float(double(s) / double(t));
    }
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, kBarColour);
    ImGui::ProgressBar(fraction, ImVec2(-1, 16), "");
    ImGui::PopStyleColor();
    std::string details;
    if (quick_install) {
        // Items already passed plus those still needed. At step 1 with both needed this is 0 + 1 +
        // 1 = 2; at step 2 with one left it is 1 + 1 = 2, so the total holds steady.
        int count = quick_step - 1 + (needs_download(Media::arcade) ? 1 : 0) +
                    (needs_download(Media::saturn) ? 1 : 0);
        details = "Item " + std::to_string(quick_step) + " of " + std::to_string(count);
    }
    if (!cancel && t != 0) {
        if (!details.empty()) details += " \xC2\xB7 ";
        details += files ? std::to_string(s) + " / " + std::to_string(t) + " files"
                         : std::to_string(s / 1048576) + " / " + std::to_string(t / 1048576) + " MiB";
    }
    const int32_t attempt = download_status->attempt.load();
    if (phase == 1 && attempt > 1) {
        if (!details.empty()) details += " \xC2\xB7 ";
        // The first attempt is the main mirror, so attempt 2 shows as "Backup 1".
        details += "Backup " + std::to_string(attempt - 1);
    }
    if (!details.empty()) body_text(details, muted);
}

void Wizard::transfer_progress() {
    download_progress();
    // Once a cancel is requested the button stays disabled, as the job may need a while to notice
    // it.
    ImGui::BeginDisabled(progress->cancel.load());
    if (button(quick_install ? "Pause download" : "Cancel", false, ImVec2(0, 40))) {
        if (quick_install)
            pause_install();
        else
            cancel_job();
    }
    ImGui::EndDisabled();
}

void Wizard::path_entry() {
    const ImGuiStyle& style = ImGui::GetStyle();
    // The width of the Import button is worked out first, so that the text field can leave exactly
    // that much room beside it.
    const float w = ImGui::CalcTextSize("Import").x + 2 * style.FramePadding.x;
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - w - style.ItemSpacing.x);
    const bool experimental = page == Page::experimental;
    // Each page has its own buffer, so a path typed on one does not turn up on the other.
    auto& buffer = experimental ? ps1_path_text : path_text;
    bool entered = ImGui::InputTextWithHint(
        "##path", experimental ? "Paste a PS1 disc path" : "Paste a file or folder path", buffer.data(),
        buffer.size(), ImGuiInputTextFlags_EnterReturnsTrue);
    const std::string text = trim(buffer.data());
    ImGui::SameLine();
    ImGui::BeginDisabled(text.empty());
    bool pressed = ImGui::Button("Import", ImVec2(w, 0));
    ImGui::EndDisabled();
    // Enter in the field gets past the disabled button, so the empty text has to be checked here
    // again.
    if ((pressed || entered) && !text.empty()) {
        if (experimental)
            start_import(text, Media::ilvo);
        else
            start_import(text);
    }
}

void Wizard::files_page() {
    if (!status.empty()) body_text(status, muted);
    if (job.valid()) {
        transfer_progress();
        return;
    }
    ImGui::BeginDisabled(dialog_open());
    const bool arcade_source = game_download::published(Media::arcade),
               saturn_source = game_download::published(Media::saturn);
    // Offered only while neither edition is installed, and enabled only when both have a source.
    if (!saturn_installed && !arcade_installed &&
        download_button("Download both editions", true, ImVec2(-1, 44), arcade_source && saturn_source))
        begin_quick_install();
    struct Row {
        int id;
        const char* label;
        bool installed;
        Media media;
    };
    for (const Row& row : {Row{1, "ST-V Arcade", arcade_installed, Media::arcade},
                           Row{0, "Saturn", saturn_installed, Media::saturn}}) {
        // Both rows use the label "Download", and ImGui tells widgets apart by label and ID stack,
        // so each row needs its own ID.
        ImGui::PushID(row.id);
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(row.label);
        ImGui::SameLine(150);
        if (row.installed) {
            ImGui::AlignTextToFramePadding();
            ImGui::TextColored(mint, "Installed");
        } else if (download_button("Download", false, ImVec2(0, 0), game_download::published(row.media))) {
            job_media = row.media;
            start_download();
        }
        ImGui::PopID();
    }
    if ((!arcade_installed && !arcade_source) || (!saturn_installed && !saturn_source))
        body_text(game_download::kNoDownloadSource, muted);
    ImGui::Spacing();
    body_text("Import local files", heading_colour);
    body_text("Drop a Saturn Rev A disc folder or the ST-V ZIPs (minkobar.zip and stvbios.zip).", muted);
    if (const std::string note = disc::unchecked_note(); !note.empty()) body_text(note, muted);
    if (button("Choose folder", false, ImVec2(0, 0))) browse(false, FileDialog::disc_folder);
    ImGui::SameLine();
    if (button("Choose ZIP", false, ImVec2(0, 0))) browse(true, FileDialog::arcade_zip);
    path_entry();
    ImGui::EndDisabled();
    if (saturn_installed || arcade_installed) {
        ImGui::Spacing();
        // The address is opened only after a press; if that fails, the player is told the folder's
        // path instead.
        if (button("Open saves & logs", false, ImVec2(0, 0)) &&
            !SDL_OpenURL(folder_address(paths.data_dir).c_str()))
            error = "Your files are in " + path_to_utf8(paths.data_dir);
    }
}

} // namespace setup
