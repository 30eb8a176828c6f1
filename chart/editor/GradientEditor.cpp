/*
 * Implements the gradient editor form, its preview panel and the gradient button. Every control
 * handler writes straight into TheGradient, while RefreshGradient keeps a Backup copy that Cancel
 * puts back. SettingProps is raised while controls are filled from the gradient, so handlers fired
 * by that filling do not write back. FGradientWatch turns TheGradient to null when the gradient is
 * freed, which is why each handler tests it first. TButtonGradient and EditTeeGradient open the
 * editor modally through NewGradientDialog, and FormShow then loads the gradient through
 * RefreshGradient.
 */
#include "chart/editor/GradientEditor.h"

#include "chart/editor/TeeGalleryPanel.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/canvas/TeeCanvas.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/chart/ChartWalls.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/UpDown.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/IntText.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TPreviewGradient, TCustomTeePanelExtended)
ORVO_IMPLEMENT_CLASS(TTeeGradientEditor, TForm)
ORVO_IMPLEMENT_CLASS(TButtonGradient, TTeeButton)

ORVO_PUBLISHED(TPreviewGradient) {}
ORVO_PUBLISHED(TButtonGradient) {}

// Publishes the controls and handlers under the names the form resource uses; a name that differs
// from the resource leaves that field null or that event unbound.
ORVO_PUBLISHED(TTeeGradientEditor) {
    using T = TTeeGradientEditor;
    P.Field("Panel1", &T::Panel1);
    P.Field("Label1", &T::Label1);
    P.Field("CBVisible", &T::CBVisible);
    P.Field("CBDirection", &T::CBDirection);
    P.Field("PageControl1", &T::PageControl1);
    P.Field("TabDefault", &T::TabDefault);
    P.Field("Panel3", &T::Panel3);
    P.Field("Gallery", &T::Gallery);
    P.Field("Panel4", &T::Panel4);
    P.Field("TabColors", &T::TabColors);
    P.Field("BStart", &T::BStart);
    P.Field("BMid", &T::BMid);
    P.Field("BEnd", &T::BEnd);
    P.Field("BSwap", &T::BSwap);
    P.Field("CBMid", &T::CBMid);
    P.Field("TabOptions", &T::TabOptions);
    P.Field("Label2", &T::Label2);
    P.Field("LabelBalance", &T::LabelBalance);
    P.Field("Label3", &T::Label3);
    P.Field("SBBalance", &T::SBBalance);
    P.Field("GroupBox1", &T::GroupBox1);
    P.Field("Label4", &T::Label4);
    P.Field("Label5", &T::Label5);
    P.Field("LRadialX", &T::LRadialX);
    P.Field("LRadialY", &T::LRadialY);
    P.Field("TrackBar1", &T::TrackBar1);
    P.Field("TrackBar2", &T::TrackBar2);
    P.Field("EAngle", &T::EAngle);
    P.Field("UDAngle", &T::UDAngle);
    P.Field("TabDirections", &T::TabDirections);
    P.Field("TabSubGradient", &T::TabSubGradient);
    P.Field("Label6", &T::Label6);
    P.Field("CBSubVisible", &T::CBSubVisible);
    P.Field("SBTransp", &T::SBTransp);
    P.Field("BSubEdit", &T::BSubEdit);
    P.Field("PanelButtons", &T::PanelButtons);
    P.Field("BOK", &T::BOK);
    P.Field("BCancel", &T::BCancel);
    P.Method("FormShow", &T::FormShow);
    P.Method("CBVisibleClick", &T::CBVisibleClick);
    P.Method("CBDirectionChange", &T::CBDirectionChange);
    P.Method("GalleryClick", &T::GalleryClick);
    P.Method("BStartClick", &T::BStartClick);
    P.Method("BMidClick", &T::BMidClick);
    P.Method("BSwapClick", &T::BSwapClick);
    P.Method("CBMidClick", &T::CBMidClick);
    P.Method("SBBalanceChange", &T::SBBalanceChange);
    P.Method("TrackBar1Change", &T::TrackBar1Change);
    P.Method("TrackBar2Change", &T::TrackBar2Change);
    P.Method("EAngleChange", &T::EAngleChange);
    P.Method("CBSubVisibleClick", &T::CBSubVisibleClick);
    P.Method("SBTranspChange", &T::SBTranspChange);
    P.Method("BCancelClick", &T::BCancelClick);
}

// ---- TPreviewGradient ---------------------------------------------------------------------

