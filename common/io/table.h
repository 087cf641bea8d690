// Tables of the programs' data model. A table is declared with its bounds (each
// index runs from 0 to its bound) but holds storage only for what has been
// written: reads of an unwritten element give the table's fill value.
#pragma once
#include <QtGlobal>
#include <vector>

namespace io {

template <typename T>
class Table {
public:
    explicit Table(int bound = 0, T fill = T{}) : bound_(bound), fill_(std::move(fill)) {}

    int bound() const { return bound_; }
    bool in_range(int i) const { return i >= 0 && i <= bound_; }

    // Read access; an unwritten or out-of-range element reads as the fill value.
    const T& operator()(int i) const
    {
        return i >= 0 && size_t(i) < cells_.size() ? cells_[size_t(i)] : fill_;
    }
    // Write access; grows the storage. An index outside the bounds writes into a
    // scratch cell that nothing reads, so a bad index from a file corrupts nothing.
    T& operator[](int i)
    {
        if (!in_range(i)) {
            scratch_ = fill_;
            return scratch_;
        }
        if (size_t(i) >= cells_.size())
            cells_.resize(size_t(i) + 1, fill_);
        return cells_[size_t(i)];
    }
    // Back to the start-up state: every element the fill value.
    void clear() { cells_.clear(); }
    void fill_all(const T& value)
    {
        fill_ = value;
        for (T& c : cells_)
            c = value;
    }
    size_t stored() const { return cells_.size(); }

private:
    int bound_;
    T fill_;
    std::vector<T> cells_;
    T scratch_{};
};

// A two-dimensional table: rows grow as they are written.
template <typename T>
class Table2 {
public:
    Table2(int bound0 = 0, int bound1 = 0, T fill = T{}) : bound1_(bound1), fill_(fill), rows_(bound0, Table<T>(bound1, fill)) {}

    int bound0() const { return rows_.bound(); }
    int bound1() const { return bound1_; }
    bool in_range(int i, int j) const { return rows_.in_range(i) && j >= 0 && j <= bound1_; }
    const T& operator()(int i, int j) const { return rows_(i)(j); }
    T& at(int i, int j) { return rows_[i][j]; }
    Table<T>& row(int i) { return rows_[i]; }
    void clear() { rows_.clear(); }
    // Rows that hold storage.
    size_t stored() const { return rows_.stored(); }
    void fill_all(const T& value)
    {
        fill_ = value;
        rows_.fill_all(Table<T>(bound1_, value));
    }

private:
    int bound1_;
    T fill_;
    Table<Table<T>> rows_;
};

// A three-dimensional table (the cash-count cells).
template <typename T>
class Table3 {
public:
    Table3(int b0 = 0, int b1 = 0, int b2 = 0, T fill = T{}) : planes_(b0, Table2<T>(b1, b2, fill)) {}
    const T& operator()(int i, int j, int k) const { return planes_(i)(j, k); }
    T& at(int i, int j, int k) { return planes_[i].at(j, k); }
    bool in_range(int i, int j, int k) const { return planes_.in_range(i) && planes_(i).in_range(j, k); }
    void fill_all(const T& value)
    {
        const Table2<T>& p = planes_(0);
        planes_.fill_all(Table2<T>(p.bound0(), p.bound1(), value));
    }

private:
    Table<Table2<T>> planes_;
};

}  // namespace io
