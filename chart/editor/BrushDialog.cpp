/*
 * Edits a chart brush in place. FormShow copies the brush into BackupBrush, selects its style line
 * and links the two colour buttons to its Color and BackColor properties. After that, each list
 * click, transparency click or image-button click writes straight into the brush, and Cancel
 * assigns the backup back. List lines below FirstPattern are hatch styles; lines from FirstPattern
 * up to FirstTexture are resource pattern bitmaps; the rest are the seven texture images.
 * LineBitmap maps a line to its bitmap, both for choosing a line and for drawing it. The free
 * functions watch the edited object across each file or font dialog's message loop.
 */
#include "chart/editor/BrushDialog.h"

#include "chart/editor/TeePenDlg.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/TeeButtons.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Image.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Panel.h"
#include "platform/controls/PictureDialogs.h"
#include "platform/controls/Splitter.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Gdi.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TBrushDialog, TForm)

ORVO_PUBLISHED(TBrushDialog) {
    P.Field("Splitter1", &TBrushDialog::Splitter1);
    P.Field("LStyle", &TBrushDialog::LStyle);
    P.Field("Panel1", &TBrushDialog::Panel1);
    P.Field("BColor", &TBrushDialog::BColor);
    P.Field("BBackColor", &TBrushDialog::BBackColor);
    P.Field("CBTransp", &TBrushDialog::CBTransp);
    P.Field("GroupBox1", &TBrushDialog::GroupBox1);
    P.Field("Image1", &TBrushDialog::Image1);
    P.Field("Button1", &TBrushDialog::Button1);
    P.Field("ImageMetal", &TBrushDialog::ImageMetal);
    P.Field("ImageWood", &TBrushDialog::ImageWood);
    P.Field("ImageStone", &TBrushDialog::ImageStone);
    P.Field("ImageClouds", &TBrushDialog::ImageClouds);
    P.Field("ImageGrass", &TBrushDialog::ImageGrass);
    P.Field("ImageFire", &TBrushDialog::ImageFire);
    P.Field("ImageSnow", &TBrushDialog::ImageSnow);
    P.Field("BOK", &TBrushDialog::BOK);
    P.Field("BCancel", &TBrushDialog::BCancel);
    P.Method("FormShow", &TBrushDialog::FormShow);
    P.Method("LStyleClick", &TBrushDialog::LStyleClick);
    P.Method("LStyleDrawItem", &TBrushDialog::LStyleDrawItem);
    P.Method("CBTranspClick", &TBrushDialog::CBTranspClick);
    P.Method("BBackColorClick", &TBrushDialog::BBackColorClick);
    P.Method("Button1Click", &TBrushDialog::Button1Click);
    P.Method("BCancelClick", &TBrushDialog::BCancelClick);
}

TBrushDialog::TBrushDialog(TComponent* AOwner) : TForm(AOwner) {}

// The dialog owns only the backup copy; TheBrush belongs to whatever holds it and is never freed
// here.
TBrushDialog::~TBrushDialog() {
    delete BackupBrush;
}

// A brush with an image object but no graphic in it counts as having no picture.
bool TBrushDialog::BrushHasPicture() {
    return TheBrush->HasImage() && TheBrush->Image()->Graphic() != nullptr;
}

void TBrushDialog::FormShow(TObject*) {
    if (!TheBrush) return;
    // The backup is made on the first show and reused after that. Assign runs on every show, so
    // Cancel returns the brush to its state at the latest show.
    if (!BackupBrush) BackupBrush = new TChartBrush;
    BackupBrush->Assign(TheBrush);
    // Hatch lines come first in TBrushStyle order, so the style value is the line number
    // (LStyleClick casts back the same way). The list does not work out which pattern or texture a
    // picture came from, so a brush with a picture shows no line selected.
    LStyle->SetItemIndex(BrushHasPicture() ? -1 : int(TheBrush->Style()));
    BColor->LinkProperty(TheBrush, QStringLiteral("Color"));
    BBackColor->LinkProperty(TheBrush, QStringLiteral("BackColor"));
    RefreshImageButton();
    RefreshStyleState();
}

