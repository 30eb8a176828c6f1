/*
 * Implements a bar of nine flat navigation buttons and a descendant bar bound to a chart grid. The
 * bar builds its buttons once in the constructor and lays the visible ones across its width in
 * SetSize whenever its bounds or size change. It tracks a focused button that the arrow keys move
 * and the space key clicks. Each button click goes through ClickHandler to the virtual BtnClick.
 * TChartGridNavigator overrides BtnClick to move or edit its grid inside DriveTarget, then lets
 * the base refresh enablement and fire OnButtonClicked; it also hooks the grid's active and
 * selection callbacks so that enablement follows the selected row.
 */
#include "chart/grid/TeeNavigator.h"

#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/OwnCode.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/grid/ChartGrid.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/Messages.h"
#include "platform/controls/StdControlTypes.h"
#include "platform/controls/Timer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TTeeNavButton, TSpeedButton)
ORVO_IMPLEMENT_CLASS(TCustomTeeNavigator, TCustomPanelNoCaption)
ORVO_IMPLEMENT_CLASS(TChartGridNavigator, TCustomTeeNavigator)
ORVO_IMPLEMENT_ENUM_TYPE(TTeeNavigateBtn, "nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert", "nbDelete",
                         "nbEdit", "nbPost", "nbCancel")
ORVO_IMPLEMENT_EVENT_TYPE(TTeeNavClick)

ORVO_PUBLISHED(TChartGridNavigator) {
    using S = TChartGridNavigator;
    PublishWinControlBasics(P);
    P.Property("Grid", &S::Grid, &S::SetGrid);
}

namespace {
// Indexed in TTeeNavigateBtn order; each name becomes the resource name "TeeNav_" plus the name.
constexpr const char* GlyphNames[9] = {"First",  "Prior", "Next", "Last",  "Insert",
                                       "Delete", "Edit",  "Post", "Cancel"};
// Shown when the glyph resource is missing, so that the button can still be told apart.
constexpr const char* FallbackCaptions[9] = {"|<", "<", ">", ">|", "+", "-", "E", "OK", "X"};
// Timer intervals: the first repeat comes after FirstDelay, and each later one after RepeatDelay.
constexpr int FirstDelay = 400;
constexpr int RepeatDelay = 100;
} // namespace

// ---- button --------------------------------------------------------------------------------------

TTeeNavButton::~TTeeNavButton() {
    // The timer is created with no owner, so the button frees it itself.
    delete FRepeatTimer;
}

void TTeeNavButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TSpeedButton::MouseDown(Button, Shift, X, Y);
    // The base press handling always runs, but only a left press on an enabled button starts a
    // repeat.
    if (Button != mbLeft || !Enabled()) return;
    // The timer is created on the first press and reused for every later press.
    if (!FRepeatTimer) {
        FRepeatTimer = new TTimer(nullptr);
        FRepeatTimer->SetOnTimer(TNotifyEvent(this, &TTeeNavButton::TimerExpired));
    }
    // Every press restarts at the longer first delay; TimerExpired switches to the short one on
    // its first tick.
    FRepeatTimer->SetInterval(FirstDelay);
    FRepeatTimer->SetEnabled(true);
    // One step at once; the release adds none.
    FHeld = true;
    // The base Click is called so that this class's own Click, which drops clicks while FHeld is
    // set, does not swallow it.
    TSpeedButton::Click();
}

void TTeeNavButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The timer stops before the base release runs, and FHeld is cleared only after it, so the
    // click the release raises still meets FHeld and is dropped.
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
    TSpeedButton::MouseUp(Button, Shift, X, Y);
    FHeld = false;
}

void TTeeNavButton::Click() {
    // Only clicks made while the mouse holds the button are dropped; the space key path in KeyDown
    // reaches here with FHeld false and goes through.
    if (FHeld) return;
    TSpeedButton::Click();
}

void TTeeNavButton::TimerExpired(TObject*) {
    // The interval is shortened before the checks, so the fast rate holds even when this tick does
    // nothing.
    FRepeatTimer->SetInterval(RepeatDelay);
    // A tick takes no step unless the press is still held, the button shows down and it keeps the
    // mouse capture; the timer keeps running either way.
    if (!FHeld || State() != bsDown || !MouseCapture()) return;
    // The step's handler may see the button go (with its form, while a question it asked
    // shows): its timer went with it then.
    const TComponentWatch self{this};
    try {
        TSpeedButton::Click();
    } catch (...) {
        // The repeat stops when the step throws, if the button still exists, and the error is
        // passed on.
        if (self.Alive(this)) FRepeatTimer->SetEnabled(false);
        throw;
    }
}