TPreviewGradient::TPreviewGradient(TComponent* AOwner) : TCustomTeePanelExtended(AOwner) {}

// PanelPaint fills the background with the panel's own Gradient, which SetPreview copies from the
// edited gradient.
void TPreviewGradient::InternalDraw(const TRect& UserRectangle) {
    PanelPaint(UserRectangle);
}

// ---- TTeeGradientEditor -------------------------------------------------------------------

const TTeeGradientEditor::TPreset TTeeGradientEditor::Presets[PresetCount] = {
    {"Caribe Sun", TColor(0xDDDFD2), TColor(0xF50A97), TColor(0x0B80F4), 50, gdTopBottom},
    {"Business", TColor(0xC0C0C0), TColor(0xFFFFFF), TColor(0x808080), 50, gdTopBottom},
    {"Hot", TColor(0x0000FF), clNone, TColor(0x00FFFF), 50, gdTopBottom},
    {"Ace", TColor(0x000000), TColor(0xFF8080), TColor(0x000000), 74, gdBottomTop},
    {"Farm", TColor(0x006AD5), TColor(0xFFFFFF), TColor(0x0062C4), 4, gdBottomTop},
    {"Sea", TColor(0xFFFF80), TColor(0xFF8080), TColor(0x800000), 55, gdBottomTop},
    {"Night", TColor(0xFFFFFF), TColor(0x800040), TColor(0x000000), 40, gdTopBottom},
    {"Space", TColor(0xA50320), TColor(0x800040), TColor(0xFFFFFF), 50, gdFromTopLeft},
    {"Golf", TColor(0x159902), TColor(0xC0C0C0), TColor(0xD9F986), 50, gdTopBottom},
    {"Funky", TColor(0xBD3881), TColor(0x87607A), TColor(0x52EB85), 50, gdTopBottom},
    {"Sunset", TColor(0xB85A06), TColor(0xA7D8AF), TColor(0x001042), 50, gdTopBottom},
    {"Rainbow", TColor(0xA11EE8), TColor(0x0F8355), TColor(0xDD011A), 50, gdTopBottom},
    {"Pastel", TColor(0x247489), TColor(0x9491F6), TColor(0xFD8B9D), 50, gdTopBottom},
    {"Tropical", TColor(0x9A414B), TColor(0x732FF3), TColor(0x20D761), 50, gdTopBottom},
    {"Sea 2", TColor(0x4C031C), TColor(0xBACBE1), TColor(0x291EF9), 50, gdTopBottom},
    {"Desert", TColor(0x265FB7), TColor(0xCE7185), TColor(0x604457), 50, gdTopBottom},
    {"Clear day", TColor(0xFFF3EA), TColor(0xE0E6E9), TColor(0xCEDBFF), 50, gdTopBottom},
};

// An index out of range leaves the gradient untouched. A preset whose Middle is clNone turns the
// middle colour off. Direction is set before Balance, and radial offset, angle and sub-gradient
// are left as they were.
void TTeeGradientEditor::ApplyPreset(TCustomTeeGradient* Gradient, int Index) {
    if (Index < 0 || Index >= PresetCount) return;
    const TPreset& P = Presets[Index];
    Gradient->SetStartColor(P.Start);
    Gradient->SetMidColor(P.Middle);
    Gradient->SetEndColor(P.End);
    Gradient->SetDirection(P.Direction);
    Gradient->SetBalance(P.Balance);
}

// With no embedded gradient the form works as a dialog, and the gradient comes later through Tag
// or TheGradient.
TTeeGradientEditor::TTeeGradientEditor(TComponent* AOwner) : TTeeGradientEditor(AOwner, nullptr) {}

TTeeGradientEditor::TTeeGradientEditor(TComponent* AOwner, TCustomTeeGradient* Gradient)
    : TForm(AOwner), FEmbedded(Gradient) {
    // Only the free callback is set here; the gradient itself is watched from RefreshGradient on.
    FGradientWatch.OnFree = TNotifyEvent(this, &TTeeGradientEditor::GradientFreed);
}

// A freed object other than the current gradient is ignored. Clearing Tag stops FormShow from
// reading the freed pointer back, and clearing IModified makes BCancelClick skip the restore.
void TTeeGradientEditor::GradientFreed(TObject* Sender) {
    if (Sender != TheGradient) return;
    TheGradient = nullptr;
    SetTag(0);
    IModified = false;
}

