#pragma once
// Checks a form file against the declared component classes and writes its C++: the description,
// a struct of typed members for the components it adds with the code that binds them, and the
// table of the handlers it names, each bound to the form class's method of that name.
#include "FormFile.h"
#include <set>
#include <string>

struct TCompiledForm {
    std::string Header, Source;
    std::set<std::string> Read; // every form file read (the file and its imports)
};

// `headerName` is the generated header's file name; the form class's own header is the form file's
// path with ".h" for ".form".
TCompiledForm CompileForm(const std::string& path, const std::string& headerName);
