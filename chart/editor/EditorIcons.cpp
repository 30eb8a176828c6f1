#include "chart/editor/EditorIcons.h"

#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/pictures/SmoothStretch.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/SeriesMarks.h"
#include "platform/controls/Application.h"
#include "platform/graphics/Bitmap.h"

#include <QCoreApplication>

#include <map>
#include <memory>

namespace {

constexpr int Size = TeeEditorIconSize;

// A sample of the series class drawn by the class itself on a chart of its own, without
// axes, legend, titles or frame, at twice the size and then smoothly halved.
std::unique_ptr<TBitmap> DrawSeriesClass(TClass Class) {
    if (!Class->CreateComponent) return nullptr;
    TChart chart(nullptr);
    chart.SetBounds(0, 0, 2 * Size, 2 * Size);
    chart.SetView3D(false);
    chart.SetAxisVisible(false);
    chart.Legend()->SetVisible(false);
    chart.Title()->SetVisible(false);
    chart.Foot()->SetVisible(false);
    chart.Frame()->SetVisible(false);
    chart.SetBevelOuter(bvNone);
    for (int i = 0; i < 4; ++i)
        chart.SetMargin(i, 0);
    std::unique_ptr<TChartSeries> series(dynamic_cast<TChartSeries*>(Class->CreateComponent(nullptr)));
    if (!series) return nullptr;
    series->SetParentChart(&chart);
    series->FillSampleValues(0);
    series->Marks()->SetVisible(false);
    std::unique_ptr<TBitmap> large(chart.TeeCreateBitmap(clWhite, TRect{0, 0, 2 * Size, 2 * Size}, pf24bit));
    series->SetParentChart(nullptr);
    auto icon = std::make_unique<TBitmap>();
    icon->SetPixelFormat(pf24bit);
    icon->SetSize(Size, Size);
    SmoothStretch(large.get(), icon.get());
    return icon;
}

// The kind of tool: a series tool shows a line through points, an axis tool an axis with
// its ticks, any other tool a chart's frame; the same sign for every tool of a kind.
std::unique_ptr<TBitmap> DrawToolKind(TTeeCustomTool* Tool) {
    auto icon = std::make_unique<TBitmap>();
    icon->SetPixelFormat(pf24bit);
    icon->SetSize(Size, Size);
    TCanvas* c = icon->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect{0, 0, Size, Size});
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(clGray);
    c->Rectangle(0, 0, Size, Size);
    if (dynamic_cast<TTeeCustomToolSeries*>(Tool)) {
        c->Pen()->SetColor(clNavy);
        c->Pen()->SetWidth(2);
        c->MoveTo(3, 12);
        c->LineTo(7, 6);
        c->LineTo(10, 9);
        c->LineTo(13, 3);
    } else if (dynamic_cast<TTeeCustomToolAxis*>(Tool)) {
        c->Pen()->SetColor(clBlack);
        c->MoveTo(4, 2);
        c->LineTo(4, 13);
        c->LineTo(14, 13);
        for (int y = 4; y <= 10; y += 3) {
            c->MoveTo(2, y);
            c->LineTo(4, y);
        }
    } else {
        c->Brush()->SetColor(clSilver);
        c->Pen()->SetColor(clBlack);
        c->Rectangle(3, 3, 13, 13);
        c->Pen()->SetColor(clNavy);
        c->MoveTo(5, 10);
        c->LineTo(11, 6);
    }
    return icon;
}

// One drawn picture per class, made when the first row of the class is drawn. The pictures
// belong to the application and go with it, while the graphics system still runs: freed
// with the application's components, or by the application object's own end when nothing
// frees those, never at the program's static destruction after it.
class TEditorIconCache : public TComponent {
public:
    explicit TEditorIconCache(TComponent* AOwner) : TComponent(AOwner) {
        SetName(QStringLiteral("TeeEditorIcons"));
    }
    ~TEditorIconCache() override {
        if (Instance == this) Instance = nullptr;
    }
    std::map<TClass, std::unique_ptr<TBitmap>> Pictures;
    static inline TEditorIconCache* Instance = nullptr;
};

void FreeEditorIcons() {
    delete TEditorIconCache::Instance;
}

std::map<TClass, std::unique_ptr<TBitmap>>& Drawn() {
    if (!TEditorIconCache::Instance) {
        static bool hooked = false;
        if (!hooked && QCoreApplication::instance()) {
            hooked = true;
            qAddPostRoutine(&FreeEditorIcons);
        }
        TEditorIconCache::Instance = new TEditorIconCache(Application);
    }
    return TEditorIconCache::Instance->Pictures;
}

} // namespace

bool TeeGetEditorIcon(TObject* Element, TBitmap* Bitmap) {
    if (!Element || !Bitmap) return false;
    if (TeeGetBitmapEditor(Element, Bitmap)) return true;
    const TClass cls = Element->ClassType();
    auto& drawn = Drawn();
    auto it = drawn.find(cls);
    if (it == drawn.end()) {
        std::unique_ptr<TBitmap> picture;
        if (dynamic_cast<TChartSeries*>(Element))
            picture = DrawSeriesClass(cls);
        else if (auto* tool = dynamic_cast<TTeeCustomTool*>(Element))
            picture = DrawToolKind(tool);
        it = drawn.emplace(cls, std::move(picture)).first;
    }
    if (!it->second) return false;
    Bitmap->Assign(it->second.get());
    return true;
}

void TeeDrawEditorIcon(TCanvas* Canvas, TObject* Element, int Left, int Top) {
    if (!Canvas) return;
    TBitmap icon;
    if (TeeGetEditorIcon(Element, &icon)) Canvas->Draw(Left, Top, &icon);
}
