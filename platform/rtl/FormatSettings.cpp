/*
 * Defines the one process-wide settings object, starting from the header's defaults.
 */
#include "FormatSettings.h"

TFormatSettings FormatSettings;
