#pragma once

#include <cstddef>
#include <cstdint>

// What any picture file may be at most, whichever decoder reads it.
namespace tassula {

// The largest picture file read. Our pictures take a few hundred kilobytes;
// the bound keeps a huge file out of memory and, with the decoder's own
// bounds, the time any file takes to decode short.
inline constexpr std::uintmax_t MaxFileBytes = 16ULL * 1024 * 1024;

// The largest picture accepted, on each side. Our pictures are 976 x 752,
// twice the density of the 488 x 376 area; twice that again still fits.
// Anything beyond is a broken or hostile file, refused before its pixels are
// allocated, and the bound keeps each pass over a picture short.
inline constexpr int MaxPictureSide = 2048;

// The most scans a file may have. Our pictures have one, a progressive
// picture from a common encoder about ten; a file with more is refused
// before it can hold the window up (each scan is a pass over the picture).
inline constexpr int MaxScans = 32;

// The longest description kept from a file, in characters: a few sentences
// are all a player needs, whatever a file brings.
inline constexpr std::size_t MaxDescriptionLength = 500;

// A UTF-8 character takes at most four bytes; nothing beyond what the kept
// description can hold is read from a file's comment.
inline constexpr unsigned int MaxCommentBytes = MaxDescriptionLength * 4;

}  // namespace tassula
