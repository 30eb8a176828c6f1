/*
 * Lists the series of a chart, or of one series group, as owner-drawn rows with up to four
 * sections: icon, active check, colour sample and title. Each row's object is its series pointer,
 * which Series(i) casts back. The list registers as a listener and for free notification of its
 * chart, and chart events delete, retitle or refill rows. Every refill goes through FillSeries,
 * which mirrors the rows into OtherItems, reselects a row and fires OnOtherItemsChange and
 * OnRefresh. Mouse actions in the sections toggle activity, edit the colour or type, or drag rows
 * to swap series, and keys add, delete or retitle series. Dialogs run under component watches,
 * because their message loops can free the list or its series.
 */
#include "chart/editor/ChartListBox.h"

#include "chart/editor/EditorIcons.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/EditColor.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Edit.h"
#include "platform/controls/StdControlTypes.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"

#include <algorithm>

// While these are null, Insert and a double-click on an icon do nothing: AddSeriesGallery returns
// null and ChangeTypeSeries returns early.
TTeeAddGalleryProc TeeAddGalleryProc = nullptr;
TTeeChangeGalleryProc TeeChangeGalleryProc = nullptr;

ORVO_IMPLEMENT_CLASS(TChartListBox, TCustomListBox)
ORVO_IMPLEMENT_EVENT_TYPE(TListBoxSeriesEvent)
ORVO_IMPLEMENT_EVENT_TYPE(TListBoxChangeOrderEvent)
ORVO_IMPLEMENT_EVENT_TYPE(TListBoxDblClickEvent)

ORVO_PUBLISHED(TChartListBox) {
    using S = TChartListBox;
    PublishWinControlBasics(P);
    P.Property("AllowAddSeries", &S::AllowAddSeries, &S::SetAllowAddSeries).Default(true);
    P.Property("AllowDeleteSeries", &S::AllowDeleteSeries, &S::SetAllowDeleteSeries).Default(true);
    P.Property("AskDelete", &S::AskDelete, &S::SetAskDelete).Default(true);
    P.Property("Chart", &S::Chart, &S::SetChart);
    P.Property("CheckStyle", &S::CheckStyle, &S::SetCheckStyle).Default(cbsCheck);
    P.Property("EnableChangeColor", &S::EnableChangeColor, &S::SetEnableChangeColor).Default(true);
    P.Property("EnableDragSeries", &S::EnableDragSeries, &S::SetEnableDragSeries).Default(true);
    P.Property("EnableChangeType", &S::EnableChangeType, &S::SetEnableChangeType).Default(true);
    P.Property("FontSeriesColor", &S::FontSeriesColor, &S::SetFontSeriesColor).Default(false);
    P.Property("ShowActiveCheck", &S::ShowActiveCheck, &S::SetShowActiveCheck).Default(true);
    P.Property("ShowSeriesColor", &S::ShowSeriesColor, &S::SetShowSeriesColor).Default(true);
    P.Property("ShowSeriesIcon", &S::ShowSeriesIcon, &S::SetShowSeriesIcon).Default(true);
    P.Property("ShowSeriesTitle", &S::ShowSeriesTitle, &S::SetShowSeriesTitle).Default(true);
    P.Property("MultiSelect", &S::MultiSelect, &S::SetMultiSelect).Default(true);
    P.Property("BorderStyle", &S::BorderStyle, &S::SetBorderStyle).Default(bsSingle);
    P.Property("Color", &S::Color, &S::SetColor).Type(TypeInfoTColor());
    P.Property("Sorted", &S::Sorted, &S::SetSorted).Default(false);
    P.Property("OnChangeActive", &S::OnChangeActive);
    P.Property("OnChangeColor", &S::OnChangeColor);
    P.Property("OnChangeOrder", &S::OnChangeOrder);
    P.Property("OnDblClickSeries", &S::OnDblClickSeries);
    P.Property("OnOtherItemsChange", &S::OnOtherItemsChange);
    P.Property("OnRefresh", &S::OnRefresh);
    P.Property("OnRemovedSeries", &S::OnRemovedSeries);
}

