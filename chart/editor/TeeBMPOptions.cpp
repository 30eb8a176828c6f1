/*
 * Exports a chart panel as a bitmap, with an options form for colour depth and image filters.
 * TBMPExportFormat makes its TBMPOptions on first need through Options(true), then reads the depth
 * combo and mono check box from it on each render. InternalGetBitmap draws the panel and converts
 * the depth, and Bitmap then applies the FFilters list. Clipboard copy and stream saving both go
 * through Bitmap. The form previews through Format->Bitmap and opens the filters editor on an
 * unfiltered render.
 */
#include "chart/editor/TeeBMPOptions.h"

#include "chart/editor/FiltersEditor.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/panel/CustomTeePanel.h"
#include "chart/engine/pictures/ImageFiltered.h"
#include "chart/engine/pictures/TeeFilters.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/graphics/Bitmap.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TBMPOptions, TForm)
ORVO_IMPLEMENT_CLASS(TBMPExportFormat, TTeeExportFormat)

ORVO_PUBLISHED(TBMPOptions) {
    P.Field("Label1", &TBMPOptions::Label1);
    P.Field("CBColors", &TBMPOptions::CBColors);
    P.Field("CBMono", &TBMPOptions::CBMono);
    P.Field("Button1", &TBMPOptions::Button1);
    P.Field("GroupBox1", &TBMPOptions::GroupBox1);
    P.Field("ImageFiltered1", &TBMPOptions::ImageFiltered1);
    P.Method("FormShow", &TBMPOptions::FormShow);
    P.Method("CBColorsChange", &TBMPOptions::CBColorsChange);
    P.Method("CBMonoClick", &TBMPOptions::CBMonoClick);
    P.Method("Button1Click", &TBMPOptions::Button1Click);
}

void TBMPOptions::FormShow(TObject*) {
    CBColors->SetItemIndex(0);
    RefreshPreview();
}

void TBMPOptions::CBColorsChange(TObject*) {
    RefreshPreview();
}

void TBMPOptions::CBMonoClick(TObject*) {
    CBColors->SetEnabled(!CBMono->Checked());
    RefreshPreview();
}

void TBMPOptions::RefreshPreview() {
    // With no format, or no panel to draw, the preview is emptied.
    if (!Format || !Format->Panel) {
        ImageFiltered1->Picture()->SetGraphic(nullptr);
        return;
    }
    std::unique_ptr<TBitmap> bitmap(Format->Bitmap());
    ImageFiltered1->Picture()->SetGraphic(bitmap.get());
}

bool TBMPOptions::EditFilters(TBitmap* Picture) {
    bool modified = false;
    const bool ok = ShowFiltersEditor(this, Picture, Format->Filters(), &modified);
    // The preview is redrawn when the dialog ends with OK or reports a change.
    return ok || modified;
}

void TBMPOptions::Button1Click(TObject*) {
    if (!Format || !Format->Panel) return;
    // InternalGetBitmap skips the filter list, so the filters editor starts from the unfiltered
    // picture.
    std::unique_ptr<TBitmap> picture(Format->InternalGetBitmap());
    // The filters dialog keeps each change in the list at once, however it is closed.
    if (EditFilters(picture.get())) RefreshPreview();
}

TBMPExportFormat::TBMPExportFormat() : FFilters(new TFilterItems(nullptr)) {}

TBMPExportFormat::~TBMPExportFormat() {
    delete FFilters;
}

String TBMPExportFormat::Description() {
    return TeeMsg_AsBMP;
}

String TBMPExportFormat::FileFilter() {
    return TeeMsg_BMPFilter;
}

TClass TBMPExportFormat::GraphicClass() {
    return TBitmap::StaticClass();
}

TCustomForm* TBMPExportFormat::Options(bool Check) {
    // Options(false) returns null when the form was never made.
    if (!FOptions && Check) {
        auto* form = new TBMPOptions(nullptr);
        form->Format = this;
        form->AfterConstruction();
        FOptions = form;
        // Row 0 maps to pfDevice, which InternalGetBitmap turns into 24 bits.
        form->CBColors->SetItemIndex(0);
    }
    return FOptions;
}

TBitmap* TBMPExportFormat::InternalGetBitmap() {
    CheckSize();
    auto* options = static_cast<TBMPOptions*>(Options(true));
    // The table is indexed by combo row: row 3 gives pf8bit and row 7 gives pf32bit.
    static const TPixelFormat formats[] = {pfDevice, pf1bit,  pf4bit,  pf8bit,
                                           pf15bit,  pf16bit, pf24bit, pf32bit};
    TPixelFormat format = pfDevice;
    if (options->CBMono->Checked()) {
        format = pf1bit;
    } else {
        const int i = options->CBColors->ItemIndex();
        // No selection, or a row past the end of the table, keeps pfDevice.
        if (i >= 0 && i < 8) format = formats[i];
    }
    // A canvas with full rotation forces 24 bits, and this also overrides the mono choice.
    if (Panel->Canvas() && Panel->Canvas()->SupportsFullRotation()) format = pf24bit;
    // A zero or negative width or height is drawn as 1 pixel.
    const int w = std::max(1, Width), h = std::max(1, Height);
    // The panel draws into a bitmap of the display's format (drawing into any other costs
    // many times more); the chosen depth, 24 bits by default, is applied to the result once.
    std::unique_ptr<TBitmap> bitmap(Panel->TeeCreateBitmap(Panel->Color(), TRect{0, 0, w, h}, pfDevice));
    // pfDevice is stored as 24 bits, so the result's depth does not follow the display.
    if (format == pf1bit)
        bitmap->SetMonochrome(true);
    else
        bitmap->SetPixelFormat(format == pfDevice ? pf24bit : format);
    // The caller owns the returned bitmap.
    return bitmap.release();
}

TBitmap* TBMPExportFormat::Bitmap() {
    Options(true);
    std::unique_ptr<TBitmap> bitmap(InternalGetBitmap());
    // Filters run after the depth conversion, on the bitmap at its final depth.
    FFilters->ApplyTo(bitmap.get());
    return bitmap.release();
}

void TBMPExportFormat::DoCopyToClipboard() {
    std::unique_ptr<TBitmap> bitmap(Bitmap());
    Clipboard()->Assign(bitmap.get());
}

void TBMPExportFormat::SaveToStream(TStream* Stream) {
    std::unique_ptr<TBitmap> bitmap(Bitmap());
    bitmap->SaveToStream(Stream);
}
