#include "ReportClasses.h"
#include "QuickRpt.h"
#include "rtl/Formatting.h"
#include "vcl/ComponentClasses.h"
#include "vcl/classes/ClassChoices.h"

namespace {

const TChoiceNames<uint32_t>& Colors() {
    static const TChoiceNames<uint32_t> colors = {
        {"clNone", kQRNoColor}, {"clWhite", kQRWhite}, {"clSilver", kQRSilver}, {"clBlack", kQRBlack}};
    return colors;
}

// A setting the form compiler writes into the report's description; the report library applies it.
TPropertyDeclaration Setting(std::string name, TValueType type, std::string def,
                             std::vector<std::string> choices = {}) {
    return {.Name = std::move(name), .Type = type, .Default = std::move(def), .Choices = std::move(choices)};
}

template <class E> TPropertyDeclaration Setting(std::string name, const TChoiceNames<E>& names, E def) {
    return Setting(std::move(name), TValueType::Choice, ChoiceName(names, def), ChoiceList(names));
}

template <class T, class E> TEventDeclaration Event(std::string name, std::string type, E T::*member) {
    return {.Name = std::move(name),
            .HandlerType = std::move(type),
            .Bind = [member](TComponent& c, const THandler& h) {
                BindDescribedHandler(DeclaredAs<T>(c).*member, h);
            }};
}

const bool declared = [] {
    const TChoiceNames<TQRBandType> bandTypes = {{"rbPageHeader", rbPageHeader},
                                                 {"rbColumnHeader", rbColumnHeader},
                                                 {"rbDetail", rbDetail},
                                                 {"rbPageFooter", rbPageFooter}};
    const TChoiceNames<TQRSysDataType> sysData = {{"qrsDateTime", qrsDateTime},
                                                  {"qrsDate", qrsDate},
                                                  {"qrsTime", qrsTime},
                                                  {"qrsPageNumber", qrsPageNumber}};
    const TChoiceNames<TQRShapeType> shapes = {
        {"qrsHorLine", qrsHorLine}, {"qrsVertLine", qrsVertLine}, {"qrsRectangle", qrsRectangle}};
    const TChoiceNames<TWindowState> windowStates = {
        {"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}};
    const TChoiceNames<TQRZoomState> zooms = {{"qrZoomToFit", qrZoomToFit}, {"qrZoom100", qrZoom100}};
    const TChoiceNames<TQRSaveType> saveTypes = {{"stPDF", stPDF}, {"stTXT", stTXT}};
    const TChoiceNames<TPrinterOrientation> orientations = {{"poPortrait", poPortrait},
                                                            {"poLandscape", poLandscape}};
    const TQRPage a4;

    // The report: its page in millimetres, what it prints and how its preview opens.
    TClassDeclaration report =
        ClassOf<TQuickRep>("TQuickRep", "TComponent", "report/QuickRpt.h", false)
            .With(Setting("ReportTitle", TValueType::Text, ""))
            .With(Setting("PrintIfEmpty", TValueType::Boolean, "True"))
            .With(Setting("Options", TValueType::ChoiceSet, "[FirstPageHeader, LastPageFooter]",
                          {"FirstPageHeader", "LastPageFooter"}))
            .With(Setting("PreviewInitialState", windowStates, wsNormal))
            .With(Setting("PrevInitialZoom", zooms, qrZoom100))
            .With(Setting("PreviewDefaultSaveType", saveTypes, stPDF))
            .With(Setting("Page.Orientation", orientations, poPortrait))
            .On(Event("BeforePrint", "TQRReportBeforePrintEvent", &TQuickRep::BeforePrint));
    for (const auto& [side, value] : {std::pair{"Page.PaperWidth", a4.PaperWidth},
                                      {"Page.PaperLength", a4.PaperLength},
                                      {"Page.TopMargin", a4.TopMargin},
                                      {"Page.BottomMargin", a4.BottomMargin},
                                      {"Page.LeftMargin", a4.LeftMargin},
                                      {"Page.RightMargin", a4.RightMargin}})
        report.Properties.push_back(Setting(side, TValueType::Real, FloatToStr(value)));
    DeclareClass(std::move(report));

    // A band is made for the report that owns it.
    TClassDeclaration band =
        TClassDeclaration{
            .Name = "TQRBand",
            .Base = "TComponent",
            .Header = "report/QuickRpt.h",
            .Is = [](const TComponent& c) { return dynamic_cast<const TQRBand*>(&c) != nullptr; }}
            .With(Setting("BandType", bandTypes, rbDetail))
            .With(Setting("Height", TValueType::Integer, "20"))
            .With(Setting("Color", TValueType::Color, "clNone", ChoiceList(Colors())))
            .With(Setting("Enabled", TValueType::Boolean, "True"))
            .On(Event("BeforePrint", "TQRBandBeforePrintEvent", &TQRCustomBand::BeforePrint));
    band.Create = [](TComponent* owner) -> TComponent* {
        auto* report = dynamic_cast<TQuickRep*>(owner);
        if (!report) throw EFormDescription("a band belongs to a report");
        return new TQRBand(report, rbDetail);
    };
    DeclareClass(std::move(band));

    // Printables sit on a band.
    DeclareClass(ClassOf<TQRPrintable>("TQRPrintable", "TComponent", "report/QuickRpt.h")
                     .In({"TQRBand"},
                         [](TComponent& c, TComponent& band) {
                             DeclaredAs<TQRPrintable>(c).SetParent(&DeclaredAs<TQRCustomBand>(band));
                         })
                     .With(Setting("Left", TValueType::Integer, "0"))
                     .With(Setting("Top", TValueType::Integer, "0"))
                     .With(Setting("Width", TValueType::Integer, "65"))
                     .With(Setting("Height", TValueType::Integer, "17"))
                     .With(Setting("Points", TValueType::Real, "10"))
                     .With(Setting("Bold", TValueType::Boolean, "False"))
                     .With(Setting("Italic", TValueType::Boolean, "False"))
                     .With(Setting("Alignment", Alignments(), taLeftJustify))
                     .With(Setting("AlignToBand", TValueType::Boolean, "False"))
                     .With(Setting("Enabled", TValueType::Boolean, "True")));
    DeclareClass(ClassOf<TQRCustomLabel>("TQRCustomLabel", "TQRPrintable", "report/QuickRpt.h")
                     .With(Setting("AutoSize", TValueType::Boolean, "False"))
                     .With(Setting("AutoStretch", TValueType::Boolean, "False")));
    DeclareClass(ClassOf<TQRLabel>("TQRLabel", "TQRCustomLabel", "report/QuickRpt.h")
                     .With(Setting("AutoSize", TValueType::Boolean, "True"))
                     .With(Setting("Caption", TValueType::Text, "")));
    DeclareClass(ClassOf<TQRDBText>("TQRDBText", "TQRCustomLabel", "report/QuickRpt.h")
                     .With(Setting("DataField", TValueType::Text, "")));
    DeclareClass(ClassOf<TQRSysData>("TQRSysData", "TQRCustomLabel", "report/QuickRpt.h")
                     .With(Setting("Data", sysData, qrsDateTime)));
    DeclareClass(ClassOf<TQRImage>("TQRImage", "TQRPrintable", "report/QuickRpt.h"));
    return DeclareClass(ClassOf<TQRShape>("TQRShape", "TQRPrintable", "report/QuickRpt.h")
                            .With(Setting("Shape", shapes, qrsHorLine)));
}();

} // namespace

uint32_t ReportColor(const std::string& name) {
    return DescribedChoice(Colors(), name);
}
