// The games' window, picture and sound settings as a form; written when the
// player leaves the page.
#include "runtime/host/settings/settings_keys.h"
#include "setup/wizard.h"

namespace setup {

namespace {

constexpr float kControlColumn = 184;

// The label on the left, the control from the column to the right edge.
void row(const char* label) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label);
    ImGui::SameLine(kControlColumn);
    ImGui::SetNextItemWidth(-1);
}

} // namespace

void Wizard::picture_page() {
    row("Window");
    ImGui::Combo("##window", &window_mode, ostrel_window::names, 3);
    row("TV filter");
    ImGui::Combo("##filter", &crt_filter, crt_names, 3);
    row("Volume");
    ImGui::SliderInt("##volume", &volume, 0, 100, "%d%%");
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + kControlColumn);
    if (button("Test sound", false, ImVec2(0, 40))) test_audio();
    if (!status.empty()) {
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + kControlColumn);
        body_text(status, muted);
    }
    ImGui::Spacing();
    row("Show difficulty");
    ImGui::Combo("##rank", &rank_hud, rank_names, 4);
    row("Screen sync");
    ImGui::Combo("##sync", &vsync, vsync_names, 3);
#ifdef _WIN32
    static const char* const reflex_names[] = {"Off", "On", "Boost"};
    row("NVIDIA Reflex");
    ImGui::Combo("##reflex", &reflex, reflex_names, 3);
#endif
    row("Picture size");
    ImGui::Combo("##picture-size", &picture_scale, ostrel_picture::names, 3);
    if (saturn_installed) ImGui::Checkbox("Reduce input lag (Saturn)", &early_sprites);
    if (arcade_installed) ImGui::Checkbox("Reduce sprite lag (Arcade)", &arcade_early_sprites);
    // Preview refines the early sprites; its value is kept while hidden.
    if ((saturn_installed && early_sprites) || (arcade_installed && arcade_early_sprites))
        ImGui::Checkbox("Preview combat sprites", &preview_sprites);
}

} // namespace setup
