// The Online high scores page: the service's verified leaderboard a page at a
// time, the built-in sample run, and "Watch", which saves a run into the
// library in the background and then plays it.
#include <algorithm>
#include <chrono>

#include "setup/wizard.h"

namespace setup {

namespace {

// The ranks are counted from this, so it has to equal the number of runs on a full page of the
// service's board, or they would skip or repeat between pages.
constexpr int kRunsPerPage = 100;

} // namespace

// Starts the load on a worker; online_replays_page collects the result. Reloading the same page
// keeps its scores in case the load fails, while another page drops them. Assigning over a
// std::async future that still runs would block, so show_page checks valid() first and the page
// disables its buttons while loading.
void Wizard::request_board(uint32_t number) {
    if (number != board_page) board.reset();
    board_page = number;
    board_error.clear();
    // The number and folder are copied for the worker, but closing goes by address, so the Wizard
    // must outlive the load; its destructor waits for that.
    board_request = std::async(std::launch::async, fetch_replay_board, number, paths.data_dir, &closing);
}

void Wizard::online_run_controls(const OnlineRun& run) {
    if (button("Watch", true, ImVec2(0, 0))) watch_online_run(run);
}

void Wizard::watch_online_run(const OnlineRun& run) {
    error.clear();
    std::filesystem::path target;
    try {
        target = online_replay_path(run, paths.data_dir);
    } catch (const std::exception& e) {
        error = e.what();
        return;
    }
    const bool saved = std::find(replay_list.begin(), replay_list.end(), target) != replay_list.end();
    status = saved ? "Opening replay\xE2\x80\xA6" : "Downloading " + run.title() + "\xE2\x80\xA6";
    // run can refer into board, which a load finishing meanwhile replaces, so the worker gets
    // copies of the run and the folder.
    replay_transfer = std::async(std::launch::async, [run, folder = paths.data_dir, stop = &closing] {
        // Offline, the reason is the one the scores already show: without the
        // run's name the click would only move that line.
        ReplayTransfer result = save_online_run(run, folder, stop);
        if (!result.error.empty()) result.error = "Could not watch " + run.title() + ". " + result.error;
        return result;
    });
}

void Wizard::online_replays_page() {
    // Waiting zero seconds polls without holding up the frame. get() rethrows what the worker
    // threw, and board then keeps what it had.
    if (board_request.valid() &&
        board_request.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        try {
            board = board_request.get();
        } catch (const std::exception& e) {
            board_error = e.what();
            if (board) board_error += " Showing previous scores.";
        }
        board_request = {};
    }
    const bool loading = board_request.valid();

    // Stays open until the last EndDisabled, so the early return below has to close it itself.
    ImGui::BeginDisabled(transfer_pending());
    if (button("Replay library", false, ImVec2(0, 0))) {
        show_page(Page::replays);
        ImGui::EndDisabled();
        return;
    }
    ImGui::SameLine();
    ImGui::BeginDisabled(loading);
    if (button("Refresh scores", false, ImVec2(0, 0))) request_board(board_page);
    ImGui::EndDisabled();

    const float watch_width = ImGui::CalcTextSize("Watch").x + 2 * ImGui::GetStyle().FramePadding.x;
    // BeginTable returns false when the table is clipped away, and EndTable must not be called
    // then.
    auto run_table = [&](const char* name, auto rows) {
        if (!ImGui::BeginTable(name, 2, ImGuiTableFlags_BordersInnerH)) return;
        ImGui::TableSetupColumn("Run", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn("Replay", ImGuiTableColumnFlags_WidthFixed, watch_width);
        rows();
        ImGui::EndTable();
    };
    auto run_row = [&](const OnlineRun& run, const std::string& label) {
        // The rows' buttons share the label "Watch"; the run's id keeps them apart for ImGui.
        ImGui::PushID(run.id.c_str());
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        body_text(label, heading_colour);
        body_text(run.details, muted);
        ImGui::TableNextColumn();
        online_run_controls(run);
        ImGui::PopID();
    };

    ImGui::Spacing();
    run_table("sample", [&] { run_row(sample_run, "Sample replay \xC2\xB7 Stage 1"); });
    if (!status.empty()) body_text(status, mint);

    ImGui::Spacing();
    body_text("Online high scores", heading_colour);
    if (loading) body_text("Loading verified scores\xE2\x80\xA6", muted);
    // A run that failed to load for the same reason says so on the error line already.
    if (!board_error.empty() && !error.ends_with(board_error)) body_text(board_error, error_colour);
    if (board) {
        if (!board->notice.empty()) body_text(board->notice, muted);
        if (board->runs.empty()) {
            body_text("No verified scores on this page yet.", muted);
        } else {
            run_table("rankings", [&] {
                // Page 1 starts at 100 - 99 = 1 and page 3 at 300 - 99 = 201. The product is taken
                // in long long because a large page number times 100 overflows 32 bits.
                const long long first = (long long)board_page * kRunsPerPage - (kRunsPerPage - 1);
                for (size_t i = 0; i < board->runs.size(); i++) {
                    const OnlineRun& run = board->runs[i];
                    run_row(run, std::to_string(first + (long long)i) + ". " + run.pilot + "   " + run.score +
                                     " pts");
                }
            });
        }
    }

    ImGui::BeginDisabled(loading);
    // A click is noted here and acted on after the buttons, since request_board resets board,
    // which the next button's condition still reads.
    uint32_t number = board_page;
    if (board_page > 1 && button("Previous page", false, ImVec2(0, 0))) number = board_page - 1;
    if (board && board->has_next) {
        if (board_page > 1) ImGui::SameLine();
        if (button("Next page", false, ImVec2(0, 0)) && board_page < UINT32_MAX) number = board_page + 1;
    }
    ImGui::EndDisabled();
    ImGui::EndDisabled();
    if (number != board_page) {
        request_board(number);
        ImGui::SetScrollY(0);
    }
}

} // namespace setup
