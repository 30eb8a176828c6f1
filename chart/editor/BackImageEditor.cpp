/*
 * Edits one picture held in Image, which RefreshControls sets and which can become null while a
 * dialog runs. RefreshControls loads the mode, position and transparency. EnableControls decides
 * what is enabled or visible and writes the size and file type, and RefreshPreview shows the
 * graphic and names the browse button. Each handler writes its change straight into the picture,
 * and FRefreshing stops the mode and transparency handlers from writing back values that
 * RefreshControls is loading. The two functions at the end open the editor modally or place it in
 * a tab.
 */
#include "chart/editor/BackImageEditor.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "chart/engine/pictures/TeePicture.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Bevel.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/UpDown.h"
#include "platform/rtl/IntText.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TBackImageEditor, TForm)

ORVO_PUBLISHED(TBackImageEditor) {
    using T = TBackImageEditor;
    P.Field("Bevel1", &T::Bevel1);
    P.Field("Image1", &T::Image1);
    P.Field("LabelSize", &T::LabelSize);
    P.Field("LabelExt", &T::LabelExt);
    P.Field("RGBitmap", &T::RGBitmap);
    P.Field("BBrowse", &T::BBrowse);
    P.Field("CBTransp", &T::CBTransp);
    P.Field("Button1", &T::Button1);
    P.Field("GBPosition", &T::GBPosition);
    P.Field("Label1", &T::Label1);
    P.Field("Label2", &T::Label2);
    P.Field("ELeft", &T::ELeft);
    P.Field("UDLeft", &T::UDLeft);
    P.Field("ETop", &T::ETop);
    P.Field("UDTop", &T::UDTop);
    P.Field("PanelButtons", &T::PanelButtons);
    P.Field("BOK", &T::BOK);
    P.Field("BCancel", &T::BCancel);
    P.Method("FormShow", &T::FormShow);
    P.Method("RGBitmapClick", &T::RGBitmapClick);
    P.Method("BBrowseClick", &T::BBrowseClick);
    P.Method("CBTranspClick", &T::CBTranspClick);
    P.Method("Button1Click", &T::Button1Click);
    P.Method("ELeftChange", &T::ELeftChange);
    P.Method("ETopChange", &T::ETopChange);
}

TBackImageEditor::TBackImageEditor(TComponent* AOwner) : TForm(AOwner) {}

void TBackImageEditor::FormShow(TObject*) {
    // Only a picture set before the show is reloaded here; an editor shown without one keeps its
    // controls as they are.
    if (Image) RefreshControls(Image);
    TeeTranslateControl(this);
}

void TBackImageEditor::RefreshControls(TPicture* Picture) {
    Image = Picture;
    if (!Image) return;
    // While this is on, RGBitmapClick and CBTranspClick return at once, so values loaded below are
    // not written back into the picture.
    FRefreshing = true;
    if (auto* Back = dynamic_cast<TBackImage*>(Image.Get())) {
        RGBitmap->SetItemIndex(int(Back->Mode()));
        UDLeft->SetPosition(Back->Left());
        UDTop->SetPosition(Back->Top());
    }
    EnableControls();
    TGraphic* G = Image->Graphic();
    // These run after EnableControls, so they decide the check box's final state: enabled exactly
    // when there is a graphic.
    CBTransp->SetEnabled(G != nullptr);
    CBTransp->SetChecked(G && G->Transparent());
    FRefreshing = false;
}

void TBackImageEditor::EnableControls() {
    if (!Image) return;
    TGraphic* G = Image->Graphic();
    // The transparency box and the size and type labels follow this, so with no graphic all of
    // them are off or hidden.
    RGBitmap->SetEnabled(G != nullptr);
    if (CBTransp->Visible()) {
        CBTransp->SetEnabled(RGBitmap->Enabled());
        // Transparent() is read only when the box is enabled, which here means a graphic exists.
        CBTransp->SetChecked(CBTransp->Enabled() && G->Transparent());
    }
    if (auto* Back = dynamic_cast<TBackImage*>(Image.Get())) {
        const bool Custom = Back->Mode() == pbmCustom;
        for (TControl* C : {static_cast<TControl*>(ELeft), static_cast<TControl*>(UDLeft),
                            static_cast<TControl*>(ETop), static_cast<TControl*>(UDTop)})
            C->SetEnabled(Custom);
    } else {
        // A picture that is not a TBackImage has no mode or position, so both groups are hidden.
        RGBitmap->SetVisible(false);
        GBPosition->SetVisible(false);
    }
    LabelSize->SetVisible(RGBitmap->Enabled());
    LabelExt->SetVisible(RGBitmap->Enabled());
    if (G) {
        // For example, a graphic 640 wide and 480 high shows as "640x480".
        LabelSize->SetCaption(QString::number(G->Width()) + QStringLiteral("x") +
                              QString::number(G->Height()));
        LabelExt->SetCaption(GraphicExtension(G->ClassType()));
    }
    RefreshPreview();
}

