/*
 * Helpers for the curve-editor scenarios. They build and read curves as map images, turn curve
 * values into pixel positions on an editor's active chart, and drive that editor with mouse, key
 * and character messages. They also count map writes and reads in the box's request log.
 * TicksUntilWrite wraps both editors' send timers so it can note when a send first fires, then
 * ticks in 50 ms steps until the write count passes a given number.
 */
#include "tests/acceptance/EditorHarness.h"

#include "app/forms/ChipTuningForm.h"
#include "app/forms/FrameChart.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/series/ChartSeries.h"
#include "controls/XcComCtrls.h"
#include "platform/controls/Application.h"
#include "platform/controls/Messages.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Timer.h"
#include "platform/win/Clock.h"

#include <algorithm>
#include <chrono>
#include <functional>

namespace acceptance {

// Every entry starts as CurveNoPoint. Each listed index gets the code for its own voltage plus the
// given correction.
CurvePoints CurveAt(std::initializer_list<std::pair<int, double>> points) {
    CurvePoints c(CurveLength, CurveNoPoint);
    for (auto [index, correction] : points)
        c[std::size_t(index)] = std::uint16_t(VoltToCode(IndexToVolt(index) + correction));
    return c;
}

// Bytes are read in little-endian pairs, so {0x34, 0x12} gives 0x1234; a trailing odd byte is
// dropped.
CurvePoints CurveOf(const sim::Bytes& image) {
    CurvePoints c;
    for (std::size_t i = 0; i + 1 < image.size(); i += 2)
        c.push_back(std::uint16_t(image[i] | image[i + 1] << 8));
    return c;
}

sim::Bytes ImageOf(const CurvePoints& curve) {
    const std::vector<unsigned char> image = MapImageOfCurve(curve);
    return sim::Bytes(image.begin(), image.end());
}

void TEditorOverLink::SetUp() {
    TToolOverLink::SetUp();
    // The base SetUp runs first, so the fixture is fully set up even when the test is then
    // skipped.
    if (!ChipTuningParts().CreateEditor) GTEST_SKIP() << "the program has no curve editors";
}

TFrameChart* TEditorOverLink::Left() {
    return Window() ? dynamic_cast<TFrameChart*>(Window()->FrameChartLeft) : nullptr;
}

TFrameChart* TEditorOverLink::Right() {
    return Window() ? dynamic_cast<TFrameChart*>(Window()->FrameChartRight) : nullptr;
}

TChart* TEditorOverLink::ChartOf(TFrameChart* editor) {
    // Page 0 shows Chart1; any other page shows Chart2. SeriesOf follows the same rule.
    return editor->PageControl1->ActivePageIndex() == 0 ? editor->Chart1 : editor->Chart2;
}

TChartSeries* TEditorOverLink::SeriesOf(TFrameChart* editor) {
    return editor->PageControl1->ActivePageIndex() == 0 ? editor->Series1 : editor->Series2;
}

int TEditorOverLink::XPos(TFrameChart* editor, double x) {
    // Drawing first makes the conversion use the chart's current axes.
    ChartOf(editor)->Draw();
    return SeriesOf(editor)->CalcXPosValue(x);
}

int TEditorOverLink::YPos(TFrameChart* editor, double y) {
    ChartOf(editor)->Draw();
    return SeriesOf(editor)->CalcYPosValue(y);
}

// From (0, 0) to (100, 40), the moves go through (25, 10), (50, 20), (75, 30) and (100, 40) before
// the button is released.
void TEditorOverLink::Drag(TControl* control, int x0, int y0, int x1, int y1) {
    control->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MouseAt(x0, y0));
    // In a few steps, as a hand moves the mouse.
    for (int step = 1; step <= 4; ++step)
        control->Perform(WM_MOUSEMOVE, MK_LBUTTON,
                         MouseAt(x0 + (x1 - x0) * step / 4, y0 + (y1 - y0) * step / 4));
    control->Perform(WM_LBUTTONUP, 0, MouseAt(x1, y1));
    Application->ProcessMessages();
}

void TEditorOverLink::RightClick(TControl* control, int x, int y) {
    control->Perform(WM_RBUTTONDOWN, MK_RBUTTON, MouseAt(x, y));
    control->Perform(WM_RBUTTONUP, 0, MouseAt(x, y));
    Application->ProcessMessages();
}

void TEditorOverLink::ClickCell(TFrameChart* editor, int col, int row, bool shift) {
    const TRect r = editor->ChartGrid1->CellRect(col, row);
    // Clicks at the centre of the cell, with the shift flag on both the down and the up message.
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    const WPARAM keys = shift ? WPARAM(MK_SHIFT) : 0;
    editor->ChartGrid1->Perform(WM_LBUTTONDOWN, MK_LBUTTON | keys, MouseAt(x, y));
    editor->ChartGrid1->Perform(WM_LBUTTONUP, keys, MouseAt(x, y));
    Application->ProcessMessages();
}

