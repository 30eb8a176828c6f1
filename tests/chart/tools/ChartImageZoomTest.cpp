// The chart image tool's picture over a series the axes are zoomed into, on the window, in an EMF
// file and in the print preview's recording: the part the chart shows is what stretching the
// whole picture over the series shows there, at any zoom, for what the shown part costs.
#include "chart/engine/pictures/TeePicture.h"
#include "chart/tools/ChartImageTool.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PngImage.h"
#include "tests/chart/tools/ToolsFixture.h"
#include "tests/support/StretchCentres.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace {

constexpr int kPictureW = 37, kPictureH = 23;

// A picture whose every pixel has a colour of its own.
void FillZoomPicture(TBitmap& Picture) {
    Picture.SetPixelFormat(pf24bit);
    Picture.SetSize(kPictureW, kPictureH);
    for (int y = 0; y < kPictureH; ++y)
        for (int x = 0; x < kPictureW; ++x)
            Picture.Canvas()->SetPixels(
                x, y, TColor(RGB(Byte(5 + 6 * x), Byte(10 + 10 * y), Byte(250 - 3 * x - 4 * y))));
}

// The picture over a series of one unit a picture pixel, the series' own line and points hidden.
class ChartImageZoomTest : public ChartToolsFixture {
protected:
    void SetUp() override {
        ChartToolsFixture::SetUp();
        series->Clear();
        series->Pointer()->SetVisible(false);
        series->Pen()->SetVisible(false);
        series->AddXY(0, 0);
        series->AddXY(kPictureW, kPictureH);
        FillZoomPicture(picture);
        tool = new TChartImageTool(form);
        tool->SetParentChart(chart);
        tool->SetSeries(series);
    }
    // The axes showing a Zoom-th of the series' span each way, about a point inside it.
    void ZoomTo(int Zoom) {
        const double cx = 14.005, cy = 10.004; // a picture pixel's corner in view at each zoom
        chart->BottomAxis()->SetMinMax(cx - kPictureW / 2.0 / Zoom, cx + kPictureW / 2.0 / Zoom);
        chart->LeftAxis()->SetMinMax(cy - kPictureH / 2.0 / Zoom, cy + kPictureH / 2.0 / Zoom);
    }
    TBitmap picture;
    TChartImageTool* tool = nullptr;
};

// The metafile in Stream read back and drawn on a bitmap of Width x Height.
QImage PlayedBack(TMetafile& Meta, int Width, int Height) {
    TBitmap b;
    b.SetSize(Width, Height);
    b.Canvas()->Draw(0, 0, &Meta);
    return b.Image().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Each zoom (1, a quarter, a fortieth, a thousandth of the series' span), each target and each
// kind of picture (an opaque bitmap, stretched by a blit; a PNG, drawn by the painter), with a
// corner of four picture pixels in view. Inside the chart's data area every pixel of the bitmap
// is what the whole picture stretched to the series' rectangle gives there, or the picture pixel
// its centre lies in (the whole stretch's fixed-point steps drift its edges a pixel now and then).
// At a thousandth the whole stretch cannot be made (a rectangle of some 450,000 x 300,000 pixels):
// every pixel away from a picture pixel's edge holds the picture pixel its centre lies in. The
// EMF holds no more pixels than the chart.
TEST_F(ChartImageZoomTest, ZoomedPictureShowsWhatTheWholeStretchShowsOnEachTarget) {
    const TRect whole{0, 0, chart->Width(), chart->Height()};
    const struct {
        const char* name;
        std::function<QImage(QByteArray&)> draw;
    } targets[] = {
        {"window",
         [&](QByteArray&) {
             chart->Invalidate();
             Frame();
             QImage out(whole.Width(), whole.Height(), QImage::Format_RGB32);
             const TRect r = chart->ChartRect;
             out.fill(Qt::black);
             for (int y = r.Top; y < r.Bottom; ++y)
                 for (int x = r.Left; x < r.Right; ++x) {
                     const TColor c = Screen(x, y);
                     out.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
                 }
             return out;
         }},
        {"EMF file read back",
         [&](QByteArray& File) {
             TMemoryStream s;
             chart->SaveMetafileToStream(true, whole, &s);
             File = QByteArray(static_cast<const char*>(s.Memory()), int(s.Size()));
             s.SetPosition(0);
             TMetafile back;
             back.LoadFromStream(&s);
             return PlayedBack(back, whole.Width(), whole.Height());
         }},
        {"print preview's recording",
         [&](QByteArray&) {
             const std::unique_ptr<TMetafile> meta(chart->TeeCreateMetafile(true, whole));
             return PlayedBack(*meta, whole.Width(), whole.Height());
         }},
    };
    for (const bool png : {false, true}) {
        if (png) {
            TPngImage p;
            p.Assign(&picture);
            tool->Picture()->SetGraphic(&p);
        } else {
            tool->Picture()->SetGraphic(&picture);
        }
        const QImage source = picture.Image().convertToFormat(QImage::Format_RGB32);
        for (const int zoom : {1, 4, 40, 1000}) {
            ZoomTo(zoom);
            for (const auto& t : targets) {
                SCOPED_TRACE(testing::Message()
                             << (png ? "PNG" : "bitmap") << ", zoom " << zoom << ", " << t.name);
                QByteArray file;
                const QImage shown = t.draw(file);
                if (!file.isEmpty()) {
                    EXPECT_LT(file.size(), 4 * whole.Width() * whole.Height())
                        << "the file holds the whole stretch";
                }
                const TRect r = tool->ImageRect();
                const std::int64_t W = r.Right - r.Left, H = r.Bottom - r.Top;
                // The painter's own stretch of a PNG under the chart's clip is not the whole stretch
                // cut: it is held to the centres rule only.
                const bool affordable = !png && W * H <= 16'000'000;
                const QImage stretched =
                    affordable ? picture.Image()
                                     .scaled(int(W), int(H), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                     .convertToFormat(QImage::Format_RGB32)
                               : QImage();
                // Inside the data area, clear of its frame and of the picture's own edges.
                const TRect area = chart->ChartRect;
                const int left = std::max(area.Left + 2, r.Left), right = std::min(area.Right - 2, r.Right);
                const int top = std::max(area.Top + 2, r.Top), bottom = std::min(area.Bottom - 2, r.Bottom);
                ASSERT_GT(right - left, 100);
                ASSERT_GT(bottom - top, 100);
                int wrong = 0;
                for (int py = top; py < bottom; ++py)
                    for (int px = left; px < right; ++px) {
                        const TStretchCentre cx = StretchCentre(px - r.Left, kPictureW, W),
                                             cy = StretchCentre(py - r.Top, kPictureH, H);
                        if (!affordable && (cx.edge || cy.edge)) continue;
                        const QRgb centre = source.pixel(cx.index, cy.index);
                        const QRgb expect = affordable ? stretched.pixel(px - r.Left, py - r.Top) : centre;
                        const QRgb got = shown.pixel(px, py);
                        const bool right = got == expect || got == centre;
                        if (!right && wrong++ < 3)
                            ADD_FAILURE() << "pixel " << px << "," << py << ": " << std::hex << got
                                          << " instead of " << expect;
                    }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}
