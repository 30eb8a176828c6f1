// Metafiles record drawing and play it back scaled; icons read and write .ico files and
// take part in the picture registry.
#include "GraphicsTestSupport.h"
#include "MetafileTestSupport.h"

#include "platform/classes/Streams.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Metafile.h"

#include <QTemporaryDir>

using namespace platform::detail;

TEST(Metafile, RecordsAndPlaysBackScaled) {
    TMetafile meta;
    EXPECT_TRUE(meta.Empty());
    meta.SetWidth(20);
    meta.SetHeight(10);
    {
        TMetafileCanvas mc(&meta, nullptr);
        mc.Brush()->SetColor(clRed);
        mc.FillRect(Rect(0, 0, 10, 10));
        mc.Brush()->SetColor(clBlue);
        mc.FillRect(Rect(10, 0, 20, 10));
    }
    ASSERT_FALSE(meta.Empty());
    EXPECT_EQ(meta.Width(), 20);
    EXPECT_EQ(meta.Height(), 10);

    DrawingSurface s(50, 30);
    s.C()->Draw(2, 3, &meta);
    EXPECT_EQ(s.InkBox(), Rect(2, 3, 22, 13));
    EXPECT_EQ(s.At(2, 3), clRed);
    EXPECT_EQ(s.At(21, 12), clBlue);

    DrawingSurface big(50, 30);
    big.C()->StretchDraw(Rect(0, 0, 40, 20), &meta);
    EXPECT_EQ(big.InkBox(), Rect(0, 0, 40, 20));
    EXPECT_EQ(big.At(19, 19), clRed);
    EXPECT_EQ(big.At(21, 0), clBlue);

    // Without a size set, the frame is the extent of the drawing.
    TMetafile autoSized;
    {
        TMetafileCanvas mc(&autoSized, nullptr);
        mc.Brush()->SetColor(clRed);
        mc.FillRect(Rect(0, 0, 12, 7));
    }
    EXPECT_EQ(autoSized.Width(), 12);
    EXPECT_EQ(autoSized.Height(), 7);
}

TEST(Metafile, StreamRoundTripAndDamagedData) {
    TMetafile meta;
    meta.SetWidth(16);
    meta.SetHeight(8);
    {
        TMetafileCanvas mc(&meta, nullptr);
        mc.Brush()->SetColor(clGreen);
        mc.FillRect(Rect(0, 0, 8, 8));
    }
    TMemoryStream ms;
    meta.SaveToStream(&ms);
    ms.SetPosition(0);
    TMetafile back;
    back.LoadFromStream(&ms);
    EXPECT_EQ(back.Width(), 16);
    EXPECT_EQ(back.Height(), 8);
    DrawingSurface s(20, 10);
    s.C()->Draw(0, 0, &back);
    EXPECT_EQ(s.InkBox(), Rect(0, 0, 8, 8));

    TMemoryStream junk;
    junk.WriteBuffer("not a picture", 13);
    junk.SetPosition(0);
    EXPECT_THROW(back.LoadFromStream(&junk), EInvalidGraphic);
    EXPECT_EQ(back.Width(), 16) << "a failed load keeps the picture";
}

// A metafile is drawn in the screen's pixels: its canvas answers the screen's physical size
// whatever its frame, before and after anything is drawn, so that what a drawing keeps in
// the device's proportions (a chart's circle) comes out as on the screen.
TEST(Metafile, CanvasAnswersTheScreensPhysicalSize) {
    DrawingSurface screen(10, 10);
    const int horz = GetDeviceCaps(screen.DC(), HORZSIZE), vert = GetDeviceCaps(screen.DC(), VERTSIZE);
    ASSERT_GT(horz, 0);
    ASSERT_GT(vert, 0);
    const auto check = [&](TCanvas* C, const std::string& What) {
        EXPECT_EQ(GetDeviceCaps(C->Handle(), HORZSIZE), horz) << What;
        EXPECT_EQ(GetDeviceCaps(C->Handle(), VERTSIZE), vert) << What;
        C->Brush()->SetColor(clRed);
        C->FillRect(Rect(0, 0, 300, 50));
        EXPECT_EQ(GetDeviceCaps(C->Handle(), HORZSIZE), horz) << What << " after drawing";
        EXPECT_EQ(GetDeviceCaps(C->Handle(), VERTSIZE), vert) << What << " after drawing";
    };
    const struct {
        const char* Name;
        int Width, Height;
    } frames[] = {
        {"wide", 320, 240}, {"tall", 100, 400}, {"square", 200, 200}, {"of the drawing's extent", 0, 0}};
    for (const auto& f : frames) {
        TMetafile meta;
        meta.SetWidth(f.Width);
        meta.SetHeight(f.Height);
        {
            TMetafileCanvas mc(&meta, nullptr);
            check(&mc, std::string("recording ") + f.Name);
        }
        if (f.Width == 0) continue;
        TMetafileWriterCanvas writer(f.Width, f.Height);
        check(&writer, std::string("writing ") + f.Name);
    }
}

