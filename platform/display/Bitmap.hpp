#pragma once
// A display object that shows a BitmapData at its origin, one pixel per unit.
#include <memory>
#include <string>

#include "platform/display/BitmapData.hpp"
#include "platform/display/DisplayObject.hpp"

namespace platform {

struct PixelSnapping {
    static constexpr const char* NEVER = "never";
    static constexpr const char* ALWAYS = "always";
    static constexpr const char* AUTO = "auto";
};

class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr,
                    std::string pixelSnapping = PixelSnapping::AUTO, bool smoothing = false);
    ~Bitmap() override;
    static std::shared_ptr<Bitmap> create(std::shared_ptr<BitmapData> data = nullptr,
                                          std::string pixelSnapping = PixelSnapping::AUTO,
                                          bool smoothing = false) {
        return std::make_shared<Bitmap>(std::move(data), std::move(pixelSnapping), smoothing);
    }

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> d) { data_ = std::move(d); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) { smoothing_ = on; }
    const std::string& pixelSnapping() const { return pixelSnapping_; }
    void setPixelSnapping(std::string mode);

    // Whether the bitmap is drawn at whole device pixels under the given full transform: always with
    // "always"; with "auto" when the transform neither rotates nor scales (to a 1/1000 tolerance).
    bool snapsUnder(const Matrix& m) const;

    void collectBounds(const Matrix& toSpace, bool withStroke, Rectangle& acc) const override;
    bool hitTestLocal(const Point& local, bool shapeFlag) const override;

  private:
    std::shared_ptr<BitmapData> data_;
    std::string pixelSnapping_;
    bool smoothing_ = false;
};

}  // namespace platform