// The editor owns Backup but never TheGradient.
TTeeGradientEditor::~TTeeGradientEditor() {
    delete Backup;
}

void TTeeGradientEditor::AfterConstruction() {
    // Preview is still null only on the first run, so a repeated call neither makes a second
    // preview nor lists the presets twice.
    const bool First = Preview == nullptr;
    TForm::AfterConstruction();
    if (!First) return;
    SetAlign(alClient);
    SetBorderStyle(bsDialog);
    Preview = new TPreviewGradient(this);
    Preview->SetParent(TabDefault);
    Preview->SetAlign(alClient);
    // Each item stores its preset index in the object slot, cast to a pointer; GalleryClick casts
    // it back. For example, item 3 carries 3 and applies "Ace".
    for (int i = 0; i < PresetCount; ++i)
        Gallery->Items()->AddObject(QString::fromUtf8(Presets[i].Name),
                                    reinterpret_cast<TObject*>(intptr_t(i)));
    CreateDirections();
    PageControl1->SetActivePage(TabColors);
    // When embedded, the form takes the gradient at once and loses the button strip. For example,
    // a 40-pixel PanelButtons on a 300-pixel form leaves a height of 260.
    if (FEmbedded) {
        TheGradient = FEmbedded;
        SetTag(NativeInt(FEmbedded));
        const int Shrink = PanelButtons->Height();
        PanelButtons->SetVisible(false);
        SetHeight(Height() - Shrink);
    }
}

// Builds one mini chart per CBDirection item. Chart i carries Tag i and a wall gradient in
// direction i, so the combo must list directions in enum order. The grid of 2 rows by 5 columns
// has room for ten charts.
void TTeeGradientEditor::CreateDirections() {
    Directions = new TChartGalleryPanel(this);
    Directions->SetParent(TabDirections);
    Directions->SetAlign(alClient);
    Directions->SetDisplaySub(false);
    Directions->SetNumRows(2);
    Directions->SetNumCols(5);
    const int Count = CBDirection->Items()->Count();
    for (int i = 0; i < Count; ++i) {
        auto* Chart = new TGalleryChart(Directions);
        Chart->SetTag(i);
        Chart->SetHint(CBDirection->Items()->Strings(i));
        Chart->SetShowHint(true);
        Chart->Title()->Text()->Clear();
        Chart->SetView3D(false);
        Chart->Axes()->SetVisible(false);
        TChartBackWall* Wall = Chart->BackWall();
        Wall->SetTransparent(false);
        Wall->Gradient()->SetVisible(true);
        Wall->Gradient()->SetDirection(TGradientDirection(i));
        Chart->SetMarginLeft(16);
        Chart->SetMarginTop(22);
        Chart->SetMarginRight(16);
        Chart->SetMarginBottom(22);
        Directions->AddChart(Chart);
    }
    // The handler is wired once all charts exist; LayoutCharts then places them in the grid.
    Directions->OnChangeChart = Method(this, &TTeeGradientEditor::DirectionsChange);
    Directions->LayoutCharts();
    TeeTranslateControl(Directions);
}

// Copies only the three colours, so each mini chart keeps its own direction. It runs from both
// SetPreview and RefreshControls.
void TTeeGradientEditor::SetDirectionColors() {
    if (!Directions || !TheGradient) return;
    for (int i = 0; i < Directions->Charts()->Count(); ++i) {
        TTeeGradient* G = Directions->GetChart(i)->BackWall()->Gradient();
        G->SetStartColor(TheGradient->StartColor());
        G->SetMidColor(TheGradient->MidColor());
        G->SetEndColor(TheGradient->EndColor());
    }
}

void TTeeGradientEditor::SelectDirectionChart() {
    if (!Directions || !TheGradient) return;
    const int Index = int(TheGradient->Direction());
    // A direction with no mini chart leaves the current selection as it is.
    if (Index < 0 || Index >= Directions->Charts()->Count()) return;
    // Selecting the chart of the gradient's own direction is no choice of the user's.
    const bool Old = SettingProps;
    SettingProps = true;
    Directions->SelectChart(Directions->GetChart(Index));
    SettingProps = Old;
}

void TTeeGradientEditor::DirectionsChange(TObject*) {
    // Ignores selections made by SelectDirectionChart. The chart's Tag is the direction, and the
    // combo is then synced while SettingProps is raised.
    if (SettingProps || !TheGradient || !Directions->SelectedChart()) return;
    IModified = true;
    TheGradient->SetDirection(TGradientDirection(Directions->SelectedChart()->Tag()));
    SettingProps = true;
    CBDirection->SetItemIndex(int(TheGradient->Direction()));
    SettingProps = false;
    EnableDirection();
    SetPreview();
}

