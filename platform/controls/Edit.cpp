/*
 * Implements self-drawn text editors. TCustomEdit keeps the text in the control's Text and the
 * selection as a caret and an anchor offset; keys, mouse and edit messages become caret moves or
 * calls to UserReplaceSelection, which applies the case and length limits, records one undo step
 * and sets the text with FUserChange raised so SetTextValue keeps that state. Paint lays the
 * display text into lines through FLayout, scrolls them to the caret and draws the selection and
 * caret. TCustomMaskEdit lays the text into mask slots and rewrites the whole text on each key;
 * TCustomMemo adds CR LF lines, a TMemoStrings view and scroll bars whose callbacks set the scroll
 * fields Paint reads.
 */
#include "platform/controls/Edit.h"

#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"
#include "platform/win/Beep.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TCustomEdit, TCustomControl)
ORVO_IMPLEMENT_CLASS(TEdit, TCustomEdit)
ORVO_IMPLEMENT_CLASS(TCustomMaskEdit, TCustomEdit)
ORVO_IMPLEMENT_CLASS(TMaskEdit, TCustomMaskEdit)
ORVO_IMPLEMENT_CLASS(TCustomMemo, TCustomEdit)
ORVO_IMPLEMENT_CLASS(TMemo, TCustomMemo)
ORVO_IMPLEMENT_ENUM_TYPE(TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase")
ORVO_IMPLEMENT_ENUM_TYPE(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")

namespace {

// Lines in the text end with CR LF; LineStart and LineEnd search for the LF, and the caret is kept
// off the gap between the two.
const String kLineBreak = QStringLiteral("\r\n");

// Letters, digits and underscore make a word for Ctrl+arrows, Ctrl+Backspace, Ctrl+Delete and
// double click.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A sample with an ascender and a descender, so the height covers a full line.
int lineHeightOf(TCanvas* c) {
    return c->TextHeight(QStringLiteral("Wg"));
}

// A memo's lines: a view of the memo's text split at its line breaks.
class TMemoStrings : public TStrings {
    ORVO_CLASS(TMemoStrings, TStrings)
public:
    // Every member dereferences FMemo, so the view must be given its memo before use.
    explicit TMemoStrings(TCustomMemo* AMemo = nullptr) : FMemo(AMemo) {}
    void Clear() override { FMemo->SetText(String()); }
    // The second argument of check is the highest valid index: Count-1 for Delete, Get and Put,
    // Count for Insert, which may append.
    void Delete(int Index) override {
        QStringList l = split();
        check(Index, l.size() - 1);
        l.removeAt(Index);
        join(l);
    }
    void Insert(int Index, const String& S) override {
        QStringList l = split();
        check(Index, l.size());
        l.insert(Index, S);
        join(l);
    }

protected:
    String Get(int Index) const override {
        const QStringList l = split();
        check(Index, l.size() - 1);
        return l.at(Index);
    }
    // Recounted by splitting the text on each call; empty text has no lines, while "a\r\n" splits
    // into "a" and an empty line, two lines.
    int GetCount() const override { return int(split().size()); }
    void Put(int Index, const String& S) override {
        QStringList l = split();
        check(Index, l.size() - 1);
        l[Index] = S;
        join(l);
    }
    // Non-empty text gains one trailing CR LF, which SetTextStr strips again, so "a\r\nb" reads as
    // "a\r\nb\r\n" and writes back unchanged.
    String GetTextStr() const override {
        return FMemo->Text().isEmpty() ? String() : FMemo->Text() + kLineBreak;
    }
    void SetTextStr(const String& Value) override {
        // CR LF is collapsed first so it does not become two breaks: "a\nb\r\nc\r" becomes
        // "a\nb\nc\n", loses its final break and is stored as "a\r\nb\r\nc".
        String t = Value;
        t.replace(kLineBreak, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
        t.replace(QLatin1Char('\n'), kLineBreak);
        FMemo->SetText(t);
    }

private:
    QStringList split() const {
        const String t = FMemo->Text();
        // Splitting empty text would give one empty item, so it is answered as no lines.
        if (t.isEmpty()) return {};
        return t.split(kLineBreak);
    }
    void join(const QStringList& l) { FMemo->SetText(l.join(kLineBreak)); }
    void check(int Index, int Max) const {
        // An index out of range is reported through TStrings::Error with that index.
        if (Index < 0 || Index > Max) Error(QStringLiteral("List index out of bounds (%d)"), Index);
    }
    TCustomMemo* FMemo;
};
ORVO_IMPLEMENT_CLASS(TMemoStrings, TStrings)

} // namespace

// ---- TCustomEdit -------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomControl(AOwner) {
    // csFixedHeight with AutoSize makes the height follow the font through CanAutoSize.
    FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight};
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    SetCursor(crIBeam);
    TControl::SetAutoSize(true);
}

void TCustomEdit::SetReadOnly(bool Value) {
    FReadOnly = Value;
    Invalidate();
}

// Negative values become 0, and 0 means no limit in UserReplaceSelection.
void TCustomEdit::SetMaxLength(int Value) {
    FMaxLength = std::max(0, Value);
}

void TCustomEdit::SetHideSelection(bool Value) {
    FHideSelection = Value;
    Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    // Any style but bsNone is taken as bsSingle.
    FBorderStyle = Value == bsNone ? bsNone : bsSingle;
    AdjustSize();
    Invalidate();
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
    FCharCase = Value;
    // Choosing a case converts the present text; going back to ecNormal leaves it as it is.
    if (Value != ecNormal) SetText(ApplyCharCase(Text()));
}

void TCustomEdit::SetPasswordChar(QChar Value) {
    FPasswordChar = Value;
    Invalidate();
}

TAlignment TCustomEdit::Alignment() const {
    // The alignment is kept only in the ES_ style bits; both bits set read as left alignment.
    const DWORD a = WindowStyle() & (ES_CENTER | ES_RIGHT);
    return a == ES_RIGHT ? taRightJustify : a == ES_CENTER ? taCenter : taLeftJustify;
}

void TCustomEdit::SetAlignment(TAlignment Value) {
    DWORD s = WindowStyle() & ~(ES_CENTER | ES_RIGHT);
    if (Value == taRightJustify) s |= ES_RIGHT;
    if (Value == taCenter) s |= ES_CENTER;
    SetWindowStyle(s);
    Invalidate();
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
    // The alignment lives in the style bits; keep the ones set before the window exists.
    const DWORD align = WindowStyle() & (ES_CENTER | ES_RIGHT);
    TCustomControl::CreateParams(Params);
    Params.Style |= align;
    if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

String TCustomEdit::ApplyCharCase(const String& S) const {
    switch (FCharCase) {
    case ecUpperCase:
        return S.toUpper();
    case ecLowerCase:
        return S.toLower();
    default:
        return S;
    }
}

// ---- selection -----------------------------------------------------------------------------

int TCustomEdit::SelStart() const {
    // The anchor is the fixed end of the selection and the caret the moving end, in either order.
    return std::min(FCaret, FAnchor);
}

int TCustomEdit::SelLength() const {
    return std::abs(FCaret - FAnchor);
}

void TCustomEdit::SetSelStart(int Value) {
    FAnchor = FCaret = std::clamp(Value, 0, int(Text().size()));
    NormalizeCaret();
    Invalidate();
}

// The selection is rebuilt from its start; a negative length selects backwards, so start 5 and
// length -2 give SelStart 3 and SelLength 2.
void TCustomEdit::SetSelLength(int Value) {
    const int start = SelStart();
    FAnchor = start;
    FCaret = std::clamp(start + Value, 0, int(Text().size()));
    NormalizeCaret();
    Invalidate();
}

String TCustomEdit::SelText() const {
    return Text().mid(SelStart(), SelLength());
}

void TCustomEdit::SetSelText(const String& Value) {
    const String t = Text();
    const int start = SelStart();
    // Set by code: no length limit, no case conversion and no undo step. The caret is set before
    // SetText and clamped again after, in case the text stored differs from next.
    const String next = t.left(start) + Value + t.mid(start + SelLength());
    FCaret = FAnchor = start + int(Value.size());
    SetText(next);
    FCaret = FAnchor = std::min(start + int(Value.size()), int(Text().size()));
    Invalidate();
}

void TCustomEdit::SelectAll() {
    FAnchor = 0;
    FCaret = int(Text().size());
    Invalidate();
}

void TCustomEdit::ClearSelection() {
    if (SelLength() == 0 || !EditCanModify()) return;
    UserReplaceSelection(String());
}

void TCustomEdit::CopyToClipboard() {
    // No copying out of a password edit.
    if (SelLength() == 0 || !FPasswordChar.isNull()) return;
    Clipboard()->SetAsText(SelText());
}

void TCustomEdit::CutToClipboard() {
    if (SelLength() == 0 || !EditCanModify()) return;
    CopyToClipboard();
    UserReplaceSelection(String());
}

void TCustomEdit::PasteFromClipboard() {
    if (!EditCanModify()) return;
    // A one-line edit takes the clipboard text up to its first line break.
    UserReplaceSelection(FMultiLine ? Clipboard()->AsText() : Clipboard()->AsTextLine());
}

void TCustomEdit::Undo() {
    // FUserChange is raised so SetTextValue keeps the undo step, and the restored caret is the one
    // before the last edit, clamped to the text.
    if (!FCanUndo) return;
    // One level that toggles: undoing twice restores the edit.
    const String redo = Text();
    const int redoCaret = FCaret;
    FUserChange = true;
    SetText(FUndoText);
    FUserChange = false;
    FUndoText = redo;
    FCaret = FAnchor = std::min(FUndoCaret, int(Text().size()));
    FUndoCaret = redoCaret;
    FModified = true;
    Invalidate();
}

// The one path for typed, pasted, cut and deleted text. With a limit, room is MaxLength minus the
// text left outside the selection: limit 5, text "abcd" with one character selected gives room 2,
// so pasting "xyz" inserts "xy". No room with something to insert beeps and changes nothing;
// deleting always goes through.
void TCustomEdit::UserReplaceSelection(const String& S) {
    String insert = ApplyCharCase(S);
    const String t = Text();
    const int start = SelStart();
    const int len = SelLength();
    if (FMaxLength > 0) {
        const int room = FMaxLength - (int(t.size()) - len);
        if (room <= 0 && !insert.isEmpty()) {
            MessageBeep(0);
            return;
        }
        if (int(insert.size()) > room) insert.truncate(std::max(0, room));
    }
    const String next = t.left(start) + insert + t.mid(start + len);
    // An edit that leaves the text as it was records no undo step and leaves Modified alone.
    if (next == t) return;
    FUndoText = t;
    FUndoCaret = FCaret;
    FCanUndo = true;
    FCaret = FAnchor = start + int(insert.size());
    FUserChange = true;
    SetText(next);
    FUserChange = false;
    FModified = true;
    Invalidate();
}

void TCustomEdit::SetTextValue(const String& Value) {
    TCustomControl::SetTextValue(Value);
    // The caret stays clamped even for a user change, since the text may be stored differently
    // than given.
    if (!FUserChange) {
        // Text set by code: the edit is no longer modified and the undo step is gone.
        FModified = false;
        FCanUndo = false;
        FCaret = FAnchor = std::min(FCaret, int(Value.size()));
    }
    NormalizeCaret();
    Invalidate();
}

void TCustomEdit::NormalizeCaret() {
    // The caret was put somewhere: the lines follow it again.
    FScrolledCaret = -1;
    const String t = Text();
    const int n = int(t.size());
    FCaret = std::clamp(FCaret, 0, n);
    FAnchor = std::clamp(FAnchor, 0, n);
    // Never between the CR and LF of a line break.
    if (FCaret > 0 && FCaret < n && t[FCaret - 1] == QLatin1Char('\r') && t[FCaret] == QLatin1Char('\n'))
        --FCaret;
}

void TCustomEdit::MoveCaret(int Pos, bool Extend) {
    FCaret = Pos;
    // When not extending, the anchor follows the caret both before and after normalising, so the
    // selection stays empty.
    if (!Extend) FAnchor = Pos;
    NormalizeCaret();
    if (!Extend) FAnchor = FCaret;
    Invalidate();
}

int TCustomEdit::LineStart(int Pos) const {
    const String t = Text();
    // The search starts at Pos-1 so a Pos already at a line start keeps its own line: in
    // "ab\r\ncd", Pos 5 finds the LF at 3 and answers 4.
    const int i = Pos > 0 ? int(t.lastIndexOf(QLatin1Char('\n'), Pos - 1)) : -1;
    return i + 1;
}

int TCustomEdit::LineEnd(int Pos) const {
    const String t = Text();
    const int i = int(t.indexOf(QLatin1Char('\n'), Pos));
    if (i < 0) return int(t.size());
    // The end stops before the CR of a CR LF: in "ab\r\ncd", Pos 0 finds the LF at 3 and answers
    // 2.
    return (i > 0 && t[i - 1] == QLatin1Char('\r')) ? i - 1 : i;
}

// Virtual checks: ReadOnly alone blocks modifying here, and the mask edit overrides the
// typed-character test.
bool TCustomEdit::EditCanModify() {
    return !FReadOnly;
}

bool TCustomEdit::AcceptsTypedChar(QChar&) {
    return true;
}

// A CR LF goes as one unit. With Word, forward deletes a word and the spaces after it, backward
// the spaces and then the word: "foo bar  " with the caret at the end leaves "foo ". Where no word
// character is met, one character goes.
void TCustomEdit::DeleteChar(bool Forward, bool Word) {
    if (SelLength() > 0) {
        UserReplaceSelection(String());
        return;
    }
    const String t = Text();
    int from = FCaret, to = FCaret;
    if (Forward) {
        if (to >= int(t.size())) return;
        if (t.mid(to, 2) == kLineBreak)
            to += 2;
        else if (Word) {
            while (to < int(t.size()) && isWordChar(t[to]))
                ++to;
            while (to < int(t.size()) && t[to] == QLatin1Char(' '))
                ++to;
            if (to == from) ++to;
        } else
            ++to;
    } else {
        if (from <= 0) return;
        if (from >= 2 && t.mid(from - 2, 2) == kLineBreak)
            from -= 2;
        else if (Word) {
            while (from > 0 && t[from - 1] == QLatin1Char(' '))
                --from;
            while (from > 0 && isWordChar(t[from - 1]))
                --from;
            if (from == FCaret) --from;
        } else
            --from;
    }
    FAnchor = from;
    FCaret = to;
    UserReplaceSelection(String());
}

// ---- keys ----------------------------------------------------------------------------------

void TCustomEdit::KeyDown(Word& Key, TShiftState Shift) {
    // The base runs first and may clear Key, such as from OnKeyDown; then nothing is done here.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    const bool shift = Shift.Contains(ssShift);
    const bool ctrl = Shift.Contains(ssCtrl);
    const String t = Text();
    const int n = int(t.size());
    // The keys handled here are consumed: the widget's parents never see them.
    bool handled = true;
    switch (Key) {
    case VK_LEFT: {
        // A plain arrow with a selection collapses it to the side the arrow points to.
        if (!shift && SelLength() > 0) {
            MoveCaret(SelStart(), false);
            break;
        }
        int p = FCaret;
        if (ctrl) {
            // Ctrl+Left skips non-word characters, line breaks among them, then the word, stopping
            // at its start.
            while (p > 0 && !isWordChar(t[p - 1]))
                --p;
            while (p > 0 && isWordChar(t[p - 1]))
                --p;
        } else if (p >= 2 && t.mid(p - 2, 2) == kLineBreak)
            p -= 2;
        else if (p > 0)
            --p;
        MoveCaret(p, shift);
        break;
    }
    case VK_RIGHT: {
        if (!shift && SelLength() > 0) {
            MoveCaret(SelStart() + SelLength(), false);
            break;
        }
        int p = FCaret;
        if (ctrl) {
            while (p < n && isWordChar(t[p]))
                ++p;
            while (p < n && !isWordChar(t[p]))
                ++p;
        } else if (t.mid(p, 2) == kLineBreak)
            p += 2;
        else if (p < n)
            ++p;
        MoveCaret(p, shift);
        break;
    }
    case VK_HOME:
        // A one-line edit goes to the text's ends; a memo goes to the line's ends, or the text's
        // with Ctrl.
        MoveCaret(ctrl || !FMultiLine ? 0 : LineStart(FCaret), shift);
        break;
    case VK_END:
        MoveCaret(ctrl || !FMultiLine ? n : LineEnd(FCaret), shift);
        break;
    case VK_UP:
    case VK_DOWN: {
        // Left unconsumed in a one-line edit, so the key reaches the parents.
        if (!FMultiLine) {
            handled = false;
            break;
        }
        const int start = LineStart(FCaret);
        const int col = FCaret - start;
        int target = FCaret;
        if (Key == VK_UP) {
            // On the first line the caret stays put.
            if (start == 0) break;
            const int prev = LineStart(start - 1);
            target = std::min(prev + col, LineEnd(prev));
        } else {
            const int end = LineEnd(FCaret);
            if (end >= n) break;
            // end + 2 steps over the CR LF to the next line's start; the column is capped at that
            // line's end, so column 5 into "ab" lands after "b".
            const int next = end + 2;
            target = std::min(next + col, LineEnd(next));
        }
        MoveCaret(target, shift);
        break;
    }
    // Shift+Delete cuts, Ctrl+Delete deletes a word.
    case VK_DELETE:
        if (!EditCanModify()) break;
        if (shift)
            CutToClipboard();
        else
            DeleteChar(true, ctrl);
        break;
    // Ctrl+Insert copies and Shift+Insert pastes.
    case VK_INSERT:
        if (ctrl)
            CopyToClipboard();
        else if (shift)
            PasteFromClipboard();
        break;
    default:
        // Ctrl with Alt is not taken as a shortcut.
        if (ctrl && !Shift.Contains(ssAlt)) {
            switch (Key) {
            case 'A':
                SelectAll();
                break;
            case 'C':
                CopyToClipboard();
                break;
            case 'X':
                CutToClipboard();
                break;
            case 'V':
                PasteFromClipboard();
                break;
            case 'Z':
                Undo();
                break;
            default:
                handled = false;
                break;
            }
        } else {
            handled = false;
        }
        break;
    }
    // Consumed even when the command did nothing, as in a read-only edit.
    if (handled) Key = 0;
}

void TCustomEdit::KeyPress(QChar& Key) {
    TCustomControl::KeyPress(Key);
    if (Key.isNull()) return;
    const char16_t k = Key.unicode();
    // Enter, Tab and Escape stay in Key for the form unless a memo wants them.
    if (k == u'\r' && !(FMultiLine && FWantReturns)) return;
    if (k == u'\t' && !(FMultiLine && FWantTabs)) return;
    if (k == u'\x1b') return;
    // Every other character is the edit's: it is consumed here.
    QChar ch = Key;
    Key = QChar();
    if (k == u'\b') {
        // Ctrl+Backspace deletes a word.
        if (EditCanModify()) DeleteChar(false, KeyboardStateToShiftState().Contains(ssCtrl));
        return;
    }
    if (k == u'\r') {
        // Enter inserts a CR LF line break.
        if (EditCanModify()) UserReplaceSelection(kLineBreak);
        return;
    }
    if (k == u'\t') {
        if (EditCanModify()) UserReplaceSelection(QStringLiteral("\t"));
        return;
    }
    // Other control characters (Ctrl+letter) are commands, handled with the key.
    if (k < 32 || k == 127) return;
    if (!EditCanModify()) return;
    if (!AcceptsTypedChar(ch)) {
        MessageBeep(0);
        return;
    }
    UserReplaceSelection(String(ch));
}

void TCustomEdit::DoEnter() {
    // Tabbing into a one-line edit selects its text.
    if (FAutoSelect && !FMultiLine && !KeyboardStateToShiftState().Contains(ssLeft)) SelectAll();
    Invalidate();
    TCustomControl::DoEnter();
}

void TCustomEdit::DoExit() {
    Invalidate();
    TCustomControl::DoExit();
}

// Runs under the opener rule, however the text changed (a key, a paste, an undo, a program):
// the edit freed under it, the code that changed the text goes no further with it.
void TCustomEdit::Change() {
    OnChange.FireOrStop(this, this);
}

void TCustomEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // The dialog code tells dialog navigation which keys the edit keeps.
        Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        if (FMultiLine && FWantReturns) Message.Result |= DLGC_WANTALLKEYS;
        if (FMultiLine && FWantTabs) Message.Result |= DLGC_WANTTAB;
        return;
    case CM_TEXTCHANGED:
        TCustomControl::Dispatch(Message);
        // The base handles the change first; then Change fires OnChange.
        Change();
        return;
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(Message);
        AdjustSize();
        return;
    case WM_CUT:
        CutToClipboard();
        return;
    case WM_COPY:
        CopyToClipboard();
        return;
    case WM_PASTE:
        PasteFromClipboard();
        return;
    case WM_CLEAR:
        ClearSelection();
        return;
    case WM_UNDO:
    case EM_UNDO:
        // The result says whether an undo was possible before the toggle.
        Message.Result = FCanUndo ? 1 : 0;
        Undo();
        return;
    case EM_CANUNDO:
        Message.Result = FCanUndo ? 1 : 0;
        return;
    case EM_GETSEL:
        // The result packs start in the low word and end in the high word: a selection from 3 to 7
        // gives 0x00070003.
        if (Message.WParam) *reinterpret_cast<DWORD*>(Message.WParam) = DWORD(SelStart());
        if (Message.LParam) *reinterpret_cast<DWORD*>(Message.LParam) = DWORD(SelStart() + SelLength());
        Message.Result = LRESULT(SelStart() | ((SelStart() + SelLength()) << 16));
        return;
    case EM_SETSEL: {
        const int n = int(Text().size());
        // A negative start drops the selection at the caret; a negative or too large end means the
        // text's end, so (0, -1) selects all. The caret takes the end, so an end before the start
        // selects backwards.
        int from = int(std::intptr_t(Message.WParam)), to = int(Message.LParam);
        if (from < 0) {
            FAnchor = FCaret;
        } else {
            if (to < 0 || to > n) to = n;
            FAnchor = std::min(from, n);
            FCaret = to;
        }
        NormalizeCaret();
        Invalidate();
        return;
    }
    case EM_REPLACESEL:
        // LParam carries a pointer to a String; the replacement goes through UserReplaceSelection,
        // so it is limited and can be undone.
        if (Message.LParam) UserReplaceSelection(*reinterpret_cast<const String*>(Message.LParam));
        return;
    case EM_GETMODIFY:
        Message.Result = FModified ? 1 : 0;
        return;
    case EM_SETMODIFY:
        FModified = Message.WParam != 0;
        return;
    case EM_LIMITTEXT:
        SetMaxLength(int(Message.WParam));
        return;
    case EM_SETREADONLY:
        SetReadOnly(Message.WParam != 0);
        Message.Result = 1;
        return;
    case EM_GETLINECOUNT:
        // Counts line feeds plus one; empty text has one line.
        Message.Result = Text().count(QLatin1Char('\n')) + 1;
        return;
    case EM_GETRECT:
        if (Message.LParam) *reinterpret_cast<TRect*>(Message.LParam) = FormattingRect();
        return;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (Message.LParam) {
            // A rectangle given replaces the computed formatting rectangle until a null LParam
            // clears it.
            FFormatRect = *reinterpret_cast<const TRect*>(Message.LParam);
            FHasFormatRect = true;
        } else {
            FHasFormatRect = false;
        }
        Invalidate();
        return;
    case EM_SETMARGINS:
        // The left margin is in the low word and the right in the high word, as EM_GETMARGINS
        // answers them.
        if (Message.WParam & EC_LEFTMARGIN) FLeftMargin = int(Message.LParam & 0xFFFF);
        if (Message.WParam & EC_RIGHTMARGIN) FRightMargin = int((Message.LParam >> 16) & 0xFFFF);
        Invalidate();
        return;
    case EM_GETMARGINS:
        Message.Result = LRESULT(FLeftMargin | (FRightMargin << 16));
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

bool TCustomEdit::CanAutoSize(int& NewWidth, int& NewHeight) {
    (void)NewWidth;
    // Only a one-line edit not stretched vertically by its alignment sizes itself.
    if (!AutoSize() || FMultiLine || Align() == alLeft || Align() == alRight || Align() == alClient)
        return false;
    // The height of the font plus room for the border, as a standard edit has it.
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(Font());
    const int h = lineHeightOf(measure.Canvas());
    const int border = FBorderStyle == bsSingle ? GetSystemMetrics(SM_CYBORDER) * 4 : 0;
    // With a 16-pixel line and a 1-pixel system border, a single border gives 16 + 4 + 4 = 24; no
    // border gives 16 + 4 + 2 = 22.
    NewHeight = h + h / 4 + border + (FBorderStyle == bsSingle ? 0 : 2);
    return true;
}

TRect TCustomEdit::InsideBorder() const {
    const TRect r = ClientRect();
    // Two pixels for the two 1-pixel frames Paint draws.
    const int b = FBorderStyle == bsSingle ? 2 : 0;
    return Rect(r.Left + b, r.Top + b, r.Right - b, r.Bottom - b);
}

TRect TCustomEdit::FormattingRect() const {
    if (FHasFormatRect) return FFormatRect;
    const TRect r = InsideBorder();
    // One pixel of space above and below the text.
    return Rect(r.Left + FLeftMargin, r.Top + 1, r.Right - FRightMargin, r.Bottom - 1);
}

String TCustomEdit::DisplayText() const {
    const String t = Text();
    // Same length as the text, so offsets into the display text match those into the text.
    if (!FPasswordChar.isNull()) return String(t.size(), FPasswordChar);
    return t;
}

const std::vector<TCustomEdit::TextLine>& TCustomEdit::TextLines(TCanvas* Canvas,
                                                                 const String& Display) const {
    // The lines come from FLayout for the display text, the multi-line and wrap flags and the
    // formatting width.
    return FLayout.Lines(Canvas, Display, FMultiLine, WrapsLines(), FormattingRect().Width());
}

int TCustomEdit::WidestLine(TCanvas* Canvas, const String& Display) const {
    return FLayout.Widest(Canvas, Display, FMultiLine, WrapsLines(), FormattingRect().Width());
}

int TCustomEdit::LineLeft(TCanvas* Canvas, const TRect& Formatting, const String& Line) const {
    // Memos and left-aligned edits start at the left edge less FScrollX; right and centred
    // one-line edits are placed by the line's width and never scroll.
    if (FMultiLine || Alignment() == taLeftJustify) return Formatting.Left - FScrollX;
    const int w = Canvas->TextWidth(Line);
    return Alignment() == taRightJustify ? Formatting.Right - w
                                         : Formatting.Left + (Formatting.Width() - w) / 2;
}

// Each line is known by its Start offset; a caret equal to the next line's Start goes to that
// line.
int TCustomEdit::CaretLine(const std::vector<TextLine>& Lines, int Caret) {
    // At a wrap the caret belongs to the line that starts there.
    int line = 0;
    while (line + 1 < int(Lines.size()) && Lines[std::size_t(line + 1)].Start <= Caret)
        ++line;
    return line;
}

int TCustomEdit::PosAtPoint(int X, int Y) {
    TCanvas* c = Canvas();
    c->SetFont(Font());
    const TRect fr = FormattingRect();
    const String d = DisplayText();
    const std::vector<TextLine>& lines = TextLines(c, d);
    int line = 0;
    if (FMultiLine) {
        const int lh = std::max(1, lineHeightOf(c));
        line = std::min(FTopLine + std::max(0, (Y - fr.Top) / lh), int(lines.size()) - 1);
    }
    const int lineStart = lines[std::size_t(line)].Start, lineEnd = lines[std::size_t(line)].End;
    const String text = d.mid(lineStart, lineEnd - lineStart);
    const int x0 = LineLeft(c, fr, text);
    int best = 0;
    // Picks the boundary nearest X: with 10-pixel characters from x0 = 0, X = 14 passes the
    // midpoint 5 but not 15, so the answer is 1.
    for (int i = 0; i <= int(text.size()); ++i) {
        const int x = x0 + c->TextWidth(text.left(i));
        const int next = i < int(text.size()) ? x0 + c->TextWidth(text.left(i + 1)) : x;
        best = i;
        if (X < (x + next) / 2 || i == int(text.size())) break;
    }
    return lineStart + best;
}

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        // The press of a double click does not move the caret, so DblClick selects the word where
        // the first click put it.
        if (!Shift.Contains(ssDouble)) MoveCaret(PosAtPoint(X, Y), Shift.Contains(ssShift));
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y) {
    // Dragging with the mouse captured extends the selection from the anchor.
    if (Shift.Contains(ssLeft) && MouseCapture()) MoveCaret(PosAtPoint(X, Y), true);
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomEdit::DblClick() {
    // A double click selects the word under the caret.
    const String t = Text();
    // A caret outside a word gives an empty selection.
    int a = FCaret, b = FCaret;
    while (a > 0 && isWordChar(t[a - 1]))
        --a;
    while (b < int(t.size()) && isWordChar(t[b]))
        ++b;
    FAnchor = a;
    FCaret = b;
    Invalidate();
    TCustomControl::DblClick();
}

void TCustomEdit::Paint() {
    TCanvas* c = Canvas();
    TRect client = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    // A disabled edit is filled with the button face colour.
    c->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
    c->FillRect(client);
    if (FBorderStyle == bsSingle) {
        TRect r = client;
        Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
        Frame3D(c, r, cl3DDkShadow, clBtnFace, 1);
    }
    const TRect fr = FormattingRect();
    c->SetFont(Font());
    if (!Enabled()) c->Font()->SetColor(clGrayText);
    const int lh = lineHeightOf(c);
    const String d = DisplayText();
    const bool showSel = SelLength() > 0 && (Focused() || !FHideSelection);
    const int selA = SelStart(), selB = SelStart() + SelLength();
    HDC dc = c->Handle();
    // Text is clipped to the formatting rectangle; RestoreDC undoes the clip at the end.
    SaveDC(dc);
    IntersectClipRect(dc, fr.Left, fr.Top, fr.Right, fr.Bottom);
    // Keep the caret in view in a one-line, left-aligned edit.
    if (!FMultiLine && Alignment() == taLeftJustify) {
        const int cx = c->TextWidth(d.left(FCaret));
        // Keeps the caret within the width less 2 pixels: width 100, caret at 150 and scroll 0
        // give a scroll of 52.
        if (cx - FScrollX > fr.Width() - 2) FScrollX = cx - fr.Width() + 2;
        if (cx < FScrollX) FScrollX = cx;
    } else if (!FMultiLine) {
        FScrollX = 0;
    }
    const std::vector<TextLine>& lines = TextLines(c, d);
    const int caretLine = CaretLine(lines, FCaret);
    // After a bar scroll FScrolledCaret equals FCaret, so the top line is not pulled back to the
    // caret until the caret moves and NormalizeCaret resets it.
    if (FMultiLine && lh > 0 && FCaret != FScrolledCaret) {
        FScrolledCaret = -1;
        const int visible = std::max(1, fr.Height() / lh);
        if (caretLine < FTopLine) FTopLine = caretLine;
        if (caretLine >= FTopLine + visible) FTopLine = caretLine - visible + 1;
    }
    for (int lineNo = std::max(0, FTopLine); lineNo < int(lines.size()); ++lineNo) {
        const int lineStart = lines[std::size_t(lineNo)].Start, lineEnd = lines[std::size_t(lineNo)].End;
        const String line = d.mid(lineStart, lineEnd - lineStart);
        const int y = fr.Top + (lineNo - FTopLine) * lh;
        // Lines below the rectangle are not drawn.
        if (y > fr.Bottom) break;
        const int x = LineLeft(c, fr, line);
        c->Brush()->SetStyle(bsClear);
        // The line is drawn whole; the selected part is filled and drawn again over it.
        c->TextOut(x, y, line);
        if (showSel) {
            // The selection is clipped to this line's range, so it spans lines piece by piece.
            const int a = std::clamp(selA, lineStart, lineEnd), b = std::clamp(selB, lineStart, lineEnd);
            if (b > a) {
                const int xa = x + c->TextWidth(d.mid(lineStart, a - lineStart));
                const int xb = x + c->TextWidth(d.mid(lineStart, b - lineStart));
                c->Brush()->SetStyle(bsSolid);
                c->Brush()->SetColor(clHighlight);
                c->FillRect(Rect(xa, y, xb, y + lh));
                const TColor keep = c->Font()->Color();
                c->Font()->SetColor(clHighlightText);
                c->Brush()->SetStyle(bsClear);
                c->TextOut(xa, y, d.mid(a, b - a));
                c->Font()->SetColor(keep);
            }
        }
        if (Focused() && lineNo == caretLine) {
            // The caret is a one-pixel line at its offset within the caret's line.
            const int cx = x + c->TextWidth(d.mid(lineStart, FCaret - lineStart));
            c->Pen()->SetColor(clWindowText);
            c->MoveTo(cx, y);
            c->LineTo(cx, y + lh);
        }
    }
    RestoreDC(dc, -1);
}

// ---- TCustomMaskEdit -----------------------------------------------------------------------

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TCustomMaskEdit::SetEditMask(const String& Value) {
    // Read through the old mask, before it changes how literals are kept.
    const String plain = GetText();
    FEditMask = Value;
    FSlots.clear();
    FSaveLiterals = true;
    FBlank = QLatin1Char('_');
    // Sections: mask ; save-literals ; blank character.
    String mask = Value;
    // "000-0000;0;*" gives the mask "000-0000", literals not kept and '*' as blank; a mask with
    // one section keeps the defaults.
    const QStringList parts = Value.split(QLatin1Char(';'));
    if (parts.size() >= 2) {
        mask = parts.at(0);
        FSaveLiterals = parts.at(1) != QStringLiteral("0");
        if (parts.size() >= 3 && !parts.at(2).isEmpty()) FBlank = parts.at(2).at(0);
    }
    // A backslash makes the next character a literal; other characters outside these letters and
    // the switches are literals: "(999)" gives '(' , three digit slots and ')'.
    static const String kinds = QStringLiteral("09LlAaCc#");
    for (int i = 0; i < mask.size(); ++i) {
        const QChar ch = mask[i];
        if (ch == QLatin1Char('\\') && i + 1 < mask.size()) {
            FSlots.push_back({QChar(), mask[++i]});
        } else if (kinds.contains(ch)) {
            FSlots.push_back({ch, QChar()});
        } else if (ch == QLatin1Char('>') || ch == QLatin1Char('<') || ch == QLatin1Char('!')) {
            // Case and alignment switches take no place in the text.
        } else {
            FSlots.push_back({QChar(), ch});
        }
    }
    // Masked, the text has one character per slot; unmasked, there is no limit.
    SetMaxLength(IsMasked() ? int(FSlots.size()) : 0);
    // Lay the text out anew even when it reads the same (the blanks and literals change).
    const String before = TCustomEdit::GetText();
    SetTextValue(plain);
    if (TCustomEdit::GetText() != before) Perform(CM_TEXTCHANGED);
}

String TCustomMaskEdit::Blank() const {
    String s;
    for (const Slot& sl : FSlots)
        s += sl.Kind.isNull() ? sl.Literal : FBlank;
    return s;
}

// 'C', 'c' and any other kind take every non-null character.
bool TCustomMaskEdit::SlotTakes(const Slot& S, QChar Ch) const {
    switch (S.Kind.unicode()) {
    case u'0':
    case u'9':
        return Ch.isDigit();
    case u'#':
        return Ch.isDigit() || Ch == QLatin1Char('+') || Ch == QLatin1Char('-');
    case u'L':
    case u'l':
        return Ch.isLetter();
    case u'A':
    case u'a':
        return Ch.isLetterOrNumber();
    default:
        return !Ch.isNull();
    }
}

String TCustomMaskEdit::GetText() const {
    const String shown = TCustomEdit::GetText();
    // Without literals kept, "(12_)" under "(999)" reads as "12_": blanks stay, literals go.
    if (!IsMasked() || FSaveLiterals) return shown;
    String s;
    for (int i = 0; i < shown.size() && i < int(FSlots.size()); ++i)
        if (!FSlots[std::size_t(i)].Kind.isNull()) s += shown[i];
    return s;
}

void TCustomMaskEdit::SetTextValue(const String& Value) {
    // Text already one character per slot is taken as laid out, which is how the whole-text writes
    // of the keys pass through.
    if (!IsMasked() || Value.size() == int(FSlots.size())) {
        TCustomEdit::SetTextValue(Value);
        return;
    }
    // Lay the characters given into the slots that take them, literals in their places.
    String shown = Blank();
    int src = 0;
    // A literal in the value is used up where it matches; for a slot, characters it does not take
    // are skipped unless they are the blank: "a1" under "(999)" gives "(1__)".
    for (int i = 0; i < int(FSlots.size()) && src < Value.size(); ++i) {
        const Slot& sl = FSlots[std::size_t(i)];
        if (sl.Kind.isNull()) {
            if (Value[src] == sl.Literal) ++src;
            continue;
        }
        while (src < Value.size() && !SlotTakes(sl, Value[src]) && Value[src] != FBlank)
            ++src;
        if (src < Value.size()) shown[i] = Value[src++];
    }
    TCustomEdit::SetTextValue(shown);
}

bool TCustomMaskEdit::AcceptsTypedChar(QChar& Ch) {
    if (!IsMasked()) return true;
    int p = SelStart();
    // The first slot at or after the selection start decides.
    while (p < int(FSlots.size()) && FSlots[std::size_t(p)].Kind.isNull())
        ++p;
    return p < int(FSlots.size()) && SlotTakes(FSlots[std::size_t(p)], Ch);
}

void TCustomMaskEdit::KeyPress(QChar& Key) {
    if (!IsMasked()) {
        TCustomEdit::KeyPress(Key);
        return;
    }
    // The base still runs the key handlers; TCustomEdit's typing is skipped.
    TCustomControl::KeyPress(Key);
    if (Key.isNull()) return;
    const QChar typed = Key;
    // Control characters other than Backspace stay in Key for the form.
    if (typed.unicode() < 32 && typed != QLatin1Char('\b')) return;
    Key = QChar();
    if (!EditCanModify()) return;
    String shown = TCustomEdit::GetText();
    if (typed == QLatin1Char('\b')) {
        // Backspace blanks the slot before the caret.
        int p = FCaret - 1;
        // Literals before the caret are passed over: "(12_)" with the caret at 3 becomes "(1__)"
        // with the caret at 2.
        while (p >= 0 && FSlots[std::size_t(p)].Kind.isNull())
            --p;
        if (p < 0) return;
        shown[p] = FBlank;
        FAnchor = FCaret = p;
    } else {
        QChar ch = typed;
        if (!AcceptsTypedChar(ch)) {
            MessageBeep(0);
            return;
        }
        int p = SelStart();
        while (p < int(FSlots.size()) && FSlots[std::size_t(p)].Kind.isNull())
            ++p;
        // AcceptsTypedChar has checked that p is a slot within range.
        shown[p] = ch;
        FAnchor = FCaret = p + 1;
        // The caret passes the literals after the slot: typing into the second slot of "99-99"
        // puts it at 3.
        while (FCaret < int(FSlots.size()) && FSlots[std::size_t(FCaret)].Kind.isNull())
            ++FCaret;
        FAnchor = FCaret;
    }
    const int caret = FCaret;
    // The whole text is replaced through UserReplaceSelection, one undo step that marks the edit
    // modified; the slot count as limit leaves exactly room for it.
    SelectAll();
    UserReplaceSelection(shown);
    FAnchor = FCaret = caret;
    Invalidate();
}

void TCustomMaskEdit::KeyDown(Word& Key, TShiftState Shift) {
    if (IsMasked() && Key == VK_DELETE && !Shift.Contains(ssShift)) {
        // Delete blanks the slots of the selection (or the one at the caret).
        TCustomControl::KeyDown(Key, Shift);
        if (Key == 0 || !EditCanModify()) return;
        String shown = TCustomEdit::GetText();
        // The end is at least one past the start, so with no selection the slot at the caret is
        // blanked.
        const int a = SelStart(), b = std::max(SelStart() + SelLength(), SelStart() + 1);
        for (int i = a; i < b && i < int(FSlots.size()); ++i)
            if (!FSlots[std::size_t(i)].Kind.isNull()) shown[i] = FBlank;
        const int caret = a;
        SelectAll();
        UserReplaceSelection(shown);
        FAnchor = FCaret = caret;
        Key = 0;
        return;
    }
    TCustomEdit::KeyDown(Key, Shift);
}

// ---- TCustomMemo ---------------------------------------------------------------------------

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), FBars(
                               this, 8, [this] { return ScrollState(); },
                               [this](int Top, int Left) {
                                   // A bar scroll writes the top line and horizontal offset that
                                   // Paint reads.
                                   FTopLine = Top;
                                   FScrollX = Left;
                                   BarScrolled();
                               },
                               [this] { Invalidate(); }) {
    FMultiLine = true;
    FWantReturns = true;
    FWordWrap = true;
    // No auto size and no fixed height, so the memo's height is free.
    TControl::SetAutoSize(false);
    FControlStyle = FControlStyle - TControlStyle{csFixedHeight};
    SetBounds(0, 0, 185, 89);
    // The memo owns the view and deletes it; the view holds no text of its own.
    FLines = new TMemoStrings(this);
}

TCustomMemo::~TCustomMemo() {
    delete FLines;
}

void TCustomMemo::SetLines(TStrings* Value) {
    // Copies the strings into the memo's text; Value is not kept.
    FLines->Assign(Value);
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
    FScrollBars = Value;
    // The bar choice is kept both in FScrollBars and in the window style bits.
    DWORD s = WindowStyle() & ~(WS_HSCROLL | WS_VSCROLL);
    if (Value == ssVertical || Value == ssBoth) s |= WS_VSCROLL;
    if (Value == ssHorizontal || Value == ssBoth) s |= WS_HSCROLL;
    SetWindowStyle(s);
    Invalidate();
}

void TCustomMemo::SetWordWrap(bool Value) {
    FWordWrap = Value;
    Invalidate();
}

TPoint TCustomMemo::CaretPosition() const {
    const String before = Text().left(FCaret);
    const int line = int(before.count(QLatin1Char('\n')));
    const int start = int(before.lastIndexOf(QLatin1Char('\n'))) + 1;
    return TPoint{FCaret - start, line};
}

void TCustomMemo::CreateParams(TCreateParams& Params) {
    TCustomEdit::CreateParams(Params);
    Params.Style |= ES_MULTILINE;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) Params.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) Params.Style |= WS_HSCROLL;
}

