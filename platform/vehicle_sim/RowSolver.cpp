/*
 * Solves a set of velocity constraints by sweeping over them and correcting the shared velocities
 * one row at a time. A step calls clear(), add() and pairFriction() for its rows, then solve(),
 * after which impulse() gives the totals. Warm impulses outlive clear(): add() reads them as
 * starting values and solve() replaces them at its end. Solve a filled set once, since solve()
 * begins by applying the impulses the rows already hold.
 */
#include "platform/vehicle_sim/RowSolver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace g51 {

void RowSolver::clear() { rows_.clear(); }

int RowSolver::add(std::span<const Entry> entries, double lo, double hi, double gamma,
                   int warmKey) {
  if (entries.empty() || entries.size() > static_cast<size_t>(kMaxEntries))
    throw std::invalid_argument("RowSolver::add: a row needs 1 to 4 entries");
  // The negated test also turns away NaN bounds, which std::clamp could not handle.
  if (!(lo <= hi)) throw std::invalid_argument("RowSolver::add: lower bound above upper bound");
  if (warmKey >= kMaxWarmKeys) throw std::invalid_argument("RowSolver::add: warm key too large");
  Row row;
  row.count = static_cast<int>(entries.size());
  std::copy(entries.begin(), entries.end(), row.entries.begin());
  row.lo = lo;
  row.hi = hi;
  row.gamma = std::max(0.0, gamma);
  row.warmKey = warmKey;
  // Bounds may have shrunk since the last solve, so the remembered impulse is clamped to the new
  // ones.
  row.impulse = warmKey >= 0 ? std::clamp(warm_[static_cast<size_t>(warmKey)], lo, hi) : 0.0;
  rows_.push_back(row);
  return static_cast<int>(rows_.size()) - 1;
}

// The circle is enforced when b is visited, so a must come earlier for its impulse to be up to
// date in that pass.
void RowSolver::pairFriction(int a, int b, double limit) {
  if (a < 0 || b <= a || b >= rowCount())
    throw std::invalid_argument("RowSolver::pairFriction: rows must exist and b come after a");
  rows_[static_cast<size_t>(b)].pairFirst = a;
  rows_[static_cast<size_t>(b)].pairLimit = std::max(0.0, limit);
}

void RowSolver::apply(const Row& row, double impulse, std::span<double> velocity,
                      std::span<const double> inverseMass) {
  for (int i = 0; i < row.count; ++i) {
    const Entry& e = row.entries[static_cast<size_t>(i)];
    velocity[static_cast<size_t>(e.dof)] +=
        inverseMass[static_cast<size_t>(e.dof)] * e.coefficient * impulse;
  }
}

void RowSolver::solve(std::span<double> velocity, std::span<const double> inverseMass,
                      int iterations) {
  for (Row& row : rows_) {
    double k = row.gamma;
    for (int i = 0; i < row.count; ++i) {
      const Entry& e = row.entries[static_cast<size_t>(i)];
      if (e.dof < 0 || static_cast<size_t>(e.dof) >= velocity.size() ||
          static_cast<size_t>(e.dof) >= inverseMass.size())
        throw std::out_of_range("RowSolver::solve: a row names a dof that does not exist");
      k += e.coefficient * e.coefficient * inverseMass[static_cast<size_t>(e.dof)];
    }
    row.denominator = k;
    if (row.impulse != 0) apply(row, row.impulse, velocity, inverseMass);
  }
  for (int it = 0; it < iterations; ++it) {
    for (Row& row : rows_) {
      // With gamma 0 and only infinite masses (inverse mass 0) nothing can move, and the division
      // below would be by zero.
      if (row.denominator <= 0) continue;
      double jv = 0;
      for (int i = 0; i < row.count; ++i) {
        const Entry& e = row.entries[static_cast<size_t>(i)];
        jv += e.coefficient * velocity[static_cast<size_t>(e.dof)];
      }
      const double old = row.impulse;
      // The total is clamped, not the correction, so later passes can take impulse back. For one
      // dof with inverse mass 0.5, coefficient 1 and velocity 4, the total becomes -8 and the
      // velocity 0; with lo = -5 it stops at -5 and velocity 1.5 remains as slip.
      row.impulse = std::clamp(old - (jv + row.gamma * old) / row.denominator, row.lo, row.hi);
      apply(row, row.impulse - old, velocity, inverseMass);

      if (row.pairFirst >= 0) {
        Row& first = rows_[static_cast<size_t>(row.pairFirst)];
        const double length = std::hypot(first.impulse, row.impulse);
        if (length > row.pairLimit && length > 0) {
          // Impulses 3 and 4 have length 5; a limit of 2.5 scales them to 1.5 and 2, keeping their
          // direction. Only the differences are applied, so velocities stay in step with the
          // totals.
          const double scale = row.pairLimit / length;
          const double firstOld = first.impulse, secondOld = row.impulse;
          first.impulse *= scale;
          row.impulse *= scale;
          apply(first, first.impulse - firstOld, velocity, inverseMass);
          apply(row, row.impulse - secondOld, velocity, inverseMass);
        }
      }
    }
  }
  // A key without a row in this solve drops to 0, so its row starts cold when it returns.
  warm_.fill(0.0);
  for (const Row& row : rows_)
    if (row.warmKey >= 0) warm_[static_cast<size_t>(row.warmKey)] = row.impulse;
}

}  // namespace g51
