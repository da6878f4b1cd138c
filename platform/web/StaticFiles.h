#pragma once
// The page's own files, compiled into the program from static/ (EmbedStatic.cmake): a request names
// one of them exactly or gets nothing; no path of a request reaches the file system.
#include <string_view>

struct TStaticFile {
    std::string_view Path; // "/app.js"
    std::string_view ContentType;
    std::string_view Bytes;
};

// nullptr when the table has no such file ("/" is "/index.html").
const TStaticFile* FindStaticFile(std::string_view path);
