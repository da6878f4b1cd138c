#include "PngPagePreview.h"
#include "rdprint/PagePng.h"
#include <filesystem>

void PngPagePreview::ShowModal(const TRDprintJob& job) {
    std::filesystem::create_directories(folder_);
    for (int page = 1; page <= static_cast<int>(job.Pages.size()); ++page) {
        SavePagePng(job, page,
                    (std::filesystem::path(folder_) / ("page-" + std::to_string(page) + ".png")).string());
        ++written_;
    }
}