TChartListBox::TChartListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
    // SectionLeft adds up the widths of the visible sections before a given one. With all four
    // sections visible, the title starts at 26 + 16 + 26 = 68.
    FSections[SectionIcon] = {26, true};
    FSections[SectionActive] = {16, true};
    FSections[SectionColor] = {26, true};
    FSections[SectionTitle] = {216, true};
    SetStyle(lbOwnerDrawFixed);
    SetItemHeight(24);
    SetSorted(false);
    SetMultiSelect(true);
    // When the listed group is freed, GroupGone runs, and FGroup goes null (TEditedObject's free
    // event), so the refill lists the whole chart again.
    FGroup.OnFree() = TNotifyEvent(this, &TChartListBox::GroupGone);
}

TChartListBox::~TChartListBox() {
    // FDestroying is set first, so that ClearItems, GroupGone, Notification and TeeEvent stop
    // refilling rows while the list is being torn down.
    FDestroying = true;
    // The title editor has no owner, so the list frees it here.
    FreeAndNil(FEditor);
    RemoveChartListener();
    FChart = nullptr;
}

HResult TChartListBox::QueryInterface(const TGUID& IID, void** Obj) {
    if (IID == IID_IInterface) {
        *Obj = static_cast<IInterface*>(this);
        return S_OK;
    }
    *Obj = nullptr;
    return E_NOINTERFACE;
}

// ---- what is listed -------------------------------------------------------------------------

void TChartListBox::RemoveChartListener() {
    if (!FChart) return;
    // Both registrations made in SetChart are undone, so a chart the list left no longer calls it.
    FChart->RemoveFreeNotification(this);
    FChart->RemoveListener(this);
}

void TChartListBox::SetChart(TCustomAxisPanel* Value) {
    if (FChart == Value) return;
    RemoveChartListener();
    FChart = Value;
    // A null chart leaves an empty list. Otherwise, filling with no series to keep selects row 0
    // when there is any.
    if (!FChart) {
        ClearItems();
        return;
    }
    FChart->FreeNotification(this);
    FChart->Listeners()->Add(this);
    FillSeries(nullptr);
}

void TChartListBox::SetGroup(TSeriesGroup* Value) {
    if (FGroup == Value) return;
    FGroup = Value;
    // The selected series stays selected when it is also in the new group; otherwise row 0 is
    // selected.
    FillSeries(SelectedSeries());
}

// The listed group was freed: the list shows the chart's series again, unless the chart
// itself is going (its groups go with it, and it tells the list on its own).
void TChartListBox::GroupGone(TObject*) {
    if (FDestroying || ComponentState().Contains(csDestroying)) return;
    if (!FChart || FChart->ComponentState().Contains(csDestroying)) return;
    FillSeries(SelectedSeries());
}

void TChartListBox::SetNames(bool Value) {
    if (FNames == Value) return;
    FNames = Value;
    // FNames switches the rows between component names and titles (or names, for series without a
    // title). FillSeriesItems receives the opposite flag.
    FillSeries(SelectedSeries());
}

void TChartListBox::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomListBox::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FChart) {
        // A chart in its destruction takes its listener list with it; by the time its removal
        // is announced only its component part is left to call.
        if (!AComponent->ComponentState().Contains(csDestroying)) FChart->RemoveListener(this);
        FChart = nullptr;
        if (!FDestroying) ClearItems();
    }
    // ReferenceChart is only a fallback for drawing colour samples, so it is cleared on its own.
    if (AComponent == ReferenceChart) ReferenceChart = nullptr;
}

String TChartListBox::RowText(TCustomChartSeries* ASeries) const {
    return FNames ? ASeries->Name() : SeriesTitleOrName(ASeries);
}

void TChartListBox::UpdateRowText(TCustomChartSeries* ASeries) {
    const int row = Items()->IndexOfObject(ASeries);
    if (row < 0) return;
    Items()->SetStrings(row, RowText(ASeries));
    // OtherItems is taken to be in the same row order; a row it lacks is skipped rather than
    // added.
    if (OtherItems && row < OtherItems->Count()) OtherItems->SetStrings(row, RowText(ASeries));
}

