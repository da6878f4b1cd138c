/*
 * Passes the job, page number and resolution unchanged to the renderer module's function and
 * returns the bytes it gives back.
 */
#include "rdprint/PagePng.h"
#include "render/LazyModule.h"
#include "rdprint/render/RendererEntryPoints.h"

std::vector<unsigned char> RenderPagePng(const TRDprintJob& job, int pageNumber, double dpi) {
    return LazyModuleFunction<TRenderPagePngFunction>(kRendererModule, kRenderPagePngSymbol)(job, pageNumber,
                                                                                             dpi);
}
