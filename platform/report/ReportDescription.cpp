/*
 * Turns a report description into components of a live report, entry by entry in the order given.
 * An entry with a kind is created, put on its band and named; one without a kind looks up an
 * existing component by name. Both then go through Apply, which copies just the settings the entry
 * gives, so other values stay as they were. A band must come before the printables that name it,
 * because the parent is looked up while the printable is being made.
 */
#include "report/ReportDescription.h"

namespace {
TComponent* Create(TQuickRep& report, const TQRComponentDescription& d) {
    if (d.Kind == "TQRBand") return new TQRBand(&report, d.BandType.value_or(rbDetail));
    TQRPrintable* printable = nullptr;
    if (d.Kind == "TQRLabel")
        printable = new TQRLabel(&report);
    else if (d.Kind == "TQRDBText")
        printable = new TQRDBText(&report);
    else if (d.Kind == "TQRSysData")
        printable = new TQRSysData(&report);
    else if (d.Kind == "TQRImage")
        printable = new TQRImage(&report);
    else if (d.Kind == "TQRShape")
        printable = new TQRShape(&report);
    else
        throw EReportDescription("unknown report component kind " + d.Kind);
    // The parent must already exist and be a band; otherwise ReportComponent raises
    // EReportDescription and the build stops there.
    printable->SetParent(ReportComponent<TQRCustomBand>(report, d.Parent));
    return printable;
}

// Tests whether a value was given, not what it is: Bold = false still switches bold off, while an
// absent Bold leaves the target alone.
template <class T> void Set(std::optional<T> value, T& target) {
    if (value) target = *value;
}

void Apply(TQRCustomBand& band, const TQRComponentDescription& d) {
    Set(d.BandType, band.BandType);
    Set(d.Height, band.Height);
    Set(d.Color, band.Color);
    Set(d.Enabled, band.Enabled);
}

void Apply(TQRPrintable& p, const TQRComponentDescription& d) {
    Set(d.Left, p.Left);
    Set(d.Top, p.Top);
    Set(d.Width, p.Width);
    Set(d.Height, p.Height);
    Set(d.Points, p.Font.Points);
    Set(d.Bold, p.Font.Bold);
    Set(d.Italic, p.Font.Italic);
    Set(d.Alignment, p.Alignment);
    Set(d.AlignToBand, p.AlignToBand);
    Set(d.Enabled, p.Enabled);
    // Settings that the component's class lacks are passed over silently, such as a Caption given
    // for a TQRShape.
    if (auto* label = dynamic_cast<TQRCustomLabel*>(&p)) {
        Set(d.AutoSize, label->AutoSize);
        Set(d.AutoStretch, label->AutoStretch);
    }
    if (auto* label = dynamic_cast<TQRLabel*>(&p); label && d.Caption) label->SetCaption(*d.Caption);
    if (auto* text = dynamic_cast<TQRDBText*>(&p)) Set(d.DataField, text->DataField);
    if (auto* sys = dynamic_cast<TQRSysData*>(&p)) Set(d.Data, sys->Data);
    if (auto* shape = dynamic_cast<TQRShape*>(&p)) Set(d.Shape, shape->Shape);
}
} // namespace

void BuildReport(TQuickRep& report, const TReportDescription& description) {
    for (const TQRComponentDescription& d : description) {
        TComponent* component = d.Kind.empty() ? report.FindComponent(d.Name) : Create(report, d);
        if (!component) throw EReportDescription(report.Name() + " has no component " + d.Name);
        // Naming comes right after creation so that later entries can find the component, as a
        // Parent or as a change.
        if (!d.Kind.empty()) component->SetName(d.Name);
        if (auto* band = dynamic_cast<TQRCustomBand*>(component))
            Apply(*band, d);
        else if (auto* printable = dynamic_cast<TQRPrintable*>(component))
            Apply(*printable, d);
    }
}