template <class F> void TChartListBox::WithWindow(F&& Work) {
    bool lend = false;
    // No window is made while the list is loading or being destroyed. An EInvalidOperation from
    // HandleNeeded leads to a borrowed parent only when the list has no parent. With a parent,
    // Work runs anyway.
    if (!HandleAllocated() && !ComponentState().Contains(csLoading) &&
        !ComponentState().Contains(csDestroying)) {
        try {
            HandleNeeded();
        } catch (const EInvalidOperation&) {
            lend = !Parent();
        }
    }
    if (!lend) {
        Work();
        return;
    }
    // The temporary form is the list's parent only while Work runs. Give's destructor unparents
    // the list and frees the form even when Work throws.
    auto* lender = new TForm(nullptr, 0);
    SetParent(lender);
    struct Give {
        TChartListBox* list;
        TForm* form;
        ~Give() {
            list->SetParent(nullptr);
            FreeObject(form);
        }
    } give{this, lender};
    Work();
}

void TChartListBox::CopyToOtherItems() {
    if (!OtherItems) return;
    try {
        OtherItems->Assign(Items());
    } catch (const EInvalidOperation&) {
        // A list that cannot change now (a combo box without window) catches up later.
    }
}

void TChartListBox::CheckLegendStyle() {
    // The check style follows the legend's check boxes only for a TCustomChart whose legend shows
    // them; otherwise the current style is kept.
    if (auto* chart = dynamic_cast<TCustomChart*>(FChart))
        if (chart->Legend()->CheckBoxes()) SetCheckStyle(chart->Legend()->CheckBoxesStyle());
}

void TChartListBox::FillSeries(TChartSeries* OldSeries) {
    WithWindow([&] {
        Items()->BeginUpdate();
        // EndUpdate runs from the destructor, so the update count stays balanced even when filling
        // throws.
        struct End {
            TStrings* items;
            ~End() { items->EndUpdate(); }
        } end{Items()};
        Items()->Clear();
        if (FChart) {
            FillSeriesItems(Items(), FGroup ? FGroup->Series() : FChart->SeriesList(), !FNames);
            CheckLegendStyle();
        }
    });
    CopyToOtherItems();
    // The old series' row is selected again if it is still listed; otherwise row 0 is. For
    // example, with a group that lacks the old series, row 0 is chosen.
    int row = OldSeries ? Items()->IndexOfObject(OldSeries) : -1;
    if (row < 0 && Count() > 0) row = 0;
    if (row >= 0) SelectSeries(row);
    OnOtherItemsChange.FireOrStop(this, this);
    OnRefresh.FireOrStop(this, this);
}

void TChartListBox::UpdateSeries() {
    // Without a window the rows are not rebuilt here.
    if (HandleAllocated()) FillSeries(SelectedSeries());
}

void TChartListBox::ClearItems() {
    if (FDestroying || ComponentState().Contains(csDestroying)) return;
    WithWindow([&] { Items()->Clear(); });
    if (OtherItems) {
        try {
            OtherItems->Clear();
        } catch (const EInvalidOperation&) {
            // As in CopyToOtherItems.
        }
    }
}

// ---- selection ------------------------------------------------------------------------------

TChartSeries* TChartListBox::Series(int Index) const {
    // An out-of-range index gives null, so callers can pass ItemIndex() == -1 without checking.
    if (Index < 0 || Index >= Count()) return nullptr;
    return static_cast<TChartSeries*>(Items()->Objects(Index));
}

TChartSeries* TChartListBox::SelectedSeries() const {
    return Series(ItemIndex());
}

void TChartListBox::SetSelectedSeries(TChartSeries* Value) {
    const int row = Value ? Items()->IndexOfObject(Value) : -1;
    if (row >= 0) SelectSeries(row);
}

void TChartListBox::SelectSeries(int Index) {
    if (Index < 0 || Index >= Count()) return;
    SetItemIndex(Index);
    // In a multi-select list, moving the current row alone does not select it, so the row is also
    // marked selected.
    if (MultiSelect()) SetSelected(Index, true);
}