platform::detail::ListBars TCustomMemo::Bars() const {
    return platform::detail::PlaceBars(TCustomEdit::InsideBorder(),
                                       FScrollBars == ssVertical || FScrollBars == ssBoth,
                                       FScrollBars == ssHorizontal || FScrollBars == ssBoth);
}

bool TCustomMemo::WrapsLines() const {
    // Lines wrap only while there is no horizontal bar.
    return FWordWrap && (FScrollBars == ssNone || FScrollBars == ssVertical);
}

TRect TCustomMemo::InsideBorder() const {
    // The text area shrinks by the bars so text is not drawn under them.
    return platform::detail::RowsArea(TCustomEdit::InsideBorder(), Bars());
}

platform::detail::ScrollRows TCustomMemo::ScrollState() {
    // A bar has a thumb only while the text overflows that way.
    platform::detail::BarRange v = VertRange(), h = HorzRange();
    v.Top = FTopLine;
    // The vertical range counts lines and the horizontal one pixels.
    v.Active = v.Count > v.Page;
    h.Top = FScrollX;
    h.Active = h.Count > h.Page;
    return {Bars(), v, h, Enabled()};
}

platform::detail::BarRange TCustomMemo::VertRange() {
    TCanvas* c = Canvas();
    c->SetFont(Font());
    const int lh = std::max(1, lineHeightOf(c));
    return {int(TextLines(c, DisplayText()).size()), std::max(1, FormattingRect().Height() / lh)};
}

