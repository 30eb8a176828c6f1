// The chart editor's Paging page (TFormTeePage): points per page, the page flags and a
// navigator through the pages. TChartPageNavigator steps a paged chart through its pages and
// prints them; the print preview uses its class for its own page buttons.
#pragma once

#include "chart/editor/EditedObject.h"
#include "chart/grid/TeeNavigator.h"
#include "platform/controls/CustomForm.h"

class TButton;
class TCheckBox;
class TChartPage;
class TCustomAxisPanel;
class TEdit;
class TLabel;
class TUpDown;

class TChartPageNavigator : public TCustomTeeNavigator {
    ORVO_CLASS(TChartPageNavigator, TCustomTeeNavigator)
public:
    explicit TChartPageNavigator(TComponent* AOwner);

    // The chart is the navigator's panel; a panel that is not an axis panel binds nothing.
    void SetChart(TCustomAxisPanel* Value);
    TCustomAxisPanel* GetChart() const;

    void SetPanel(TCustomTeePanel* Value) override;
    void BtnClick(TTeeNavigateBtn Index) override;
    void EnableButtons() override;
    void DoTeeEvent(TTeeEvent* Event) override;
    int PageCount() override;
    // One page prints at once; more ask for the range in the print dialog.
    void Print() override;

private:
    // What a button does to the chart's pages.
    static void TurnPage(TChartPage* Pages, TTeeNavigateBtn Index);
};

// Shows the print preview of Panel modally, its page buttons a TChartPageNavigator; the
// panel, when it is still there, is repainted afterwards, also when showing failed. AOwner
// does not own the preview: it may go while the preview shows.
void ChartPreview(TComponent* AOwner, TCustomTeePanel* Panel);

class TFormTeePage : public TForm {
    ORVO_CLASS(TFormTeePage, TForm)
public:
    explicit TFormTeePage(TComponent* AOwner);
    TFormTeePage(TComponent* AOwner, TCustomAxisPanel* Chart);
    void AfterConstruction() override;

    // Handlers named in the form resource.
    void FormShow(TObject* Sender);
    void SEPointsPerPageChange(TObject* Sender);
    void CBScaleLastClick(TObject* Sender);
    void CBPageLegendClick(TObject* Sender);
    void CBAutoScaleClick(TObject* Sender);
    void CBNoPagesClick(TObject* Sender);
    void CBPageNumClick(TObject* Sender);
    void BEditToolClick(TObject* Sender);
    void ChartPageNavigator1ButtonClicked(TTeeNavigateBtn Index);

    // From the form resource.
    TLabel* Label1 = nullptr;
    TEdit* SEPointsPerPage = nullptr;
    TUpDown* UDPointsPerPage = nullptr;
    TCheckBox* CBScaleLast = nullptr;
    TCheckBox* CBPageLegend = nullptr;
    TCheckBox* CBAutoScale = nullptr;
    TCheckBox* CBNoPages = nullptr;
    TChartPageNavigator* ChartPageNavigator1 = nullptr;
    TLabel* LabelPages = nullptr;
    TCheckBox* CBPageNum = nullptr;
    TButton* BEditTool = nullptr;

protected:
    // A tool freed while its editor shows leaves the editor (see BEditToolClick).
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TCustomAxisPanel* Chart() const;
    void ShowPages();
    void CheckPageNumControls();
    class TTeeCustomTool* PageNumTool() const;
    TEditedObject<TCustomAxisPanel> FChart{this};
    bool FFilling = false;
    // The page-number tool whose editor shows, and that editor.
    class TTeeCustomTool* FEditedTool = nullptr;
    TCustomForm* FToolEditor = nullptr;
};