bool TChartListBox::AnySelected() {
    if (!MultiSelect()) return ItemIndex() != -1;
    if (SelCount() > 0) return true;
    if (ItemIndex() == -1) return false;
    // A current row that is not marked selected counts as selected, and is marked so.
    // SelectedList, called after this in DeleteSeries and ChangeTypeSeries, then includes it.
    SetSelected(ItemIndex(), true);
    return true;
}

int TChartListBox::GetItemIndex() const {
    return Count() == 0 ? -1 : ItemIndex();
}

int TChartListBox::SeriesAtMousePos(TPoint& P) {
    return ItemAtPos(P, true);
}

std::vector<TChartSeries*> TChartListBox::SelectedList() {
    std::vector<TChartSeries*> out;
    if (MultiSelect()) {
        // The series come in row order, one per selected row.
        for (int i = 0; i < Count(); ++i)
            if (Selected(i)) out.push_back(Series(i));
    } else if (TChartSeries* s = SelectedSeries()) {
        out.push_back(s);
    }
    return out;
}

// ---- sections -------------------------------------------------------------------------------

int TChartListBox::SectionLeft(int Section) const {
    int left = 0;
    for (int i = 0; i < Section; ++i)
        if (FSections[size_t(i)].Visible) left += FSections[size_t(i)].Width;
    return left;
}

bool TChartListBox::PointInSection(const TPoint& P, int Section) const {
    const TListBoxSection& s = FSections[size_t(Section)];
    if (!s.Visible) return false;
    const int left = SectionLeft(Section);
    // The bounds are strict: a click exactly on a section's edge belongs to neither section.
    return P.X > left && P.X < left + s.Width;
}

void TChartListBox::SetSectionVisible(int Section, bool Value) {
    FSections[size_t(Section)].Visible = Value;
    Invalidate();
}

void TChartListBox::SetCheckStyle(TCheckBoxesStyle Value) {
    FCheckStyle = Value;
    // A radio style keeps only the first active series in row order active. With rows A and B both
    // active, B is switched off. This happens only while the list is showing.
    if (Value == cbsRadio && Showing()) {
        bool first = true;
        for (int i = 0; i < Count(); ++i) {
            TChartSeries* s = Series(i);
            if (!s || !s->Active()) continue;
            if (!first) s->SetActive(false);
            first = false;
        }
    }
    Invalidate();
}

void TChartListBox::SetFontSeriesColor(bool Value) {
    FFontSeriesColor = Value;
    Invalidate();
}

// ---- drawing --------------------------------------------------------------------------------

void TChartListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    TCanvas* canvas = Canvas();
    const bool focused = Focused();
    const bool isCurrent = Index == ItemIndex();
    // A current row in an unfocused list counts as selected, so the selection stays visible after
    // focus leaves.
    const bool selected = State.Contains(odSelected) || (!focused && isCurrent);
    // The current row of a list without the keyboard is marked in the inactive colours, its
    // title in their own text colour so that it stays readable.
    const bool inactiveCurrent = !focused && isCurrent;
    TColor back = Color();
    if (inactiveCurrent)
        back = clInactiveCaption;
    else if (selected)
        back = clHighlight;
    else if (State.Contains(odFocused))
        back = clInactiveCaption;
    const int titleLeft = Rect.Left + SectionLeft(SectionTitle);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(back);
    canvas->FillRect(Rect);
    // Everything left of the title (up to 2 pixels before it) is refilled in the plain list
    // colour, so the selection colour covers only the title.
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(TRect{Rect.Left, Rect.Top, titleLeft - 2, Rect.Bottom});

    TChartSeries* series = Series(Index);
    if (!series) return;
    if (ShowSeriesIcon())
        TeeDrawEditorIcon(canvas, series, Rect.Left + SectionLeft(SectionIcon),
                          Rect.Top + (Rect.Bottom - Rect.Top - TeeEditorIconSize) / 2);
    if (ShowSeriesColor() && series->UseSeriesColor()) {
        const int x = Rect.Left + SectionLeft(SectionColor) - 2;
        const TRect sample{x + 4, Rect.Top + 4, x + FSections[SectionColor].Width - 4, Rect.Bottom - 4};
        // A series with no parent chart takes its legend settings from ReferenceChart.
        TCustomAxisPanel* owner = series->ParentChart() ? series->ParentChart() : ReferenceChart;
        TTeeShadow* shadow = nullptr;
        if (auto* chart = dynamic_cast<TCustomChart*>(owner))
            if (chart->Legend()->Symbol()->Shadow()->Visible()) shadow = chart->Legend()->Symbol()->Shadow();
        const int oldSize = shadow ? shadow->Size() : 0;
        const int oldHoriz = shadow ? shadow->HorizSize() : 0;
        const int oldVert = shadow ? shadow->VertSize() : 0;
        // The sample is drawn with a 3-pixel legend-symbol shadow. Restore then puts back the
        // shadow's horizontal and vertical sizes, even when painting throws.
        if (shadow) shadow->SetSize(3);
        struct Restore {
            TTeeShadow* shadow;
            int horiz, vert;
            ~Restore() {
                if (!shadow) return;
                shadow->SetHorizSize(horiz);
                shadow->SetVertSize(vert);
            }
        } restore{shadow, oldHoriz, oldVert};
        (void)oldSize;
        PaintSeriesLegend(series, canvas, sample, ReferenceChart);
    }
    if (ShowActiveCheck())
        TeeDrawCheckBox(Rect.Left + SectionLeft(SectionActive) + 2, Rect.Top + (Rect.Height() - 13) / 2,
                        canvas, series->Active(), Color(), FCheckStyle == cbsCheck);
    if (ShowSeriesTitle()) {
        TColor text = Font()->Color();
        if (inactiveCurrent)
            text = clInactiveCaptionText;
        else if (selected)
            text = clHighlightText;
        else if (FFontSeriesColor)
            text = series->SeriesColor();
        canvas->Font()->Assign(Font());
        canvas->Font()->SetColor(text);
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(titleLeft + 1,
                        Rect.Top + (ItemHeight() - canvas->TextHeight(QStringLiteral("W"))) / 2,
                        Items()->Strings(Index));
        canvas->Brush()->SetStyle(bsSolid);
    }
}

// ---- mouse and keys -------------------------------------------------------------------------

void TChartListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Hiding the title editor first commits its text (HideEditor) before the click moves the
    // selection.
    HideEditor();
    TCustomListBox::MouseDown(Button, Shift, X, Y);
    FHitPoint = TPoint{X, Y};
    if (ItemIndex() == -1) return;
    const int row = ItemAtPos(FHitPoint, true);
    if (TChartSeries* series = Series(row)) {
        if (PointInSection(FHitPoint, SectionActive)) {
            if (FCheckStyle == cbsRadio) {
                // In radio style, the clicked series becomes the only active one among the listed
                // rows; in check style, it just toggles.
                for (int i = 0; i < Count(); ++i)
                    if (TChartSeries* s = Series(i)) s->SetActive(s == series);
            } else {
                series->SetActive(!series->Active());
            }
            // Rows of series in a chart are repainted by the chart's seChangeActive event
            // (TeeEvent); a series in no chart sends none.
            if (!series->ParentChart()) Invalidate();
            OnChangeActive.FireOrStop(this, this, series);
        } else if (FEnableDragSeries && PointInSection(FHitPoint, SectionTitle) && !FDblClicked &&
                   Button == mbLeft && !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) &&
                   !Shift.Contains(ssDouble)) {
            BeginDrag(false);
        }
    }
    FDblClicked = false;
    OnOtherItemsChange.FireOrStop(this, this);
}

void TChartListBox::MouseMove(TShiftState Shift, int X, int Y) {
    TCursor cursor = crDefault;
    const TPoint p{X, Y};
    if (!ComponentState().Contains(csDesigning) && Count() > 0 && ItemAtPos(p, true) != -1) {
        // The first visible section under the pointer decides the cursor. Only the icon and colour
        // sections, when their changes are enabled, show the hand.
        for (int section = SectionIcon; section <= SectionColor; ++section) {
            if (!PointInSection(p, section)) continue;
            if ((section == SectionIcon && FEnableChangeType) ||
                (section == SectionColor && FEnableChangeColor))
                cursor = crHandPoint;
            break;
        }
    }
    SetCursor(cursor);
    TCustomListBox::MouseMove(Shift, X, Y);
}

