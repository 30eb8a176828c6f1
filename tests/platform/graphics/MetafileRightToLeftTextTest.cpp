// Right-to-left text recorded in a metafile plays back as the canvas draws it: letters in the
// order the bidirectional algorithm gives, joined where the script joins them, not one
// character after another from the left in the order they are stored.
#include "GraphicsTestSupport.h"
#include "MetafileTestSupport.h"

#include "platform/graphics/Metafile.h"

#include <memory>
#include <string>

namespace {

constexpr int kRtlW = 160, kRtlH = 40;

void WriteRtl(TCanvas* C, const String& Text) {
    C->Font()->SetName("DejaVu Sans");
    C->Font()->SetColor(clBlack);
    C->Font()->SetHeight(-20);
    C->Brush()->SetStyle(bsClear);
    C->TextOut(6, 6, Text);
}

// Pixels inked on one picture and not on the other.
int InkDifference(DrawingSurface& A, DrawingSurface& B) {
    int n = 0;
    for (int y = 0; y < kRtlH; ++y)
        for (int x = 0; x < kRtlW; ++x)
            n += A.Ink(x, y) != B.Ink(x, y);
    return n;
}

} // namespace

TEST(MetafileRightToLeftText, PlaysBackFromAnEnhancedFileAsTheCanvasDrawsIt) {
    const struct {
        const char* Name;
        String Text;
    } texts[] = {
        {"Hebrew", String::fromUtf8("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd")},
        {"Arabic", String::fromUtf8("\u0645\u0631\u062d\u0628\u0627")},
    };
    for (const auto& t : texts) {
        DrawingSurface screen(kRtlW, kRtlH);
        WhitePaper(screen.C(), kRtlW, kRtlH);
        WriteRtl(screen.C(), t.Text);
        const int ink = screen.InkCount();
        ASSERT_GT(ink, 50) << t.Name;
        {
            SCOPED_TRACE(t.Name);
            std::unique_ptr<TMetafile> meta(NewMetafile(true, kRtlW, kRtlH));
            {
                TMetafileCanvas mc(meta.get(), nullptr);
                WhitePaper(&mc, kRtlW, kRtlH);
                WriteRtl(&mc, t.Text);
            }
            DrawingSurface played = PlayedMetafile(MetafileBytes(meta.get()), kRtlW, kRtlH);
            // Antialiased edges and the rounding of the recorded advances differ a little;
            // letters in another order differ by about the whole ink.
            EXPECT_LT(InkDifference(screen, played), ink / 4);
        }
    }
}
