#pragma once

#include "controls.h"

// Where the pages and the welcome picture stand in the window, in twips.
inline constexpr Rect pageRect{3900, 1700, 11340, 6700};
inline constexpr Rect welcomePictureRect{3825, 1650, 11400, 6675};
inline constexpr Rect dictionaryTextRect{50, 270, 11250, 6405};

// Page 0's rows of questions.
inline constexpr int page0QuestionLeft = 600;
inline constexpr int page0FirstRowTop = 360;
inline constexpr int page0RowPitch = 500;
inline constexpr int page0RowHeight = 420;

// Page 6's two pictures, each of 24 animals in two rows of twelve: the
// puppies above, the birds below.
inline constexpr Rect puppiesPictureRect{270, 300, 10800, 2100};
inline constexpr Rect birdsPictureRect{270, 2520, 10800, 2100};
inline constexpr ItemGrid animalGrid{12, 2, 24};

// Page 2's line above the questions of the types that round (Label31).
inline constexpr const char* roundingHint = "用四舍五入法保留两位小数";

// How far the format line of a page ends before the page's right edge.
inline constexpr int answerFormatRightMargin = 360;