// Text recorded on a clear background stays clear when the metafile (the recording, or the
// enhanced or Windows file read back) is played on a device context that draws text on an
// opaque background: the recording plays from its own first state, not the player's.
TEST(Metafile, TextOnAClearBackgroundPlaysBackClear) {
    constexpr int kW = 80, kH = 30;
    std::unique_ptr<TMetafile> meta(NewMetafile(true, kW, kH));
    {
        TMetafileCanvas mc(meta.get(), nullptr);
        WhitePaper(&mc, kW, kH);
        mc.Font()->SetColor(clBlack);
        mc.Font()->SetHeight(-16);
        mc.Brush()->SetStyle(bsClear);
        mc.TextOut(4, 4, "Wg 10");
    }
    const struct {
        const char* Name;
        bool File, Enhanced;
    } cases[] = {{"recording", false, true}, {"enhanced file", true, true}, {"Windows file", true, false}};
    for (const auto& c : cases) {
        TMetafile back;
        if (c.File) {
            meta->SetEnhanced(c.Enhanced);
            const QByteArray data = MetafileBytes(meta.get());
            TMemoryStream ms;
            ms.WriteBuffer(data.constData(), int(data.size()));
            ms.SetPosition(0);
            back.LoadFromStream(&ms);
        } else {
            back.Assign(meta.get());
        }
        DrawingSurface s(kW, kH);
        s.C()->Brush()->SetColor(clWhite);
        s.C()->FillRect(Rect(0, 0, kW, kH));
        SetBkMode(s.DC(), OPAQUE);
        SetBkColor(s.DC(), clRed);
        s.C()->Draw(0, 0, &back);
        int red = 0, dark = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const TColor px = s.At(x, y);
                red += px == clRed;
                dark += GetRValue(px) < 100 && GetGValue(px) < 100 && GetBValue(px) < 100;
            }
        EXPECT_EQ(red, 0) << c.Name << ": the text is drawn on a box";
        EXPECT_GT(dark, 10) << c.Name << ": the text is missing";
    }
}

TEST(Icon, FileRoundTripSizeChoiceAndRegistry) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(0);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            img.setPixel(x, y, qRgb(0, 0, 255));
    const QByteArray file = WriteIconFile(img, false, {});
    bool isCursor = true;
    TPoint hot{9, 9};
    const QImage back = ReadIconFile(file, {32, 32}, isCursor, hot);
    ASSERT_FALSE(back.isNull());
    EXPECT_FALSE(isCursor);
    EXPECT_EQ(back.size(), QSize(16, 16));
    EXPECT_EQ(back.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(back.pixel(1, 1)), 0);

    // Damaged directories and images are refused, whatever their lengths claim.
    for (int cut : {0, 5, 21, 40, 100, int(file.size()) - 1}) {
        bool c = false;
        TPoint h;
        EXPECT_TRUE(ReadIconFile(file.left(cut), {32, 32}, c, h).isNull()) << cut;
    }
    QByteArray lying = file;
    lying[14] = char(0xFF); // an image offset far beyond the end
    bool c = false;
    TPoint h;
    EXPECT_TRUE(ReadIconFile(lying, {32, 32}, c, h).isNull());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blue.ico"));
    {
        TIcon icon;
        icon.SetHandle(NewIcon(img, {}, true));
        icon.SaveToFile(path);
        EXPECT_THROW(icon.SetWidth(20), EInvalidGraphicOperation);
    }
    TPicture pic;
    pic.LoadFromFile(path);
    ASSERT_NE(dynamic_cast<TIcon*>(pic.Graphic()), nullptr);
    EXPECT_EQ(pic.Width(), 16);
    DrawingSurface s(30, 30);
    s.C()->Brush()->SetColor(clRed);
    s.C()->FillRect(Rect(0, 0, 30, 30));
    s.C()->Draw(2, 2, pic.Graphic());
    EXPECT_EQ(s.At(7, 7), clBlue);
    EXPECT_EQ(s.At(3, 3), clRed) << "transparent pixels let the ground show";
    EXPECT_TRUE(GraphicFilter(TIcon::StaticClass()).contains(QStringLiteral("*.ico")));
}
