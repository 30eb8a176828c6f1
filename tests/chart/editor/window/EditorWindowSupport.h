// What the chart editor's window tests share: the program's main window with a chart, the
// editor made as EditChart makes it, a tab clicked as the user clicks it, and the whole
// screen's picture where ORVO_SCREENSHOTS says.
#pragma once

#include "tests/chart/editor/EditorBaseTestSupport.h"
#include "tests/platform/window/WindowManagerFixture.h"

#include "chart/editor/EditChartForm.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/controls/PageControl.h"

#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <memory>
#include <optional>

namespace windowtest {

// The program's main window with a chart of one series, shown (and framed, under a manager).
struct MainWindow {
    explicit MainWindow(bool Managed) : form(new TForm(nullptr, 0)) {
        form->SetPosition(poDesigned);
        form->SetBounds(10, 10, 300, 200);
        chart = new TChart(form.get());
        chart->SetParent(form.get());
        chart->SetAlign(alClient);
        auto* series = new TLineSeries(form.get());
        series->SetParentChart(chart);
        series->AddXY(1, 2, String(), clTeeColor);
        form->Show();
        WaitFor([&] {
            QWidget* w = form->Widget();
            return w->windowHandle()->isExposed() && (!Managed || w->frameGeometry() != w->geometry());
        });
    }
    std::unique_ptr<TForm, Free> form;
    TChart* chart = nullptr;
};

// The chart's editor as EditChart makes it, on its Chart page in tab mode, not shown yet.
inline std::unique_ptr<TChartEditForm, Free> NewEditor(TChart* Chart) {
    TeeSaveBoolOption(QStringLiteral("TreeMode"), false);
    std::unique_ptr<TChartEditForm, Free> editor(new TChartEditForm(nullptr));
    editor->AfterConstruction();
    editor->SetChart(Chart);
    editor->TheActivePageIndex = cetMain;
    return editor;
}

// The user resizes the form's window to Size, by another program's request as xdotool sends
// it; true once the form has that size and keeps still.
inline bool ResizedByTheUser(TCustomForm* Form, QSize Size) {
    ResizeFromOutside(Form, Size);
    return WaitFor([&] { return QSize(Form->Width(), Form->Height()) == Size; }) && SteadyCorner(Form);
}

// The user moves the form's frame to At, as above; true once it keeps still there.
inline bool MovedByTheUser(TCustomForm* Form, QPoint At) {
    MoveFromOutside(Form, At);
    return SteadyCorner(Form, true) == std::optional<QPoint>(At);
}

// A click in the middle of the sheet's tab.
inline void ClickTab(TPageControl* Pages, TTabSheet* Sheet) {
    const TRect r = Pages->TabRect(Sheet->TabIndex());
    editortest::Click(Pages, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// The whole screen as Name.png in the folder ORVO_SCREENSHOTS names (nothing when unset).
inline void ScreenShot(const QString& Name) {
    const QString folder = qEnvironmentVariable("ORVO_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(folder).filePath(Name + QStringLiteral(".png")));
}

} // namespace windowtest
