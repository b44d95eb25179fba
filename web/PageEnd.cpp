#include "PageEnd.h"

#include <emscripten.h>

#include <cstddef>

#include "PageTexts.h"

// Shows and says that the game is over; its promise never settles, so the
// game's call never returns.
EM_ASYNC_JS(void, JsEndGame,
            (const char* text, std::size_t textLength, const char* caption, std::size_t captionLength), {
                await TassulaView.endGame(UTF8ToString(text, textLength),
                                          UTF8ToString(caption, captionLength));
            });

namespace tassula {

void PageEnd::OnFinish() {
    for (;;) {
        JsEndGame(GameOverText.data(), GameOverText.size(), PlayAgainCaption.data(), PlayAgainCaption.size());
    }
}

void PageEnd::OnFail(std::string_view title, std::string_view report) {
    if (view_ != nullptr) {
        view_->ShowNotice(title, report);
    }
    OnFinish();
}

}  // namespace tassula
