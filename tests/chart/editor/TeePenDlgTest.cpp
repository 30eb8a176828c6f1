// The editor's shared routines: finding and embedding an element's editor form, dialogs made,
// centred and scaled, yes/no questions, list moves, value formats, arrow bitmaps and the
// cursor names.
#include "EditorBaseTestSupport.h"

#include "chart/editor/TeePenDlg.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/CursorTool.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/StringList.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"

#include <QImage>

using namespace editortest;

namespace {
// An editor form that needs no resource, and a tool that names it.
class TTestToolEditor : public TForm {
    ORVO_CLASS(TTestToolEditor, TForm)
public:
    explicit TTestToolEditor(TComponent* AOwner) : TForm(AOwner, 0) {}
};

class TTestEditedTool : public TCursorTool {
    ORVO_CLASS(TTestEditedTool, TCursorTool)
public:
    explicit TTestEditedTool(TComponent* AOwner) : TCursorTool(AOwner) {}
    // Reports whatever name the current case put in EditorName, so one tool class can name a
    // registered form, an unregistered name, an empty name or a class that is not a form.
    String GetEditorClass() override { return EditorName; }
    String EditorName;
};

// Each test gets a shown form with a 400 by 300 client area holding a 300 by 200 panel at its
// top-left corner; the panel is the host that editor forms are embedded in, and the form owns it,
// so it goes when the form does.
struct Host : ::testing::Test {
    Owned<TForm> form{new TForm(nullptr, 0)};
    TPanel* host = nullptr;
    void SetUp() override {
        form->SetClientSize(400, 300);
        host = new TPanel(form.get());
        host->SetParent(form.get());
        host->SetBounds(0, 0, 300, 200);
        form->Show();
    }
};
} // namespace

// Pairs with ORVO_CLASS in each class; the tests compare StaticClass() with the ClassType() of the
// editors they create.
ORVO_IMPLEMENT_CLASS(TTestToolEditor, TForm)
ORVO_PUBLISHED(TTestToolEditor) {}
ORVO_IMPLEMENT_CLASS(TTestEditedTool, TCursorTool)
ORVO_PUBLISHED(TTestEditedTool) {}

TEST_F(Host, AnElementsEditorIsFoundByItsClassNameOrNotAtAll) {
    // Registered only for this test and unregistered at its end, so lookups by name in other tests
    // never find this form.
    RegisterClass(TTestToolEditor::StaticClass());
    struct Case {
        const char* editor;
        TClass expected;
    };
    // The lower-case entry shows that the lookup by class name ignores case.
    const Case cases[] = {
        {"TTestToolEditor", TTestToolEditor::StaticClass()},
        {"ttesttooleditor", TTestToolEditor::StaticClass()},
        // Named by a tool but registered by no start-up: the host stays empty.
        {"TCursorToolEditor", nullptr},
        {"", nullptr},
        // Registered, but not a form.
        {"TPanel", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        Owned<TTestEditedTool> tool(new TTestEditedTool(nullptr));
        tool->EditorName = QString::fromLatin1(c.editor);
        // The class lookup and the creation of the editor are checked to agree for each name: no
        // class means no editor.
        EXPECT_EQ(TeeEditorFormClass(tool.get()), c.expected);
        TCustomForm* editor = TeeCreateEditorForm(tool.get(), host);
        // On a failed lookup nothing is added to the host, which still has no controls.
        if (!c.expected) {
            EXPECT_EQ(editor, nullptr);
            EXPECT_EQ(host->ControlCount(), 0);
            continue;
        }
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->ClassType(), c.expected);
        // Owned by and parented to the host, and aligned to fill it, so the editor takes the
        // host's whole client area.
        EXPECT_EQ(editor->Owner(), host);
        EXPECT_EQ(editor->Parent(), host);
        EXPECT_EQ(editor->Align(), alClient);
        // The tag ties the embedded editor back to the element it edits.
        EXPECT_EQ(TeeFormTagObject(editor), tool.get());
        EXPECT_TRUE(editor->Visible());
        // Freed at once, because the next failing case expects the host to have no controls again.
        FreeObject(editor);
    }
    // The stock tools name editors of their own that no start-up registered yet.
    Owned<TCursorTool> cursor(new TCursorTool(nullptr));
    // A stock cursor tool names an editor class, but no registration makes it, so no form is
    // created and the host stays empty.
    EXPECT_EQ(cursor->GetEditorClass(), "TCursorToolEditor");
    EXPECT_EQ(TeeCreateEditorForm(cursor.get(), host), nullptr);
    EXPECT_EQ(host->ControlCount(), 0);
    UnRegisterClass(TTestToolEditor::StaticClass());
}