void TChartListBox::DblClick() {
    FDblClicked = true;
    TCustomListBox::DblClick();
    // The section test uses the point stored by the preceding MouseDown, and it acts only when
    // that row is selected.
    const int row = ItemAtPos(FHitPoint, true);
    TChartSeries* series = Series(row);
    if (!series || !(MultiSelect() ? Selected(row) : row == ItemIndex())) return;
    if (PointInSection(FHitPoint, SectionIcon)) {
        if (FEnableChangeType) ChangeTypeSeries(this);
    } else if (PointInSection(FHitPoint, SectionColor)) {
        if (FEnableChangeColor && series->UseSeriesColor()) {
            TColor color = series->SeriesColor();
            // The colour dialog's loop may free the series or this list.
            const TComponentWatch watch{series, this};
            if (EditColorDialog(this, color) && watch.Alive(series) && watch.Alive(this)) {
                series->SetSeriesColor(color);
                // A chosen colour sets one colour for the whole series, so per-point colours are
                // turned off.
                series->SetColorEachPoint(false);
                OnChangeColor.FireOrStop(this, this, series);
            }
        }
    } else if (PointInSection(FHitPoint, SectionTitle)) {
        if (OnDblClickSeries) OnDblClickSeries.FireOrStop(this, this, row);
    }
}

void TChartListBox::KeyUp(Word& Key, TShiftState Shift) {
    TCustomListBox::KeyUp(Key, Shift);
    switch (Key) {
    case VK_INSERT:
        if (FAllowAddSeries) AddSeriesGallery();
        break;
    case VK_DELETE:
        if (FAllowDeleteSeries) DeleteSeries();
        break;
    case VK_F2:
        if (SelectedSeries()) ShowEditor();
        break;
    default:
        break;
    }
}

void TChartListBox::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    TCustomListBox::DragOver(Source, X, Y, State, Accept);
    // Only rows dragged from this list are accepted.
    Accept = Source == this && FEnableDragSeries;
}

void TChartListBox::DragDrop(TObject* Source, int X, int Y) {
    TCustomListBox::DragDrop(Source, X, Y);
    if (ItemIndex() == -1) return;
    const int row = ItemAtPos(TPoint{X, Y}, true);
    // The current row, set by the MouseDown that started the drag, changes places with the row
    // under the drop point.
    if (row != -1 && row != ItemIndex()) SwapSeries(ItemIndex(), row);
}

// ---- operations -----------------------------------------------------------------------------

void TChartListBox::SwapSeries(int Index1, int Index2) {
    TChartSeries* first = Series(Index1);
    TChartSeries* second = Series(Index2);
    if (!first || !second || Index1 == Index2) return;
    Items()->Exchange(Index1, Index2);
    if (OtherItems) {
        try {
            OtherItems->Exchange(Index1, Index2);
        } catch (const EInvalidOperation&) {
            // As in CopyToOtherItems.
        } catch (const EListError&) {
            // Not in step with the rows: the next fill copies them again.
        }
    }
    if (FChart) {
        // Rows are not chart positions when a group is shown or series are hidden: the two
        // series change places where each of them is (the chart swaps them in their group).
        FChart->ExchangeSeries(first, second);
        OnChangeOrder.FireOrStop(this, this, Series(Index1), Series(Index2));
    }
    if (TCustomForm* form = GetParentForm(); form && CanFocus()) form->SetActiveControl(this);
    if (MultiSelect()) ClearSelection();
    // The selection follows the first series to wherever it is listed after the swap.
    SelectSeries(Items()->IndexOfObject(first));
    OnRefresh.FireOrStop(this, this);
    RefreshDesigner();
}

void TChartListBox::MoveCurrentUp() {
    const int i = ItemIndex();
    // The first row cannot move up, and with no current row (-1) nothing moves.
    if (i > 0) SwapSeries(i, i - 1);
}

void TChartListBox::MoveCurrentDown() {
    const int i = ItemIndex();
    if (i != -1 && i < Count() - 1) SwapSeries(i, i + 1);
}