void TTeeGradientEditor::FormShow(TObject*) {
    // Falls back to the pointer kept in Tag when TheGradient is null. NewGradientDialog sets both,
    // so either way gives the same gradient. IModified is reset afterwards because filling the
    // controls can set it; SBBalanceChange, for instance, marks the gradient modified before it
    // checks SettingProps.
    RefreshGradient(TheGradient ? TheGradient : reinterpret_cast<TCustomTeeGradient*>(Tag()));
    IModified = false;
    TeeTranslateControl(this);
}

// SettingProps stays raised for the whole refresh. Each call with a gradient replaces Backup with
// a fresh copy, so Cancel restores the state at the last refresh. A null Gradient clears only Tag
// and TheGradient.
void TTeeGradientEditor::RefreshGradient(TCustomTeeGradient* Gradient) {
    SettingProps = true;
    SetTag(NativeInt(Gradient));
    TheGradient = Gradient;
    if (Gradient) {
        FGradientWatch.Watch(Gradient);
        AddEdited(Gradient);
        delete Backup;
        Backup = new TTeeGradient;
        Backup->Assign(Gradient);
        BStart->LinkProperty(Gradient, QStringLiteral("StartColor"));
        BMid->LinkProperty(Gradient, QStringLiteral("MidColor"));
        BEnd->LinkProperty(Gradient, QStringLiteral("EndColor"));
        RefreshControls();
        EnableVisible();
        EnableDirection();
        SetPreview();
        SelectDirectionChart();
    }
    SettingProps = false;
}

void TTeeGradientEditor::RefreshControls() {
    TCustomTeeGradient* G = TheGradient;
    // Setting the position fires SBBalanceChange, which under SettingProps only updates the
    // balance label.
    SBBalance->SetPosition(G->Balance());
    CBVisible->SetChecked(G->Visible());
    CBDirection->SetItemIndex(int(G->Direction()));
    // A checked CBMid means no middle colour (clNone), so the check reads inverted against
    // MidColor.
    CBMid->SetChecked(G->MidColor() == clNone);
    TrackBar1->SetPosition(G->RadialX());
    TrackBar2->SetPosition(G->RadialY());
    LRadialX->SetCaption(QString::number(G->RadialX()));
    LRadialY->SetCaption(QString::number(G->RadialY()));
    UDAngle->SetPosition(G->Angle());
    BSubEdit->LinkGradient(G->SubGradient());
    SBTransp->SetPosition(G->SubGradient()->Transparency());
    CBSubVisible->SetChecked(G->SubGradient()->Visible());
    BStart->Repaint();
    BMid->Repaint();
    BEnd->Repaint();
    SetDirectionColors();
}

// Mirrors only visibility, direction and colours; balance, radial offset and angle do not show in
// the preview. TheGradient must not be null here, and every caller tests it first.
void TTeeGradientEditor::SetPreview() {
    TTeeGradient* P = Preview->Gradient();
    P->SetVisible(TheGradient->Visible());
    P->SetDirection(TheGradient->Direction());
    P->SetStartColor(TheGradient->StartColor());
    P->SetMidColor(TheGradient->MidColor());
    P->SetEndColor(TheGradient->EndColor());
    Preview->Invalidate();
    SetDirectionColors();
}

void TTeeGradientEditor::EnableVisible() {
    // With IOnlyStart the colour controls stay enabled even while the gradient is hidden.
    const bool On = IOnlyStart || TheGradient->Visible();
    for (TControl* C :
         {static_cast<TControl*>(CBDirection), static_cast<TControl*>(BStart), static_cast<TControl*>(CBMid),
          static_cast<TControl*>(BMid), static_cast<TControl*>(BEnd), static_cast<TControl*>(BSwap),
          static_cast<TControl*>(Gallery)})
        C->SetEnabled(On);
}

void TTeeGradientEditor::EnableDirection() {
    const TGradientDirection D = TheGradient->Direction();
    // The middle colour is offered only outside the enum range gdFromCenter to gdRadial, and only
    // while the gradient is visible, unless IOnlyStart is set. The radial controls are enabled
    // only for gdRadial.
    const bool Middle = IOnlyStart || (TheGradient->Visible() && (D < gdFromCenter || D > gdRadial));
    CBMid->SetEnabled(Middle);
    BMid->SetEnabled(Middle);
    const bool Radial = D == gdRadial;
    for (TControl* C : {static_cast<TControl*>(TrackBar1), static_cast<TControl*>(TrackBar2),
                        static_cast<TControl*>(LRadialX), static_cast<TControl*>(LRadialY)})
        C->SetEnabled(Radial);
}

