/*
 * Lays a banded report out into pages of placed items and hands them to the preview, the printer
 * or the PDF writer. Prepare() readies the printables and drives TReportLayout, which places
 * headers, then the detail bands row by row, then the footer in room set aside when the page
 * began. A band is measured before it is placed, so page breaks and background fills use its
 * stretched height. The layout's y_ is the running edge that each placed band moves down. Bands
 * and printables enter their parent's list themselves and leave it when destroyed, so those lists
 * hold plain pointers.
 */
#include "report/QuickRpt.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "report/ImageDecode.h"
#include "report/ReportPreview.h"
#include "report/ReportRender.h"
#include "report/TextMeasure.h"
#include "rtl/DateTime.h"
#include "rtl/Formatting.h"
#include <algorithm>
#include <cmath>

// --- printables

TQRPrintable::~TQRPrintable() {
    SetParent(nullptr);
}

void TQRPrintable::SetParent(TQRCustomBand* band) {
    // Setting the same band again keeps the printable's place in the list, and so its drawing
    // order; a move to another band puts it last.
    if (parent_ == band) return;
    if (parent_) std::erase(parent_->printables_, this);
    parent_ = band;
    if (parent_) parent_->printables_.push_back(this);
}

double TQRPrintable::BoxLeft(const TBandPlacement& band, double width) const {
    // Without AlignToBand only Left counts; with it Left is ignored. In a band at 38 that is 700
    // wide, a box of 100 starts at 638 right-justified and at 338 centred.
    if (!AlignToBand) return band.Left + Left;
    switch (Alignment) {
    case taRightJustify:
        return band.Left + band.Width - width;
    case taCenter:
        return band.Left + (band.Width - width) / 2;
    default:
        return band.Left;
    }
}

double TQRCustomLabel::NeededHeight(const TBandPlacement& band) const {
    if (!AutoStretch) return 0;
    const std::string text = PrintedText(band);
    // Empty text still claims its box, so the band does not shrink below it. Otherwise Top 2,
    // Height 17 and text wrapping to 30.2 pixels ask for 2 + 31 = 33.
    if (text.empty()) return Top + Height;
    return Top + std::max<double>(Height, std::ceil(band.Measure.WrappedHeight(text, Font, Width)));
}

void TQRCustomLabel::Place(const TBandPlacement& band, std::vector<TPlacedItem>& out) const {
    TPlacedItem item;
    item.Kind = pkText;
    item.Text = PrintedText(band);
    item.Font = Font;
    item.Color = FontColor;
    item.Alignment = Alignment;
    item.WordWrap = AutoStretch;
    item.Width = AutoSize ? std::ceil(band.Measure.TextWidth(item.Text, Font)) : Width;
    // NeededHeight() counts from the band's top, so Top is taken off again to leave the box alone.
    item.Height = AutoStretch ? NeededHeight(band) - Top : Height;
    item.Left = BoxLeft(band, item.Width);
    // A label sized to its text keeps the edge its alignment names: right-justified text grows to
    // the left, centred text both ways.
    if (AutoSize && !AlignToBand) {
        // With Left 100, Width 65 and text 45 wide, right-justified text starts at 120 and still
        // ends at 165; centred text starts at 110.
        if (Alignment == taRightJustify)
            item.Left += Width - item.Width;
        else if (Alignment == taCenter)
            item.Left += (Width - item.Width) / 2;
    }
    item.Top = band.Top + Top;
    out.push_back(std::move(item));
}

void TQRDBText::PrepareToPrint() {
    // Looked up afresh for each layout, so no field pointer from an earlier one is used. Without
    // an active data set it is null and PrintedText() gives empty text.
    field_ = DataSet && DataSet->Active() ? DataSet->FindField(DataField) : nullptr;
}

std::string TQRDBText::PrintedText(const TBandPlacement&) const {
    return field_ ? field_->DisplayText() : std::string();
}

std::string TQRSysData::PrintedText(const TBandPlacement& band) const {
    switch (Data) {
    case qrsPageNumber:
        return Text + std::to_string(band.PageNumber);
    case qrsDate:
        // The layout writes PrintedAt as date, one blank, time; the date is what stands before the
        // blank and the time what follows it.
        return Text + band.PrintedAt.substr(0, band.PrintedAt.find(' '));
    case qrsTime:
        return Text + band.PrintedAt.substr(band.PrintedAt.find(' ') + 1);
    default:
        return Text + band.PrintedAt;
    }
}

void TQRImage::PrepareToPrint() {
    // Both are cleared together: with decodedFrom_ left standing, unchanged bytes would look
    // already decoded and the picture would be missing.
    decoded_.reset();
    decodedFrom_.clear();
}