// Top is the client heights' difference halved with integer division, then capped at 4: host 200
// with form 193 gives 7 / 2 = 3, form 206 gives 6 / 2 = 3, form 199 gives 0, and form 100 gives
// 50, capped to 4.
TEST_F(Host, AddFormToPlacesTheFormAtMostFourFromTheTop) {
    struct Case {
        int hostHeight, formHeight, top;
    };
    // Top is half the difference of the client heights (either way round), at most 4.
    const Case cases[] = {{200, 200, 0}, {200, 199, 0}, {200, 198, 1}, {200, 193, 3},
                          {200, 192, 4}, {200, 100, 4}, {200, 206, 3}, {200, 208, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hostHeight << " " << c.formHeight);
        host->SetHeight(c.hostHeight);
        // Hidden before the call, so the later check shows that AddFormTo leaves the host's
        // visibility as it found it.
        host->SetVisible(false);
        Owned<TTestToolEditor> editor(new TTestToolEditor(nullptr));
        editor->SetClientSize(150, c.formHeight);
        // The tag passed in is the host itself, and the form's tag object must come out as that
        // host.
        TPanel* tag = host;
        AddFormTo(editor.get(), host, tag);
        EXPECT_EQ(editor->Top(), c.top);
        EXPECT_EQ(editor->Left(), 4);
        EXPECT_EQ(editor->Parent(), host);
        EXPECT_EQ(editor->BorderStyle(), bsNone);
        EXPECT_EQ(editor->BorderIcons(), TBorderIcons());
        EXPECT_EQ(editor->Position(), poDesigned);
        EXPECT_TRUE(editor->ParentColor());
        EXPECT_EQ(TeeFormTagObject(editor.get()), host);
        EXPECT_TRUE(editor->Visible());
        // The host goes back to how it was.
        EXPECT_FALSE(host->Visible());
        host->SetVisible(true);
    }
}

TEST_F(Host, EmbeddedFormsTakeTheEnclosingFormsScale) {
    Owned<TTestToolEditor> editor(new TTestToolEditor(nullptr));
    // At 120 pixels per inch while the enclosing form runs at 96, embedding rescales by 96/120: a
    // client width of 150 becomes 150 * 96 / 120 = 120.
    editor->SetPixelsPerInch(120);
    editor->SetClientSize(150, 100);
    AddFormTo(editor.get(), host, nullptr);
    EXPECT_EQ(editor->PixelsPerInch(), form->PixelsPerInch());
    EXPECT_EQ(editor->ClientWidth(), 150 * 96 / 120);
    // Already at the same scale: nothing changes.
    TeeScaleForm(editor.get());
    EXPECT_EQ(editor->ClientWidth(), 150 * 96 / 120);
}

TEST_F(Host, CreatedDialogsBelongToTheOwnersFormAndAreCentred) {
    // With no owner, the created dialog still gets the dialog border style, no alignment and
    // centring on the owner form.
    Owned<TTestToolEditor> free(
        static_cast<TTestToolEditor*>(TeeCreateForm(TTestToolEditor::StaticClass(), nullptr)));
    EXPECT_EQ(free->Owner(), nullptr);
    // With no owner, still centred on the window it is opened from.
    EXPECT_EQ(free->Position(), poOwnerFormCenter);
    EXPECT_EQ(free->BorderStyle(), bsDialog);
    EXPECT_EQ(free->Align(), alNone);
    // Asked for by a control: the control's form owns it.
    auto* owned = TeeCreateForm<TTestToolEditor>(host);
    EXPECT_EQ(owned->Owner(), form.get());
    EXPECT_EQ(owned->Position(), poOwnerFormCenter);
    FreeObject(owned);
    // A form asked for itself keeps itself as owner.
    owned = TeeCreateForm<TTestToolEditor>(form.get());
    EXPECT_EQ(owned->Owner(), form.get());
    FreeObject(owned);
}

TEST_F(Host, YesNoQuestionsAreConfirmationsPlacedNearTheControl) {
    // The hook catches each message dialog, records its request and returns the answer set in the
    // test, so no real dialog is shown.
    TMessageDlgRequest asked;
    int answer = mrYes;
    MessageHook hook([&](const TMessageDlgRequest& r) {
        asked = r;
        return answer;
    });
    // The hourglass is set first to show that asking a question puts the screen cursor back to the
    // default.
    Screen->SetCursor(crHourGlass);
    EXPECT_TRUE(TeeYesNo(QStringLiteral("Sure?")));
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(asked.Msg, "Sure?");
    EXPECT_EQ(asked.DlgType, mtConfirmation);
    EXPECT_EQ(asked.Buttons, mbYesNo);
    // With no control, X is -1, so no place is given for the dialog.
    EXPECT_EQ(asked.X, -1);
    answer = mrNo;
    // The delete question is "Delete <name> ?", and an answer of No gives false.
    EXPECT_FALSE(TeeYesNoDelete(QStringLiteral("Series1"), host));
    EXPECT_EQ(asked.Msg, "Delete Series1 ?");
    const TPoint origin = host->ClientOrigin();
    // With a control, the dialog is placed 20 pixels right of and 30 pixels below the control's
    // client origin on the screen.
    EXPECT_EQ(asked.X, origin.X + 20);
    EXPECT_EQ(asked.Y, origin.Y + 30);
    answer = mrCancel;
    // Cancel gives false too: only Yes counts as a yes.
    EXPECT_FALSE(TeeYesNo(QStringLiteral("Closed?"), host));
}

