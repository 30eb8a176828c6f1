// Text recorded on no background keeps none when the metafile plays on coloured paper through
// a canvas that draws text opaque (its solid brush, or an opaque background mode set on its
// device context): no box of any colour the canvas or the playback holds shows round it.
#include "GraphicsTestSupport.h"
#include "MetafileTestSupport.h"

#include "platform/graphics/Metafile.h"

#include <functional>
#include <memory>

namespace {

constexpr int kTextW = 80, kTextH = 30;

// A metafile holding only a text, drawn with a clear brush.
std::unique_ptr<TMetafile> RecordedText() {
    std::unique_ptr<TMetafile> meta(NewMetafile(true, kTextW, kTextH));
    TMetafileCanvas mc(meta.get(), nullptr);
    mc.Font()->SetColor(clBlack);
    mc.Font()->SetHeight(-16);
    mc.Brush()->SetStyle(bsClear);
    mc.TextOut(4, 4, "Wg 10");
    return meta;
}

// The recording itself, or the enhanced or Windows file read back.
void Played(TMetafile* Meta, const char* Form, TMetafile& Back) {
    if (std::string(Form) == "recording") {
        Back.Assign(Meta);
        return;
    }
    Meta->SetEnhanced(std::string(Form) == "enhanced file");
    const QByteArray data = MetafileBytes(Meta);
    TMemoryStream ms;
    ms.WriteBuffer(data.constData(), int(data.size()));
    ms.SetPosition(0);
    Back.LoadFromStream(&ms);
}

} // namespace

TEST(MetafileTextBackground, TextPlaysWithoutABoxOnACanvasThatDrawsTextOpaque) {
    std::unique_ptr<TMetafile> meta = RecordedText();
    const struct {
        const char* Name;
        // Lays yellow paper and leaves the canvas drawing text opaque.
        std::function<void(DrawingSurface&)> Paper;
    } canvases[] = {
        {"a solid yellow brush",
         [](DrawingSurface& S) {
             S.C()->Brush()->SetStyle(bsSolid);
             S.C()->Brush()->SetColor(clYellow);
             S.C()->FillRect(Rect(0, 0, kTextW, kTextH));
         }},
        {"an opaque red background mode",
         [](DrawingSurface& S) {
             S.C()->Brush()->SetColor(clYellow);
             S.C()->FillRect(Rect(0, 0, kTextW, kTextH));
             SetBkMode(S.DC(), OPAQUE);
             SetBkColor(S.DC(), clRed);
         }},
    };
    for (const char* form : {"recording", "enhanced file", "Windows file"})
        for (const auto& c : canvases) {
            SCOPED_TRACE(std::string(form) + " on " + c.Name);
            TMetafile back;
            Played(meta.get(), form, back);
            DrawingSurface s(kTextW, kTextH);
            c.Paper(s);
            s.C()->Draw(0, 0, &back);
            int box = 0, dark = 0;
            for (int y = 0; y < kTextH; ++y)
                for (int x = 0; x < kTextW; ++x) {
                    const TColor px = s.At(x, y);
                    box += px == clWhite || px == clRed;
                    dark += GetRValue(px) < 100 && GetGValue(px) < 100 && GetBValue(px) < 100;
                }
            EXPECT_EQ(box, 0) << "the text is drawn on a box";
            EXPECT_GT(dark, 10) << "the text is missing";
        }
}
