// Names, types and defaults only: the compiler checks form files against them and never makes a
// report component, so nothing here needs the report library itself.
#include "ReportClasses.h"
#include "rtl/Formatting.h"
#include "vcl/classes/ClassChoices.h"

namespace {

// A setting the form compiler writes into the report's description; the report library applies it.
TPropertyDeclaration Setting(std::string name, TValueType type, std::string def,
                             std::vector<std::string> choices = {}) {
    // An empty Choices list goes with the types that take free values, such as Text or Integer;
    // choice settings fill it through the overload below.
    return {.Name = std::move(name), .Type = type, .Default = std::move(def), .Choices = std::move(choices)};
}

// Takes the default as an enumerator and looks up its name, so the default and the accepted names
// come from one table. Setting("BandType", bandTypes, rbDetail) gives a Choice with the default
// "rbDetail" and the four band names as its choices.
template <class E> TPropertyDeclaration Setting(std::string name, const TChoiceNames<E>& names, E def) {
    return Setting(std::move(name), TValueType::Choice, ChoiceName(names, def), ChoiceList(names));
}

// The handler type is held as text, so a misspelt name here is not caught when this file compiles.
TEventDeclaration Event(std::string name, std::string handlerType) {
    return {.Name = std::move(name), .HandlerType = std::move(handlerType)};
}

// A class the form compiler accepts as a new component; the report makes it from the description.
TClassDeclaration Class(std::string name, std::string base) {
    // Fills in what the report classes share: one header and a Create that refuses. The result is
    // a plain value that the calls below extend with settings, events and allowed parents before
    // handing it to DeclareClass.
    return {.Name = std::move(name),
            .Base = std::move(base),
            .Header = "report/QuickRpt.h",
            .Create = [](TComponent*) -> TComponent* {
                // Raising makes a stray attempt to create a component from its declaration fail at
                // once, instead of passing a null component on.
                throw EFormDescription("a report's components are made by BuildReport");
            }};
}

// The lambda runs during static initialization, which is how the declarations get registered
// without anyone calling this file. The constant exists to give it an initializer to run. Base
// classes are declared ahead of the classes that name them: TQRPrintable, then TQRCustomLabel,
// then TQRLabel.
const bool declared = [] {
    // These tables pair the spelling used in a form file with its enumerator. A new enumerator has
    // to be added to its table too, or its name will be missing from the choices declared for the
    // setting.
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
    // Two zooms are enough here because the preview form fits the page for qrZoomToFit and shows
    // 100 % for anything else.
    const TChoiceNames<TQRZoomState> zooms = {{"qrZoomToFit", qrZoomToFit}, {"qrZoom100", qrZoom100}};
    const TChoiceNames<TQRSaveType> saveTypes = {{"stPDF", stPDF}, {"stTXT", stTXT}};
    const TChoiceNames<TPrinterOrientation> orientations = {{"poPortrait", poPortrait},
                                                            {"poLandscape", poLandscape}};
    // A default-constructed page supplies the paper size and margins, so the declared defaults
    // follow TQRPage instead of repeating its numbers.
    const TQRPage a4;

    // The report: its page in millimetres, what it prints and how its preview opens.
    TClassDeclaration report =
        Class("TQuickRep", "TComponent")
            .With(Setting("ReportTitle", TValueType::Text, ""))
            .With(Setting("PrintIfEmpty", TValueType::Boolean, "True"))
            .With(Setting("Options", TValueType::ChoiceSet, "[FirstPageHeader, LastPageFooter]",
                          {"FirstPageHeader", "LastPageFooter"}))
            .With(Setting("PreviewInitialState", windowStates, wsNormal))
            .With(Setting("PrevInitialZoom", zooms, qrZoom100))
            .With(Setting("PreviewDefaultSaveType", saveTypes, stPDF))
            .With(Setting("Page.Orientation", orientations, poPortrait))
            .On(Event("BeforePrint", "TQRReportBeforePrintEvent"));
    // The first entry spells out std::pair because the braced entries after it take their type
    // from it. The dotted names address members of the report's Page, and the numbers become text
    // since declared defaults are strings.
    for (const auto& [side, value] : {std::pair{"Page.PaperWidth", a4.PaperWidth},
                                      {"Page.PaperLength", a4.PaperLength},
                                      {"Page.TopMargin", a4.TopMargin},
                                      {"Page.BottomMargin", a4.BottomMargin},
                                      {"Page.LeftMargin", a4.LeftMargin},
                                      {"Page.RightMargin", a4.RightMargin}})
        report.Properties.push_back(Setting(side, TValueType::Real, FloatToStr(value)));
    // Has to follow the loop: the move gives the declaration away, and page settings added later
    // would not be in it.
    DeclareClass(std::move(report));

    // Color is not an enum setting, so its type and choices are given separately. The names come
    // from ReportColors, the same table ReportColor uses to turn a name into its number, which
    // keeps the accepted names and the convertible ones in step.
    DeclareClass(Class("TQRBand", "TComponent")
                     .With(Setting("BandType", bandTypes, rbDetail))
                     .With(Setting("Height", TValueType::Integer, "20"))
                     .With(Setting("Color", TValueType::Color, "clNone", ChoiceList(ReportColors())))
                     .With(Setting("Enabled", TValueType::Boolean, "True"))
                     .On(Event("BeforePrint", "TQRBandBeforePrintEvent")));

    // Printables sit on a band.
    DeclareClass(Class("TQRPrintable", "TComponent")
                     .In({"TQRBand"})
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
    // Holds what the text printables share. AutoSize starts as False here, and TQRDBText and
    // TQRSysData declare no default of their own for it.
    DeclareClass(Class("TQRCustomLabel", "TQRPrintable")
                     .With(Setting("AutoSize", TValueType::Boolean, "False"))
                     .With(Setting("AutoStretch", TValueType::Boolean, "False")));
    // AutoSize is declared a second time on purpose of its default: True for a label, against
    // False in its base.
    DeclareClass(Class("TQRLabel", "TQRCustomLabel")
                     .With(Setting("AutoSize", TValueType::Boolean, "True"))
                     .With(Setting("Caption", TValueType::Text, "")));
    DeclareClass(Class("TQRDBText", "TQRCustomLabel").With(Setting("DataField", TValueType::Text, "")));
    DeclareClass(Class("TQRSysData", "TQRCustomLabel").With(Setting("Data", sysData, qrsDateTime)));
    // Adds no settings to those of TQRPrintable, and a TQRComponentDescription has no field for a
    // picture either, so a description places the image but does not fill it.
    DeclareClass(Class("TQRImage", "TQRPrintable"));
    // The result of this last declaration becomes the value of the constant, which gives the
    // lambda its return type.
    return DeclareClass(Class("TQRShape", "TQRPrintable").With(Setting("Shape", shapes, qrsHorLine)));
}();

} // namespace
