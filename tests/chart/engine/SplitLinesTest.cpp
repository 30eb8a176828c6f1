// Multi-line texts (labels, marks, titles) split into lines at CR LF, CR and LF alike.
#include "chart/engine/canvas/TeeCanvas.h"

#include <gtest/gtest.h>

TEST(TeeSplitLines, SplitsAtEveryKindOfLineBreakOnce) {
    struct Case {
        const char* Text;
        QStringList Lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"North\r\nEast", {"North", "East"}},
        {"North\rEast", {"North", "East"}},
        {"North\nEast", {"North", "East"}},
        // Two breaks in a row leave an empty line between, whichever they are.
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\r\n", {"a", ""}},
        {"\r\nb", {"", "b"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TeeSplitLines(QString::fromLatin1(c.Text)), c.Lines)
            << QString::fromLatin1(c.Text).toUtf8().toPercentEncoding().toStdString();
}