void TEditorOverLink::Key(TWinControl* control, Word key, bool shift) {
    // The shift state travels in lParam as ShiftMask.
    const LPARAM data = shift ? ShiftMask : 0;
    control->Perform(WM_KEYDOWN, key, data);
    control->Perform(WM_KEYUP, key, data);
    Application->ProcessMessages();
}

void TEditorOverLink::Type(TWinControl* control, const String& text) {
    // Sends one WM_CHAR per UTF-16 code unit.
    for (QChar c : text)
        control->Perform(WM_CHAR, WPARAM(c.unicode()), 0);
    Application->ProcessMessages();
}

void TEditorOverLink::ClickMapTab(TFrameChart* editor, int map) {
    TXcTabControl* tabs =
        editor->PageControl1->ActivePageIndex() == 0 ? editor->XcTabControl1 : editor->XcTabControl2;
    // Tabs are counted from 0 and maps from 1, so map 1 is tab 0 of the active page's tab control.
    const TRect r = tabs->TabRect(map - 1);
    Click(tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

std::size_t TEditorOverLink::MapWrites() {
    const std::vector<int> cmds = BoxCommands();
    // Commands 0x01 and 0x07 count as map writes.
    return std::size_t(std::count_if(cmds.begin(), cmds.end(), [](int c) { return c == 0x01 || c == 0x07; }));
}

std::vector<std::pair<int, int>> TEditorOverLink::MapReads() {
    // USB: length (2 bytes), command 0x02, map, channel. Bluetooth: sync, length (2 bytes),
    // command 0x08, map, channel, chunk; the first chunk stands for the map.
    const bool usb = GetParam() == Link::Usb;
    const std::size_t at = usb ? 2 : 3;
    std::vector<std::pair<int, int>> reads;
    for (const sim::Bytes& r : Box().Requests()) {
        if (r.size() < at + 3) continue;
        // Over Bluetooth only chunk 0 counts, so a map read in several chunks is counted once.
        // That needs a fourth byte after the command; shorter requests are skipped.
        if (usb ? r[at] != 0x02 : (r[at] != 0x08 || r.size() < at + 4 || r[at + 3] != 0)) continue;
        reads.emplace_back(r[at + 1], r[at + 2]);
    }
    return reads;
}

namespace {

// Notes when an editor's send timer first fires (it starts the send), then runs the timer's
// own handler; the timer has its handler back when the watch goes.
class TSendTimerWatch {
public:
    // The timer's own handler is saved and replaced. The destructor puts it back, and copying is
    // deleted so that no copy can restore the handler a second time.
    TSendTimerWatch(TTimer* Timer, const std::function<void()>& Noted)
        : FTimer(Timer), FNoted(Noted), FHandler(Timer->OnTimer()) {
        FTimer->SetOnTimer(TNotifyEvent(this, &TSendTimerWatch::Fired));
    }
    ~TSendTimerWatch() { FTimer->SetOnTimer(FHandler); }
    TSendTimerWatch(const TSendTimerWatch&) = delete;
    TSendTimerWatch& operator=(const TSendTimerWatch&) = delete;

private:
    void Fired(TObject* Sender) {
        FNoted();
        FHandler.FireOrStop(nullptr, Sender);
    }
    TTimer* FTimer;
    std::function<void()> FNoted;
    TNotifyEvent FHandler;
};

} // namespace

TSendWait TEditorOverLink::TicksUntilWrite(std::size_t before) {
    const UInt64 start = clock.Milliseconds();
    int ticked = 0;
    TSendWait fired;
    // Records only while fired.Ticked is negative, so the first firing of either editor's timer
    // wins.
    const auto note = [&] {
        if (fired.Ticked < 0) fired = {ticked, int(clock.Milliseconds() - start)};
    };
    const TSendTimerWatch left(Left()->UpdateTimer, note);
    const TSendTimerWatch right(Right()->UpdateTimer, note);
    // The send runs inside the tick that fires its timer and waits for the box's replies, so
    // the write is in once that tick is over; only a hang's time of ticks without it ends this.
    const auto giveUp = std::chrono::steady_clock::now() + HangLimit;
    while (MapWrites() <= before) {
        if (std::chrono::steady_clock::now() > giveUp) return {};
        // The tick's own 50 ms are counted while it runs (the send timer fires within it).
        ticked += 50;
        Tick(50);
    }
    // Also records when the write arrived without a timer firing that was noted, so the result is
    // never left unset after a write.
    note();
    return fired;
}

// Ticks whole 50 ms steps until at least ms have passed: 120 gives three ticks, 150 ms.
void TEditorOverLink::Ticks50(int ms) {
    const UInt64 start = clock.Milliseconds();
    while (clock.Milliseconds() - start < UInt64(ms))
        Tick(50);
}

} // namespace acceptance
