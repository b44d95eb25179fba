#include "Form1.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <span>

#include "FailureReport.h"
#include "JpegOutline.h"
#include "PictureBounds.h"

// The page's side of each call (page/view.js). Texts cross as UTF-8 bytes
// with their length; what the page hands back was allocated with malloc.

EM_JS(void, JsSetButtonCaption, (const char* text, std::size_t length),
      { TassulaView.setButtonCaption(UTF8ToString(text, length)); });

EM_JS(void, JsSetButtonEnabled, (int enabled), { TassulaView.setButtonEnabled(enabled); });

// Fetches the picture's file into memory: its bytes, or null with the reason
// in *reason.
EM_ASYNC_JS(std::byte*, JsFetchPicture,
            (const char* name, std::size_t length, double maxBytes, std::size_t* size, char** reason),
            { return TassulaView.fetchPicture(UTF8ToString(name, length), maxBytes, size, reason); });

// Shows the picture last fetched once the browser has decoded it: null, or
// the reason it could not.
EM_ASYNC_JS(char*, JsShowPicture, (const char* description, std::size_t length),
            { return TassulaView.showPicture(UTF8ToString(description, length)); });

EM_ASYNC_JS(int, JsAskYesNo,
            (const char* title, std::size_t titleLength, const char* prompt, std::size_t promptLength), {
                return TassulaView.askYesNo(UTF8ToString(title, titleLength),
                                            UTF8ToString(prompt, promptLength));
            });

EM_ASYNC_JS(void, JsShowNotice,
            (const char* title, std::size_t titleLength, const char* text, std::size_t textLength), {
                await TassulaView.showNotice(UTF8ToString(title, titleLength),
                                             UTF8ToString(text, textLength));
            });

EM_ASYNC_JS(void, JsPause, (int milliseconds), { await TassulaView.pause(milliseconds); });

// The page's folder, where the pictures are fetched from.
EM_JS(char*, JsPageFolder, (), { return TassulaView.pageFolder(); });

// Shows that the game is over; never returns, and nothing of the game runs
// again until the page is loaded anew.
EM_ASYNC_JS(void, JsEndGame, (), { await TassulaView.endGame(); });

namespace tassula {
namespace {

struct FreeDeleter {
    void operator()(void* memory) const noexcept {
        // NOLINTNEXTLINE(cppcoreguidelines-no-malloc): the page allocates with malloc
        std::free(memory);
    }
};
template <typename T>
using Malloced = std::unique_ptr<T, FreeDeleter>;

}  // namespace

void Form1::StartGame() {
    if (game_) {
        return;
    }
    game_.emplace(*this);
    game_->Run();
}

void Form1::SetButtonCaption(std::string_view caption) { JsSetButtonCaption(caption.data(), caption.size()); }

void Form1::SetButtonEnabled(bool enabled) { JsSetButtonEnabled(enabled ? 1 : 0); }

void Form1::ShowPicture(std::string_view fileName) {
    std::size_t size = 0;
    char* fetchError = nullptr;
    const Malloced<std::byte> content(JsFetchPicture(fileName.data(), fileName.size(),
                                                     static_cast<double>(MaxFileBytes), &size, &fetchError));
    const Malloced<char> fetchReason(fetchError);
    if (!content) {
        Fail(fileName, fetchReason.get());
    }
    const JpegOutline outline = OutlineJpeg(std::span(content.get(), size));
    if (!outline.Accepted()) {
        Fail(fileName, outline.Error);
    }
    const Malloced<char> decodeReason(JsShowPicture(outline.Description.data(), outline.Description.size()));
    if (decodeReason) {
        Fail(fileName, decodeReason.get());
    }
}

Answer Form1::AskYesNo(std::string_view title, std::string_view prompt) {
    return JsAskYesNo(title.data(), title.size(), prompt.data(), prompt.size()) != 0 ? Answer::Yes
                                                                                     : Answer::No;
}

void Form1::ShowNotice(std::string_view title, std::string_view text) {
    JsShowNotice(title.data(), title.size(), text.data(), text.size());
}

void Form1::PauseSeconds(int seconds) {
    constexpr int MillisecondsPerSecond = 1000;
    JsPause(seconds * MillisecondsPerSecond);
}

void Form1::EndProgram() {
    for (;;) {
        JsEndGame();
    }
}

void Form1::Fail(std::string_view fileName, std::string_view reason) {
    const Malloced<char> folder(JsPageFolder());
    ShowNotice(FailureReportTitle, PictureFailureReport(fileName, folder.get(), reason));
    EndProgram();
}

}  // namespace tassula
