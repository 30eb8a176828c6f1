/*
 * Tests the font editor as a modal dialog and as a form embedded in a host. A hook swaps the
 * global font-name source for one that adds a test face. The modal driver then works the shown
 * dialog: each edit reaches the font at once, and cancel gives the font back. Other tests embed
 * the editor to check four things: an unknown face selects no entry, size edits wait until the
 * form shows, the effect tabs make their editors on first visit and free in either order, and each
 * effect tab fits the dialog.
 */
#include "chart/editor/TeeFontEditor.h"

#include "PropertyDialogsFixture.h"

#include "chart/editor/BackImageEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/canvas/CanvasGeometry.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/gauges/GaugeFonts.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/Screen.h"
#include "platform/controls/UpDown.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace dialogs_test;

namespace {

// Counts calls to AddTestFontNames, so a test can check that the editor asked for the extra names
// exactly once.
int addFontNamesCalls = 0;
void AddTestFontNames(TStrings* Names) {
    ++addFontNamesCalls;
    Names->Add(QStringLiteral("Segments Of Our Own"));
}

// Installs AddTestFontNames as TeeAddFontNames and zeroes the count. The destructor puts back the
// previous procedure, so later tests get the normal list even when an assertion ends a test early.
struct FontNamesHook {
    FontNamesHook() : previous(TeeAddFontNames) {
        TeeAddFontNames = &AddTestFontNames;
        addFontNamesCalls = 0;
    }
    ~FontNamesHook() { TeeAddFontNames = previous; }
    TTeeAddFontNamesProc previous;
};

TEST(FontEditor, EditsStylesNameSizeAndSpacingAndCancelGivesTheFontBack) {
    FontNamesHook hook;
    TTeeFont font;
    // Uses the first installed screen font, or "Sans" when the screen lists none, so the name box
    // has a real entry to show.
    const String installed =
        Screen->Fonts()->Count() > 0 ? Screen->Fonts()->Strings(0) : QStringLiteral("Sans");
    font.SetName(installed);
    font.SetSize(10);
    ModalDriver driver([&](TCustomForm* f) {
        auto* e = static_cast<TTeeFontEditor*>(f);
        EXPECT_TRUE(e->PanelButtons->Visible());
        EXPECT_EQ(addFontNamesCalls, 1);
        EXPECT_GE(e->CBName->Items()->IndexOf(QStringLiteral("Segments Of Our Own")), 0);
        EXPECT_EQ(e->CBName->Text(), installed);
        EXPECT_EQ(e->ESize->Text(), QStringLiteral("10"));
        Screenshot(e, "font-editor");
        e->CBBold->SetChecked(true);
        e->CBStrike->SetChecked(true);
        // The check boxes write straight into the font while the dialog shows, so cancel has these
        // to undo.
        EXPECT_TRUE(font.Style().Contains(fsBold));
        EXPECT_TRUE(font.Style().Contains(fsStrikeOut));
        e->ESize->SetText(QStringLiteral("14"));
        EXPECT_EQ(font.Size(), 14);
        e->EInter->SetText(QStringLiteral("-3"));
        EXPECT_EQ(font.InterCharSize(), -3);
        e->CBName->SetItemIndex(e->CBName->Items()->IndexOf(QStringLiteral("Segments Of Our Own")));
        // Setting the index does not fire the change event. Firing it copies the chosen name into
        // the font, as a user's choice would.
        e->CBName->OnChange.FireOrStop(nullptr, e->CBName);
        EXPECT_EQ(font.Name(), QStringLiteral("Segments Of Our Own"));
        e->BCancel->Click();
    });
    // Cancel makes EditTeeFontEx return false and puts back every property edited above: name,
    // size, spacing and style.
    EXPECT_FALSE(EditTeeFontEx(nullptr, &font));
    EXPECT_EQ(font.Name(), installed);
    EXPECT_EQ(font.Size(), 10);
    EXPECT_EQ(font.InterCharSize(), 0);
    EXPECT_FALSE(font.Style().Contains(fsBold));
}

TEST(FontEditor, ANameNotInstalledShowsNoneAndSizeWaitsForTheFormToShow) {
    TTeeFont font;
    font.SetName(QStringLiteral("No Such Face 123"));
    std::unique_ptr<TForm> host(new TForm(nullptr));
    host->AfterConstruction();
    host->SetBounds(0, 0, 400, 300);
    // Embedded in a host, the editor hides its button panel.
    TTeeFontEditor* e = InsertTeeFontEditor(host.get());
    EXPECT_FALSE(e->PanelButtons->Visible());
    e->RefreshControls(&font);
    // A face that is not in the list leaves the name box with no selection (-1).
    EXPECT_EQ(e->CBName->ItemIndex(), -1);
    // Not showing: typing a size changes nothing yet.
    e->ESize->SetText(QStringLiteral("30"));
    EXPECT_NE(font.Size(), 30);
    // Once the host shows, a typed size goes to the font.
    host->Show();
    e->ESize->SetText(QStringLiteral("31"));
    EXPECT_EQ(font.Size(), 31);
    host->Hide();
    FreeObject(e);
}

// The Name box shows the font's name from the start: the Windows families that the charts
// and forms name (the chart's default "Arial" among them) are listed, drawn by their
// installed stand-ins; only a face nobody has shows no line.
TEST(FontEditor, TheNameBoxShowsTheFontsNameBeforeAnyChoice) {
    // Each pair is the name given to the font and the text the name box should show. The unknown
    // face shows an empty text. After cancel the font keeps its own name in every case.
    const std::pair<String, String> cases[] = {
        {GetDefaultFontName, GetDefaultFontName},
        {QStringLiteral("Times New Roman"), QStringLiteral("Times New Roman")},
        {QStringLiteral("Courier New"), QStringLiteral("Courier New")},
        {QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("No Such Face 123"), String()},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name.toStdString());
        TTeeFont font;
        font.SetName(name);
        String shown;
        ModalDriver driver([&](TCustomForm* f) {
            shown = static_cast<TTeeFontEditor*>(f)->CBName->Text();
            static_cast<TTeeFontEditor*>(f)->BCancel->Click();
        });
        EditTeeFontEx(nullptr, &font);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(font.Name(), name);
    }
}