void TBackImageEditor::RefreshPreview() {
    if (!Image) return;
    auto* Filtered = dynamic_cast<TTeePicture*>(Image.Get());
    // A picture with filters previews its filtered graphic and any other its plain one; only the
    // former enables the filters button.
    Image1->Picture()->SetGraphic(Filtered ? Filtered->Filtered() : Image->Graphic());
    Button1->SetEnabled(Filtered != nullptr);
    BBrowse->SetCaption(Image->Graphic() ? TeeMsg_ClearImage : TeeMsg_BrowseImage);
}

void TBackImageEditor::BBrowseClick(TObject*) {
    if (!Image) return;
    // The file dialog's loop may free this editor; the picture freed meanwhile is null.
    const TComponentWatch watch{this};
    TeeLoadClearImage(this, Image);
    if (!watch.Alive(this) || !Image) return;
    // Everything is refreshed, since the graphic, and with it the size, type and enabled controls,
    // may have changed.
    EnableControls();
}

void TBackImageEditor::RGBitmapClick(TObject*) {
    auto* Back = dynamic_cast<TBackImage*>(Image.Get());
    // A negative index means no mode is selected; the index maps to the mode the same way
    // RefreshControls mapped the mode to the index.
    if (!Back || FRefreshing || RGBitmap->ItemIndex() < 0) return;
    Back->SetMode(TTeeBackImageMode(RGBitmap->ItemIndex()));
    EnableControls();
}

void TBackImageEditor::CBTranspClick(TObject*) {
    if (FRefreshing || !Image || !CBTransp->Enabled() || !Image->Graphic()) return;
    Image->Graphic()->SetTransparent(CBTransp->Checked());
}

void TBackImageEditor::Button1Click(TObject*) {
    auto* Filtered = dynamic_cast<TTeePicture*>(Image.Get());
    if (!Filtered) return;
    // The filters dialog's loop may free this editor or its picture.
    const TComponentWatch watch{this};
    ShowFiltersEditor(this, Filtered);
    if (watch.Alive(this)) RefreshPreview();
}

void TBackImageEditor::ELeftChange(TObject*) {
    int V = 0;
    // Text changed while the form is not showing, or text that is not an integer, leaves the
    // position as it is.
    if (auto* Back = dynamic_cast<TBackImage*>(Image.Get());
        Back && Showing() && TryStrToInt(ELeft->Text(), V))
        Back->SetLeft(V);
}

void TBackImageEditor::ETopChange(TObject*) {
    int V = 0;
    if (auto* Back = dynamic_cast<TBackImage*>(Image.Get());
        Back && Showing() && TryStrToInt(ETop->Text(), V))
        Back->SetTop(V);
}

bool EditTeePicture(TComponent*, TPicture* Picture) {
    // Owned by nothing that may go while it shows (the opener's form, with the picture, may);
    // it ends as cancelled when the picture goes.
    std::unique_ptr<TBackImageEditor> Editor(new TBackImageEditor(nullptr));
    Editor->AfterConstruction();
    Editor->PanelButtons->SetVisible(true);
    Editor->RefreshControls(Picture);
    // Every change is written into the picture while the dialog shows, so Cancel returns false but
    // does not undo those changes.
    return Editor->ShowModal() == mrOk;
}

TBackImageEditor* InsertImageEditor(TWinControl* Tab) {
    // The host must call RefreshControls itself, because FormShow only reloads a picture that is
    // already set.
    auto* Editor = new TBackImageEditor(nullptr);
    Editor->AfterConstruction();
    AddFormTo(Editor, Tab);
    return Editor;
}
