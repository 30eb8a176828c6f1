// Text drawn from the thread's cache of shaped strings sets the very pixels of text shaped
// anew: over fonts, sizes, styles, qualities, rotations, alignments, origins, scaling,
// character extra, background modes and DrawText's layout flags, drawn once (by drawText),
// a second time (laid out for the cache) and once more from the cache. The cache stays filled
// from one case to the next, so a string met again in another font, quality or transform must
// not bring back the glyphs it had before, nor a string met again in a font whose name draws
// with another face since a font was added. Where glyphs of the LED face and of its stand-in
// for the characters it lacks overlap (a negative character extra), the later glyph is drawn
// over the earlier, as drawText draws them.
#include "GraphicsTestSupport.h"

#include "platform/graphics/FontFamilies.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TextRunCache.h"

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <thread>
#include <utility>
#include <vector>

namespace {

struct TextCase {
    const char* font;
    int height;
    TFontStyles style;
    int escapement;
    UINT align;
    int extra;
    bool opaque;
    TPoint origin; // window origin
    int scale;     // viewport extent per window extent (anisotropic mapping when not 1)
    UINT drawText; // DrawText's flags, or 0 for TextOut
    Byte quality = DEFAULT_QUALITY;
};

const TextCase Cases[] = {
    {"Arial", -11, {}, 0, TA_TOP | TA_LEFT, 0, false, {0, 0}, 1, 0},
    {"Arial", -11, {}, 0, TA_BASELINE | TA_CENTER, 0, false, {0, 0}, 1, 0},
    {"Times New Roman", -11, {}, 0, TA_BOTTOM | TA_RIGHT, 0, false, {0, 0}, 1, 0},
    {"Courier New", -8, {fsBold}, 0, TA_TOP | TA_LEFT, 0, true, {0, 0}, 1, 0},
    {"Arial", -20, {fsItalic}, 0, TA_TOP | TA_CENTER, 2, false, {-7, -3}, 1, 0},
    {"Arial", -20, {fsUnderline}, 0, TA_TOP | TA_LEFT, 0, false, {0, 0}, 1, 0},
    {"Arial", -20, {fsStrikeOut, fsBold}, 0, TA_TOP | TA_LEFT, 0, true, {0, 0}, 1, 0},
    {"Arial", -11, {}, 900, TA_TOP | TA_LEFT, 0, false, {0, 0}, 1, 0},
    {"Times New Roman", -14, {}, 450, TA_BASELINE | TA_LEFT, 0, false, {0, 0}, 1, 0},
    {"Arial", -11, {}, 0, TA_TOP | TA_LEFT, 0, false, {3, 5}, 2, 0},
    {"DS-Digital", -30, {}, 0, TA_TOP | TA_LEFT, 0, false, {0, 0}, 1, 0},
    {"Arial", -90, {}, 0, TA_TOP | TA_LEFT, 0, false, {0, 0}, 1, 0}, // drawn as outlines
    {"Arial", -11, {}, 0, TA_TOP | TA_LEFT, 0, false, {0, 0}, 1, DT_LEFT | DT_TOP | DT_SINGLELINE},
    {"Arial", -11, {}, 0, TA_TOP | TA_LEFT, 0, false, {0, 0}, 1, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
    {"Times New Roman", -13, {}, 0, TA_TOP | TA_LEFT, 0, false, {0, 0}, 1, DT_RIGHT | DT_WORDBREAK},
    {"Arial", -11, {}, 0, TA_TOP | TA_LEFT, 0, false, {0, 0}, 1, DT_LEFT | DT_END_ELLIPSIS | DT_SINGLELINE},
    // The first case's strings and font, not smoothed.
    {"Arial", -11, {}, 0, TA_TOP | TA_LEFT, 0, false, {0, 0}, 1, 0, NONANTIALIASED_QUALITY},
    {"DS-Digital", -11, {}, 0, TA_TOP | TA_LEFT, -2, false, {0, 0}, 1, 0},
    {"DS-Digital", -9, {}, 0, TA_TOP | TA_LEFT, -2, false, {0, 0}, 1, 0},
};

const QStringList Texts = {
    QStringLiteral("0.5"),
    QStringLiteral("-1.5"),
    QStringLiteral("Voltage (V)"),
    QStringLiteral("Time (s)   "),
    QString::fromUtf8("25 \xc2\xb5s \xc2\xb1 3\xc2\xb0 \xc3\xa9t\xc3\xa9"),
    QString::fromUtf8("soft\xc2\xadhyphen"),
    QStringLiteral("tab\there"),
    QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac 12"),
    QString::fromUtf8("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 ab"),
    QStringLiteral("AVAWAY fi ffl"),
    QStringLiteral("a long label that wraps at the box"),
    QStringLiteral("8%8%8 1/2"), // characters of the LED face and of its stand-in in turn
};

QImage Draw(const TextCase& c) {
    DrawingSurface s(320, 260);
    TCanvas* canvas = s.C();
    canvas->Font()->SetName(QString::fromLatin1(c.font));
    canvas->Font()->SetQuality(c.quality);
    canvas->Font()->SetHeight(c.height);
    canvas->Font()->SetStyle(c.style);
    canvas->Font()->SetOrientation(c.escapement);
    canvas->Font()->SetColor(clNavy);
    HDC dc = s.DC();
    SetTextAlign(dc, c.align);
    SetTextCharacterExtra(dc, c.extra);
    SetBkMode(dc, c.opaque ? OPAQUE : TRANSPARENT);
    SetBkColor(dc, clYellow);
    if (c.scale != 1) {
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, 1, 1, nullptr);
        SetViewportExtEx(dc, c.scale, c.scale, nullptr);
    }
    SetWindowOrgEx(dc, c.origin.X, c.origin.Y, nullptr);
    int y = 4;
    for (const QString& text : Texts) {
        if (c.drawText) {
            TRect box{10, y, 150, y + 40};
            DrawTextW(dc, text, -1, &box, c.drawText);
        } else {
            TextOutW(dc, 160, y + 10, text);
        }
        y += 20;
    }
    return s.bmp->Image().copy();
}

struct CacheOn {
    ~CacheOn() { SetTextRunCacheEnabled(true); }
};

} // namespace

