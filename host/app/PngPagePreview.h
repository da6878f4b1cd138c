#pragma once
// The preview of a host without a screen: each page of the report becomes a PNG file in a folder.
#include "rdprint/PrintPreview.h"
#include <string>

class PngPagePreview : public IPrintPreview {
  public:
    explicit PngPagePreview(std::string folder) : folder_(std::move(folder)) {}
    void ShowModal(const TRDprintJob& job) override;
    int Written() const { return written_; }

  private:
    std::string folder_;
    int written_ = 0;
};
