#pragma once
// The freight bills' form at a test's size: a 17 cpi grid of 140 columns, 6 lines per inch, 12
// lines (two inches) a page.
#include "rdprint/RDprint.h"

inline void SmallForm(TRDprint& rd) {
    rd.TamanhoQteLPP = Seis;
    rd.FonteTamanhoPadrao = S17cpp;
    rd.TamanhoQteLinhas = 12;
    rd.TamanhoQteColunas = 140;
}