platform::detail::BarRange TCustomMemo::HorzRange() {
    TCanvas* c = Canvas();
    c->SetFont(Font());
    // One pixel more than the widest line leaves room for the caret at its end.
    return {WidestLine(c, DisplayText()) + 1, std::max(1, FormattingRect().Width())};
}

void TCustomMemo::Paint() {
    TCustomEdit::Paint();
    // Bars are painted over the text.
    FBars.Paint(Canvas(), ScrollState());
}

void TCustomMemo::DblClick() {
    // A quick second press on a bar selects no word.
    if (!FBars.PressOnBar()) TCustomEdit::DblClick();
}

void TCustomMemo::BarScrolled() {
    // Marks the caret as scrolled away from, so Paint keeps the new top line.
    FScrolledCaret = FCaret;
    Invalidate();
}

void TCustomMemo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A press on a bar scrolls the text and leaves the caret where it is.
    if (FBars.MouseDown(Button, Point(X, Y))) {
        // A press on a bar skips TCustomEdit::MouseDown: no focus change and no caret move.
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    TCustomEdit::MouseDown(Button, Shift, X, Y);
}

void TCustomMemo::MouseMove(TShiftState Shift, int X, int Y) {
    if (FBars.MouseMove(Point(X, Y))) {
        TCustomControl::MouseMove(Shift, X, Y);
        return;
    }
    TCustomEdit::MouseMove(Shift, X, Y);
}

