// Rows of a picture shared out over a few threads. Every row is computed from its inputs alone,
// so the result is the same whatever the number of threads or the order they run in.
#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kobalux::artgen {

// At most this many threads: artgen runs inside a parallel build.
inline int artThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(n, 1u, 8u));
}

// Calls row(y) once for every y in [begin, end), in bands of a few rows taken in turn.
template <class F>
void parallelRows(int begin, int end, F&& row, int band = 8) {
    if (end <= begin) return;
    const int Band = std::max(1, band);
    std::atomic<int> next{begin};
    auto work = [&] {
        for (;;) {
            const int y0 = next.fetch_add(Band);
            if (y0 >= end) return;
            for (int y = y0; y < std::min(end, y0 + Band); ++y) row(y);
        }
    };
    const int threads = std::min(artThreads(), (end - begin + Band - 1) / Band);
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

}  // namespace kobalux::artgen