void TBrushDialog::RefreshStyleState() {
    const bool Hatch = TheBrush->Style() != bsClear;
    BColor->SetEnabled(Hatch);
    BBackColor->SetEnabled(Hatch);
    // Only a click on the back colour button unchecks and re-enables the box (BBackColorClick). A
    // transparent brush therefore cannot be made opaque from the box itself.
    const bool Transparent = TheBrush->BackColor() == clNone;
    CBTransp->SetChecked(Transparent);
    CBTransp->SetEnabled(!Transparent);
}

void TBrushDialog::RefreshImageButton() {
    if (!TheBrush) return;
    // The button caption doubles as state: Button1Click compares it with TeeMsg_ClearImage to
    // choose between clearing and browsing.
    if (BrushHasPicture()) {
        Button1->SetCaption(TeeMsg_ClearImage);
        Image1->Picture()->Assign(TheBrush->Image());
    } else if (TheBrush->Bitmap()) {
        Button1->SetCaption(TeeMsg_ClearImage);
        Image1->Picture()->SetGraphic(TheBrush->Bitmap());
    } else {
        Button1->SetCaption(TeeMsg_BrowseImage);
        Image1->Picture()->SetGraphic(nullptr);
    }
}

void TBrushDialog::LineBitmap(int Index, TBitmap* Bitmap) {
    if (Index < FirstTexture) {
        GetTeeBrush(Index - FirstPattern, Bitmap);
        return;
    }
    TImage* const Textures[] = {ImageMetal, ImageWood, ImageStone, ImageClouds,
                                ImageGrass, ImageFire, ImageSnow};
    Bitmap->Assign(Textures[Index - FirstTexture]->Picture()->Graphic());
}

void TBrushDialog::LStyleClick(TObject*) {
    const int Index = LStyle->ItemIndex();
    if (Index < 0 || !TheBrush) return;
    // A hatch line sets the style and drops any picture. A pattern or texture line replaces only
    // the image and leaves the style as it was.
    if (Index < FirstPattern) {
        TheBrush->SetStyle(TBrushStyle(Index));
        TheBrush->SetImage(nullptr);
    } else {
        TBitmap Bitmap;
        LineBitmap(Index, &Bitmap);
        TheBrush->Image()->SetGraphic(&Bitmap);
    }
    RefreshImageButton();
    RefreshStyleState();
}

void TBrushDialog::CBTranspClick(TObject*) {
    // Unchecking does nothing here. Checking sets the back colour to clNone and disables the box,
    // matching RefreshStyleState.
    if (!CBTransp->Checked() || !TheBrush) return;
    TheBrush->SetBackColor(clNone);
    BBackColor->Repaint();
    CBTransp->SetEnabled(false);
}

void TBrushDialog::BBackColorClick(TObject*) {
    CBTransp->SetChecked(false);
    CBTransp->SetEnabled(true);
}

void TBrushDialog::Button1Click(TObject*) {
    if (!TheBrush) return;
    // The list goes back to the brush's style line, so that no pattern or texture line stays
    // selected once the picture is cleared or replaced.
    LStyle->SetItemIndex(int(TheBrush->Style()));
    if (Button1->Caption() == TeeMsg_ClearImage) {
        // The brush does not own its pattern bitmap: it is only taken away here.
        TheBrush->SetImage(nullptr);
        TheBrush->SetBitmap(nullptr);
    } else {
        const String FileName = TeeGetPictureFileName(this);
        // The file dialog's loop may have freed the brush.
        if (!FileName.isEmpty() && TheBrush) {
            TPicture* Picture = TheBrush->Image();
            Picture->LoadFromFile(FileName);
            // A loaded graphic that is not a bitmap (a JPEG, for instance) is drawn onto a bitmap
            // of the same size, which then replaces it. Every picture loaded here therefore ends
            // up as a TBitmap.
            if (TGraphic* G = Picture->Graphic(); G && !dynamic_cast<TBitmap*>(G)) {
                TBitmap Bitmap;
                Bitmap.SetSize(G->Width(), G->Height());
                Bitmap.Canvas()->Draw(0, 0, G);
                Picture->SetGraphic(&Bitmap);
            }
        }
    }
    RefreshImageButton();
}