void TCustomMemo::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The bars always hear the release, so a drag on them ends.
    FBars.MouseUp(Button);
    TCustomEdit::MouseUp(Button, Shift, X, Y);
}

// ---- published -----------------------------------------------------------------------------

namespace {
// The defaults match those the constructors set, such as TabStop true and Color clWindow.
template <class T> void publishEdit(TPublisher<T>& P) {
    PublishWinControlBasics(P);
    P.Property("Alignment", &T::Alignment, &T::SetAlignment).Default(taLeftJustify);
    P.Property("AutoSelect", &T::AutoSelect, &T::SetAutoSelect).Default(true);
    P.Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(bsSingle);
    P.Property("CharCase", &T::CharCase, &T::SetCharCase).Default(ecNormal);
    P.Property("Color", &T::Color, &T::SetColor).Type(TypeInfoTColor()).Default(clWindow);
    P.Property("HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
    P.Property("MaxLength", &T::MaxLength, &T::SetMaxLength).Default(0);
    P.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
    P.Property("TabStop", &T::TabStop, &T::SetTabStop).Default(true);
    P.Property("OnChange", &T::OnChange);
}
} // namespace

ORVO_PUBLISHED(TEdit) {
    publishEdit(P);
    P.Property("AutoSize", &TEdit::AutoSize, &TEdit::SetAutoSize).Default(true);
    P.Property("Text", &TEdit::Text, &TEdit::SetText);
}

ORVO_PUBLISHED(TMaskEdit) {
    publishEdit(P);
    P.Property("AutoSize", &TMaskEdit::AutoSize, &TMaskEdit::SetAutoSize).Default(true);
    P.Property("EditMask", &TMaskEdit::EditMask, &TMaskEdit::SetEditMask);
    P.Property("Text", &TMaskEdit::Text, &TMaskEdit::SetText);
}

ORVO_PUBLISHED(TMemo) {
    publishEdit(P);
    P.Property("Lines", &TMemo::Lines, &TMemo::SetLines);
    P.Property("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars).Default(ssNone);
    // WantReturns and WordWrap default true, as the memo's constructor sets them.
    P.Property("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns).Default(true);
    P.Property("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs).Default(false);
    P.Property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap).Default(true);
}