bool TChartListBox::DeleteSeries() {
    if (!AnySelected()) return false;
    if (FAskDelete) {
        const String what =
            MultiSelect() && SelCount() > 1 ? TeeMsg_SelectedSeries : RowText(SelectedSeries());
        // The question's loop may free this list, or series of it.
        const TComponentWatch watch{this};
        if (!TeeYesNoDelete(what, this) || !watch.Alive(this)) return false;
    }
    // Collected first: each series' rows go as the chart tells of its removal, which moves
    // the selection under any loop over the rows.
    for (TChartSeries* series : SelectedList())
        FreeObject(series);
    // The chart's seRemove events have already deleted the rows, and selection restarts at row 0.
    if (Count() > 0) {
        if (MultiSelect()) ClearSelection();
        SelectSeries(0);
    }
    OnRefresh.FireOrStop(this, this);
    RefreshDesigner();
    return true;
}

void TChartListBox::CloneSeries() {
    TChartSeries* series = SelectedSeries();
    if (!series) return;
    // The clone is listed as the chart adds it, before it takes the original's title.
    if (TChartSeries* clone = CloneChartSeries(series)) UpdateRowText(clone);
}

bool TChartListBox::RenameSeries() {
    TChartSeries* series = Series(ItemIndex());
    if (!series) return false;
    const String before = RowText(series);
    String answer = FNames ? series->Name() : SeriesTitleOrName(series);
    bool changed = false;
    TComponentWatch watch{series, this};
    const bool answered = InputQuery(TeeMsg_ChangeSeriesTitle, TeeMsg_NewSeriesTitle, answer);
    // The dialog's loop may have freed the series or this list, or moved the series' row
    // (other series added or freed meanwhile).
    if (!watch.Alive(this) || !watch.Alive(series)) return false;
    if (answered && !answer.isEmpty()) {
        if (FNames) {
            // A new name is written into its row here directly. A title goes through SetTitle, and
            // its row is updated by the chart's seChangeTitle event.
            series->SetName(answer);
            if (const int row = Items()->IndexOfObject(series); row >= 0) Items()->SetStrings(row, answer);
            series->Repaint();
        } else {
            // The component name as title means no title of its own.
            series->SetTitle(answer == series->Name() ? String() : answer);
        }
        changed = RowText(series) != before;
    }
    // The row is looked up again, because the dialog may have moved it.
    SelectSeries(Items()->IndexOfObject(series));
    return changed;
}

void TChartListBox::ChangeTypeSeries(TObject*) {
    if (!AnySelected() || !FChart || !TeeChangeGalleryProc) return;
    std::vector<TChartSeries*> list = SelectedList();
    if (list.empty()) return;
    // The gallery's loop may free selected series: the others change type after it.
    TComponentWatch watch{this};
    for (TChartSeries* s : list)
        watch.Watch(s);
    TChartSeries* first = list.front();
    TClass cls = TeeChangeGalleryProc(Owner(), first);
    // The list itself may have gone with its form.
    if (!watch.Alive(this)) return;
    // The first series is handed to the gallery, which applies the new type to it itself. Only the
    // remaining series that still exist are retyped with the class it returns; a null class
    // changes none of them.
    list.front() = first;
    list.erase(std::remove_if(list.begin() + 1, list.end(), [&](TChartSeries* s) { return !watch.Alive(s); }),
               list.end());
    for (size_t i = 1; i < list.size(); ++i)
        if (cls) list[i] = ChangeSeriesType(list[i], cls);
    if (MultiSelect()) ClearSelection();
    for (TChartSeries* s : list)
        if (s) SelectSeries(Items()->IndexOfObject(s));
    OnRefresh.FireOrStop(this, this);
    RefreshDesigner();
}

TChartSeries* TChartListBox::AddSeriesGallery() {
    if (!TeeAddGalleryProc) return nullptr;
    // The gallery's loop may free this list (with the form that holds it): the new series
    // then stays in its chart and nothing of the list is touched.
    const TComponentWatch watch{this};
    TChartSeries* series = TeeAddGalleryProc(Owner(), FChart, SelectedSeries());
    if (!watch.Alive(this)) return nullptr;
    // A null result (gallery cancelled) leaves the selection and the designer as they were.
    if (series) {
        if (MultiSelect()) ClearSelection();
        SetSelectedSeries(series);
        OnRefresh.FireOrStop(this, this);
        RefreshDesigner();
    }
    return series;
}