TEST(FontEditor, TheEffectTabsGetTheirEditorsOnFirstVisitAndAreFreedInEitherOrder) {
    // With hostFirst false, the editor is freed first and must take its inserted controls off the
    // tab. With hostFirst true, freeing the host frees everything.
    for (bool hostFirst : {false, true}) {
        TTeeFont font;
        font.Shadow()->SetHorizSize(6);
        std::unique_ptr<TForm> host(new TForm(nullptr));
        host->AfterConstruction();
        host->SetBounds(0, 0, 420, 320);
        auto* pages = new TPageControl(host.get());
        pages->SetParent(host.get());
        pages->SetAlign(alClient);
        auto* tab = new TTabSheet(host.get());
        tab->SetPageControl(pages);
        host->Show();
        TTeeFontEditor* e = InsertTeeFontEditor(tab);
        e->RefreshControls(&font);
        // No shadow editor exists before its tab is visited.
        EXPECT_FALSE(e->FShadowEditor);
        for (TTabSheet* t : {e->TabShadow, e->TabGradient, e->TabPicture}) {
            e->PageControl1->SetActivePage(t);
            // SetActivePage does not call the change handler, so it is called directly to make
            // each tab's editor.
            e->PageControl1Change(e->PageControl1);
        }
        ASSERT_TRUE(e->FShadowEditor && e->FGradientEditor && e->FPicEditor);
        EXPECT_EQ(e->FShadowEditor->Shadow, font.Shadow());
        EXPECT_EQ(e->FGradientEditor->TheGradient, font.Gradient());
        // The picture editor used for a font hides its bitmap-style and position controls.
        EXPECT_FALSE(e->FPicEditor->RGBitmap->Visible());
        EXPECT_FALSE(e->FPicEditor->GBPosition->Visible());
        host->Hide();
        if (hostFirst) {
            host.reset(); // the tab takes the font editor and what it inserted
        } else {
            FreeObject(e);
            // Freeing the editor leaves the tab with no controls.
            EXPECT_EQ(tab->ControlCount(), 0);
        }
    }
}

// The controls inside Parent (its pages' too) that lie beyond their parent's client area.
void CollectCut(TWinControl* Parent, QStringList& Cut) {
    // Each control's bounds are compared with its parent's client area. For example, a control
    // whose Right is 430 in a client area whose Right is 420 is listed.
    const TRect client = Parent->ClientRect();
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        TControl* c = Parent->Controls(i);
        auto* sheet = dynamic_cast<TTabSheet*>(c);
        // Hidden controls are skipped, but tab sheets are kept, since pages that are not active
        // are hidden while their contents still count.
        if (!c->Visible() && !sheet) continue;
        const TRect r = c->BoundsRect();
        if (r.Left < client.Left || r.Top < client.Top || r.Right > client.Right || r.Bottom > client.Bottom)
            Cut << QStringLiteral("%1 %2x%3 beyond %4 %5x%6")
                       .arg(c->Name().isEmpty() ? c->ClassName() : c->Name())
                       .arg(r.Right)
                       .arg(r.Bottom)
                       .arg(Parent->Name().isEmpty() ? Parent->ClassName() : Parent->Name())
                       .arg(client.Right)
                       .arg(client.Bottom);
        // Recurses into every windowed control, so controls on nested pages and panels are checked
        // too.
        if (auto* w = dynamic_cast<TWinControl*>(c)) CollectCut(w, Cut);
    }
}

// The dialog grows, on the first visit of an effect tab, until the editor it embeds shows
// whole: the shadow, gradient and picture editors were laid out for more room than the tabs
// of the font dialog's own size.
TEST(FontEditor, TheDialogShowsEachEffectTabWhole) {
    TTeeFont font;
    ModalDriver driver([&](TCustomForm* f) {
        auto* e = static_cast<TTeeFontEditor*>(f);
        for (TTabSheet* t : {e->TabShadow, e->TabGradient, e->TabPicture}) {
            SCOPED_TRACE(t->Caption().toStdString());
            e->PageControl1->SetActivePage(t);
            e->PageControl1Change(e->PageControl1);
            // Lets queued layout run before the bounds are measured.
            Application->ProcessMessages();
            QStringList cut;
            CollectCut(e, cut);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        }
        Screenshot(e, "font-editor-picture");
        e->BCancel->Click();
    });
    EditTeeFontEx(nullptr, &font);
}

} // namespace
