#pragma once
// A small sequential-impulse solver for one-dimensional velocity constraints ("rows").
//
// The drivetrain and the tyre contacts are stiff: a locked clutch, a differential or a tyre
// in its linear range would need a tiny explicit step. Posing them as rows that the solver
// drives to zero relative velocity, each impulse clamped to what the part can carry (clutch
// capacity, brake torque, tyre grip), keeps every integration step stable and turns "locked
// until it slips" into the clamp itself.
//
// Degrees of freedom are independent scalars with a diagonal inverse mass (shaft speeds in
// rad/s with 1/(kg m^2), body velocity in m/s with 1/kg). A row is J.v with up to four entries.
// A soft row behaves like a damper, impulse = -c h (J.v), with gamma = 1/(c h); tyres in their
// linear range are soft rows. Two rows can share a friction circle: the pair's impulse vector
// is kept within one limit.
#include <array>
#include <span>
#include <vector>

namespace g51 {

class RowSolver {
 public:
  static constexpr int kMaxEntries = 4;
  static constexpr int kMaxWarmKeys = 64;

  struct Entry {
    int dof = 0;
    double coefficient = 0;
  };

  /// Removes every row; keeps the storage so a step allocates nothing. The impulses of
  /// keyed rows are kept for the next step's warm start.
  void clear();

  /// Adds a row J.v -> 0 whose accumulated impulse stays within [lo, hi] (N s or Nm s).
  /// `gamma` > 0 makes it soft (see the header comment). A row with a `warmKey` (0 ..
  /// kMaxWarmKeys-1, one row per key and step) starts from the impulse the row with that key
  /// ended the previous solve with, which converges far faster under steady loads.
  /// Returns the row's index.
  int add(std::span<const Entry> entries, double lo, double hi, double gamma = 0,
          int warmKey = -1);
  int add(std::initializer_list<Entry> entries, double lo, double hi, double gamma = 0,
          int warmKey = -1) {
    return add(std::span<const Entry>(entries.begin(), entries.size()), lo, hi, gamma, warmKey);
  }
  /// Forgets every warm impulse (a teleport or a reset).
  void forgetWarmStart() { warm_.fill(0.0); }

  /// Keeps |(impulse(a), impulse(b))| <= limit. `b` must be added after `a`.
  void pairFriction(int a, int b, double limit);

  /// Applies the warm impulses, then runs `iterations` passes over the rows in the order
  /// they were added. `velocity` and `inverseMass` are indexed by dof.
  void solve(std::span<double> velocity, std::span<const double> inverseMass, int iterations);

  double impulse(int row) const { return rows_[static_cast<size_t>(row)].impulse; }
  int rowCount() const { return static_cast<int>(rows_.size()); }

 private:
  struct Row {
    std::array<Entry, kMaxEntries> entries{};
    int count = 0;
    double lo = 0, hi = 0, gamma = 0;
    double impulse = 0;
    double denominator = 0;  ///< J M^-1 J^T + gamma
    int warmKey = -1;
    int pairFirst = -1;      ///< set on the second row of a friction pair
    double pairLimit = 0;
  };
  static void apply(const Row& row, double impulse, std::span<double> velocity,
                    std::span<const double> inverseMass);

  std::vector<Row> rows_;
  std::array<double, kMaxWarmKeys> warm_{};
};

}  // namespace g51