void TTeeGradientEditor::CBVisibleClick(TObject*) {
    if (!TheGradient) return;
    IModified = true;
    TheGradient->SetVisible(CBVisible->Checked());
    EnableVisible();
}

void TTeeGradientEditor::CBDirectionChange(TObject*) {
    if (!TheGradient || CBDirection->ItemIndex() < 0) return;
    IModified = true;
    TheGradient->SetDirection(TGradientDirection(CBDirection->ItemIndex()));
    EnableDirection();
    // For any direction from gdFromCenter on, the preset list loses its selection.
    if (TheGradient->Direction() >= gdFromCenter) Gallery->SetItemIndex(-1);
    SetPreview();
    SelectDirectionChart();
}

void TTeeGradientEditor::GalleryClick(TObject*) {
    if (!TheGradient || Gallery->ItemIndex() < 0) return;
    IModified = true;
    // A preset changes colours, direction and balance together, so all controls are refreshed
    // afterwards, not only the preview.
    ApplyPreset(TheGradient,
                int(reinterpret_cast<intptr_t>(Gallery->Items()->Objects(Gallery->ItemIndex()))));
    RefreshControls();
    SetPreview();
}

// BStart is linked to StartColor, so the colour is already set; this only marks the change and
// redraws the preview.
void TTeeGradientEditor::BStartClick(TObject*) {
    if (!TheGradient) return;
    IModified = true;
    SetPreview();
}

void TTeeGradientEditor::BMidClick(TObject*) {
    if (!TheGradient) return;
    IModified = true;
    // The colour just chosen may be clNone, so CBMid is synced to it.
    CBMid->SetChecked(TheGradient->MidColor() == clNone);
    SetPreview();
}

void TTeeGradientEditor::BSwapClick(TObject*) {
    if (!TheGradient) return;
    IModified = true;
    const TColor Start = TheGradient->StartColor();
    TheGradient->SetStartColor(TheGradient->EndColor());
    TheGradient->SetEndColor(Start);
    BStart->Repaint();
    BEnd->Repaint();
    SetPreview();
}

void TTeeGradientEditor::CBMidClick(TObject*) {
    if (!TheGradient) return;
    IModified = true;
    // IModified is set even during filling, since RefreshControls checking CBMid lands here;
    // FormShow resets it afterwards.
    if (SettingProps) return;
    if (CBMid->Checked()) {
        TheGradient->SetMidColor(clNone);
    } else {
        // If UseMiddleColor still leaves clNone, white is used so that unchecking always gives a
        // visible middle colour.
        TheGradient->UseMiddleColor();
        if (TheGradient->MidColor() == clNone) TheGradient->SetMidColor(clWhite);
    }
    BMid->Repaint();
    SetPreview();
}

void TTeeGradientEditor::SBBalanceChange(TObject*) {
    if (!TheGradient) return;
    IModified = true;
    // Under SettingProps the bar only mirrors the gradient, but the label below is still
    // refreshed.
    if (!SettingProps) TheGradient->SetBalance(SBBalance->Position());
    LabelBalance->SetCaption(FormatFloat(TeeMsg_DefPercentFormat, TheGradient->Balance()));
}

void TTeeGradientEditor::TrackBar1Change(TObject*) {
    if (!TheGradient) return;
    IModified = true;
    TheGradient->SetRadialX(TrackBar1->Position());
    LRadialX->SetCaption(QString::number(TheGradient->RadialX()));
}

void TTeeGradientEditor::TrackBar2Change(TObject*) {
    if (!TheGradient) return;
    IModified = true;
    TheGradient->SetRadialY(TrackBar2->Position());
    LRadialY->SetCaption(QString::number(TheGradient->RadialY()));
}

void TTeeGradientEditor::EAngleChange(TObject*) {
    // Text typed before the form shows, or text that is not an integer such as "12a" or "", leaves
    // the angle unchanged and the gradient unmarked.
    if (!TheGradient || !Showing()) return;
    int Angle = 0;
    if (!TryStrToInt(EAngle->Text().trimmed(), Angle)) return;
    IModified = true;
    TheGradient->SetAngle(Angle);
}

