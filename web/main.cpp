#include <emscripten.h>

#include "Form1.h"
#include "PageEnd.h"

namespace {

// The page's window and how its game ends, made at the first call.
struct Page {
    tassula::PageEnd end;
    tassula::Form1 window{end};

    Page() { end.ReportOver(window); }
};

tassula::Form1& Window() {
    static Page page;
    return page.window;
}

}  // namespace

// The page calls this at a press of its button, for as long as the game is
// not over.
extern "C" EMSCRIPTEN_KEEPALIVE void StartGame() { Window().StartGame(); }

// Shows the window, whose button can now start the game; the runtime stays,
// and the page's button calls StartGame.
int main() {
    Window().ShowStartWindow();
    return 0;
}
