#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace brast::lvld {

namespace detail {
// Out of line and cold, so that the checks of the grid's hot accessors stay a compare and a branch.
[[noreturn, gnu::cold, gnu::noinline]] inline void gridIndexOutOfRange(const char* what, int index,
                                                                       int count) {
    throw std::out_of_range("Grid2D: " + std::string(what) + " " + std::to_string(index) +
                            " out of range [0, " + std::to_string(count) + ")");
}
}  // namespace detail

// A fixed-size two-dimensional grid indexed [column][row]. Each column is stored contiguously, so
// grid[i][j] reads column i, row j.
template <class T>
class Grid2D {
  public:
    Grid2D() = default;
    Grid2D(int columns, int rows, const T& fill = T{}) { resize(columns, rows, fill); }

    // Gives the grid a new size with every entry set to `fill`.
    void resize(int columns, int rows, const T& fill = T{}) {
        columns_ = std::max(columns, 0);
        rows_ = std::max(rows, 0);
        cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), fill);
    }

    void fill(const T& value) { std::fill(cells_.begin(), cells_.end(), value); }

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool empty() const { return cells_.empty(); }
    bool isInside(int i, int j) const { return i >= 0 && i < columns_ && j >= 0 && j < rows_; }

    // One column, indexed by row. Both indexes are checked: an index outside the grid throws
    // std::out_of_range rather than reading a neighbouring column or past the storage.
    template <class Cell>
    class ColumnRef {
      public:
        ColumnRef(Cell* first, int rows) : first_(first), rows_(rows) {}
        Cell& operator[](int j) const {
            if (static_cast<unsigned>(j) >= static_cast<unsigned>(rows_))
                detail::gridIndexOutOfRange("row", j, rows_);
            return first_[j];
        }

      private:
        Cell* first_;
        int rows_;
    };

    ColumnRef<T> operator[](int i) { return {column(i), rows_}; }
    ColumnRef<const T> operator[](int i) const { return {column(i), rows_}; }

    T& at(int i, int j) { return (*this)[i][j]; }
    const T& at(int i, int j) const { return (*this)[i][j]; }

    // Flat storage: index i * rows + j.
    T* data() { return cells_.data(); }
    const T* data() const { return cells_.data(); }
    std::size_t size() const { return cells_.size(); }

    friend bool operator==(const Grid2D& a, const Grid2D& b) {
        return a.columns_ == b.columns_ && a.rows_ == b.rows_ && a.cells_ == b.cells_;
    }

  private:
    T* column(int i) { return cells_.data() + columnOffset(i); }
    const T* column(int i) const { return cells_.data() + columnOffset(i); }
    std::size_t columnOffset(int i) const {
        if (i < 0 || i >= columns_)
            throw std::out_of_range("Grid2D: column " + std::to_string(i) + " out of range");
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(rows_);
    }

    int columns_ = 0;
    int rows_ = 0;
    std::vector<T> cells_;
};

// Integer grids of path costs, visibility and region labels.
using CostGrid = Grid2D<int>;

}  // namespace brast::lvld