void TTeeGradientEditor::CBSubVisibleClick(TObject*) {
    if (!TheGradient) return;
    IModified = true;
    TheGradient->SubGradient()->SetVisible(CBSubVisible->Checked());
}

void TTeeGradientEditor::SBTranspChange(TObject*) {
    if (!TheGradient) return;
    IModified = true;
    TheGradient->SubGradient()->SetTransparency(SBTransp->Position());
}

void TTeeGradientEditor::BCancelClick(TObject*) {
    // Restores the gradient only when something changed and the gradient still exists. If
    // Changed.Fire returns false, ModalResult is not set, so the dialog stays open.
    if (IModified && TheGradient && Backup) {
        TheGradient->Assign(Backup);
        if (!TheGradient->Changed.Fire(this, TheGradient)) return;
    }
    SetModalResult(mrCancel);
}

namespace {
// The modal editor on Gradient. It belongs to no component: the form or button that opens it
// may be freed during its loop.
TTeeGradientEditor* NewGradientDialog(TCustomTeeGradient* Gradient, bool OnlyStart) {
    // Tag and TheGradient are both set so FormShow finds the gradient either way. OnlyStart hides
    // the end colour and swap buttons, and EnableVisible and EnableDirection then keep the
    // remaining controls enabled.
    auto* Editor = TeeCreateModalForm<TTeeGradientEditor>();
    Editor->SetTag(NativeInt(Gradient));
    Editor->TheGradient = Gradient;
    Editor->IOnlyStart = OnlyStart;
    Editor->BEnd->SetVisible(!OnlyStart);
    Editor->BSwap->SetVisible(!OnlyStart);
    return Editor;
}
} // namespace

// ---- TButtonGradient ----------------------------------------------------------------------

TButtonGradient::TButtonGradient(TComponent* AOwner) : TTeeButton(AOwner) {}

void TButtonGradient::LinkGradient(TCustomTeeGradient* Gradient) {
    // The empty property name links the button to the gradient object itself; Instance is what
    // GetGradient reads back.
    LinkProperty(Gradient, String());
    Instance = Gradient;
    Invalidate();
}

TCustomTeeGradient* TButtonGradient::GetGradient() const {
    // Yields null when nothing is linked or the linked object is no gradient.
    return dynamic_cast<TCustomTeeGradient*>(Instance);
}

// The unique_ptr owns the editor here, and FEditor only points at it while ShowModal runs.
void TButtonGradient::Click() {
    // The dialog opened here belongs to this button, however the click came.
    const platform::detail::TInputScope scope{this};
    TCustomTeeGradient* G = GetGradient();
    if (!G) {
        TTeeButton::Click();
        return;
    }
    std::unique_ptr<TTeeGradientEditor> Editor(NewGradientDialog(G, OnlyStart));
    FEditor = Editor.get();
    // The button may be freed during the modal loop. After ShowModal, members are touched only
    // while Watch still reports the button alive, on the exception path as well, which rethrows.
    const TComponentWatch Watch{this};
    bool Ok = false;
    try {
        Ok = Editor->ShowModal() == mrOk;
    } catch (...) {
        if (Watch.Alive(this)) FEditor = nullptr;
        throw;
    }
    if (!Watch.Alive(this)) return;
    FEditor = nullptr;
    if (Ok) {
        Invalidate();
        TTeeButton::Click();
    }
}

void TButtonGradient::DrawSymbol(TTeeCanvas* ACanvas) {
    TCustomTeeGradient* G = GetGradient();
    // A disabled button, or one with no gradient, draws no sample.
    if (!Enabled() || !G) return;
    const TRect R = SymbolRectangle();
    G->Draw(ACanvas, R);
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Pen()->SetWidth(1);
    ACanvas->Pen()->SetColor(G->Visible() ? clBlack : TColor(0x808080));
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->Rectangle(R);
}

// ---- EditTeeGradient ----------------------------------------------------------------------

bool EditTeeGradient(TComponent*, TCustomTeeGradient* Gradient, bool OnlyStart, bool HideVisible) {
    // HideVisible hides the Visible checkbox. The result is true only after OK, and the editor is
    // freed on return.
    std::unique_ptr<TTeeGradientEditor> Editor(NewGradientDialog(Gradient, OnlyStart));
    Editor->CBVisible->SetVisible(!HideVisible);
    return Editor->ShowModal() == mrOk;
}
