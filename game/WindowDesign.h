#pragma once

namespace tassula {

// The window as it is designed, in pixels at 96 dots per inch: a wide
// button over the picture area. Every front end lays its window out from
// these, scaled to its screen; the web page's style sheet is made from them
// at build time.
struct DesignBox {
    int Left;
    int Top;
    int Width;
    int Height;

    [[nodiscard]] constexpr int Right() const noexcept { return Left + Width; }
    [[nodiscard]] constexpr int Bottom() const noexcept { return Top + Height; }
};

inline constexpr DesignBox ClientArea{0, 0, 504, 448};
inline constexpr DesignBox ButtonBox{8, 8, 489, 49};
inline constexpr DesignBox PictureBox{8, 64, 488, 376};
// 17.25 points.
inline constexpr int ButtonFontPixels = 23;

}  // namespace tassula
