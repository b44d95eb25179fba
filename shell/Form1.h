#pragma once

#include <QWidget>

#include "GameView.h"
#include "OneGame.h"

class QPushButton;

namespace tassula {

class Announcer;
class PictureArea;
class ProgramEnd;

// The program's only window: the button that starts the one game of the run
// and the picture area under it. It is the game's view.
class Form1 final : public QWidget, public GameView {
    Q_OBJECT

public:
    explicit Form1(ProgramEnd& end);

    void SetButtonCaption(std::string_view caption) override;
    void SetButtonEnabled(bool enabled) override;
    void ShowPicture(std::string_view fileName) override;
    Answer AskYesNo(std::string_view title, std::string_view prompt) override;
    void ShowNotice(std::string_view title, std::string_view text) override;
    void PauseSeconds(int seconds) override;
    [[noreturn]] void EndProgram() override;

    [[nodiscard]] QPushButton* Command1() const noexcept { return command1_; }
    [[nodiscard]] PictureArea* Image1() const noexcept { return image1_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void StartGame();

    ProgramEnd& end_;
    QPushButton* command1_;
    PictureArea* image1_;
    Announcer* announcer_;
    OneGame game_{*this};
};

}  // namespace tassula
