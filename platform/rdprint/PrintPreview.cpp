/*
 * Keeps the registered preview in one atomic pointer, so setting and reading it need no lock.
 */
#include "rdprint/PrintPreview.h"
#include <atomic>

namespace {
std::atomic<IPrintPreview*> registeredPreview{nullptr};
}

void SetPrintPreview(IPrintPreview* preview) {
    registeredPreview.store(preview);
}
IPrintPreview* GetPrintPreview() {
    return registeredPreview.load();
}
