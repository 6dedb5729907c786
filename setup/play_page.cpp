// Where the player starts a game and sets the rules the games read at start.
#include "setup/wizard.h"

namespace setup {

void Wizard::ready_page() {
    // Draws one checkbox bound to a [game] key. Only the exact text "true" counts as on; the
    // fallback decides the state shown while the key is absent and is not written until the player
    // clicks, so "arcade_quick_boot" starts ticked with nothing stored.
    auto game_switch = [&](const char* label, const char* key, bool fallback) {
        bool on = preferences.get("game", key, fallback ? "true" : "false") == "true";
        if (ImGui::Checkbox(label, &on)) save_preference("game", key, on ? "true" : "false");
    };
    const float width = ImGui::GetContentRegionAvail().x;
    using game_download::Media;
    if (arcade_installed) {
        ImGui::PushFont(title_font, 20);
        // The click is kept in a variable so that the title font is popped before launch runs.
        bool enhanced = button("Play Enhanced Edition", true, ImVec2(width, 52));
        ImGui::PopFont();
        if (enhanced) launch(Media::arcade, false, "", false, true);
        if (button("Play ST-V Arcade", false, ImVec2(width, 48)))
            launch(Media::arcade, false, "", false, false);
    }
    // The installed test comes first, so without Saturn the button is not even drawn.
    if (saturn_installed && button("Play Saturn", false, ImVec2(width, 48)))
        launch(Media::saturn, false, "", false, false);
    if (arcade_installed) {
        game_switch("Fast ST-V startup", "arcade_quick_boot", true);
        if (ImGui::CollapsingHeader("Enhanced Edition settings")) {
            game_switch("Saturn soundtrack mix", "enhanced_saturn_music", false);
            if (saturn_installed)
                game_switch("Saturn bullet graphics", "enhanced_saturn_bullets", false);
            else
                body_text("Import the Saturn disc to select its bullet graphics.", muted);
            game_switch("No slowdown", "enhanced_no_slowdown", false);
            if (ilvo_installed)
                game_switch("Fourth ship (Ilvo)", "enhanced_ilvo", true);
            else
                body_text("Install Ilvo on the Experimental tab to fly the fourth ship.", muted);
            ImGui::SeparatorText("Bug fixes");
            game_switch("Advance bomb bonuses one step per pickup", "enhanced_bonus_step", true);
            game_switch("Cap bomb bonuses at 32,000 points", "enhanced_bonus_cap", true);
            game_switch("Stockpile bombs beyond seven", "enhanced_bomb_stock", true);
        }
    }
    ImGui::Spacing();
    ImGui::TextUnformatted("Language (restart required)");
    // Anything but "english", an absent key included, shows as Japanese. Both buttons compare
    // against this one reading.
    bool english = preferences.get("game", "language", "japanese") == "english";
    // A radio button also reports a click when it is already chosen; the second test keeps that
    // click from saving the same language again.
    if (ImGui::RadioButton("Japanese", !english) && english) save_preference("game", "language", "japanese");
    ImGui::SameLine();
    if (ImGui::RadioButton("English", english) && !english) save_preference("game", "language", "english");
    if (!status.empty()) body_text(status, mint);
}

} // namespace setup
