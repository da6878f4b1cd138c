/*
 * Declares the library's entry points with C linkage and default visibility, so that their
 * unmangled names can be looked up at run time.
 */
#pragma once
// The five functions the host binds by name.
#include "db/Driver.h"

class TF_Fretes_CTRC;

#define KARVO_EXPORT extern "C" __attribute__((visibility("default")))

KARVO_EXPORT void DBSync(void* unused1, HDBIDB hostDatabase, void* unused3);
KARVO_EXPORT void LibExit();
KARVO_EXPORT void ex_especie_cobranca(void* unused, bool modal);
KARVO_EXPORT void ex_impressao_frete_ctrc_valdrin(TF_Fretes_CTRC** form);
KARVO_EXPORT void ex_Impressao_Frete_CTRC_Torvessa(TF_Fretes_CTRC** form);
