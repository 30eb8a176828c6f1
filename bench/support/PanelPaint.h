// What the panel and wall picture benchmarks share: a square picture of one colour with one
// marked corner pixel (so that a tile's place shows), and a loop that paints a panel afresh
// each iteration into a window-sized bitmap.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <benchmark/benchmark.h>

inline void FillMarkedPicture(TBitmap& Picture, int Side) {
    Picture.SetSize(Side, Side);
    Picture.Canvas()->Brush()->SetColor(clNavy);
    Picture.Canvas()->FillRect(TRect{0, 0, Side, Side});
    Picture.Canvas()->SetPixels(0, 0, clYellow);
}

// Panel is any panel with Invalidate and Draw (a chart, a 3-D panel).
template <class TPanel>
void PaintEachIteration(benchmark::State& State, TPanel& Panel, int Width, int Height) {
    TBitmap window;
    window.SetSize(Width, Height);
    for (auto _ : State) {
        Panel.Invalidate();
        Panel.Draw(window.Canvas(), TRect{0, 0, Width, Height});
    }
}
