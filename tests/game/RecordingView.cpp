/*
 * Prints recorded calls readably for gtest and plays a whole game against a RecordingView.
 */
#include "RecordingView.h"

#include <utility>

namespace tassula::testing {

void PrintTo(const Call& call, std::ostream* out) {
    // Listed in the order of Op, whose value indexes this array.
    static constexpr std::string_view Names[] = {"SetButtonCaption", "SetButtonEnabled", "ShowPicture",
                                                 "AskYesNo",         "ShowNotice",       "PauseSeconds",
                                                 "EndProgram"};
    *out << Names[static_cast<std::size_t>(call.Operation)] << "(";
    if (!call.Title.empty()) {
        *out << '"' << call.Title << "\", ";
    }
    // Flags and seconds print as numbers; EndProgram takes no argument.
    if (call.Operation == Op::SetButtonEnabled || call.Operation == Op::PauseSeconds) {
        *out << call.Number;
    } else if (call.Operation != Op::EndProgram) {
        *out << '"' << call.Text << '"';
    }
    *out << ")";
}

GameRecord PlayGame(std::vector<Answer> script) {
    RecordingView view(std::move(script));
    QuizGame game(view);
    // Observing lets the view record the game's score at each question.
    view.Observe(game);
    try {
        game.Run();
    } catch (const GameEnded&) {
        return std::move(view).TakeRecord();
    }
}

}  // namespace tassula::testing
