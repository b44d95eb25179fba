// Writes one whole game as the game's view sees it, for the end-to-end
// drivers of every front end to read instead of tables of their own: each
// call in order, with its texts, and each picture's description as the built
// file carries it. The rules themselves are checked in the game's own tests.
//   tassula_game_account PICTURES-FOLDER ANSWERS OUTPUT
// ANSWERS is one letter per question, Y or N, in the order asked.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "FixedTexts.h"
#include "GameView.h"
#include "JpegOutline.h"
#include "QuizGame.h"

namespace tassula {
namespace {

// Thrown by EndProgram, so that the game comes back to main.
struct GameEnded {};

std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr std::size_t Size = sizeof "\\u0000";
            char escaped[Size];
            std::snprintf(escaped, Size, "\\u%04x", static_cast<unsigned>(c));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

std::string DescriptionOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    const std::string bytes = std::move(content).str();
    if (!file || bytes.empty()) {
        throw std::runtime_error("cannot read " + path);
    }
    const JpegOutline outline = OutlineJpeg(std::as_bytes(std::span(bytes)));
    if (!outline.Accepted()) {
        throw std::runtime_error(path + ": " + outline.Error);
    }
    return outline.Description;
}

// A view that answers from the script and writes every call as one JSON
// object on a line of its own.
class AccountView final : public GameView {
public:
    AccountView(std::string picturesFolder, std::string_view answers, std::ostream& out)
        : picturesFolder_(std::move(picturesFolder)), answers_(answers), out_(out) {}

    void SetButtonCaption(std::string_view caption) override {
        Write(R"("call": "SetButtonCaption", "caption": )" + JsonString(caption));
    }
    void SetButtonEnabled(bool enabled) override {
        Write(R"("call": "SetButtonEnabled", "enabled": )" + std::string(enabled ? "true" : "false"));
    }
    void ShowPicture(std::string_view fileName) override {
        const std::string description = DescriptionOf(picturesFolder_ + "/" + std::string(fileName));
        Write(R"("call": "ShowPicture", "file": )" + JsonString(fileName) + R"(, "description": )" +
              JsonString(description));
    }
    Answer AskYesNo(std::string_view title, std::string_view prompt) override {
        if (asked_ == answers_.size()) {
            throw std::runtime_error("the game asked more questions than the answers given");
        }
        const bool yes = answers_[asked_++] == 'Y';
        Write(R"("call": "AskYesNo", "title": )" + JsonString(title) + R"(, "prompt": )" +
              JsonString(prompt) + R"(, "answer": )" + (yes ? R"("Yes")" : R"("No")"));
        return yes ? Answer::Yes : Answer::No;
    }
    void ShowNotice(std::string_view title, std::string_view text) override {
        Write(R"("call": "ShowNotice", "title": )" + JsonString(title) + R"(, "text": )" + JsonString(text));
    }
    void PauseSeconds(int seconds) override {
        Write(R"("call": "PauseSeconds", "seconds": )" + std::to_string(seconds));
    }
    [[noreturn]] void EndProgram() override {
        Write(R"("call": "EndProgram")");
        if (asked_ != answers_.size()) {
            throw std::runtime_error("the game ended before every answer was given");
        }
        throw GameEnded{};
    }

private:
    void Write(const std::string& members) {
        out_ << (first_ ? "\n" : ",\n") << "  {" << members << "}";
        first_ = false;
    }

    std::string picturesFolder_;
    std::string_view answers_;
    std::size_t asked_ = 0;
    std::ostream& out_;
    bool first_ = true;
};

void WriteAccount(const std::string& picturesFolder, std::string_view answers, std::ostream& out) {
    out << "{\"answers\": " << JsonString(answers) << ",\n \"startCaption\": " << JsonString(StartCaption)
        << ",\n \"calls\": [";
    AccountView view(picturesFolder, answers, out);
    QuizGame game(view);
    try {
        game.Run();
    } catch (const GameEnded&) {
        out << "\n]}\n";
    }
}

}  // namespace
}  // namespace tassula

int main(int argc, char** argv) {
    const std::span arguments(argv, static_cast<std::size_t>(argc));
    if (arguments.size() != 4 ||
        std::string_view(arguments[2]).find_first_not_of("YN") != std::string_view::npos) {
        std::cerr << "usage: tassula_game_account PICTURES-FOLDER ANSWERS(Y|N...) OUTPUT\n";
        return 2;
    }
    try {
        std::ofstream out(arguments[3], std::ios::binary);
        tassula::WriteAccount(arguments[1], arguments[2], out);
        out.close();
        if (!out) {
            throw std::runtime_error(std::string("cannot write ") + arguments[3]);
        }
    } catch (const std::exception& error) {
        std::cerr << "tassula_game_account: " << error.what() << "\n";
        std::remove(arguments[3]);
        return 1;
    }
    return 0;
}
