/*
 * Abort ends the current action by throwing EAbort, which unwinds the stack to the nearest
 * matching handler.
 */
#include "Exceptions.h"

void Abort() {
    throw EAbort();
}