void TTeeNavButton::Paint() {
    TSpeedButton::Paint();
    auto* bar = dynamic_cast<TCustomTeeNavigator*>(Parent());
    // Only the bar's focused button draws the focus rectangle, and only while the bar itself has
    // focus.
    if (!bar || !bar->Focused() || bar->FocusedButton != FIndex) return;
    // The rectangle moves by one pixel on a pressed button to follow its face: on a 20 by 18
    // button it spans 3,3 to 17,15 when up and 4,4 to 18,16 when down.
    const int d = State() == bsDown ? 1 : 0;
    Canvas()->DrawFocusRect(Rect(3 + d, 3 + d, Width() - 3 + d, Height() - 3 + d));
}

// ---- bar -----------------------------------------------------------------------------------------

TCustomTeeNavigator::TCustomTeeNavigator(TComponent* AOwner) : TCustomPanelNoCaption(AOwner) {
    // The bar accepts no child controls at design time and has no caption, and it paints opaquely.
    FControlStyle = FControlStyle - TControlStyle{csAcceptsControls, csSetCaption} + TControlStyle{csOpaque};
    FHints = new TStringList();
    // Any change to the override lines reapplies all hints.
    FHints->OnChange = TNotifyEvent(this, &TCustomTeeNavigator::HintsChanged);
    FDefHints = new TStringList();
    // The buttons must exist first, because InitHints writes a hint into each button.
    InitButtons();
    InitHints();
    SetBevelOuter(bvNone);
    SetBevelInner(bvNone);
    // This goes through the overridden SetBounds: with four visible buttons and no alignment,
    // W=241 gives ButtonWidth 60, and the bar ends up 240 wide.
    SetBounds(Left(), Top(), 241, 25);
    FocusedButton = nbFirst;
}

TCustomTeeNavigator::~TCustomTeeNavigator() {
    // The lists are nulled after being freed so that InitHints, which checks FDefHints, returns
    // early if it is reached later.
    delete FHints;
    FHints = nullptr;
    delete FDefHints;
    FDefHints = nullptr;
    // Unhooks from any panel; SetPanel skips EnableButtons while the bar is being destroyed.
    SetPanel(nullptr);
}

HResult TCustomTeeNavigator::QueryInterface(const TGUID& IID, void** Obj) {
    // Only IInterface is answered, and _AddRef and _Release return -1, so no reference count
    // governs the bar's lifetime.
    if (IID == IID_IInterface) {
        *Obj = static_cast<IInterface*>(this);
        return S_OK;
    }
    *Obj = nullptr;
    return E_NOINTERFACE;
}

void TCustomTeeNavigator::InitButtons() {
    MinBtnSize = Point(20, 18);
    int x = 0;
    for (int i = nbFirst; i <= nbCancel; ++i) {
        auto* b = new TTeeNavButton(this);
        b->SetFlat(true);
        b->FIndex = TTeeNavigateBtn(i);
        b->SetVisible(true);
        b->SetEnabled(false);
        // The buttons start side by side at minimum size; SetSize lays them out again later.
        b->SetBounds(x, 0, MinBtnSize.X, MinBtnSize.Y);
        x += MinBtnSize.X;
        auto* glyph = new TBitmap();
        // Two glyphs side by side: normal and disabled.
        if (TeeLoadBitmap(glyph, QStringLiteral("TeeNav_%1").arg(QLatin1String(GlyphNames[i])), String())) {
            b->SetGlyph(glyph);
            b->SetNumGlyphs(2);
        } else {
            b->SetCaption(QLatin1String(FallbackCaptions[i]));
        }
        delete glyph;
        // All buttons share these handlers, and each handler finds the pressed button through
        // FIndex.
        b->OnClick = TNotifyEvent(this, &TCustomTeeNavigator::ClickHandler);
        b->OnMouseDown = TMouseEvent(this, &TCustomTeeNavigator::BtnMouseDown);
        b->SetParent(this);
        Buttons[std::size_t(i)] = b;
    }
    // A new bar shows the four moving buttons only.
    for (int i = nbInsert; i <= nbCancel; ++i)
        Buttons[std::size_t(i)]->SetVisible(false);
}

