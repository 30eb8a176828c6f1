// The bitmap picture format (.bmp) and its options form: colour depth or monochrome, the
// bitmap filters applied after drawing, and a preview of the picture as it will be exported.
#pragma once

#include "chart/editor/EditedObject.h"
#include "chart/editor/TeeExport.h"
#include "platform/controls/CustomForm.h"

class TBitmap;
class TBMPExportFormat;
class TButton;
class TCheckBox;
class TComboBox;
class TFilterItems;
class TGroupBox;
class TImageFiltered;
class TLabel;

class TBMPOptions : public TForm {
    ORVO_CLASS(TBMPOptions, TForm)
public:
    explicit TBMPOptions(TComponent* AOwner) : TForm(AOwner) {}

    // The format whose options these are (set by the format; the preview and the filters
    // need its panel, which the format watches).
    TEditedObject<TBMPExportFormat> Format{this};

    TLabel* Label1 = nullptr;
    TComboBox* CBColors = nullptr;
    TCheckBox* CBMono = nullptr;
    TButton* Button1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TImageFiltered* ImageFiltered1 = nullptr;

    void FormShow(TObject* Sender);
    void CBColorsChange(TObject* Sender);
    void CBMonoClick(TObject* Sender);
    // The filters dialog on an unfiltered picture of the panel and the format's filters.
    void Button1Click(TObject* Sender);
    // Shows the format's picture, filters applied; empty without a panel.
    void RefreshPreview();

protected:
    // Shows the filters dialog; true after OK or when the filters changed.
    virtual bool EditFilters(TBitmap* Picture);
};

class TBMPExportFormat : public TTeeExportFormat {
    ORVO_CLASS(TBMPExportFormat, TTeeExportFormat)
public:
    TBMPExportFormat();
    ~TBMPExportFormat() override;

    void DoCopyToClipboard() override;
    String Description() override;
    String FileExtension() override { return QStringLiteral("bmp"); }
    String FileFilter() override;
    TClass GraphicClass() override;
    void SaveToStream(TStream* Stream) override;
    TCustomForm* Options(bool Check = true) override;

    // The picture: drawn, then every enabled filter applied. The caller owns it.
    TBitmap* Bitmap();
    TFilterItems* Filters() const { return FFilters; }
    // The picture without the filters. The caller owns it.
    TBitmap* InternalGetBitmap();

private:
    TFilterItems* FFilters = nullptr;
};
