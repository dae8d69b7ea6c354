#include "app/core/toolbarlayout.h"

#include <algorithm>
#include <cmath>

namespace ToolbarLayout {

// std::nearbyint rounds halves to the even neighbour in the default rounding mode.
int RoundHalfEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

Result Compute(int barWidth, const std::vector<int>& alignments, int buttonWidth) {
    Result r;
    r.frameWidth = barWidth - FrameWidthMargin;
    r.lefts.assign(alignments.size(), std::nullopt);
    if (alignments.empty()) return r;

    int leftPos = r.frameLeft + 30;
    int rightPos = r.frameLeft + r.frameWidth - 30 - buttonWidth;
    int centreCount = 0;
    for (size_t i = 0; i < alignments.size(); ++i) {
        switch (alignments[i]) {
        case Left:
            r.lefts[i] = leftPos;
            leftPos += buttonWidth;
            break;
        case Right:
            r.lefts[i] = rightPos;
            rightPos -= buttonWidth;
            break;
        case Centre:
            ++centreCount;
            break;
        default:
            break;
        }
    }
    if (centreCount > 0) {
        // Rounded once, so the centre buttons touch like the other groups.
        int centrePos = RoundHalfEven(barWidth / 2.0 - buttonWidth * centreCount / 2.0);
        for (size_t i = 0; i < alignments.size(); ++i) {
            if (alignments[i] == Centre) {
                r.lefts[i] = centrePos;
                centrePos += buttonWidth;
            }
        }
    }
    return r;
}

int TwipsToPixels(int twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

int PixelsToTwips(int pixels, double dpi) {
    return dpi > 0 ? static_cast<int>(std::lround(pixels * 1440.0 / dpi)) : pixels * 15;
}

int MinimumWidth(const std::vector<int>& alignments, int buttonWidth) {
    int left = 0, right = 0, centre = 0;
    for (int a : alignments) {
        if (a == Left) ++left;
        if (a == Right) ++right;
        if (a == Centre) ++centre;
    }
    // The left group starts 60 twips in; the right group ends FrameWidthMargin before the
    // bar's right edge; the centre group is centred on the bar.
    const int leftEnd = FrameLeft + 30 + left * buttonWidth;
    const int rightStart = FrameWidthMargin + right * buttonWidth; // from the right edge
    int width = leftEnd + rightStart;
    if (centre > 0) {
        // One twip more for the centre group's rounding to a whole twip.
        width = std::max(
            {width, 2 * leftEnd + centre * buttonWidth + 1, 2 * rightStart + centre * buttonWidth + 1});
    }
    return width;
}

} // namespace ToolbarLayout
