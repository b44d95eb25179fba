#pragma once

#include <windows.h>

#include <string>

namespace tassula {

// Tells a screen reader what the game changes in the window between its
// boxes: a new picture and a new caption of the button. A screen reader
// speaks a change of a control only while that control has the focus, which
// the picture never has and the disabled button cannot have; and every new
// box silences what it is saying. So the news of a step goes where it will be
// heard whole:
// - to the box that opens next, said before the box's own text;
// - where a pause follows instead, to the two controls as live regions, which
//   a screen reader reads in turn and in full while the pause lasts.
class Announcer {
public:
    // Both controls become polite live regions, where Windows lets the
    // program say so.
    Announcer(HWND picture, HWND button);

    void PictureChanged() noexcept { pictureNews_ = true; }
    void CaptionChanged() noexcept { captionNews_ = true; }

    // The step's news for the box that opens next, picture first, as one
    // text; none once taken.
    std::wstring TakeNews();
    // Announces the step's news from the controls themselves.
    void Announce();

private:
    HWND picture_;
    HWND button_;
    bool pictureNews_ = false;
    bool captionNews_ = false;
};

}  // namespace tassula
