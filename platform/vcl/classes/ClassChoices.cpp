/*
 * Holds the tables that pair the value names of a form file with their constants, for the class
 * declarations to share. A table sits inside a function and is built on the first call, so a
 * declaration that runs while the program loads finds it filled, whatever order the units start
 * in. The colour table stays private to the file and is reached as a list of names or through a
 * lookup.
 */
#include "ClassChoices.h"
#include "../WinControl.h"

namespace {
const TChoiceNames<TColor>& Colors() {
    static const TChoiceNames<TColor> colors = {{"clBlack", clBlack},
                                                {"clMaroon", clMaroon},
                                                {"clGreen", clGreen},
                                                {"clOlive", clOlive},
                                                {"clNavy", clNavy},
                                                {"clPurple", clPurple},
                                                {"clTeal", clTeal},
                                                {"clGray", clGray},
                                                {"clSilver", clSilver},
                                                {"clRed", clRed},
                                                {"clLime", clLime},
                                                {"clYellow", clYellow},
                                                {"clBlue", clBlue},
                                                {"clFuchsia", clFuchsia},
                                                {"clAqua", clAqua},
                                                {"clWhite", clWhite},
                                                {"clBtnFace", clBtnFace},
                                                {"clWindow", clWindow},
                                                {"clWindowText", clWindowText},
                                                {"clMenu", clMenu},
                                                {"clBtnText", clBtnText},
                                                {"clHighlight", clHighlight},
                                                {"clHighlightText", clHighlightText},
                                                {"clGrayText", clGrayText}};
    return colors;
}
} // namespace

const TChoiceNames<TAlignment>& Alignments() {
    static const TChoiceNames<TAlignment> names = {
        {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};
    return names;
}

const TChoiceNames<TAlign>& Aligns() {
    static const TChoiceNames<TAlign> names = {{"alNone", alNone},     {"alTop", alTop},
                                               {"alBottom", alBottom}, {"alLeft", alLeft},
                                               {"alRight", alRight},   {"alClient", alClient}};
    return names;
}

// Just two styles; the five of a form are in a table of their own in Control.cpp.
const TChoiceNames<TBorderStyle>& ControlBorders() {
    static const TChoiceNames<TBorderStyle> names = {{"bsNone", bsNone}, {"bsSingle", bsSingle}};
    return names;
}

// Names only, to be offered as the choices of a colour property.
std::vector<std::string> ColorNames() {
    return ChoiceList(Colors());
}

// Names are tried first, one after another, and text that matches none is read as a number:
// "clRed" gives clRed, while "255" goes on to DescribedInt.
TColor DescribedColor(const std::string& v) {
    for (const auto& [name, value] : Colors())
        if (SameText(v, name)) return value;
    return DescribedInt(v);
}

// TWinControl declares the same property with false as its default; a class that adds this
// declaration states true instead.
TPropertyDeclaration TabStopByDefault() {
    return Flag("TabStop", &TWinControl::TabStop, true);
}