void TCustomTeeNavigator::InitHints() {
    // This returns when the defaults list is gone, as after the destructor has nulled it.
    if (!FDefHints) return;
    FDefHints->Clear();
    for (const String* t : {&TeeMsg_First, &TeeMsg_Prior, &TeeMsg_Next, &TeeMsg_Last, &TeeMsg_Insert,
                            &TeeMsg_Delete, &TeeMsg_Edit, &TeeMsg_Post, &TeeMsg_Cancel})
        FDefHints->Add(*t);
    // Each button first gets its default hint, then any non-empty override line replaces it: with
    // the lines "" and "Back", only nbPrior changes. Lines past the ninth are ignored.
    for (int i = 0; i < 9; ++i)
        Buttons[std::size_t(i)]->SetHint(FDefHints->Strings(i));
    for (int i = 0; i < std::min(9, FHints->Count()); ++i)
        if (!FHints->Strings(i).isEmpty()) Buttons[std::size_t(i)]->SetHint(FHints->Strings(i));
}

void TCustomTeeNavigator::HintsChanged(TObject*) {
    InitHints();
}

void TCustomTeeNavigator::SetHints(TStrings* Value) {
    FHints->Assign(Value);
}

void TCustomTeeNavigator::SetSize(int& W, int& H) {
    // Layout is skipped while loading, because Loaded calls CheckSize later, and also before
    // InitButtons has filled Buttons.
    if (ComponentState().Contains(csLoading) || !Buttons[0]) return;
    int n = 0;
    for (TTeeNavButton* b : Buttons)
        if (b->Visible()) ++n;
    // n is kept at least 1 so the divisions below never divide by zero.
    n = std::max(1, n);
    W = std::max(W, n * MinBtnSize.X);
    H = std::max(H, MinBtnSize.Y);
    ButtonWidth = W / n;
    // An unaligned bar snaps its width down to a whole number of buttons, so the remainder is
    // zero. An aligned bar keeps its width and spreads the remainder out.
    if (Align() == alNone) W = n * ButtonWidth;
    const int remainder = W - n * ButtonWidth;
    // The remainder is spread by a counter: with W=243 and n=4, ButtonWidth is 60 and the
    // remainder is 3, and starting from 2 the widths come out 61, 60, 61 and 61, which sum to 243.
    int counter = n / 2;
    int x = 0;
    // A single border takes 4 pixels of the height.
    const int h = BorderStyle() == bsSingle ? H - 4 : H;
    for (TTeeNavButton* b : Buttons) {
        if (!b->Visible()) {
            // Hidden buttons are moved just past the bar's right edge, outside the area it shows.
            b->SetBounds(Width() + 1, 0, ButtonWidth, h);
            continue;
        }
        int w = ButtonWidth;
        if (remainder != 0) {
            counter -= remainder;
            if (counter < 0) {
                counter += n;
                ++w;
            }
        }
        b->SetBounds(x, 0, w, h);
        x += w;
    }
}

void TCustomTeeNavigator::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // The flag stops a size message raised during this layout from running CheckSize a second
    // time.
    if (!FSizing) {
        FSizing = true;
        SetSize(AWidth, AHeight);
        FSizing = false;
    }
    TCustomPanelNoCaption::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCustomTeeNavigator::CheckSize() {
    int w = Width(), h = Height();
    SetSize(w, h);
    // The base SetBounds is called directly, because the layout has already been done.
    if (w != Width() || h != Height()) TCustomPanelNoCaption::SetBounds(Left(), Top(), w, h);
}

void TCustomTeeNavigator::Loaded() {
    TCustomPanelNoCaption::Loaded();
    // The buttons are laid out, hinted and enabled once all loaded properties are in place.
    CheckSize();
    InitHints();
    EnableButtons();
}

void TCustomTeeNavigator::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Asking for arrow keys makes left and right reach KeyDown rather than move dialog focus.
        Message.Result = DLGC_WANTARROWS;
        return;
    case WM_SIZE:
        TCustomPanelNoCaption::Dispatch(Message);
        if (!FSizing) {
            FSizing = true;
            CheckSize();
            FSizing = false;
        }
        Message.Result = 0;
        return;
    case CM_ENABLEDCHANGED:
        TCustomPanelNoCaption::Dispatch(Message);
        // While loading, the buttons are left alone, because Loaded enables them later.
        if (!ComponentState().Contains(csLoading)) EnableButtons();
        return;
    default:
        TCustomPanelNoCaption::Dispatch(Message);
    }
}

void TCustomTeeNavigator::RepaintButton(TTeeNavigateBtn Index) {
    Buttons[std::size_t(Index)]->Invalidate();
}

void TCustomTeeNavigator::DoEnter() {
    TCustomPanelNoCaption::DoEnter();
    // The focused button is repainted so that its focus rectangle appears, or in DoExit
    // disappears.
    RepaintButton(FocusedButton);
}

