#pragma once
// The modal preview belongs to the screen driver. It registers itself here (or the host gives
// one to a component); the component hands it the closed report and waits until it is closed.
// A preview shows pages with RenderPagePng (PagePng.h) and prints with SendJob (JobOutput.h).
#include "rdprint/PrintJob.h"

class IPrintPreview {
  public:
    virtual ~IPrintPreview() = default;
    virtual void ShowModal(const TRDprintJob& job) = 0; // returns when the user closes it
};

// The process-wide preview; null until a screen driver sets one. Not owned.
void SetPrintPreview(IPrintPreview* preview);
IPrintPreview* GetPrintPreview();