TEST(TeePenDlg, ValueFormatsAreAppendedInTheirOrder) {
    TStringList items;
    items.Add(QStringLiteral("mine"));
    // The formats are added after the items already in the list, so "mine" stays first and the
    // count is 1 + 9 = 10.
    AddDefaultValueFormats(&items);
    const QStringList expected = {
        "mine",  "#,##0.###",       "0",         "0.0", "0.#", "#.#", "#,##0.00;(#,##0.00)",
        "00e-0", "#.0 \"x10\" E+0", "#.# x10E-#"};
    ASSERT_EQ(items.Count(), expected.size());
    for (int i = 0; i < items.Count(); ++i)
        EXPECT_EQ(items[i], expected[i]) << i;
}

TEST_F(Host, MovingListItemsKeepsTextObjectsAndOrder) {
    // Multi-select is needed so that two items can be chosen; each item carries a distinct object,
    // so the test can see that objects move with their text.
    auto* from = new TListBox(form.get());
    from->SetParent(form.get());
    from->SetMultiSelect(true);
    auto* to = new TListBox(form.get());
    to->SetParent(form.get());
    TObject* objects[4] = {from, to, host, form.get()};
    for (int i = 0; i < 4; ++i)
        from->Items()->AddObject(QStringLiteral("item%1").arg(i), objects[i]);
    to->Items()->Add(QStringLiteral("first"));
    // Selected out of order, yet they arrive in list order: item1 and then item3, both appended
    // after "first".
    from->SetSelected(3, true);
    from->SetSelected(1, true);
    MoveList(from, to);
    ASSERT_EQ(to->Items()->Count(), 3);
    EXPECT_EQ(to->Items()->Strings(1), "item1");
    EXPECT_EQ(to->Items()->Objects(1), to);
    EXPECT_EQ(to->Items()->Strings(2), "item3");
    EXPECT_EQ(to->Items()->Objects(2), form.get());
    ASSERT_EQ(from->Items()->Count(), 2);
    EXPECT_EQ(from->Items()->Strings(0), "item0");
    EXPECT_EQ(from->Items()->Strings(1), "item2");
    // Nothing selected: nothing moves.
    MoveList(from, to);
    EXPECT_EQ(from->Items()->Count(), 2);
    EXPECT_EQ(to->Items()->Count(), 3);

    // Moves every string with its object, in order, to the end of the target: 2 + 3 = 5 items,
    // with "first" at index 2 and item3 with its form object last.
    MoveListAll(to->Items(), from->Items());
    EXPECT_EQ(to->Items()->Count(), 0);
    ASSERT_EQ(from->Items()->Count(), 5);
    EXPECT_EQ(from->Items()->Strings(2), "first");
    EXPECT_EQ(from->Items()->Strings(4), "item3");
    EXPECT_EQ(from->Items()->Objects(4), form.get());
}

TEST(TeePenDlg, CursorNamesAddTheChartsHandToTheLibrarysOwn) {
    struct Case {
        TCursor current;
        const char* name;
        TCursor expected;
    };
    // Names go without the "cr" prefix; an unknown or empty name keeps the current cursor, as the
    // crIBeam cases show.
    const Case cases[] = {{crDefault, "TeeHand", crTeeHand},
                          {crDefault, "Cross", crCross},
                          {crCross, "HandPoint", crHandPoint},
                          {crIBeam, "NoSuchCursor", crIBeam},
                          {crIBeam, "", crIBeam},
                          {crTeeHand, "Default", crDefault}};
    for (const Case& c : cases)
        EXPECT_EQ(TeeSetCursor(c.current, QString::fromLatin1(c.name)), c.expected) << c.name;
    String ident;
    EXPECT_TRUE(TeeCursorToIdent(crTeeHand, ident));
    EXPECT_EQ(ident, "crTeeHand");
    EXPECT_TRUE(TeeCursorToIdent(crSizeAll, ident));
    EXPECT_EQ(ident, "crSizeAll");
    // A number that is no known cursor gives false.
    EXPECT_FALSE(TeeCursorToIdent(1234, ident));
    int cursor = 0;
    EXPECT_TRUE(TeeIdentToCursor(QStringLiteral("crTeeHand"), cursor));
    EXPECT_EQ(cursor, crTeeHand);
    // The identifier form needs the "cr" prefix; the bare name is rejected.
    EXPECT_FALSE(TeeIdentToCursor(QStringLiteral("TeeHand"), cursor));
}

