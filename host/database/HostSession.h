#pragma once
// Package state of one connection: what an Oracle session keeps in its package variables.
#include "HostDbSettings.h"
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hostdb {

// One accounting inconsistency found by the online check, waiting for grava_inconsistencia.
struct PendingInconsistency {
    std::optional<int64_t> codigoEmpresa;
    std::string data; // "YYYY-MM-DD HH:MM:SS"
    int64_t chave = 0;
    std::string especie;
    std::string documento;
    std::string descricaoErro;
};

struct HostSession {
    HostDbSettings settings;
    std::optional<int64_t> empresa;
    std::optional<std::string> usuario;
    std::optional<std::string> tela;
    std::map<std::string, std::string> nls;
    bool accountingCheckArmed = false;
    std::vector<PendingInconsistency> pending;
    bool roleKarvoUser = false;
};

} // namespace hostdb
