#include "chart/export/TeeStore.h"

#include "chart/engine/chart/Chart.h"
#include "chart/engine/panel/CustomTeePanel.h"
#include "chart/export/ChartFiles.h"
#include "platform/classes/ReplaceFileStream.h"
#include "platform/classes/Streams.h"
#include "platform/classes/Writer.h"
#include "platform/rtl/Exception.h"

void SaveTeeToStream(TCustomTeePanel* APanel, TStream* AStream) {
    TWriter writer(AStream, 4096);
    writer.SetRoot(APanel->Owner() ? APanel->Owner() : APanel);
    // Each value is stored where reading it into a new chart would not give it back.
    writer.SetCompareWithNew(true);
    writer.WriteSignature();
    writer.WriteComponent(APanel);
    writer.FlushBuffer();
}

void SaveTeeToFile(TCustomTeePanel* APanel, const String& FileName) {
    struct TVisibleMeanwhile {
        TCustomTeePanel* Panel;
        bool Old;
        ~TVisibleMeanwhile() { Panel->SetVisible(Old); }
    } visible{APanel, APanel->Visible()};
    APanel->SetVisible(true);
    TReplaceFileStream stream(FileName);
    SaveTeeToStream(APanel, &stream);
    stream.Commit();
}

void LoadTeeFromStream(TCustomTeePanel* APanel, TStream* AStream) {
    // The stream is input from anyone: as with a chart file, its root must be a panel of the
    // kind read into (any chart class for a chart) and everything inside it a class a chart
    // owns, checked before anything is made. Every reading error ends the load.
    CheckChartClasses(AStream, dynamic_cast<TCustomChart*>(APanel) ? TCustomChart::StaticClass()
                                                                   : APanel->ClassType());
    LoadChartRoot(APanel, AStream, [](const String&, bool& Skip) { Skip = false; });
}

void LoadTeeFromFile(TCustomTeePanel* APanel, const String& FileName) {
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadTeeFromStream(APanel, &stream);
}
