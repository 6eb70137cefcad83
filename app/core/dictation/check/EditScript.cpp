// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/dictation/check/EditScript.h"

#include <optional>
#include <utility>

namespace dictationcheck {
namespace {

struct Split {
  std::size_t x, y;
};

class Differ {
 public:
  std::vector<Edit> edits;

  // The common prefix and suffix are matched directly, leaving only the differing middle to
  // search. The suffix's Keep edits are appended after the middle's, so the edits stay in the
  // order of both sequences.
  void diff(std::span<const int> a, std::span<const int> b) {
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
    edits.insert(edits.end(), prefix, Edit::Keep);
    a = a.subspan(prefix);
    b = b.subspan(prefix);
    std::size_t suffix = 0;
    while (suffix < a.size() && suffix < b.size() && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
    a = a.first(a.size() - suffix);
    b = b.first(b.size() - suffix);
    // With one side empty, the only edits are removing all of the one and inserting all of the
    // other.
    if (a.empty() || b.empty()) {
      edits.insert(edits.end(), a.size(), Edit::Remove);
      edits.insert(edits.end(), b.size(), Edit::Insert);
    } else if (auto split = middle(a, b)) {
      diff(a.first(split->x), b.first(split->y));
      diff(a.subspan(split->x), b.subspan(split->y));
    } else {
      edits.insert(edits.end(), a.size(), Edit::Remove);
      edits.insert(edits.end(), b.size(), Edit::Insert);
    }
    edits.insert(edits.end(), suffix, Edit::Keep);
  }

 private:
  // Where a shortest path crosses its middle: searched from both ends at once until the two meet.
  std::optional<Split> middle(std::span<const int> a, std::span<const int> b) {
    const long n = static_cast<long>(a.size()), m = static_cast<long>(b.size());
    // The edit distance is at most n + m, and each end searches half of it: n = 3 and m = 2 give
    // maxD = 3.
    const long maxD = (n + m + 1) / 2;
    // Diagonals k = x - y run from -maxD to maxD and are stored at k + offset; the extra slots
    // leave room for reading at + 1 when k = d.
    const long offset = maxD, length = 2 * maxD + 2;
    forward_.assign(length, -1);
    backward_.assign(length, -1);
    // Seeding diagonal 1 with x = 0 makes the d = 0 step at k = 0 start from x = 0.
    forward_[offset + 1] = 0;
    backward_[offset + 1] = 0;
    const long delta = n - m;
    // With n - m odd, the two searches can only meet after a forward step; when it is even, only
    // after a backward step. Each side therefore checks on its own step.
    const bool forwardMeets = delta % 2 != 0;  // an odd delta: the paths meet on a forward step
    long k1start = 0, k1end = 0, k2start = 0, k2end = 0;
    for (long d = 0; d < maxD; ++d) {
      // When a path runs past the end of a or b, its diagonal is dropped from the range and later
      // steps stop visiting it.
      for (long k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
        const long at = offset + k1;
        long x1 =
            (k1 == -d || (k1 != d && forward_[at - 1] < forward_[at + 1])) ? forward_[at + 1] : forward_[at - 1] + 1;
        long y1 = x1 - k1;
        while (x1 < n && y1 < m && a[x1] == b[y1]) ++x1, ++y1;
        forward_[at] = x1;
        if (x1 > n) {
          k1end += 2;
        } else if (y1 > m) {
          k1start += 2;
        } else if (forwardMeets) {
          // Backward x counts from the ends, so forward diagonal k1 meets backward diagonal delta
          // - k1. The paths overlap once x1 plus the backward x reaches n.
          const long other = offset + delta - k1;
          if (other >= 0 && other < length && backward_[other] != -1 && x1 >= n - backward_[other])
            return Split{static_cast<std::size_t>(x1), static_cast<std::size_t>(y1)};
        }
      }
      for (long k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
        const long at = offset + k2;
        // Same step as above, run from the ends of both sequences: item x2 from the back is a[n -
        // x2 - 1].
        long x2 = (k2 == -d || (k2 != d && backward_[at - 1] < backward_[at + 1])) ? backward_[at + 1]
                                                                                   : backward_[at - 1] + 1;
        long y2 = x2 - k2;
        while (x2 < n && y2 < m && a[n - x2 - 1] == b[m - y2 - 1]) ++x2, ++y2;
        backward_[at] = x2;
        if (x2 > n) {
          k2end += 2;
        } else if (y2 > m) {
          k2start += 2;
        } else if (!forwardMeets) {
          const long other = offset + delta - k2;
          if (other >= 0 && other < length && forward_[other] != -1) {
            const long x1 = forward_[other];
            // The stored forward diagonal is other - offset, so y1 = x1 - (other - offset).
            const long y1 = offset + x1 - other;
            if (x1 >= n - x2) return Split{static_cast<std::size_t>(x1), static_cast<std::size_t>(y1)};
          }
        }
      }
    }
    return std::nullopt;
  }

  std::vector<long> forward_, backward_;
};

}  // namespace

// Each edit uses up at least one item, so n + m entries are the most the result can hold.
std::vector<Edit> shortestEdit(std::span<const int> from, std::span<const int> to) {
  Differ differ;
  differ.edits.reserve(from.size() + to.size());
  differ.diff(from, to);
  return std::move(differ.edits);
}

}  // namespace dictationcheck
