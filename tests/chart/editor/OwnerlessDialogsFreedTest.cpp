// The dialogs an entry function shows for a panel and frees itself (the print preview, the
// editor's print preview, the export dialog): owned by nothing that may go while they show,
// not by the opener's form. That form going (with the panel) while the dialog shows leaves
// the dialog to its entry, which frees it once; other code freeing the dialog itself leaves
// nothing to free again. The sanitizer build sees a second free.
#include "EditorBaseTestSupport.h"

#include "chart/editor/FormTeePage.h"
#include "chart/editor/TeeExportForm.h"
#include "chart/engine/chart/Chart.h"
#include "chart/export/ChartPreview.h"
#include "platform/classes/ComponentWatch.h"

#include <QTemporaryDir>

#include <functional>

using namespace editortest;

namespace {

struct Entry {
    const char* name;
    std::function<void(TComponent* Opener, TCustomTeePanel* Panel)> show;
};

TEST(OwnerlessDialogs, AreFreedOnceByTheirEntryWhateverGoesWhileTheyShow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EditorEnvironment environment(dir);
    const Entry entries[] = {
        {"print preview", [](TComponent* O, TCustomTeePanel* P) { TeePreview(O, P); }},
        {"editor's print preview", [](TComponent* O, TCustomTeePanel* P) { ChartPreview(O, P); }},
        {"export dialog", [](TComponent* O, TCustomTeePanel* P) { TeeExport(O, P); }},
    };
    for (const Entry& e : entries)
        for (const bool dialogGoes : {false, true}) {
            SCOPED_TRACE(std::string(e.name) + (dialogGoes ? ": the dialog freed" : ": the opener's form freed"));
            auto* opener = new TForm(nullptr, 0);
            auto* chart = new TChart(opener);
            chart->SetParent(opener);
            chart->SetBounds(0, 0, 400, 300);
            const TComponentWatch watch{opener, chart};
            bool shown = false, stayed = false;
            ModalHook hook([&](TCustomForm* Dialog) {
                shown = true;
                const TComponentWatch dialogWatch{Dialog};
                FreeObject(dialogGoes ? static_cast<TObject*>(Dialog) : opener);
                stayed = dialogWatch.Alive(Dialog);
                return int(mrCancel);
            });
            e.show(opener, chart);
            EXPECT_TRUE(shown);
            if (!dialogGoes) {
                EXPECT_TRUE(stayed) << "the dialog went with its opener's form";
                EXPECT_FALSE(watch.Alive(chart));
            }
            EXPECT_EQ(Application->ModalLevel(), 0);
            if (watch.Alive(opener)) FreeObject(opener);
        }
}

} // namespace
