// The file dialog as the user sees it: each filter entry once with its masks, and the folder
// it opens in.
#include "platform/controls/CommonDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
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

// Opens Dialog (no hook: the real dialog) and returns the folder it shows.
QString ShownFolder(TOpenDialog& Dialog) {
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        shown = d->directory().absolutePath();
        d->reject();
    });
    EXPECT_FALSE(Dialog.Execute());
    return shown;
}

// Sets an environment variable for the test's lifetime.
struct TEnv {
    QByteArray name, old;
    bool had;
    TEnv(const char* Name, const QString& Value)
        : name(Name), old(qgetenv(Name)), had(qEnvironmentVariableIsSet(Name)) {
        qputenv(Name, Value.toLocal8Bit());
    }
    ~TEnv() {
        if (had)
            qputenv(name.constData(), old);
        else
            qunsetenv(name.constData());
    }
};

// A dialog opens in its InitialDir, else in the folder of the file last confirmed in one
// (while that still exists), else in the user's documents folder, else the home folder;
// never in the folder the program was started from.
TEST(FileDialogFolder, OpensInTheGivenTheLastOrTheDocumentsFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    const QString documents = home + QStringLiteral("/Documents");
    const QString given = root.filePath(QStringLiteral("given"));
    const QString last = root.filePath(QStringLiteral("last"));
    for (const QString& d : {documents, given, last})
        ASSERT_TRUE(QDir().mkpath(d));
    TEnv homeEnv("HOME", home);
    TEnv configEnv("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    const String oldLast = LastDialogFolder();
    const struct {
        const char* name;
        QString initialDir;
        QString lastFolder;
        bool documentsExist;
        QString shown;
    } cases[] = {
        {"initial dir", given, last, true, given},
        {"last folder", QString(), last, true, last},
        {"last folder gone", QString(), root.filePath(QStringLiteral("gone")), true, documents},
        {"nothing chosen yet", QString(), QString(), true, documents},
        {"no documents folder", QString(), QString(), false, home},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.documentsExist) {
            ASSERT_TRUE(QDir(documents).removeRecursively());
        }
        SetLastDialogFolder(c.lastFolder);
        TSaveDialog dialog(nullptr);
        dialog.SetInitialDir(c.initialDir);
        EXPECT_EQ(ShownFolder(dialog), c.shown);
    }
    // A confirmed file with a folder becomes the last folder; a bare name leaves it.
    for (const auto& [chosen, folder] : {std::pair{given + QStringLiteral("/chart.tee"), given},
                                         std::pair{QStringLiteral("chart.tee"), given}}) {
        TCommonDialogHook previous = SetCommonDialogHook([chosen = chosen](TCommonDialog* D) {
            static_cast<TOpenDialog*>(D)->SetFileName(chosen);
            return true;
        });
        TSaveDialog dialog(nullptr);
        EXPECT_TRUE(dialog.Execute());
        SetCommonDialogHook(previous);
        EXPECT_EQ(LastDialogFolder(), folder) << chosen.toStdString();
    }
    SetLastDialogFolder(oldLast);
}

} // namespace
