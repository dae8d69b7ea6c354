#pragma once

#include <optional>
#include <vector>

// The command bar's arithmetic, in twips (1/1440 inch).
namespace ToolbarLayout {

constexpr int ButtonWidth = 345;
constexpr int ButtonHeight = 330;
constexpr int ButtonTop = 30;
constexpr int BarHeight = 390;
constexpr int FrameLeft = 30;
constexpr int FrameTop = 30;
constexpr int FrameHeight = 330;
constexpr int FrameWidthMargin = 200; // the frame is this much narrower than the bar

// Alignment values of a button record.
enum Alignment { Left = 0, Right = 1, Centre = 2 };

struct Result {
    int frameLeft = FrameLeft;
    int frameTop = FrameTop;
    int frameWidth = 0;
    int frameHeight = FrameHeight;
    // Left edge of each button, in record order; empty for a button that is not placed
    // (an Alignment other than 0, 1 or 2).
    std::vector<std::optional<int>> lefts;
};

// Lays out buttons of width buttonWidth on a bar barWidth twips wide; alignments in
// record order. Left group from the left, right group from the right edge inwards,
// centre group centred, all touching.
Result Compute(int barWidth, const std::vector<int>& alignments, int buttonWidth = ButtonWidth);

// The narrowest bar, in twips, on which Compute places the groups side by side with no
// button over another.
int MinimumWidth(const std::vector<int>& alignments, int buttonWidth = ButtonWidth);

// Rounds to a whole number, halves to the even neighbour.
int RoundHalfEven(double v);

// Twips to pixels and back at a logical DPI (15 twips per pixel at 96 DPI).
int TwipsToPixels(int twips, double dpi);
int PixelsToTwips(int pixels, double dpi);

} // namespace ToolbarLayout
