#pragma once
// A report page as a PNG image, for a screen driver's preview.
// Drawn by the renderer module, loaded on first use.
#include "rdprint/PrintJob.h"
#include <string>
#include <vector>

// pageNumber counts from 1; raises EListError for a page the job does not have.
std::vector<unsigned char> RenderPagePng(const TRDprintJob& job, int pageNumber, double dpi = 96);
