/*
 * Reads the trimmed setting, giving the fallback for blank text and raising for a negative number
 * or a non-integer.
 */
#include "LockTimeout.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"

int LockTimeoutMs(const TStrings& params, int fallback) {
    const std::string text = Trim(params.Values("LOCK TIMEOUT"));
    if (text.empty()) return fallback;
    int ms = 0;
    if (!TryStrToInt(text, ms) || ms < 0) throw EDBEngineError("Invalid LOCK TIMEOUT '" + text + "'");
    return ms;
}