void TQRImage::Place(const TBandPlacement& band, std::vector<TPlacedItem>& out) const {
    // Decoded when first placed, so a picture loaded by a band's before-print event is drawn too;
    // a picture that cannot be decoded is left out.
    const std::string& bytes = picture_.Graphic().Bytes();
    // Bytes are compared, so a picture repeated on every row is decoded once, and one that failed
    // is not tried again until its bytes change.
    if (bytes != decodedFrom_) {
        decodedFrom_ = bytes;
        decoded_ = bytes.empty() ? nullptr : DecodeReportImage(bytes);
    }
    if (!decoded_) return;
    TPlacedItem item;
    item.Kind = pkImage;
    item.Image = decoded_;
    // Without Stretch the box shrinks to a smaller picture but never grows: a picture of 300 by 50
    // in a box of 100 by 80 gets 100 by 50.
    item.Width = Stretch ? Width : std::min(Width, decoded_->Width);
    item.Height = Stretch ? Height : std::min(Height, decoded_->Height);
    item.Left = BoxLeft(band, item.Width);
    item.Top = band.Top + Top;
    out.push_back(std::move(item));
}

void TQRShape::Place(const TBandPlacement& band, std::vector<TPlacedItem>& out) const {
    const double left = BoxLeft(band, Width), top = band.Top + Top;
    auto line = [&](double x, double y, double w, double h) {
        TPlacedItem item;
        item.Kind = pkLine;
        item.Color = PenColor;
        item.PenWidth = PenWidth;
        item.Left = x;
        item.Top = y;
        item.Width = w;
        item.Height = h;
        out.push_back(std::move(item));
    };
    switch (Shape) {
    // Halved as a double, so a Height of 17 puts the line at 8.5.
    case qrsHorLine:
        line(left, top + Height / 2.0, Width, 0);
        break;
    case qrsVertLine:
        line(left + Width / 2.0, top, 0, Height);
        break;
    case qrsRectangle:
        line(left, top, Width, 0);
        line(left, top + Height, Width, 0);
        line(left, top, 0, Height);
        line(left + Width, top, 0, Height);
        break;
    }
}

// --- bands

TQRCustomBand::TQRCustomBand(TQuickRep* report, TQRBandType type)
    : TComponent(report), BandType(type), report_(report) {
    // Bands of one type are placed in the order they were created, which is the order of this
    // list.
    report_->bands_.push_back(this);
}

TQRCustomBand::~TQRCustomBand() {
    // Walks a copy because SetParent(nullptr) erases from printables_ itself. The printables are
    // detached here, not deleted.
    for (TQRPrintable* printable : std::vector<TQRPrintable*>(printables_))
        printable->SetParent(nullptr);
    std::erase(report_->bands_, this);
}

int TQRCustomBand::Width() const {
    return report_->PrintableWidth();
}

// --- the report

namespace {
bool Landscape(const TQRPage& page) {
    return page.Orientation == poLandscape;
}

// Walks the rows once and places the bands on pages.
class TReportLayout {
  public:
    // The document's PageHeight must be set already, as bottom_ comes from it. The time is taken
    // once, so all pages print the same one.
    TReportLayout(TQuickRep& report, TReportDocument& document)
        : report_(report), document_(document), printedAt_(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now())) {
        const TQRPage& page = report.Page;
        left_ = MmToPixels(page.LeftMargin);
        top_ = MmToPixels(page.TopMargin);
        bottom_ = document.PageHeight - MmToPixels(page.BottomMargin);
        width_ = report.PrintableWidth();
    }

    void StartPage() {
        document_.Pages.emplace_back();
        y_ = top_;
        // The new page is already counted, so the option holds back only the first page's header;
        // column headers do not depend on it.
        const bool header = document_.Pages.size() > 1 || report_.Options.Contains(FirstPageHeader);
        for (TQRBandType type : {rbPageHeader, rbColumnHeader})
            for (TQRCustomBand* band : Bands(type))
                if (type != rbPageHeader || header) PlaceBand(*band);
        bodyTop_ = y_;
        footerTop_ = bottom_;
        // With bottom_ at 1084 and footer bands of 20 and 30, rows may reach down to 1034.
        for (TQRCustomBand* band : Bands(rbPageFooter))
            footerTop_ -= band->Height;
    }

    // The footer's room is kept on every page; the last page fills it only with LastPageFooter.
    void FinishPage(bool last = false) {
        if (last && !report_.Options.Contains(LastPageFooter)) return;
        y_ = footerTop_;
        for (TQRCustomBand* band : Bands(rbPageFooter))
            PlaceBand(*band);
    }

    void PlaceDetail() {
        for (TQRCustomBand* band : Bands(rbDetail)) {
            // The event runs before measuring, so text it sets counts in the height. PlaceBand()
            // would run it a second time for the row.
            if (!WantsToPrint(*band)) continue;
            // An exact fit stays: with footerTop_ at 1034 and y_ at 1020, a height of 14 fits and
            // 15 starts a new page.
            const double height = BandHeight(*band);
            // A row that does not fit goes to a new page, unless the page has nothing else on it.
            if (y_ + height > footerTop_ && y_ > bodyTop_) {
                FinishPage();
                StartPage();
            }
            Place(*band, height);
        }
    }