void TBrushDialog::BCancelClick(TObject*) {
    // When the brush is already gone, Cancel only closes the dialog.
    if (TheBrush && BackupBrush) TheBrush->Assign(BackupBrush);
    SetModalResult(mrCancel);
}

void TBrushDialog::LStyleDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState) {
    TCanvas* C = LStyle->Canvas();
    // The whole row is filled first. The bsClear line then gets no sample, only its text.
    C->FillRect(Rect);
    if (Index != int(bsClear)) {
        // The sample is 14 pixels wide with a 2-pixel margin, and the text starts at Left + 20,
        // just past it.
        const TRect Sample{Rect.Left + 2, Rect.Top + 2, Rect.Left + 16, Rect.Bottom - 2};
        const TColor OldColor = C->Brush()->Color();
        if (Index < FirstPattern) {
            C->Brush()->SetColor(clWhite);
            C->FillRect(Sample);
            C->Brush()->SetStyle(TBrushStyle(Index));
            C->Brush()->SetColor(clBlack);
            // The hatch is drawn in black over a white square. The GDI background colour is set to
            // white so that the gaps between hatch lines are white too.
            SetBkColor(C->Handle(), ColorToRGB(clWhite));
            C->FillRect(Sample);
        } else {
            TBitmap Bitmap;
            LineBitmap(Index, &Bitmap);
            C->StretchDraw(Sample, &Bitmap);
        }
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(OldColor);
    }
    // A clear brush lets the text draw without its own background. The brush is reset to solid
    // afterwards, so the next row starts solid.
    C->Brush()->SetStyle(bsClear);
    C->TextOut(Rect.Left + 20, Rect.Top + 2, LStyle->Items()->Strings(Index));
    C->Brush()->SetStyle(bsSolid);
}

bool EditChartBrush(TComponent*, TChartBrush* Brush) {
    // The dialog is freed when the function returns. TheBrush must be set before ShowModal,
    // because FormShow reads it to take the backup.
    std::unique_ptr<TBrushDialog> Dialog(TeeCreateModalForm<TBrushDialog>());
    Dialog->TheBrush = Brush;
    TeeTranslateControl(Dialog.get());
    return Dialog->ShowModal() == mrOk;
}

bool EditTeeFont(TComponent*, TFont* Font) {
    // Owned by nobody: an owner freed by the dialog's loop would delete it while it runs.
    TFontDialog Dialog(nullptr);
    Dialog.Font()->Assign(Font);
    const TComponentWatch Watch{Font};
    if (!Dialog.Execute() || !Watch.Alive(Font)) return false;
    Font->Assign(Dialog.Font());
    return true;
}

String TeeGetPictureFileName(TComponent*) {
    TOpenPictureDialog Dialog(nullptr);
    // AOwner is not used. A cancelled dialog yields an empty string, which the callers treat as
    // "no file".
    return Dialog.Execute() ? Dialog.FileName() : String();
}

void TeeLoadClearImage(TComponent* AOwner, TPicture* Picture) {
    // This works as a toggle: a picture with a graphic is cleared without any dialog.
    if (Picture->Graphic()) {
        Picture->SetGraphic(nullptr);
        return;
    }
    // The file dialog's loop may free the picture.
    const TComponentWatch Watch{Picture};
    const String FileName = TeeGetPictureFileName(AOwner);
    if (!FileName.isEmpty() && Watch.Alive(Picture)) Picture->LoadFromFile(FileName);
}

void GetTeeBrush(int Index, TBitmap* Bitmap) {
    // The resource number is 1-based: Index 0 loads "TeeBrush1". With tmFixed, the transparent
    // colour is the one set below rather than one taken from the bitmap's pixels.
    Bitmap->LoadFromResourceName(nullptr, QStringLiteral("TeeBrush") + QString::number(Index + 1));
    Bitmap->SetTransparentMode(tmFixed);
    Bitmap->SetTransparentColor(TColor(0xFFFFFF));
}