void TCustomTeeNavigator::DoExit() {
    TCustomPanelNoCaption::DoExit();
    RepaintButton(FocusedButton);
}

void TCustomTeeNavigator::BtnMouseDown(TObject* Sender, TMouseButton, TShiftState, int, int) {
    const TTeeNavigateBtn old = FocusedButton;
    // The focused button follows the mouse. If the bar takes focus now, DoEnter repaints; if it
    // already has focus, the old and new buttons are repainted here.
    FocusedButton = static_cast<TTeeNavButton*>(Sender)->FIndex;
    if (TabStop() && !Focused()) {
        if (CanFocus()) SetFocus();
    } else if (Focused() && old != FocusedButton) {
        RepaintButton(old);
        RepaintButton(FocusedButton);
    }
}

void TCustomTeeNavigator::KeyDown(Word& Key, TShiftState Shift) {
    TCustomPanelNoCaption::KeyDown(Key, Shift);
    const TTeeNavigateBtn old = FocusedButton;
    switch (Key) {
    case VK_SPACE:
        // Space clicks the focused button only if it is enabled; the click goes through because
        // FHeld is false.
        if (Buttons[std::size_t(FocusedButton)]->Enabled()) Buttons[std::size_t(FocusedButton)]->Click();
        return;
    case VK_LEFT:
        // Focus moves to the nearest visible button on that side and stays put when there is none.
        for (int i = int(FocusedButton) - 1; i >= nbFirst; --i)
            if (Buttons[std::size_t(i)]->Visible()) {
                FocusedButton = TTeeNavigateBtn(i);
                break;
            }
        break;
    case VK_RIGHT:
        for (int i = int(FocusedButton) + 1; i <= nbCancel; ++i)
            if (Buttons[std::size_t(i)]->Visible()) {
                FocusedButton = TTeeNavigateBtn(i);
                break;
            }
        break;
    default:
        // Other keys leave the focus alone and skip the repaint.
        return;
    }
    if (old != FocusedButton) {
        RepaintButton(old);
        RepaintButton(FocusedButton);
    }
}

void TCustomTeeNavigator::ClickHandler(TObject* Sender) {
    // Sender is always a TTeeNavButton, because only the buttons get this handler.
    BtnClick(static_cast<TTeeNavButton*>(Sender)->FIndex);
}

void TCustomTeeNavigator::BtnClick(TTeeNavigateBtn Index) {
    // The buttons are enabled anew before OnButtonClicked runs.
    EnableButtons();
    OnButtonClicked.FireOrStop(this, Index);
}

void TCustomTeeNavigator::DriveTarget(const std::function<void()>& Step) {
    RunOwnCode(this, Step);
}

void TCustomTeeNavigator::SetPanel(TCustomTeePanel* Value) {
    // Setting the same panel again does nothing. Otherwise the old panel's free notice and
    // listener entry are removed before the new panel's are added.
    if (FPanel == Value) return;
    if (FPanel) {
        FPanel->RemoveFreeNotification(this);
        FPanel->RemoveListener(this);
    }
    FPanel = Value;
    if (FPanel) {
        FPanel->FreeNotification(this);
        FPanel->Listeners()->Add(this);
    }
    if (!ComponentState().Contains(csDestroying)) EnableButtons();
}

void TCustomTeeNavigator::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomPanelNoCaption::Notification(AComponent, Operation);
    // The panel is being freed, so the pointer is only dropped, with no unhooking.
    if (Operation == opRemove && AComponent == FPanel) {
        FPanel = nullptr;
        EnableButtons();
    }
}

void TCustomTeeNavigator::TeeEvent(TTeeEvent* Event) {
    // Events from the panel go to the virtual DoTeeEvent, which descendants override.
    DoTeeEvent(Event);
}

// ---- grid navigator ------------------------------------------------------------------------------

TChartGridNavigator::~TChartGridNavigator() {
    // The grid's callbacks and navigator link are cleared so the grid no longer reaches this
    // navigator once it is gone.
    if (FGrid) {
        FGrid->FActiveChanged = TNotifyEvent();
        FGrid->FSelectedChanged = TSelectCellEvent();
        FGrid->SetNavigator(nullptr);
        FGrid->RemoveFreeNotification(this);
        FGrid = nullptr;
    }
}

