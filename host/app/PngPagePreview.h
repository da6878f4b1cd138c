#pragma once
// The preview of a host without a screen: each page of the report becomes page-N.png in a folder
// (created when missing). Only fresh regular files of its own are written there: the folder must
// not be a symbolic link, the pages of an earlier job are removed first, and an entry of a page's
// name that is not a regular file (a link, a folder) stops the preview before anything is written.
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
