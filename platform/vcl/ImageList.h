#pragma once
// A list of images of one size; kept for the forms that carry one, not drawn.
#include "Graphics.h"
#include "rtl/Component.h"
#include <vector>

class TImageList : public TComponent {
  public:
    explicit TImageList(TComponent* owner = nullptr) : TComponent(owner) {}
    std::string ClassName() const override { return "TImageList"; }
    int Width = 16;
    int Height = 16;
    int Count() const { return static_cast<int>(images_.size()); }
    int Add(const TGraphic& image) {
        images_.push_back(image);
        return Count() - 1;
    }
    const TGraphic& Images(int i) const { return images_.at(static_cast<size_t>(i)); }
    void Clear() { images_.clear(); }

  private:
    std::vector<TGraphic> images_;
};