void TChartGridNavigator::SetGrid(TCustomChartGrid* Value) {
    if (FGrid != Value) {
        if (FGrid) {
            FGrid->RemoveFreeNotification(this);
            // A grid that is being destroyed only loses the free notice; its callbacks are not
            // touched.
            if (!FGrid->ComponentState().Contains(csDestroying)) {
                FGrid->FActiveChanged = TNotifyEvent();
                FGrid->FSelectedChanged = TSelectCellEvent();
                FGrid->SetNavigator(nullptr);
            }
        }
        FGrid = Value;
        if (FGrid) {
            FGrid->FreeNotification(this);
            FGrid->FActiveChanged = TNotifyEvent(this, &TChartGridNavigator::ActiveChanged);
            FGrid->FSelectedChanged = TSelectCellEvent(this, &TChartGridNavigator::SelectedChanged);
            FGrid->SetNavigator(this);
        }
    }
    // Enablement is refreshed even when the grid did not change.
    EnableButtons();
}

void TChartGridNavigator::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomTeeNavigator::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FGrid) {
        FGrid = nullptr;
        EnableButtons();
    }
}

void TChartGridNavigator::ActiveChanged(TObject*) {
    EnableButtons();
}

// Enablement follows the cell being selected rather than the grid's current Row; CanSelect is
// never changed.
void TChartGridNavigator::SelectedChanged(TObject*, int ACol, int ARow, bool&) {
    EnableButtonsColRow(ACol, ARow);
}

void TChartGridNavigator::EnableButtons() {
    TCustomTeeNavigator::EnableButtons();
    if (FGrid)
        EnableButtonsColRow(FGrid->Col(), FGrid->Row());
    else
        for (TTeeNavButton* b : Buttons)
            b->SetEnabled(false);
}

void TChartGridNavigator::EnableButtonsColRow(int, int ARow) {
    if (!FGrid) return;
    const int first = FGrid->FirstRowNum(), rows = FGrid->RowCount();
    TCustomAxisPanel* chart = FGrid->Chart();
    // Insert, and with it Edit and Delete, is allowed on a writable grid that is not editing and
    // whose chart has series, or whenever the grid's Series() tests true.
    const bool canInsert =
        (!FGrid->ReadOnly() && !FGrid->EditorMode() && chart && chart->SeriesCount() > 0) || FGrid->Series();
    auto enable = [this](TTeeNavigateBtn b, bool on) {
        // Every button also needs the bar itself to be enabled.
        Buttons[std::size_t(b)]->SetEnabled(on && Enabled());
    };
    // With first=1 and rows=5, row 1 disables First and Prior, and row 4 disables Next and Last.
    enable(nbFirst, ARow > first);
    enable(nbPrior, ARow > first);
    enable(nbNext, ARow < rows - 1);
    enable(nbLast, ARow < rows - 1);
    enable(nbInsert, canInsert);
    // Delete also needs more than one row and some points in the grid.
    enable(nbDelete, rows > 1 && canInsert && FGrid->HasPoints());
    enable(nbEdit, canInsert);
    // Post and Cancel are enabled only while a cell editor is open.
    enable(nbPost, FGrid->EditorMode());
    enable(nbCancel, FGrid->EditorMode());
}

void TChartGridNavigator::BtnClick(TTeeNavigateBtn Index) {
    // The grid step runs first, inside DriveTarget; the base then refreshes enablement and fires
    // OnButtonClicked.
    if (FGrid) DriveTarget([&] { MoveGrid(Index); });
    TCustomTeeNavigator::BtnClick(Index);
}

void TChartGridNavigator::MoveGrid(TTeeNavigateBtn Index) {
    const int first = FGrid->FirstRowNum(), last = FGrid->RowCount() - 1, row = FGrid->Row();
    switch (Index) {
    case nbFirst:
        // Every move is guarded, so clicking at an edge leaves Row unchanged.
        if (row > first) FGrid->SetRow(first);
        break;
    case nbPrior:
        if (row > first) FGrid->SetRow(row - 1);
        break;
    case nbNext:
        if (row < last) FGrid->SetRow(row + 1);
        break;
    case nbLast:
        if (row < last) FGrid->SetRow(last);
        break;
    case nbInsert:
        FGrid->Insert();
        break;
    case nbDelete:
        FGrid->Delete();
        break;
    case nbEdit:
        // The grid takes focus, when it can, before editing starts.
        if (FGrid->CanFocus()) FGrid->SetFocus();
        FGrid->StartEditing();
        break;
    case nbPost:
        // Post passes false to StopEditing, and Cancel passes true.
        FGrid->StopEditing(false);
        break;
    case nbCancel:
        FGrid->StopEditing(true);
        break;
    }
}
