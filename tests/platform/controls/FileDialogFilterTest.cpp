// The file dialog's filter as the user sees it: each entry once with its masks.
#include "platform/controls/CommonDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Opens the dialog with Filter (no hook: the real dialog) and returns the entries it lists.
QStringList ShownFilters(const String& Filter) {
    TSaveDialog dialog(nullptr);
    dialog.SetFilter(Filter);
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        shown = d->nameFilters();
        d->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    return shown;
}

TEST(FileDialogFilter, EachEntryShowsItsMasksOnce) {
    const struct {
        const char* filter;
        QStringList shown;
    } cases[] = {
        {"Bitmaps (*.bmp)|*.bmp", {"Bitmaps (*.bmp)"}},
        {"Bitmaps|*.bmp", {"Bitmaps (*.bmp)"}},
        {"Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf",
         {"Enhanced Metafiles (*.emf)", "Metafiles (*.wmf)"}},
        {"All (*.bmp;*.png)|*.bmp;*.png", {"All (*.bmp;*.png)"}},
        {"Texts (plain)|*.txt", {"Texts (plain) (*.txt)"}},
        {"Pictures (*.png)|*.bmp", {"Pictures (*.png) (*.bmp)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(ShownFilters(QString::fromLatin1(c.filter)), c.shown);
    }
}

} // namespace
