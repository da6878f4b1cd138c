#pragma once
// Banded reports: a report (TQuickRep) holds bands (page header, column header, detail, page footer),
// each band holds printables (labels, data texts, images, system data, shapes) at pixel positions
// (96 per inch) from the band's top left corner. Prepare() lays the data set's rows out into pages
// once; the preview, the PDF and the printer all take that one layout.
//
//     TQuickRep report;
//     auto* detail = new TQRBand(&report, rbDetail);
//     detail->Height = 14;
//     auto* name = new TQRDBText(&report);
//     name->SetParent(detail);
//     name->DataSet = query;
//     name->DataField = "NOME";
//     report.DataSet = query;
//     report.Preview();
#include "report/PreviewSettings.h"
#include "report/ReportPage.h"
#include "rtl/Component.h"
#include "vcl/Graphics.h"
#include "vcl/Set.h"
#include <functional>
#include <ostream>
#include <string>
#include <vector>

class TDataSet;
class TField;
class TQuickRep;
class TQRCustomBand;
class TTextMeasure;

enum class TQRBandType { rbPageHeader, rbColumnHeader, rbDetail, rbPageFooter };
using enum TQRBandType;
enum class TQRSysDataType { qrsDateTime, qrsDate, qrsTime, qrsPageNumber };
using enum TQRSysDataType;
enum class TQRShapeType { qrsHorLine, qrsVertLine, qrsRectangle };
using enum TQRShapeType;
enum class TPrinterOrientation { poPortrait, poLandscape };
using enum TPrinterOrientation;

inline constexpr uint32_t kQRNoColor = 0xFFFFFFFFu;
inline constexpr uint32_t kQRSilver = 0xC0C0C0, kQRWhite = 0xFFFFFF, kQRBlack = 0x000000;

// What a printable needs to know while its band is placed on a page.
struct TBandPlacement {
    double Left = 0, Top = 0, Width = 0; // the band on the page
    int PageNumber = 1;
    std::string PrintedAt; // date and time the report was prepared, as text
    TTextMeasure& Measure;
};

class TQRPrintable : public TComponent {
  public:
    explicit TQRPrintable(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TQRPrintable() override;
    std::string ClassName() const override { return "TQRPrintable"; }

    TQRCustomBand* Parent() const { return parent_; }
    void SetParent(TQRCustomBand* band);

    int Left = 0, Top = 0, Width = 65, Height = 17;
    TAlignment Alignment = taLeftJustify;
    bool AlignToBand = false; // placed against the band's edge that Alignment names
    bool Enabled = true;
    TReportFont Font;
    uint32_t FontColor = kQRBlack;

    // The height of band this printable needs for the current row: only a stretching one asks for
    // more than the band has; the others are cut at the band's bottom.
    virtual double NeededHeight(const TBandPlacement&) const { return 0; }
    virtual void Place(const TBandPlacement& band, std::vector<TPlacedItem>& out) const = 0;
    // Called once before a report is laid out.
    virtual void PrepareToPrint() {}

  protected:
    // Left of a box of `width` in the band, after AlignToBand.
    double BoxLeft(const TBandPlacement& band, double width) const;

  private:
    TQRCustomBand* parent_ = nullptr;
};

// Text in a box: clipped to the box, or broken into lines that stretch the band (AutoStretch).
class TQRCustomLabel : public TQRPrintable {
  public:
    using TQRPrintable::TQRPrintable;
    bool AutoSize = false;    // the box is as wide as the text
    bool AutoStretch = false; // long text wraps over the width and the band grows to hold it
    bool Transparent = true;

    virtual std::string PrintedText(const TBandPlacement& band) const = 0;
    double NeededHeight(const TBandPlacement& band) const override;
    void Place(const TBandPlacement& band, std::vector<TPlacedItem>& out) const override;
};

class TQRLabel : public TQRCustomLabel {
  public:
    explicit TQRLabel(TComponent* owner = nullptr) : TQRCustomLabel(owner) { AutoSize = true; }
    std::string ClassName() const override { return "TQRLabel"; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    std::string PrintedText(const TBandPlacement&) const override { return caption_; }

  private:
    std::string caption_;
};

// The display text of a field of the current row.
class TQRDBText : public TQRCustomLabel {
  public:
    explicit TQRDBText(TComponent* owner = nullptr) : TQRCustomLabel(owner) {}
    std::string ClassName() const override { return "TQRDBText"; }
    TDataSet* DataSet = nullptr; // not owned
    std::string DataField;
    std::string PrintedText(const TBandPlacement&) const override;
    void PrepareToPrint() override;