TEST_F(Host, TheCursorListHoldsEveryNameThenTheHandAndSelectsTheCursor) {
    auto* combo = new TComboFlat(form.get());
    combo->SetParent(form.get());
    // The stale item checks that filling the combo replaces what was there.
    combo->Items()->Add(QStringLiteral("stale"));
    QStringList library;
    // The library's cursor names come with a two-letter "cr" prefix; mid(2) strips it to match the
    // combo's entries, and the chart's hand goes last.
    GetCursorValues([](const String& S, void* Data) { *static_cast<QStringList*>(Data) << S.mid(2); },
                    &library);
    library << QStringLiteral("TeeHand");
    struct Case {
        TCursor cursor;
        const char* selected; // null: nothing selected
    };
    const Case cases[] = {{crTeeHand, "TeeHand"},
                          {crDefault, "Default"},
                          {crSizeAll, "SizeAll"},
                          {crCross, "Cross"},
                          {1234, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        TeeFillCursors(combo, c.cursor);
        QStringList items;
        for (int i = 0; i < combo->Items()->Count(); ++i)
            items << combo->Items()->Strings(i);
        EXPECT_EQ(items, library);
        if (c.selected)
            EXPECT_EQ(combo->CurrentItem(), QString::fromLatin1(c.selected));
        else
            EXPECT_EQ(combo->ItemIndex(), -1);
    }
    EXPECT_EQ(library.first(), "Default");
}

TEST(TeePenDlg, ArrowBitmapsLoadFromTheResources) {
    TBitmap up, down;
    TeeLoadArrowBitmaps(&up, &down);
    ASSERT_FALSE(up.Empty());
    ASSERT_FALSE(down.Empty());
    EXPECT_EQ(up.Width(), down.Width());
    // The up arrow is wide at the bottom, the down arrow at the top.
    const int mid = up.Width() / 2;
    // Probes two pixels above and below the middle: the centre column is black above the middle in
    // the up arrow and below it in the down arrow.
    EXPECT_EQ(up.Canvas()->Pixels(mid, up.Height() / 2 - 2), clBlack);
    EXPECT_EQ(down.Canvas()->Pixels(mid, down.Height() / 2 + 2), clBlack);
    EXPECT_EQ(up.Canvas()->Pixels(1, up.Height() / 2 + 2), clBlack);
    // Near the left edge the up arrow is black only below the middle, which is where it is wide.
    EXPECT_NE(up.Canvas()->Pixels(1, up.Height() / 2 - 2), clBlack);
    EXPECT_EQ(down.Canvas()->Pixels(1, down.Height() / 2 - 2), clBlack);
}

TEST(TeePenDlg, CursorPreviewsDrawTheCursorAtTheSystemSize) {
    TPicture picture;
    for (TCursor cursor : {crTeeHand, crArrow, crIBeam, crSizeAll}) {
        SCOPED_TRACE(cursor);
        // Each preview must be a bitmap of the system cursor size, whatever size the cursor's own
        // image has.
        TeePreviewCursor(cursor, &picture);
        auto* bitmap = dynamic_cast<TBitmap*>(picture.Graphic());
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->Width(), GetSystemMetrics(SM_CXCURSOR));
        EXPECT_EQ(bitmap->Height(), GetSystemMetrics(SM_CYCURSOR));
        const QImage image = platform::detail::IconImage(Screen->Cursors(cursor));
        int dark = 0;
        // Counts the pixels where the cursor image is fully opaque and the preview has the same
        // colour; the bounds check skips system-size pixels that lie past the image. More than 10
        // such pixels means the cursor was really drawn.
        for (int y = 0; y < bitmap->Height(); ++y)
            for (int x = 0; x < bitmap->Width(); ++x)
                if (x < image.width() && y < image.height() && qAlpha(image.pixel(x, y)) == 255 &&
                    bitmap->Canvas()->Pixels(x, y) ==
                        TColor(RGB(qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)),
                                   qBlue(image.pixel(x, y)))))
                    ++dark;
        EXPECT_GT(dark, 10);
    }
    // No picture for the blank cursor: the preview is emptied.
    TeePreviewCursor(crNone, &picture);
    EXPECT_EQ(picture.Graphic(), nullptr);
}