TEST(TextRunCache, CachedTextSetsThePixelsOfShapedText) {
    CacheOn restore;
    SetTextRunCacheEnabled(false);
    // Qt fills the outlines of large glyphs drawn for the first time a little differently
    // from those drawn again: the text as shaped is the second drawing.
    for (const TextCase& c : Cases)
        Draw(c);
    std::vector<QImage> shaped;
    for (const TextCase& c : Cases)
        shaped.push_back(Draw(c));
    SetTextRunCacheEnabled(true);
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < std::size(Cases); ++i) {
            const TextCase& c = Cases[i];
            const QImage got = Draw(c);
            EXPECT_TRUE(got == shaped[i])
                << "pass " << pass << ", " << c.font << " " << c.height << ", quality " << int(c.quality)
                << ", extra " << c.extra << ", escapement " << c.escapement << ", align " << c.align
                << ", DrawText " << c.drawText;
        }
    }
}

// Worker threads draw text too: each has its own cache, and what one draws is what the
// main thread draws.
TEST(TextRunCache, WorkerThreadsDrawTheSamePixels) {
    const QImage expected = Draw(Cases[1]);
    std::vector<QImage> drawn(4);
    std::vector<std::thread> workers;
    for (QImage& image : drawn)
        workers.emplace_back([&image] {
            for (int i = 0; i < 3; ++i)
                image = Draw(Cases[1]);
        });
    for (std::thread& w : workers)
        w.join();
    for (const QImage& image : drawn)
        EXPECT_TRUE(image == expected);
}

namespace {
// The LED font's data under a family name that no installed font has: "Orvo7 Testing" written
// over "DSEG7 Classic" (the same length) in the font's name table, in both its encodings.
QByteArray LedFontRenamed() {
    QFile file(QStringLiteral(ORVO_FONTS_DIR "/TEELEDFONT.ttf"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray data = file.readAll();
    const auto bigEndian = [](const QByteArray& Latin1) {
        QByteArray wide;
        for (const char c : Latin1)
            wide.append('\0').append(c);
        return wide;
    };
    for (const auto& [from, to] : {std::pair<QByteArray, QByteArray>{"DSEG7 Classic", "Orvo7 Testing"},
                                   {"DSEG7Classic", "Orvo7Testing"}}) {
        data.replace(from, to);
        data.replace(bigEndian(from), bigEndian(to));
    }
    return data;
}

// "18:88" in Font, drawn from the cache or shaped anew by drawText.
QImage DrawDigits(const QFont& Font, bool Cached) {
    QImage image(160, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(Font);
    p.setPen(Qt::black);
    if (Cached)
        DrawTextCached(&p, QPointF(4, 30), QStringLiteral("18:88"));
    else
        p.drawText(QPointF(4, 30), QStringLiteral("18:88"));
    return image;
}
} // namespace

// A string drawn in a font whose name no font has is drawn with a stand-in face and kept; once
// a font of that name is added, the string draws with that font's glyphs, as drawText draws it.
TEST(TextRunCache, AFontAddedForANameDrawsItsOwnGlyphs) {
    const QByteArray data = LedFontRenamed();
    ASSERT_FALSE(data.isEmpty());
    QFont font(QStringLiteral("Orvo7 Testing"));
    font.setPixelSize(20);
    const QImage standIn = DrawDigits(font, false);
    ASSERT_TRUE(DrawDigits(font, true) == standIn);
    ASSERT_TRUE(DrawDigits(font, true) == standIn); // from the cache

    DWORD count = 0;
    HANDLE_FONTRES added = AddFontMemResourceEx(data.constData(), DWORD(data.size()), nullptr, &count);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(count, 1u);
    const QImage own = DrawDigits(font, false);
    EXPECT_FALSE(own == standIn) << "the added font draws as its stand-in did";
    EXPECT_TRUE(DrawDigits(font, true) == own) << "glyphs kept from before the font was added";
    EXPECT_TRUE(DrawDigits(font, true) == own);
    EXPECT_TRUE(RemoveFontMemResourceEx(added));
}