  private:
    TField* field_ = nullptr; // looked up once per layout
};

class TQRSysData : public TQRCustomLabel {
  public:
    explicit TQRSysData(TComponent* owner = nullptr) : TQRCustomLabel(owner) {}
    std::string ClassName() const override { return "TQRSysData"; }
    TQRSysDataType Data = qrsDateTime;
    std::string Text; // printed before the value
    std::string PrintedText(const TBandPlacement& band) const override;
};

// A picture stretched over its box. A picture that cannot be decoded prints nothing.
class TQRImage : public TQRPrintable {
  public:
    explicit TQRImage(TComponent* owner = nullptr) : TQRPrintable(owner) {}
    std::string ClassName() const override { return "TQRImage"; }
    TPicture& Picture() { return picture_; }
    bool Stretch = true;
    void PrepareToPrint() override;
    void Place(const TBandPlacement& band, std::vector<TPlacedItem>& out) const override;

  private:
    TPicture picture_;
    mutable std::string decodedFrom_;
    mutable std::shared_ptr<const TReportImage> decoded_;
};

class TQRShape : public TQRPrintable {
  public:
    explicit TQRShape(TComponent* owner = nullptr) : TQRPrintable(owner) {}
    std::string ClassName() const override { return "TQRShape"; }
    TQRShapeType Shape = qrsHorLine;
    double PenWidth = 1;
    uint32_t PenColor = kQRBlack;
    void Place(const TBandPlacement& band, std::vector<TPlacedItem>& out) const override;
};

using TQRBandBeforePrintEvent = std::function<void(TQRCustomBand* sender, bool& PrintBand)>;

class TQRCustomBand : public TComponent {
  public:
    // The band belongs to `report`, which prints it.
    TQRCustomBand(TQuickRep* report, TQRBandType type);
    ~TQRCustomBand() override;
    std::string ClassName() const override { return "TQRBand"; }

    TQRBandType BandType;
    int Height = 20;
    uint32_t Color = kQRNoColor; // filled behind the printables unless kQRNoColor
    bool Enabled = true;
    TQRBandBeforePrintEvent BeforePrint;

    TQuickRep* Report() const { return report_; }
    // The band is as wide as the page's printable width.
    int Width() const;
    const std::vector<TQRPrintable*>& Printables() const { return printables_; }

  private:
    friend class TQRPrintable;
    TQuickRep* report_;
    std::vector<TQRPrintable*> printables_;
};

class TQRBand : public TQRCustomBand {
  public:
    using TQRCustomBand::TQRCustomBand;
};

// A4 unless changed; margins in millimetres.
struct TQRPage {
    TPrinterOrientation Orientation = poPortrait;
    double PaperWidth = 210, PaperLength = 297; // millimetres, as in portrait
    double TopMargin = 10, BottomMargin = 10, LeftMargin = 10, RightMargin = 10;
};

using TQRReportBeforePrintEvent = std::function<void(TQuickRep* sender, bool& PrintReport)>;

// Without FirstPageHeader the first page has no page header; without LastPageFooter the last page
// has no page footer. A new report has both.
enum class TQuickReportOption { FirstPageHeader, LastPageFooter };
using enum TQuickReportOption;
using TQuickReportOptions = TSet<TQuickReportOption>;

class TQuickRep : public TComponent {
  public:
    explicit TQuickRep(TComponent* owner = nullptr) : TComponent(owner) {}
    // Bands and printables go first: they leave the report's lists as they go.
    ~TQuickRep() override { DestroyComponents(); }
    std::string ClassName() const override { return "TQuickRep"; }

    TQRPage Page;
    std::string ReportTitle;
    TDataSet* DataSet = nullptr; // not owned; one detail line per row
    bool PrintIfEmpty = true;    // otherwise a report without rows has no pages
    TQuickReportOptions Options{FirstPageHeader, LastPageFooter};
    TQRReportBeforePrintEvent BeforePrint;
    // How Preview() opens the preview, and the file type it offers first.
    TWindowState PreviewInitialState = wsNormal;
    TQRZoomState PrevInitialZoom = qrZoom100;
    TQRSaveType PreviewDefaultSaveType = stPDF;

    const std::vector<TQRCustomBand*>& Bands() const { return bands_; }
    // Printable width and page size of the page as it is turned, in pixels.
    int PrintableWidth() const;
    double PageWidth() const;
    double PageHeight() const;

    // Lays the report out: runs the before-print events, walks the data set's rows (its position
    // is kept) and breaks them into pages with the headers and footers on each.
    TReportDocument Prepare();
    // Shows the prepared pages in the modal preview of the screen (nothing when there are none).
    void Preview();
    // Sends the prepared pages as PDF to the print command the host configured.
    void Print();
    void SaveToPdf(std::ostream& out);

  private:
    friend class TQRCustomBand;
    std::vector<TQRCustomBand*> bands_;
};