  private:
    std::vector<TQRCustomBand*> Bands(TQRBandType type) const {
        std::vector<TQRCustomBand*> bands;
        for (TQRCustomBand* band : report_.Bands())
            if (band->BandType == type && band->Enabled) bands.push_back(band);
        return bands;
    }

    bool WantsToPrint(TQRCustomBand& band) {
        bool print = true;
        if (band.BeforePrint) band.BeforePrint(&band, print);
        return print;
    }

    TBandPlacement Placement() {
        // The page number is the count of pages so far, so a page must be added before its bands
        // are placed.
        return {left_, y_, double(width_), static_cast<int>(document_.Pages.size()), printedAt_, measure_};
    }

    double BandHeight(const TQRCustomBand& band) {
        double height = band.Height;
        const TBandPlacement placement = Placement();
        for (const TQRPrintable* printable : band.Printables())
            if (printable->Enabled) height = std::max(height, printable->NeededHeight(placement));
        return height;
    }

    void PlaceBand(TQRCustomBand& band) {
        if (WantsToPrint(band)) Place(band, BandHeight(band));
    }

    void Place(const TQRCustomBand& band, double height) {
        std::vector<TPlacedItem>& items = document_.Pages.back().Items;
        // The fill enters the list ahead of the printables so that it lies behind them; a white
        // band adds no fill.
        if (band.Color != kQRNoColor && band.Color != kQRWhite) {
            TPlacedItem fill;
            fill.Kind = pkFill;
            fill.Color = band.Color;
            fill.Left = left_;
            fill.Top = y_;
            fill.Width = width_;
            fill.Height = height;
            items.push_back(std::move(fill));
        }
        const TBandPlacement placement = Placement();
        for (const TQRPrintable* printable : band.Printables())
            if (printable->Enabled) printable->Place(placement, items);
        y_ += height;
    }

    TQuickRep& report_;
    TReportDocument& document_;
    TTextMeasure measure_;
    std::string printedAt_;
    double left_ = 0, top_ = 0, bottom_ = 0, y_ = 0, bodyTop_ = 0, footerTop_ = 0;
    int width_ = 0;
};
} // namespace

double TQuickRep::PageWidth() const {
    return MmToPixels(Landscape(Page) ? Page.PaperLength : Page.PaperWidth);
}

double TQuickRep::PageHeight() const {
    return MmToPixels(Landscape(Page) ? Page.PaperWidth : Page.PaperLength);
}

int TQuickRep::PrintableWidth() const {
    const double paper = Landscape(Page) ? Page.PaperLength : Page.PaperWidth;
    // Rounded down to whole pixels: A4 upright with margins of 10 leaves 190 mm, or 718.1 pixels,
    // giving 718.
    return static_cast<int>(std::floor(MmToPixels(paper - Page.LeftMargin - Page.RightMargin)));
}

TReportDocument TQuickRep::Prepare() {
    TReportDocument document;
    bool print = true;
    // Runs before the page size and the data set are read, so the event may still change both.
    if (BeforePrint) BeforePrint(this, print);
    document.PageWidth = PageWidth();
    document.PageHeight = PageHeight();
    if (!print) return document;
    // Disabled printables are readied too, since an event may enable them during the layout.
    for (TQRCustomBand* band : bands_)
        for (TQRPrintable* printable : band->Printables())
            printable->PrepareToPrint();
    const bool hasRows = DataSet && DataSet->Active() && !DataSet->IsEmpty();
    if (!hasRows && !PrintIfEmpty) return document;

    TReportLayout layout(*this, document);
    layout.StartPage();
    if (hasRows) {
        // The row is restored before the controls are enabled again, both after a normal walk and
        // when a band's event throws.
        const TBookmark position = DataSet->GetBookmark();
        DataSet->DisableControls();
        try {
            for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
                layout.PlaceDetail();
        } catch (...) {
            DataSet->GotoBookmark(position);
            DataSet->EnableControls();
            throw;
        }
        DataSet->GotoBookmark(position);
        DataSet->EnableControls();
    }
    // Reached without rows as well, when PrintIfEmpty lets the report through with headers and
    // footer alone.
    layout.FinishPage(true);
    return document;
}

void TQuickRep::Preview() {
    const TReportDocument document = Prepare();
    if (!document.Pages.empty())
        ShowReportPreview(document,
                          {ReportTitle, PreviewInitialState, PrevInitialZoom, PreviewDefaultSaveType});
}

void TQuickRep::Print() {
    const TReportDocument document = Prepare();
    if (!document.Pages.empty()) PrintReportDocument(document);
}

void TQuickRep::SaveToPdf(std::ostream& out) {
    // A document without pages is passed on here too, unlike in Preview() and Print().
    WriteReportPdf(Prepare(), out);
}
