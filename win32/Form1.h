#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "Announcer.h"
#include "DecodedPicture.h"
#include "GameView.h"
#include "OneGame.h"
#include "ProgramEnd.h"

namespace tassula {

// The program's only window: the button that starts the one game of the run
// and the picture area under it, as plain Win32 controls. It is the game's
// view. Sizes are those of a 96-dots-per-inch screen, scaled to the
// monitor's density, and follow the window when it moves to another.
class Form1 final : public GameView {
public:
    Form1(HINSTANCE instance, ProgramEnd& end);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;
    Form1(Form1&&) = delete;
    Form1& operator=(Form1&&) = delete;
    ~Form1() override;

    void Show(int showCommand);
    [[nodiscard]] HWND Window() const noexcept { return window_; }

    void SetButtonCaption(std::string_view caption) override;
    void SetButtonEnabled(bool enabled) override;
    void ShowPicture(std::string_view fileName) override;
    Answer AskYesNo(std::string_view title, std::string_view prompt) override;
    void ShowNotice(std::string_view title, std::string_view text) override;
    void PauseSeconds(int seconds) override;
    [[noreturn]] void EndProgram() override;

    // The window class's procedure: hands each message to its Form1.
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void LayOut();
    void DrawPicture(const DRAWITEMSTRUCT& item) const;
    void StartGame();

    ProgramEnd& end_;
    HWND window_ = nullptr;
    HWND command1_ = nullptr;
    HWND image1_ = nullptr;
    HFONT font_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    DecodedPicture picture_;
    std::optional<Announcer> announcer_;
    OneGame game_{*this};
};

}  // namespace tassula
