// Runs an outside metafile reader that writes SVG, then renders that SVG to a picture of the
// given size on a white background, for tests that compare what independent readers see in
// a metafile with what the platform drew. A null picture (with the failing tool's message
// added to the test) means a step failed.
#pragma once

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

// True when every named program is on the path.
inline bool HasMetafileTools(const QStringList& Tools) {
    for (const QString& t : Tools)
        if (QStandardPaths::findExecutable(t).isEmpty()) return false;
    return true;
}

// Command writes the SVG file Svg; the rendering goes through the PNG file Png.
inline QImage ConvertMetafile(const QStringList& Command, const QString& Svg, const QString& Png, int Width,
                              int Height) {
    QProcess conv;
    conv.start(Command.first(), Command.mid(1));
    if (!conv.waitForFinished(30000) || conv.exitCode() != 0) {
        ADD_FAILURE() << Command.join(' ').toStdString() << ": " << conv.readAllStandardError().toStdString();
        return QImage();
    }
    // wmf2svg links its images with an xlink prefix that it never declares, and writes
    // polylines without "fill:none", which SVG then fills black.
    QFile svg(Svg);
    if (svg.open(QIODevice::ReadOnly)) {
        QString text = QString::fromUtf8(svg.readAll());
        svg.close();
        if (text.contains("xlink:") && !text.contains("xmlns:xlink"))
            text.replace("<svg ", "<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\" ");
        text.replace(QRegularExpression(R"re((<polyline[^>]*style=")(?!fill))re"), "\\1fill:none; ");
        // emf2svg leaves an alpha blend's picture its own proportions (SVG's default)
        // where the record stretches it into its rectangle.
        if (Command.first() == "emf2svg-conv")
            text.replace(QRegularExpression(R"re(<image (?![^>]*preserveAspectRatio))re"),
                         "<image preserveAspectRatio=\"none\" ");
        // emf2svg names a pattern brush's fill by the bare reference, not as a URL.
        text.replace(QRegularExpression(R"re(fill="(#img-\d+-ref)")re"), "fill=\"url(\\1)\"");
        if (svg.open(QIODevice::WriteOnly | QIODevice::Truncate)) svg.write(text.toUtf8());
        svg.close();
    }
    QProcess render;
    render.start("rsvg-convert", {"-w", QString::number(Width), "-h", QString::number(Height), "-b", "white",
                                  "-o", Png, Svg});
    if (!render.waitForFinished(30000) || render.exitCode() != 0) {
        ADD_FAILURE() << "rsvg-convert: " << render.readAllStandardError().toStdString();
        return QImage();
    }
    return QImage(Png).convertToFormat(QImage::Format_RGB32);
}

// The outside readers of a format: emf2svg-conv for enhanced metafiles; wmf2svg and
// wmf2gd for Windows ones (wmf2svg leaves out clip rectangles, wmf2gd draws through them).
inline QStringList MetafileReaders(bool Enhanced) {
    return Enhanced ? QStringList{"emf2svg-conv"} : QStringList{"wmf2svg", "wmf2gd"};
}

// The metafile Data as the outside reader Reader (one of MetafileReaders) sees it:
// written into Dir under Name, read, and rendered at Width x Height on white.
inline QImage ReadWithTool(const QByteArray& Data, const QString& Reader, const QString& Dir,
                           const QString& Name, int Width, int Height) {
    const bool enhanced = Reader == "emf2svg-conv";
    const QString base = Dir + "/" + Name + "." + Reader;
    const QString file = base + (enhanced ? ".emf" : ".wmf"), svg = base + ".svg", png = base + ".png";
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << file.toStdString();
        return QImage();
    }
    f.write(Data);
    f.close();
    if (Reader == "wmf2gd") {
        QProcess conv;
        conv.start("wmf2gd",
                   {"--maxwidth=" + QString::number(Width), "--maxheight=" + QString::number(Height),
                    "--maxsize", "-t", "png", "-o", png, file});
        if (!conv.waitForFinished(30000) || conv.exitCode() != 0) {
            ADD_FAILURE() << "wmf2gd: " << conv.readAllStandardError().toStdString();
            return QImage();
        }
        // Its picture is transparent where nothing is drawn.
        QImage out(Width, Height, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.drawImage(0, 0, QImage(png));
        return out;
    }
    return ConvertMetafile(enhanced ? QStringList{"emf2svg-conv", "-i", file, "-o", svg}
                                    : QStringList{"wmf2svg", "--inline", "-o", svg, file},
                           svg, png, Width, Height);
}

// One record of a metafile: its type (enhanced) or function (Windows), where it starts in
// the file and the bytes after its type and size.
struct MetaRecord {
    quint32 Type = 0;
    qsizetype At = 0;
    QByteArray Data;
};

inline quint32 MetaU32(const QByteArray& B, qsizetype At) {
    if (At < 0 || At + 4 > B.size()) return 0;
    const auto* p = reinterpret_cast<const uchar*>(B.constData()) + At;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// The records of an enhanced metafile, header first, as long as their sizes hold.
inline std::vector<MetaRecord> EmfRecords(const QByteArray& File) {
    std::vector<MetaRecord> out;
    for (qsizetype at = 0; at + 8 <= File.size();) {
        const quint32 size = MetaU32(File, at + 4);
        if (size < 8 || at + qsizetype(size) > File.size()) break;
        out.push_back({MetaU32(File, at), at, File.mid(at + 8, size - 8)});
        at += size;
    }
    return out;
}

// The records of a placeable Windows metafile after its two headers.
inline std::vector<MetaRecord> WmfRecords(const QByteArray& File) {
    std::vector<MetaRecord> out;
    for (qsizetype at = 22 + 18; at + 6 <= File.size();) {
        const qsizetype size = qsizetype(MetaU32(File, at)) * 2;
        if (size < 6 || at + size > File.size()) break;
        const quint32 function = quint32(uchar(File[at + 4]) | (uchar(File[at + 5]) << 8));
        out.push_back({function, at, File.mid(at + 6, size - 6)});
        at += size;
    }
    return out;
}
