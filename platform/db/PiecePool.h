#pragma once
// Pieces of memory of one size, shared by every dataset of the process and kept idle between
// openings (up to a limit): a large opening finds its memory already paged in, and nothing that
// grows piece by piece is ever copied to grow.
#include <cstddef>
#include <vector>

namespace piece_pool {
constexpr size_t kPieceSize = 64 * 1024;
void* Take();
// Gives back the pieces from `from` on, and drops them from the list.
template <class T> void GiveFrom(std::vector<T*>& pieces, size_t from);
void Give(void* piece);
} // namespace piece_pool

template <class T> void piece_pool::GiveFrom(std::vector<T*>& pieces, size_t from) {
    for (size_t k = from; k < pieces.size(); ++k)
        Give(pieces[k]);
    if (from < pieces.size()) pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(from), pieces.end());
}
