#pragma once
// Reports described as data, as the form resources describe them: bands and printables by kind,
// name, band, position and settings. A descendant report applies its own description on top,
// adding components and changing inherited ones (a component named again without a kind; only
// the settings it gives change).
//
//     BuildReport(*this, {{.Kind = "TQRBand", .Name = "QRBand2", .BandType = rbPageHeader, .Height = 56},
//                         {.Kind = "TQRLabel", .Name = "QRLabel1", .Parent = "QRBand2",
//                          .Caption = "Título do Relatório", .Points = 14}});
#include "report/QuickRpt.h"
#include "rtl/Exceptions.h"
#include <optional>
#include <string>
#include <vector>

class EReportDescription : public Exception {
    using Exception::Exception;
};

struct TQRComponentDescription {
    std::string Kind = {}; // TQRBand, TQRLabel, TQRDBText, TQRSysData, TQRImage, TQRShape; empty: change
    std::string Name = {};
    std::string Parent = {}; // the band of a printable
    std::optional<TQRBandType> BandType = {};
    std::optional<int> Left = {}, Top = {}, Width = {}, Height = {};
    std::optional<std::string> Caption = {}; // a label's caption
    std::optional<double> Points = {};
    std::optional<bool> Bold = {}, Italic = {};
    std::optional<TAlignment> Alignment = {};
    std::optional<bool> AlignToBand = {}, AutoSize = {}, AutoStretch = {}, Enabled = {};
    std::optional<uint32_t> Color = {}; // a band's colour
    std::optional<TQRSysDataType> Data = {};
    std::optional<TQRShapeType> Shape = {};
    std::optional<std::string> DataField = {};
};

using TReportDescription = std::vector<TQRComponentDescription>;

// Creates (owned by the report) or changes the described components; raises EReportDescription for
// an unknown kind, a missing parent band or a changed component that does not exist.
void BuildReport(TQuickRep& report, const TReportDescription& description);

// The report's component of that name and class (raises EReportDescription otherwise).
template <class T> T* ReportComponent(const TQuickRep& report, std::string_view name) {
    auto* typed = dynamic_cast<T*>(report.FindComponent(name));
    if (!typed) throw EReportDescription(report.Name() + " has no component " + std::string(name));
    return typed;
}
