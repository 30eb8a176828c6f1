// Helpers for tests that record metafiles and look at the files the platform writes.
#pragma once

#include "GraphicsTestSupport.h"

#include "platform/classes/Streams.h"
#include "platform/graphics/Metafile.h"

#include <QByteArray>

// An empty metafile of Width x Height pixels in the enhanced or the Windows format.
inline TMetafile* NewMetafile(bool Enhanced, int Width, int Height) {
    auto* meta = new TMetafile;
    meta->SetEnhanced(Enhanced);
    meta->SetWidth(Width);
    meta->SetHeight(Height);
    return meta;
}

// White paper under a recording of Width x Height pixels.
inline void WhitePaper(TCanvas* C, int Width, int Height) {
    C->Brush()->SetColor(clWhite);
    C->Pen()->SetStyle(psClear);
    C->Rectangle(0, 0, Width + 1, Height + 1);
}

// The file the metafile saves.
inline QByteArray MetafileBytes(TMetafile* Meta) {
    TMemoryStream ms;
    Meta->SaveToStream(&ms);
    return QByteArray(static_cast<const char*>(ms.Memory()), int(ms.Size()));
}

// The file Data read back by the platform and drawn on white paper of Width x Height.
inline DrawingSurface PlayedMetafile(const QByteArray& Data, int Width, int Height) {
    TMemoryStream ms;
    ms.WriteBuffer(Data.constData(), int(Data.size()));
    ms.SetPosition(0);
    TMetafile back;
    back.LoadFromStream(&ms);
    DrawingSurface s(Width, Height);
    s.C()->Draw(0, 0, &back);
    return s;
}
