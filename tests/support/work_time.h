// The processor time a step takes on the calling thread: work measured apart from the other programs the machine
// runs, for tests that compare the work of two inputs.
#pragma once

#include <time.h>

#include <algorithm>

inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// The least processor time of runs of step: the least is the run the machine disturbed least.
template <typename Step>
double LeastSeconds(int runs, Step step)
{
    double least = 1e9;
    for (int run = 0; run < runs; ++run) {
        const double from = ThreadSeconds();
        step();
        least = std::min(least, ThreadSeconds() - from);
    }
    return least;
}
