#include "Form1.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "FileReasons.h"
#include "FixedTexts.h"
#include "JpegOutline.h"
#include "PageTexts.h"
#include "PictureBounds.h"

// The page's side of each call (page/view.js). Texts cross as UTF-8 bytes
// with their length; what the page hands back was allocated with malloc.

EM_JS(void, JsSetButtonCaption, (const char* text, std::size_t length),
      { TassulaView.setButtonCaption(UTF8ToString(text, length)); });

EM_JS(void, JsSetButtonEnabled, (int enabled), { TassulaView.setButtonEnabled(enabled); });

// Fetches the picture's file into memory: its bytes, or null with why in
// *failure (a FetchFailure) and *detail.
EM_ASYNC_JS(std::byte*, JsFetchPicture,
            (const char* name, std::size_t length, double maxBytes, int timeoutMs, std::size_t* size,
             int* failure, double* detail),
            {
                return TassulaView.fetchPicture(UTF8ToString(name, length), maxBytes, timeoutMs, size,
                                                failure, detail);
            });

// Shows the picture last fetched once the browser has decoded it; false if
// it could not.
EM_ASYNC_JS(bool, JsShowPicture, (const char* description, std::size_t length),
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

// The window before the game: the start caption, and the button live.
EM_JS(void, JsShowStartWindow, (const char* caption, std::size_t length),
      { TassulaView.ready(UTF8ToString(caption, length)); });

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

// A picture that has not come in this time is reported as missing.
constexpr int PictureTimeoutSeconds = 15;
constexpr int MillisecondsPerSecond = 1000;

// Why the page could not fetch a picture's file (view.js's Failure).
enum class FetchFailure : std::uint8_t {
    Missing = 1,
    ServerStatus,
    TooLarge,
    TooLargeOver,
    NotArrived,
    NoConnection
};

std::string FetchFailureReason(int failure, double detail) {
    switch (static_cast<FetchFailure>(failure)) {
        case FetchFailure::Missing:
            return std::string(MissingFile);
        case FetchFailure::ServerStatus:
            return UnreadableFile(ServerRefused(static_cast<int>(detail)));
        case FetchFailure::TooLarge:
            return TooLargeFile(static_cast<std::uintmax_t>(detail));
        case FetchFailure::TooLargeOver:
            return TooLargeFileOver(MaxFileBytes);
        case FetchFailure::NotArrived:
            return NotArrivedWithin(PictureTimeoutSeconds);
        case FetchFailure::NoConnection:
            break;
    }
    return UnreadableFile(NoConnection);
}

}  // namespace

void Form1::ShowStartWindow() { JsShowStartWindow(StartCaption.data(), StartCaption.size()); }

void Form1::StartGame() { game_.Start(); }

void Form1::SetButtonCaption(std::string_view caption) { JsSetButtonCaption(caption.data(), caption.size()); }

void Form1::SetButtonEnabled(bool enabled) { JsSetButtonEnabled(enabled ? 1 : 0); }

void Form1::ShowPicture(std::string_view fileName) {
    std::size_t size = 0;
    int failure = 0;
    double detail = 0;
    const Malloced<std::byte> content(
        JsFetchPicture(fileName.data(), fileName.size(), static_cast<double>(MaxFileBytes),
                       PictureTimeoutSeconds * MillisecondsPerSecond, &size, &failure, &detail));
    if (!content) {
        FailPicture(fileName, FetchFailureReason(failure, detail));
    }
    const JpegOutline outline = OutlineJpeg(std::span(content.get(), size));
    if (!outline.Accepted()) {
        FailPicture(fileName, outline.Error);
    }
    if (!JsShowPicture(outline.Description.data(), outline.Description.size())) {
        FailPicture(fileName, BrowserCouldNotDecode);
    }
}

Answer Form1::AskYesNo(std::string_view title, std::string_view prompt) {
    return JsAskYesNo(title.data(), title.size(), prompt.data(), prompt.size()) != 0 ? Answer::Yes
                                                                                     : Answer::No;
}

void Form1::ShowNotice(std::string_view title, std::string_view text) {
    JsShowNotice(title.data(), title.size(), text.data(), text.size());
}

void Form1::PauseSeconds(int seconds) { JsPause(seconds * MillisecondsPerSecond); }

void Form1::EndProgram() { end_.Finish(); }

void Form1::FailPicture(std::string_view fileName, std::string_view reason) {
    const Malloced<char> folder(JsPageFolder());
    end_.FailPicture(fileName, folder.get(), reason);
}

}  // namespace tassula