// ---- in-place title editor ------------------------------------------------------------------

void TChartListBox::ShowEditor() {
    TChartSeries* series = SelectedSeries();
    if (!series || !ShowSeriesTitle()) return;
    if (!FEditor) {
        FEditor = new TEdit(nullptr);
        FEditor->SetAutoSize(false);
        FEditor->SetParent(this);
        FEditor->OnKeyDown = TKeyEvent(this, &TChartListBox::EditorKeyDown);
        FEditor->OnKeyPress = TKeyPressEvent(this, &TChartListBox::EditorKeyPress);
    }
    // The series pointer is kept in the editor's Tag. HideEditor writes the title back only if
    // that series still has a row, since a freed series loses its row through seRemove.
    FEditor->SetTag(reinterpret_cast<NativeInt>(series));
    FEditor->SetText(series->Title());
    const TRect row = ItemRect(ItemIndex());
    // The editor covers the title section of the current row, 2 pixels further left and 1 pixel
    // taller than the row.
    FEditor->SetBounds(SectionLeft(SectionTitle) - 2, row.Top, FSections[SectionTitle].Width,
                       ItemHeight() + 1);
    FEditor->Show();
    if (FEditor->CanFocus()) FEditor->SetFocus();
}

void TChartListBox::HideEditor() {
    if (!FEditor || !FEditor->Visible()) return;
    FEditor->Hide();
    if (auto* series = reinterpret_cast<TChartSeries*>(FEditor->Tag());
        series && Items()->IndexOfObject(series) >= 0)
        series->SetTitle(FEditor->Text());
}

void TChartListBox::EditorKeyDown(TObject*, Word& Key, TShiftState) {
    if (Key != VK_RETURN && Key != VK_ESCAPE && Key != VK_UP && Key != VK_DOWN && Key != VK_F2) return;
    // Escape hides the editor and drops the text; Return, Up, Down and F2 commit it through
    // HideEditor.
    if (Key == VK_ESCAPE)
        FEditor->Hide();
    else
        HideEditor();
    if (CanFocus()) SetFocus();
    Invalidate();
}

void TChartListBox::EditorKeyPress(TObject*, QChar& Key) {
    // Return and Escape are swallowed as characters once EditorKeyDown has handled them, so the
    // edit box does not act on them again.
    if (Key == QChar(VK_RETURN) || Key == QChar(VK_ESCAPE)) Key = QChar(0);
}

// ---- chart events ---------------------------------------------------------------------------

void TChartListBox::TeeEvent(TTeeEvent* Event) {
    if (FDestroying || ComponentState().Contains(csDestroying)) return;
    if (auto* e = dynamic_cast<TTeeSeriesEvent*>(Event)) {
        switch (e->Event) {
        case seRemove: {
            // The row at the same index in OtherItems is deleted only if that index exists.
            // OnRemovedSeries fires even for a series that was not listed.
            const int row = Items()->IndexOfObject(e->Series);
            if (row >= 0) {
                WithWindow([&] { Items()->Delete(row); });
                if (OtherItems) {
                    try {
                        if (row < OtherItems->Count()) OtherItems->Delete(row);
                    } catch (const EInvalidOperation&) {
                        // As in CopyToOtherItems.
                    }
                }
            }
            OnRemovedSeries.FireOrStop(this, this, e->Series);
            break;
        }
        case seChangeTitle:
            UpdateRowText(e->Series);
            break;
        case seChangeColor:
            Invalidate();
            break;
        case seChangeActive:
            CheckLegendStyle();
            Invalidate();
            break;
        case seAdd:
        // Additions and swaps rebuild all rows, since their order or group membership may have
        // changed. Data changes do not touch the rows.
        case seSwap:
            FillSeries(SelectedSeries());
            break;
        case seDataChanged:
            break;
        }
    } else if (dynamic_cast<TTeeView3DEvent*>(Event)) {
        // Any 3D-view change is answered with a repaint.
        Invalidate();
    }
}
