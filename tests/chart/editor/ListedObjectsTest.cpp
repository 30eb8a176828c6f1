// The rows of a combo box or list box that lists objects through TListedObjects: a row whose
// object other code frees goes at once, and the row shown stays on the object the user chose
// whether the freed row was above it or below it; the shown row freed leaves none shown.
#include "EditorBaseTestSupport.h"

#include "chart/editor/ListedObjects.h"
#include "platform/classes/StringList.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ListBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace editortest;

TEST(ListedObjects, AFreedRowGoesAndTheShownRowKeepsItsObject) {
    // Five rows, the middle one shown.
    constexpr int kRows = 5;
    constexpr int kShown = 2;
    struct Case {
        const char* name;
        int freed;
    };
    const Case cases[] = {
        {"the first row, above the shown one", 0},
        {"the row just above the shown one", 1},
        {"the shown row", kShown},
        {"the row just below the shown one", 3},
        {"the last row, below the shown one", 4},
    };
    for (bool combo : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (combo ? "combo box, " : "list box, ") << c.name);
            Owned<TForm> form(new TForm(nullptr, 0));
            form->SetBounds(0, 0, 300, 200);
            TListedObjects listed;
            std::vector<TComponent*> objects;
            for (int i = 0; i < kRows; ++i)
                objects.push_back(new TComponent(nullptr));
            TStrings* items = nullptr;
            std::function<int()> shown;
            auto fill = [&](auto* Box) {
                Box->SetParent(form.get());
                items = Box->Items();
                for (int i = 0; i < kRows; ++i)
                    items->AddObject(QStringLiteral("Row %1").arg(i), objects[std::size_t(i)]);
                listed.ListedRows(Box);
                Box->SetItemIndex(kShown);
                shown = [Box] { return Box->ItemIndex(); };
            };
            if (combo)
                fill(new TComboBox(form.get()));
            else
                fill(new TListBox(form.get()));
            form->Show();
            TObject* gone = nullptr;
            listed.OnGone = TNotifyEvent([&](TObject* Sender) { gone = Sender; });

            TComponent* chosen = objects[kShown];
            TComponent* freed = objects[std::size_t(c.freed)];
            FreeObject(freed);
            objects.erase(objects.begin() + c.freed);

            EXPECT_EQ(gone, freed);
            std::vector<TObject*> rows;
            for (int i = 0; i < items->Count(); ++i)
                rows.push_back(items->Objects(i));
            EXPECT_EQ(rows, std::vector<TObject*>(objects.begin(), objects.end()));
            const int now = shown();
            if (c.freed == kShown) {
                EXPECT_EQ(now, -1);
            } else {
                ASSERT_GE(now, 0);
                EXPECT_EQ(items->Objects(now), chosen);
            }
            form.reset();
            for (TComponent* o : objects)
                FreeObject(o);
        }
}
