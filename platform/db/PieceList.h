#pragma once
// A list that only grows at its end and keeps each element where it was made, so that pointers to
// them stay valid until the list goes: the first elements in a small block of its own (small
// openings stay small), the others in pieces of the process's pool.
#include "PiecePool.h"
#include <type_traits>
#include <vector>

template <class T> class PieceList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    PieceList() = default;
    ~PieceList() {
        piece_pool::GiveFrom(pieces_, 1);
        if (!pieces_.empty()) delete[] reinterpret_cast<unsigned char*>(pieces_[0]);
    }
    PieceList(const PieceList&) = delete;
    PieceList& operator=(const PieceList&) = delete;

    T& push_back(const T& value) {
        if (used_ == room_) Grow();
        T* slot = pieces_.back() + used_++;
        *slot = value;
        ++size_;
        return *slot;
    }
    size_t size() const { return size_; }
    const T& operator[](size_t k) const { return const_cast<PieceList&>(*this)[k]; }
    T& operator[](size_t k) {
        if (k < kFirst) return pieces_[0][k];
        k -= kFirst;
        return pieces_[1 + k / kPerPiece][k % kPerPiece];
    }

  private:
    static constexpr size_t kFirst = 64;
    static constexpr size_t kPerPiece = piece_pool::kPieceSize / sizeof(T);
    void Grow() {
        if (pieces_.empty()) {
            pieces_.push_back(reinterpret_cast<T*>(new unsigned char[kFirst * sizeof(T)]));
            room_ = kFirst;
        } else {
            pieces_.push_back(static_cast<T*>(piece_pool::Take()));
            room_ = kPerPiece;
        }
        used_ = 0;
    }
    std::vector<T*> pieces_;
    size_t used_ = 0, room_ = 0, size_ = 0;
};
